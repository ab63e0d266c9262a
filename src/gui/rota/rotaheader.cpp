/*
 * Builds the strip above the rota and passes the user's choices on. The week buttons carry the
 * command table's actions, so a click runs the same command as its menu entry, and their look and
 * enabled state follow the action. The view selector works the other way: a choice leaves as
 * viewChosen, and setView brings back the view to display. The pop-up menu is built afresh at each
 * request from the same table, after menuRequested has given listeners the chance to bring the
 * commands up to date.
 */
#include "rotaheader.h"

#include "app/applyterms.h"
#include "app/commandtable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

// The scale multiplies the size the label inherits, so with a 10 point font the 1.4 of the title
// gives 14 points.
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

QToolButton* commandButton(QWidget* parent, QAction* action, Qt::ToolButtonStyle style)
{
    // A default action gives the button its text, icon, tip and enabled state, and keeps them in
    // step when the action changes.
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(style);
    button->setAutoRaise(true);
    return button;
}

} // namespace

RotaHeader::RotaHeader(CommandTable& commands, QWidget* parent)
    : QFrame(parent), m_commands(commands),
      m_title(boldLabel(this, QStringLiteral("headerTitle"), 1.4)),
      m_subtitle(boldLabel(this, QStringLiteral("headerSubtitle"), 1.0)),
      m_priorButton(
          commandButton(this, commands.action(Command::PriorWeek), Qt::ToolButtonIconOnly)),
      m_calendarButton(
          commandButton(this, commands.action(Command::ChooseWeek), Qt::ToolButtonTextBesideIcon)),
      m_nextButton(commandButton(this, commands.action(Command::NextWeek), Qt::ToolButtonIconOnly)),
      m_todayButton(new QToolButton(this)), m_viewLabel(new QLabel(tr("View"), this)),
      m_viewSelector(new QComboBox(this))
{
    setObjectName(QStringLiteral("rotaHeader"));
    // The headings come from templates: the user's own words.
    exemptFromTerms(m_title);
    exemptFromTerms(m_subtitle);
    setFrameShape(QFrame::StyledPanel);

    // "Today" says what the week command does in one word; it is the command all the same.
    QAction* thisWeek = commands.action(Command::ThisWeek);
    m_todayButton->setObjectName(QStringLiteral("todayButton"));
    m_todayButton->setText(tr("Today"));
    m_todayButton->setAutoRaise(true);
    // The button is not given the action as its default, since that would replace "Today" with the
    // command's own text. The enabled state and the tip are copied by hand instead; the menu's
    // mnemonic mark is taken out, as a tip would show it as a plain "&".
    auto followCommand = [this, thisWeek] {
        m_todayButton->setEnabled(thisWeek->isEnabled());
        const QString text = thisWeek->text().remove(QLatin1Char('&'));
        const QString keys = thisWeek->shortcut().toString(QKeySequence::NativeText);
        m_todayButton->setToolTip(keys.isEmpty() ? text : tr("%1 (%2)").arg(text, keys));
    };
    // The changed signal tells of later changes alone, so the first state is copied here.
    followCommand();
    connect(thisWeek, &QAction::changed, m_todayButton, followCommand);
    connect(m_todayButton, &QToolButton::clicked, thisWeek, &QAction::trigger);

    m_viewSelector->setObjectName(QStringLiteral("viewSelector"));
    m_viewSelector->addItems({tr("Duty Hours"), tr("Duty Names"), tr("Duty Cover")});
    // QComboBox::activated comes from the user's choice and not from setCurrentIndex, so setView
    // cannot set off another viewChosen. The index is passed as the view, so the entries must stay
    // in the order of RotaView's values.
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
    row->addWidget(m_todayButton);
    row->addSpacing(10);
    // The stretch gives the titles the spare width and keeps the selector at the right edge.
    row->addLayout(lines, 1);
    row->addWidget(m_viewLabel);
    row->addWidget(m_viewSelector);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &RotaHeader::showMenu);
}

void RotaHeader::showMenu(const QPoint& at)
{
    // Sent before the menu is built, so that it opens with the state the listeners have just set.
    emit menuRequested();
    QMenu menu(this);
    m_commands.addTo(&menu,
                     {Command::ChooseWeek, Command::PriorWeek, Command::NextWeek, Command::ThisWeek,
                      Command::FinalWeek, std::nullopt, Command::RotaTitleBar});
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
    // In screen coordinates, one pixel in from the button's left edge and one below its bottom.
    return m_calendarButton->mapToGlobal(QPoint(1, m_calendarButton->height() + 1));
}

} // namespace Velstrom
