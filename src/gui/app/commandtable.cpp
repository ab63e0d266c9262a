/*
 * Turns one static table of rows into the QActions that menus and tool bars share, and routes each
 * triggered action to a handler. A command's number is its index in the rows, in m_actions and in
 * m_captions, so all three must keep the enumeration's order. Triggering goes through run(), which
 * asks the route for handlers, takes the first that can act and then refreshes the actions.
 * updateState() copies the handlers' answers into enabled states, captions and ticks. applyTerms()
 * rebuilds the table's own captions and hints, and must run after the actions exist.
 */
#include "commandtable.h"

#include "app/appicons.h"
#include "data/terms.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QToolBar>

namespace Velstrom {

namespace {

// The translation context of every text in the table.
#define CMD(text) QT_TRANSLATE_NOOP("CommandTable", text)
// Must equal the context inside CMD: the macro only marks a text for the translation tools and
// leaves it unchanged, and translated() looks it up at run time under this name. If the two
// differed, the lookup would fall back to the source text.
constexpr const char* kContext = "CommandTable";

using Toggle = CommandRow::Toggle;

QKeySequence keys(QKeyCombination combination)
{
    return QKeySequence(combination);
}

// One row per command, in the order of the enumeration. A shortcut belongs to one command only;
// the duplicate-shortcut test of the frame holds that, the sub-windows' own keys included.
std::vector<CommandRow> makeSpecs()
{
    // These helpers each give a list of one shortcut, so ctrl(Qt::Key_O) is the list holding
    // Ctrl+O. A row with two keys, such as Properties, spells its list out.
    const auto ctrl = [](Qt::Key key) { return QList<QKeySequence>{keys(Qt::CTRL | key)}; };
    const auto ctrlShift = [](Qt::Key key) {
        return QList<QKeySequence>{keys(Qt::CTRL | Qt::SHIFT | key)};
    };
    const auto alt = [](Qt::Key key) { return QList<QKeySequence>{keys(Qt::ALT | key)}; };
    const auto plain = [](Qt::Key key) { return QList<QKeySequence>{keys(QKeyCombination(key))}; };
    const QList<QKeySequence> none;

    // clang-format off
    return {
        // id, name, caption, hint, status, keys, icon, glyph, toggle
        {Command::OpenRota, "OpenRota", CMD("&Open Rota..."), CMD("Open Rota"), "", ctrl(Qt::Key_O), "document-open", "R"},
        {Command::OpenYearPlanner, "OpenYearPlanner", CMD("Open &Year Planner..."), CMD("Open Year Planner"), "", ctrl(Qt::Key_Y), "x-office-calendar", "Y"},
        {Command::Configure, "Configure", CMD("Configure..."), CMD("Configure"), "", plain(Qt::Key_F9), "preferences-system", "F9"},
        {Command::CloseWindow, "CloseWindow", CMD("&Close"), "", "", ctrl(Qt::Key_F4), "window-close", "C"},
        {Command::ExportRota, "ExportRota", CMD("&Export Rota..."), "", "", none, "document-save-as", "E"},
        {Command::PrintSetup, "PrintSetup", CMD("Print &Setup"), "", "", none, "document-page-setup", "PS"},
        {Command::Print, "Print", CMD("&Print"), "", "", ctrl(Qt::Key_P), "document-print", "P"},
        {Command::QuickPrint, "QuickPrint", CMD("Print"), CMD("Print"), CMD("Print at once"), none, "printer", "P"},
        {Command::PrintPreview, "PrintPreview", CMD("Print Pre&view..."), "", CMD("Show the pages as they will print"), none, "document-print-preview", "PV"},
        {Command::ExportPdf, "ExportPdf", CMD("Export as P&DF..."), "", CMD("Save the pages as a PDF file"), none, "application-pdf", "PDF"},
        {Command::Exit, "Exit", CMD("E&xit"), CMD("Exit"), CMD("Exit Velstrom"), alt(Qt::Key_X), "application-exit", "X"},

        {Command::Undo, "Undo", CMD("&Undo"), "", "", ctrl(Qt::Key_Z), "edit-undo", "Un"},
        {Command::Redo, "Redo", CMD("&Redo"), "", "", ctrlShift(Qt::Key_Z), "edit-redo", "Re"},
        {Command::Cut, "Cut", CMD("Cu&t"), "", "", {QKeySequence::Cut}, "edit-cut", "Ct"},
        {Command::Copy, "Copy", CMD("&Copy"), "", "", {QKeySequence::Copy}, "edit-copy", "Cp"},
        {Command::Paste, "Paste", CMD("&Paste"), "", "", {QKeySequence::Paste}, "edit-paste", "Ps"},
        {Command::DeleteCells, "DeleteCells", CMD("Delete Cells"), CMD("Clear Selected Days"), "", plain(Qt::Key_Delete), "edit-clear", "Cl"},
        {Command::ShowToolBar, "ShowToolBar", CMD("Toolbar"), "", "", none, "", "", Toggle::Check},
        {Command::ShowStatusBar, "ShowStatusBar", CMD("Status Bar"), "", "", none, "", "", Toggle::Check},
        {Command::ViewDutyHours, "ViewDutyHours", CMD("View - Duty &Hours"), "", "", none, "", "", Toggle::View},
        {Command::ViewDutyNames, "ViewDutyNames", CMD("View - Duty &Names"), "", "", none, "", "", Toggle::View},
        {Command::ViewDutyCover, "ViewDutyCover", CMD("View - Duty &Cover"), "", "", none, "", "", Toggle::View},
        {Command::RotaTitleBar, "RotaTitleBar", CMD("Title Bar"), "", "", none, "", "", Toggle::Check},
        {Command::RotaWeeklyNotes, "RotaWeeklyNotes", CMD("Weekly Notes"), "", "", none, "", "", Toggle::Check},
        {Command::RotaCommentsField, "RotaCommentsField", CMD("Comments Field"), "", "", none, "", "", Toggle::Check},
        {Command::RotaNormalHours, "RotaNormalHours", CMD("Normal Hours"), "", "", none, "", "", Toggle::Check},
        {Command::RotaOvertimeHours, "RotaOvertimeHours", CMD("Overtime Hours"), "", "", none, "", "", Toggle::Check},
        {Command::RotaOtherHours, "RotaOtherHours", CMD("Other Hours"), "", "", none, "", "", Toggle::Check},
        {Command::PlannerTitleBar, "PlannerTitleBar", CMD("Title Bar"), "", "", none, "", "", Toggle::Check},
        {Command::PlannerLegend, "PlannerLegend", CMD("Legend"), "", "", none, "", "", Toggle::Check},
        {Command::PlannerWeeklyNotes, "PlannerWeeklyNotes", CMD("Weekly Notes"), "", "", none, "", "", Toggle::Check},

        {Command::AddStaff, "AddStaff", CMD("Add Staff To &Rota"), "", "", ctrl(Qt::Key_R), "contact-new", "+"},
        {Command::AutoAllocate, "AutoAllocate", CMD("&Auto Allocate Shifts"), "", "", ctrl(Qt::Key_A), "system-run", "A"},
        {Command::ApplyStandardDays, "ApplyStandardDays", CMD("Apply &Standard Days"), "", "", ctrl(Qt::Key_S), "appointment-new", "SD"},
        {Command::FillDefault, "FillDefault", CMD("Fill Days With &Default"), CMD("Fill Blank Days With Default Shift"), "", ctrl(Qt::Key_D), "format-justify-fill", "D"},
        {Command::AllocateManually, "AllocateManually", CMD("Allocate Shift/Duty &Manually"), CMD("Manually Allocate Shift"), "", ctrl(Qt::Key_M), "list-add", "M"},
        {Command::UnallocateShifts, "UnallocateShifts", CMD("&Un-Allocate Shift(s)"), CMD("Un-Allocate Shift"), "", ctrl(Qt::Key_U), "list-remove", "U"},
        {Command::UnallocateDuties, "UnallocateDuties", CMD("U&n-Allocate Duty(s)"), "", "", ctrl(Qt::Key_N), "edit-undo", "N"},
        {Command::ClearWeek, "ClearWeek", CMD("Clear &Week"), "", "", ctrl(Qt::Key_W), "edit-clear-all", "W"},
        {Command::Footnote, "Footnote", CMD("&Footnote"), "", "", ctrl(Qt::Key_F), "insert-text", "F"},
        {Command::ShowHistory, "ShowHistory", CMD("Show Shift &History"), "", "", ctrl(Qt::Key_H), "document-open-recent", "H"},
        {Command::CalculateHours, "CalculateHours", CMD("Calculate Hours Wor&ked"), "", "", ctrl(Qt::Key_K), "accessories-calculator", "K"},
        {Command::CheckWeek, "CheckWeek", CMD("&Check Week"), CMD("Check the week against rest, days in a row, days in the week and contracted hours"), "", none, "dialog-warning", "!"},
        {Command::EditCells, "EditCells", CMD("&Edit Cells"), "", "", ctrl(Qt::Key_E), "accessories-text-editor", "E"},
        {Command::DeleteStaff, "DeleteStaff", CMD("&Delete Staff"), CMD("Delete Staff From Rota"), "", ctrl(Qt::Key_Delete), "list-remove-user", "-"},
        {Command::DeleteRota, "DeleteRota", CMD("Delete &Rota"), "", "", none, "edit-delete", "DR"},
        {Command::Properties, "Properties", CMD("Properties"), "", "", {keys(Qt::CTRL | Qt::Key_Return), keys(Qt::CTRL | Qt::Key_Enter)}, "document-properties", "i"},
        {Command::PersonYearPlanner, "PersonYearPlanner", CMD("&Year Planner"), "", "", none, "x-office-calendar", "Y"},
        {Command::PriorWeek, "PriorWeek", CMD("&Prior Week <"), CMD("Prior Week"), "", alt(Qt::Key_P), "go-previous", "<"},
        {Command::NextWeek, "NextWeek", CMD("&Next Week >"), CMD("Next Week"), "", alt(Qt::Key_N), "go-next", ">"},
        {Command::ChooseWeek, "ChooseWeek", CMD("&Calendar"), "", "", alt(Qt::Key_C), "view-calendar", ""},
        {Command::ThisWeek, "ThisWeek", CMD("This Weeks Rota"), "", "", alt(Qt::Key_T), "go-jump", ""},
        {Command::FinalWeek, "FinalWeek", CMD("F&inal Weeks Rota"), "", "", alt(Qt::Key_I), "go-last", ""},

        {Command::AvailabilitySummary, "AvailabilitySummary", CMD("&Availability Summary"), "", "", ctrlShift(Qt::Key_A), "x-office-spreadsheet", "AS"},
        {Command::StandardDaySummary, "StandardDaySummary", CMD("Standard &Day Summary"), "", "", ctrlShift(Qt::Key_D), "x-office-document", "DS"},
        {Command::NationalHolidays, "NationalHolidays", CMD("&National Holidays"), "", "", ctrlShift(Qt::Key_N), "flag", "NH"},
        {Command::ChooseColor, "ChooseColor", CMD("Choose Co&lor"), "", "", ctrl(Qt::Key_L), "preferences-desktop-theme", "L"},
        {Command::Refresh, "Refresh", CMD("&Refresh"), "", "", plain(Qt::Key_F5), "view-refresh", "F5"},

        {Command::WindowList, "WindowList", CMD("Window List"), "", "", none, "", "", Toggle::Check},
        {Command::MinimizeAll, "MinimizeAll", CMD("&Minimize All"), "", "", none, "", ""},
        {Command::ArrangeAll, "ArrangeAll", CMD("&Arrange All"), "", "", none, "", ""},

        {Command::HelpContents, "HelpContents", CMD("Contents..."), "", "", none, "help-contents", ""},
        {Command::GettingStarted, "GettingStarted", CMD("&Getting Started"), "", "", none, "help-faq", ""},
        {Command::HomePage, "HomePage", CMD("Velstrom on the &Web"), "", "", none, "go-home", ""},
        {Command::SupportPage, "SupportPage", CMD("Technical &Support"), "", "", none, "help-browser", ""},
        {Command::About, "About", CMD("&About..."), "", "", none, "help-about", ""},
        {Command::HelpTopic, "HelpTopic", CMD("Help"), CMD("Help"), "", plain(Qt::Key_F1), "help-contextual", "?"},
    };
    // clang-format on
}

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

QString withoutMnemonic(QString caption)
{
    // A doubled ampersand stands for a real one, so it is parked as a control character while the
    // single ones are removed: "Save && E&xit" becomes "Save & Exit". Removing the single ones
    // first would lose both.
    caption.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

// Where the icon theme has no icon for a tool button, a small drawn badge stands in, so that the
// bar reads the same on every desktop.
QIcon badge(const QString& glyph)
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour(70, 100, 140);
    painter.setBrush(colour);
    painter.setPen(colour.darker(130));
    painter.drawRoundedRect(QRectF(3, 3, 42, 42), 9, 9);
    QFont font = painter.font();
    font.setBold(true);
    // One character is drawn at 24 pixels; longer glyphs, such as "PDF", drop to 18 to fit the
    // 42-pixel square.
    font.setPixelSize(glyph.size() > 1 ? 18 : 24);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 48, 48), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

QIcon iconFor(const CommandRow& row)
{
    const QString glyph = QString::fromLatin1(row.glyph);
    const QString name = QString::fromLatin1(row.icon);
    // A row with neither icon nor glyph, as the tick commands have, gets a null icon and shows as
    // text alone.
    if (name.isEmpty())
        return glyph.isEmpty() ? QIcon() : badge(glyph);
    // The badge needs a glyph to draw. Print falls back to a "P" badge when the theme lacks its
    // icon, while ThisWeek, which has no glyph, takes whatever the theme returns, even a null
    // icon.
    if (QIcon::hasThemeIcon(name) || glyph.isEmpty())
        return QIcon::fromTheme(name);
    return badge(glyph);
}

} // namespace

const std::vector<CommandRow>& CommandTable::rows()
{
    // Built on the first call and kept for the rest of the run, so references handed out by rows()
    // and row() stay valid. The texts in it are untranslated; translation happens in applyTerms().
    static const std::vector<CommandRow> table = makeSpecs();
    return table;
}

const CommandRow& CommandTable::row(Command command)
{
    // The command's number is the index, so Configure, the third enumerator, reads index 2. at()
    // throws when a command has no row, while the assertion catches a misplaced row in debug
    // builds only.
    const CommandRow& row = rows().at(size_t(command));
    Q_ASSERT(row.id == command);
    return row;
}

CommandTable::CommandTable(QObject* parent) : QObject(parent), m_views(new QActionGroup(this))
{
    // Comes before the loop because iconFor() asks the icon theme which icons exist, and that
    // answer decides between a theme icon and a badge.
    AppIcons::setUp();
    m_views->setExclusive(true);
    const std::vector<CommandRow>& table = rows();
    for (size_t i = 0; i < table.size(); ++i) {
        const CommandRow& row = table[i];
        // m_actions is filled in row order and read by command number, so a row out of place would
        // give a command another one's caption, keys and handler.
        Q_ASSERT_X(size_t(row.id) == i, "CommandTable", "rows out of the enumeration's order");
        // The table as parent owns the action, and is also how the window-wide applyTerms()
        // recognises these actions and leaves them alone.
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(row.name));
        action->setShortcuts(row.keys);
        action->setIcon(iconFor(row));
        // Menus stay plain text; the icon still shows on tool bars.
        action->setIconVisibleInMenu(false);
        action->setCheckable(row.toggle != Toggle::None);
        if (row.toggle == Toggle::View)
            m_views->addAction(action);
        const Command id = row.id;
        // Connected to triggered, not toggled: setting a tick from code emits no triggered signal,
        // so updateState() cannot start a command. The id is captured by value because the row
        // reference ends with the loop pass.
        connect(action, &QAction::triggered, this, [this, id] { run(id); });
        m_actions.append(action);
    }
    // Fills m_captions and the action texts for the first time, so it has to follow the loop: it
    // looks up the action of every row.
    applyTerms(Terms());
    updateState();
}

CommandTable::~CommandTable() = default;

QAction* CommandTable::action(Command command) const
{
    return m_actions.at(qsizetype(command));
}

void CommandTable::addTo(QWidget* menuOrBar, const QList<std::optional<Command>>& commands) const
{
    auto* menu = qobject_cast<QMenu*>(menuOrBar);
    auto* bar = qobject_cast<QToolBar*>(menuOrBar);
    // Separators are added through QMenu or QToolBar, as QWidget has no such call. An empty entry
    // in the list stands for a separator, and the same QAction goes into each menu or bar, so one
    // state change shows in all of them.
    Q_ASSERT(menu || bar);
    for (const std::optional<Command>& command : commands) {
        if (command)
            menuOrBar->addAction(action(*command));
        else if (menu)
            menu->addSeparator();
        else if (bar)
            bar->addSeparator();
    }
}

void CommandTable::setRoute(Route route)
{
    // With no route every command is disabled, so the actions stay off until this is called and
    // the refresh below turns on what the handlers accept.
    m_route = std::move(route);
    updateState();
}

CommandHandler* CommandTable::handlerFor(Command command) const
{
    if (!m_route)
        return nullptr;
    // The route is called anew at each lookup, so nothing is remembered about which window was in
    // front. Null entries are skipped, and the order of the list sets the priority.
    for (CommandHandler* handler : m_route()) {
        if (handler && handler->canHandle(command))
            return handler;
    }
    return nullptr;
}

void CommandTable::run(Command command)
{
    // The handler is looked up at the moment of the click, not taken from the last refresh, and is
    // not touched after handle() returns. When none accepts, nothing is carried out, but the
    // refresh and the signal still follow.
    if (CommandHandler* handler = handlerFor(command))
        handler->handle(command);
    updateState();
    emit commandRan(command);
}

// Asks the route once per command, so canHandle() runs for every command on each refresh and
// should stay cheap.
void CommandTable::updateState()
{
    for (qsizetype i = 0; i < m_actions.size(); ++i) {
        const auto command = Command(i);
        QAction* action = m_actions.at(i);
        const CommandHandler* handler = handlerFor(command);
        action->setEnabled(handler != nullptr);
        const QString own = handler ? handler->caption(command) : QString();
        // A handler's own caption wins: "Undo Paste Cells" replaces "&Undo" while the handler
        // returns it, and the table's caption comes back once the handler returns an empty one or
        // no handler accepts.
        const QString caption = own.isEmpty() ? m_captions.value(i) : own;
        if (action->text() != caption)
            action->setText(caption);
        // A click has already flipped the tick of an ordinary checkable action, so the handler's
        // answer overwrites it; a handler that left its state alone gets the old tick back.
        // Without a handler the tick stays as it was.
        if (handler && action->isCheckable()) {
            const QSignalBlocker blocker(action);
            action->setChecked(handler->isChecked(command));
        }
    }
}

QString CommandTable::stepCaption(Command command) const
{
    // Cut and paste name what they change: "Undo Paste" alone would not say.
    if (command == Command::Cut)
        return tr("Cut Cells");
    if (command == Command::Paste)
        return tr("Paste Cells");
    // Starts from the table's caption with the configured words in it, not from the action's text,
    // which a handler may have replaced. "&Open Rota..." becomes "Open Rota".
    QString caption = withoutMnemonic(m_captions.value(qsizetype(command)));
    caption.remove(QStringLiteral("..."));
    return caption.trimmed();
}

void CommandTable::applyTerms(const Terms& terms)
{
    // The list is emptied and appended to in row order, which keeps each caption at its command's
    // index.
    m_captions.clear();
    for (const CommandRow& row : rows()) {
        QAction* item = action(row.id);
        // Starts from the row's own text each time, so words from an earlier pass are never
        // replaced a second time. Translation comes first, so the terms work on the text the user
        // will read.
        const QString caption = terms.applyTo(translated(row.caption));
        m_captions.append(caption);
        // An empty hint falls back to the caption without its mnemonic, so Cut, captioned "Cu&t",
        // gets "Cut".
        QString hint = *row.hint ? terms.applyTo(translated(row.hint)) : withoutMnemonic(caption);
        // Only the first shortcut is shown: Properties lists Ctrl+Return and leaves out
        // Ctrl+Enter. Both values go into a single arg() call, so a percent sign in the hint is
        // not taken for a placeholder.
        if (!row.keys.isEmpty())
            hint = tr("%1   %2").arg(hint, row.keys.first().toString(QKeySequence::NativeText));
        item->setText(caption);
        item->setToolTip(hint);
        // Without a status text of its own the command shows the finished hint, shortcut included,
        // in the status bar.
        item->setStatusTip(*row.status ? terms.applyTo(translated(row.status)) : hint);
    }
    // A caption that follows a window's state keeps following it.
    updateState();
}

} // namespace Velstrom
