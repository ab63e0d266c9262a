/*
 * Lets the user choose an export format, a folder and a file-name template. Turning a format
 * button on runs refill(), which loads both boxes from that format's options, and the getters read
 * whatever the widgets hold at that moment. Nothing here writes the options back.
 */
#include "exportoutputgroup.h"

#include "app/appcontext.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Velstrom {

ExportOutputGroup::ExportOutputGroup(AppContext& app, QWidget* parent)
    : QGroupBox(tr("Output Type"), parent), m_app(app)
{
    setObjectName(QStringLiteral("ExportOutputGroup"));
    auto* grid = new QGridLayout(this);
    auto* types = new QHBoxLayout;
    // The captions must stand in the order of ExportFormat's values, since a button's index is
    // cast to and from that type.
    const QString captions[] = {tr("HTML"), tr("CSV"), tr("TXT"), tr("iCalendar")};
    for (int i = 0; i < 4; ++i) {
        m_formats[i] = new QRadioButton(captions[i], this);
        types->addWidget(m_formats[i]);
        connect(m_formats[i], &QRadioButton::toggled, this, [this](bool on) {
            // A switch of format toggles two buttons, one off and one on; only the one going on
            // refills.
            if (on)
                refill();
        });
    }
    types->addStretch();
    grid->addLayout(types, 0, 0, 1, 3);

    m_path = new QLineEdit(this);
    m_path->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);
    m_fileName = new QLineEdit(this);
    auto* pathLabel = new QLabel(tr("Path"), this);
    auto* fileLabel = new QLabel(tr("Filename"), this);
    pathLabel->setBuddy(m_path);
    fileLabel->setBuddy(m_fileName);
    auto* browse = new QPushButton(tr("&Browse..."), this);
    connect(browse, &QPushButton::clicked, this, &ExportOutputGroup::browse);
    grid->addWidget(pathLabel, 1, 0);
    grid->addWidget(m_path, 1, 1);
    grid->addWidget(browse, 1, 2);
    grid->addWidget(fileLabel, 2, 0);
    grid->addWidget(m_fileName, 2, 1, 1, 2);

    // This comes last because checking the button runs refill() at once, which needs both boxes to
    // exist.
    m_formats[int(ExportFormat::Html)]->setChecked(true);
}

ExportFormat ExportOutputGroup::format() const
{
    for (int i = 0; i < 4; ++i) {
        if (m_formats[i]->isChecked())
            return ExportFormat(i);
    }
    return ExportFormat::Html;
}

void ExportOutputGroup::setFormat(ExportFormat format)
{
    // Setting the format that is already checked emits no toggle, so texts typed into the boxes
    // stay; another format replaces them.
    m_formats[int(format)]->setChecked(true);
}

QString ExportOutputGroup::folder() const
{
    return m_path->text();
}

QString ExportOutputGroup::fileNameTemplate() const
{
    return m_fileName->text();
}

void ExportOutputGroup::refill()
{
    const ExportFormatOptions names = exportFormatOptions(format());
    m_path->setText(m_app.options.getOption(names.folderOption, names.folderDefault));
    m_fileName->setText(m_app.options.getOption(names.templateOption, names.templateDefault));
}

void ExportOutputGroup::browse()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, tr("Export Folder"), resolveExportFolder(m_app, m_path->text()));
    // A cancelled folder dialog returns an empty string, and the path then stays as it was.
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}

} // namespace Velstrom
