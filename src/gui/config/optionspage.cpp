#include "optionspage.h"

#include "app/appcontext.h"
#include "config/propertywindow.h"
#include "data/optioncategories.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

const QString kTrue = QStringLiteral("T");
const QString kFalse = QStringLiteral("F");

} // namespace

OptionsPage::OptionsPage(PropertyWindow& host) : PropertyPage(host, PageId::Options)
{
    setObjectName(QStringLiteral("optionsPage"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("optionLines"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* note = new QLabel(
        tr("*Note: Some option changes will not take full effect until the application is "
           "restarted."),
        this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(note);
}

bool OptionsPage::load(const QString& heading, const QString& category)
{
    m_category = category;
    m_headingText = heading;
    const QList<OptionRow> rows = OptionCategories::rows(app().options, category);
    if (rows.isEmpty()) {
        app().prompter.inform(OptionCategories::noOptionsMessage());
        return false;
    }
    const FillingGuard filling(m_filling);
    // The lines of an earlier opening go with their container.
    delete m_lines;
    m_lines = new QWidget;
    auto* form = new QFormLayout(m_lines);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (const OptionRow& row : rows) {
        QWidget* control = nullptr;
        if (row.type == QLatin1String("S")) {
            auto* edit = new QLineEdit(row.value, m_lines);
            edit->setMaxLength(qMax(1, row.width));
            edit->setMinimumWidth(qBound(60, row.width * 8, 420));
            connect(edit, &QLineEdit::textEdited, this, &OptionsPage::reportEdit);
            control = edit;
        } else if (row.type == QLatin1String("C")) {
            auto* box = new QCheckBox(m_lines);
            box->setChecked(row.value == kTrue);
            connect(box, &QCheckBox::clicked, this, &OptionsPage::reportEdit);
            control = box;
        } else {
            continue;
        }
        control->setObjectName(QLatin1Char('C') + row.ref);
        control->setProperty("optionRef", row.ref);
        form->addRow(row.property, control);
    }
    m_scroll->setWidget(m_lines);
    return true;
}

SaveResult OptionsPage::commit(bool)
{
    if (!m_lines)
        return SaveResult::ok();
    QList<std::pair<QString, QString>> values;
    for (QWidget* control : m_lines->findChildren<QWidget*>()) {
        const QString ref = control->property("optionRef").toString();
        if (ref.isEmpty())
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            values.append({ref, edit->text()});
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            values.append({ref, box->isChecked() ? kTrue : kFalse});
    }
    int written = 0;
    if (!OptionCategories::storeValues(app().options, values, &written))
        return SaveResult::refused(
            tr("The options could not be saved: %1").arg(app().database.lastError()));
    if (written > 0)
        emit host().optionsSaved();
    return SaveResult::ok();
}

void OptionsPage::cancelEdits()
{
    if (m_lines)
        load(m_headingText, m_category);
}

} // namespace Velstrom
