#include "rotaheader.h"

#include "menuitem.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

QLabel* boldLabel(QWidget* parent, const QString& objectName, qreal scale)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    return label;
}

} // namespace

RotaHeader::RotaHeader(QWidget* parent)
    : QFrame(parent), m_title(boldLabel(this, QStringLiteral("headerTitle"), 1.4)),
      m_subtitle(boldLabel(this, QStringLiteral("headerSubtitle"), 1.0)),
      m_priorButton(new QPushButton(QStringLiteral("<"), this)),
      m_calendarButton(new QPushButton(QStringLiteral("Calendar"), this)),
      m_nextButton(new QPushButton(QStringLiteral(">"), this)),
      m_viewLabel(new QLabel(QStringLiteral("View"), this)), m_viewSelector(new QComboBox(this))
{
    setObjectName(QStringLiteral("rotaHeader"));
    setFrameShape(QFrame::StyledPanel);
    m_priorButton->setToolTip(QStringLiteral("Prior Week   ALT-P"));
    m_calendarButton->setToolTip(QStringLiteral("Calendar   ALT-C"));
    m_nextButton->setToolTip(QStringLiteral("Next Week   ALT-N"));
    for (QPushButton* button : {m_priorButton, m_nextButton})
        button->setFixedWidth(32);
    connect(m_priorButton, &QPushButton::clicked, this, &RotaHeader::priorWeekRequested);
    connect(m_nextButton, &QPushButton::clicked, this, &RotaHeader::nextWeekRequested);
    connect(m_calendarButton, &QPushButton::clicked, this, &RotaHeader::calendarRequested);

    m_viewSelector->setObjectName(QStringLiteral("viewSelector"));
    m_viewSelector->addItems(
        {QStringLiteral("Duty Hours"), QStringLiteral("Duty Names"), QStringLiteral("Duty Cover")});
    connect(m_viewSelector, &QComboBox::activated, this, &RotaHeader::viewChosen);

    // The second line sits a little right of and below the first.
    auto* lines = new QVBoxLayout;
    lines->setSpacing(5);
    lines->addWidget(m_title);
    auto* second = new QHBoxLayout;
    second->addSpacing(5);
    second->addWidget(m_subtitle);
    lines->addLayout(second);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(m_priorButton);
    row->addWidget(m_calendarButton);
    row->addWidget(m_nextButton);
    row->addSpacing(10);
    row->addLayout(lines, 1);
    row->addWidget(m_viewLabel);
    row->addWidget(m_viewSelector);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &RotaHeader::showMenu);
}

void RotaHeader::showMenu(const QPoint& at)
{
    QMenu menu(this);
    addMenuItem(&menu, QStringLiteral("&Calendar"), QStringLiteral("Alt+C"),
                [this] { emit calendarRequested(); });
    addMenuItem(&menu, QStringLiteral("&Prior Week <"), QStringLiteral("Alt+P"),
                [this] { emit priorWeekRequested(); });
    addMenuItem(&menu, QStringLiteral("&Next Week >"), QStringLiteral("Alt+N"),
                [this] { emit nextWeekRequested(); });
    addMenuItem(&menu, QStringLiteral("This Weeks Rota"), QStringLiteral("Alt+T"),
                [this] { emit thisWeekRequested(); });
    addMenuItem(&menu, QStringLiteral("F&inal Weeks Rota"), QStringLiteral("Alt+I"),
                [this] { emit finalWeekRequested(); });
    menu.addSeparator();
    addMenuItem(&menu, QStringLiteral("&Hide"), QString(), [this] { emit hideRequested(); });
    menu.exec(mapToGlobal(at));
}

void RotaHeader::setTitles(const QString& title, const QString& subtitle)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle);
}

void RotaHeader::setView(int view)
{
    m_viewSelector->setCurrentIndex(view);
}

void RotaHeader::setViewSelectorShown(bool shown)
{
    m_viewLabel->setVisible(shown);
    m_viewSelector->setVisible(shown);
}

QPoint RotaHeader::calendarAnchor() const
{
    return m_calendarButton->mapToGlobal(QPoint(1, m_calendarButton->height() + 1));
}

} // namespace Velstrom
