/*
 * Runs one department's rota window: it answers the frame's commands, moves between weeks and
 * keeps the grid, the duty cover, the header and the notes on the same week. open finds or makes
 * the window and gives it the frame's services. A command passes through canHandle and handle, and
 * a week move through changeWeek, which saves the notes, moves the week and calls showWeek.
 * Reloading goes through reloadKeepingCell, which restores the user's place and lets showPanels
 * choose what is visible. Typed notes wait in the memo until commitNotes, so anything that leaves
 * the week or reloads the memo has to commit them first.
 */
#include "rotawindow.h"

#include "dutycovermodel.h"
#include "popupcalendar.h"
#include "rotaexporting.h"
#include "rotagridview.h"
#include "rotaprinting.h"
#include "rotaweekmodel.h"
#include "weeklynotespanel.h"

#include "app/actionbox.h"
#include "app/actionnotice.h"
#include "app/appcontext.h"
#include "app/framewindow.h"
#include "app/progressdialog.h"
#include "app/undohistory.h"
#include "data/namelinks.h"
#include "rota/cellclipboard.h"
#include "rota/rotaannotations.h"
#include "rota/rotaheadings.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

// The window's construction, its answers to the frame, its panels and the week it shows. How it
// is built, what it saves and the commands it runs live in rotawindowbuilding.cpp,
// rotawindowstate.cpp and rotawindowcommands.cpp.

namespace Velstrom {

namespace {

// The caption is also the key by which open finds a department's window, so both must be made
// here.
QString captionFor(const AppContext& app, const QString& departmentName)
{
    return RotaWindow::tr("%1 - %2").arg(app.terms.weeklyRota, departmentName);
}

// Turns an optional column into its place in m_columnShown, with the comment column at 0.
int columnSlot(int column)
{
    return column - RotaColumn::kComment;
}

} // namespace

RotaWindow::RotaWindow(AppContext& app, QSettings& windowState, const QString& departmentName,
                       const RotaWindowServices& services, QWidget* parent)
    : ChildWindow(parent), m_app(app), m_windowState(windowState), m_services(services),
      m_week(std::make_unique<RotaWeek>(app, departmentName))
{
    Q_ASSERT(m_services.commands);
    setObjectName(QStringLiteral("RotaWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(captionFor(m_app, m_week->departmentName()));
    const QString on = QStringLiteral("T");
    // A missing option counts as on.
    m_hints = m_app.options.getOption(QStringLiteral("ROT13"), on) == on;
    m_undo = new UndoHistory(m_app, m_services.commands, this);
    connect(m_undo, &UndoHistory::stateChanged, this, &RotaWindow::commandStateChanged);
    // An undone or redone step may have changed cells or notes, so both are read again. handle
    // commits typed notes before it runs the undo, so none are lost to this reload.
    connect(m_undo, &UndoHistory::applied, this, [this] {
        reloadKeepingCell();
        loadNotes();
    });
    // Without a configuration window the week offers none.
    if (m_services.openConfiguration)
        m_week->openConfiguration = [this] { m_services.openConfiguration(); };
    // The cell commands open the allocation page after their change is written.
    if (m_services.properties)
        m_week->showAllocation = [this](const QString& rowRef, const QString& level) {
            showAllocation(rowRef, level);
        };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The three build calls make the widgets that the layout and the later methods use, so they
    // come before both.
    buildHeader();
    buildGrids();
    buildEmptyPanel();
    layout->addWidget(m_header);
    layout->addWidget(m_splitter, 1);
    buildGridMenu();
    // Without a print service m_printing stays null, and canHandle refuses the four print
    // commands.
    if (m_services.printing)
        m_printing = std::make_unique<RotaPrinting>(*this, *m_services.printing, m_services.notice);
    m_exporting = std::make_unique<RotaExporting>(*this, m_services.progress, m_services.notice);
    resize(900, 560);
    // A new window shows today's week.
    m_week->showWeek(m_app.clock.today());
}

RotaWindow::~RotaWindow() = default;
// ---- the frame

RotaWindow* RotaWindow::open(FrameWindow& frame, const QString& departmentName)
{
    // Answers null when the department is unknown or its week is not valid, so the caller has to
    // test the result.
    AppContext& app = frame.app();
    if (!NameLinks::department(app.database, departmentName))
        return nullptr;
    const QString caption = captionFor(app, departmentName);
    // A department has one window at most: a second request restores the first if it is minimised
    // and brings it to the front.
    if (auto* existing = qobject_cast<RotaWindow*>(frame.findChildWindow(caption))) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(existing->parentWidget());
            sub && sub->isMinimized())
            sub->showNormal();
        frame.bringToFront(existing);
        return existing;
    }
    // Comes before the services are collected, so that the shared windows exist when the frame is
    // asked for them.
    frame.createSharedWindows();
    RotaWindowServices services;
    services.progress = frame.progressDialog();
    services.notice = frame.actionBox();
    services.picker = frame.picker();
    services.printing = frame.printService();
    // Asks the frame at each use instead of keeping the window it has now.
    services.properties = [&frame] { return frame.propertyWindow(); };
    services.commands = &frame.commands();
    // The frame knows which windows this version has: an opener it lacks leaves its command off.
    if (frame.canHandle(Command::Configure))
        services.openConfiguration = [&frame] { frame.openConfiguration(); };
    if (frame.canHandle(Command::OpenYearPlanner))
        services.openYearPlanner = [&frame](const QString& department, const QString& owner,
                                            int year) {
            frame.openYearPlanner(department, owner, year);
        };
    auto* window = new RotaWindow(app, frame.windowStateSettings(), departmentName, services);
    // The window has not been handed to the frame yet, so it can be deleted directly here.
    if (!window->isValid()) {
        delete window;
        return nullptr;
    }
    window->restoreState();
    QMdiSubWindow* sub = frame.addChildWindow(window);
    // The signal also comes for minimising and maximising, so the old and new states are compared
    // and just a real gain or loss of activity is passed on.
    connect(sub, &QMdiSubWindow::windowStateChanged, window,
            [window](Qt::WindowStates before, Qt::WindowStates now) {
                const bool wasActive = before.testFlag(Qt::WindowActive);
                const bool isActive = now.testFlag(Qt::WindowActive);
                if (isActive && !wasActive)
                    window->activated();
                else if (wasActive && !isActive)
                    window->deactivated();
            });
    sub->showMaximized();
    // The week is filled in after the window is shown, and the focus comes last, because focusWeek
    // goes to the page that showWeek has put in front.
    window->showWeek();
    window->focusWeek();
    return window;
}

// Most answers rest on two facts: rows, meaning that the week has staff, and grid, meaning that it
// also shows persons and not the duty cover. Commands on cells need grid, because the duty cover
// has no person lines to act on.
bool RotaWindow::canHandle(Command command) const
{
    const bool rows = hasRows();
    const bool grid = rows && m_week->view() != RotaView::DutyCover;
    switch (command) {
    case Command::AddStaff:
        // An empty week may take its first person, but a week that failed to load also has no rows
        // and must not be taken for an empty one. With staff present, the person grid must be
        // showing.
        return m_model->readFailure().isEmpty() && (!rows || grid);
    case Command::PriorWeek:
    case Command::NextWeek:
    case Command::ChooseWeek:
    case Command::ThisWeek:
    case Command::FinalWeek:
        return true;
    case Command::ViewDutyHours:
    case Command::ViewDutyNames:
    case Command::ViewDutyCover:
    case Command::RotaTitleBar:
    case Command::RotaWeeklyNotes:
    case Command::RotaCommentsField:
    case Command::RotaNormalHours:
    case Command::RotaOvertimeHours:
    case Command::RotaOtherHours:
    case Command::CheckWeek:
        return rows;
    case Command::AutoAllocate:
    case Command::FillDefault:
    case Command::UnallocateShifts:
    case Command::UnallocateDuties:
    case Command::ClearWeek:
    case Command::Footnote:
    case Command::CalculateHours:
    case Command::EditCells:
    case Command::Cut:
    case Command::Copy:
    case Command::DeleteCells:
    case Command::DeleteStaff:
    case Command::DeleteRota:
        return grid;
    case Command::Paste:
        // Depends on the clipboard as well as on the week, so the answer can change with no change
        // in this window.
        return grid && !CellClipboard::instance().isEmpty();
    case Command::AllocateManually:
    case Command::ApplyStandardDays:
        return grid && m_services.picker;
    case Command::PersonYearPlanner:
        return grid && bool(m_services.openYearPlanner);
    case Command::Print:
    case Command::QuickPrint:
    case Command::PrintPreview:
    case Command::ExportPdf:
        return rows && m_printing;
    case Command::ShowHistory:
        return bool(m_services.properties);
    case Command::Properties:
        return grid && m_services.properties && !currentPersonRef().isEmpty();
    case Command::ExportRota:
        // A range of weeks may hold weeks with staff even when the shown one has none.
        return true;
    case Command::Undo:
    case Command::Redo:
        return m_undo->canHandle(command);
    default:
        return false;
    }
}

// Answers for the commands that are toggles or one of the three views; the rest are not checked.
bool RotaWindow::isChecked(Command command) const
{
    switch (command) {
    case Command::ViewDutyHours:
        return m_week->view() == RotaView::DutyHours;
    case Command::ViewDutyNames:
        return m_week->view() == RotaView::DutyNames;
    case Command::ViewDutyCover:
        return m_week->view() == RotaView::DutyCover;
    case Command::RotaTitleBar:
        return m_headerShown;
    case Command::RotaWeeklyNotes:
        return m_notesShown;
    case Command::RotaCommentsField:
        return isColumnShown(RotaColumn::kComment);
    case Command::RotaNormalHours:
        return isColumnShown(RotaColumn::kNormalHours);
    case Command::RotaOvertimeHours:
        return isColumnShown(RotaColumn::kOvertimeHours);
    case Command::RotaOtherHours:
        return isColumnShown(RotaColumn::kOtherHours);
    default:
        return false;
    }
}

QString RotaWindow::caption(Command command) const
{
    return m_undo->caption(command);
}

// Order matters: the notes are committed first, then undo and redo leave early, and only then is a
// step opened for the command itself. Undo must not run inside a step of its own.
void RotaWindow::handle(Command command)
{
    // Asked again here because the state may have changed since the menu or button was last
    // updated; the cases below also rely on it for services that may be absent.
    if (!canHandle(command))
        return;
    // Notes typed a moment ago are a step of their own, before whatever comes next.
    commitNotes();
    if (command == Command::Undo || command == Command::Redo) {
        m_undo->handle(command);
        return;
    }
    // Lives until the method returns, so whatever the command changes belongs to one step.
    const UndoHistory::Step step(*m_undo, command);
    switch (command) {
    case Command::PriorWeek:
        priorWeek();
        break;
    case Command::NextWeek:
        nextWeek();
        break;
    case Command::ChooseWeek:
        goToCalendarDate();
        break;
    case Command::ThisWeek:
        goToThisWeek();
        break;
    case Command::FinalWeek:
        goToFinalWeek();
        break;
    case Command::ViewDutyHours:
        setView(RotaView::DutyHours);
        break;
    case Command::ViewDutyNames:
        setView(RotaView::DutyNames);
        break;
    case Command::ViewDutyCover:
        setView(RotaView::DutyCover);
        break;
    case Command::RotaTitleBar:
        setHeaderShown(!m_headerShown);
        break;
    case Command::RotaWeeklyNotes:
        setNotesShown(!m_notesShown);
        break;
    case Command::RotaCommentsField:
    case Command::RotaNormalHours:
    case Command::RotaOvertimeHours:
    case Command::RotaOtherHours: {
        const int column = command == Command::RotaCommentsField   ? RotaColumn::kComment
                           : command == Command::RotaNormalHours   ? RotaColumn::kNormalHours
                           : command == Command::RotaOvertimeHours ? RotaColumn::kOvertimeHours
                                                                   : RotaColumn::kOtherHours;
        // These commands are toggles, so the new state is the opposite of the shown one.
        setColumnShown(column, !isColumnShown(column));
        break;
    }
    case Command::AddStaff:
        addStaff();
        break;
    case Command::AutoAllocate:
        autoAllocate();
        break;
    case Command::CheckWeek:
        checkWeek();
        break;
    case Command::FillDefault:
        fillWithDefault();
        break;
    case Command::AllocateManually:
        allocateManually();
        break;
    case Command::ApplyStandardDays:
        pickStandardDay();
        break;
    case Command::UnallocateShifts:
        unallocateAssignments();
        break;
    case Command::UnallocateDuties:
        unallocateDuties();
        break;
    case Command::ClearWeek:
        clearWeek();
        break;
    case Command::ShowHistory:
        showShiftHistory();
        break;
    case Command::Properties:
        showRowProperties();
        break;
    case Command::Footnote:
        footnote();
        break;
    case Command::CalculateHours:
        calculateHours();
        break;
    case Command::EditCells:
        editCells();
        break;
    case Command::Cut:
        cutCells();
        break;
    case Command::Copy:
        copyCells();
        break;
    case Command::Paste:
        pasteCells();
        break;
    case Command::DeleteCells:
        deleteCells();
        break;
    case Command::DeleteStaff:
        deleteStaff();
        break;
    case Command::DeleteRota:
        deleteRota();
        break;
    case Command::PersonYearPlanner:
        // The opener may be empty, but canHandle has already refused the command in that case.
        m_services.openYearPlanner(m_week->departmentName(), currentPersonRef(), m_week->year());
        break;
    case Command::Print:
    case Command::QuickPrint:
    case Command::PrintPreview:
    case Command::ExportPdf:
        // Notes typed a moment ago are part of the page.
        commitNotes();
        if (command == Command::Print)
            m_printing->printWeeks();
        else if (command == Command::QuickPrint)
            m_printing->printShownWeek();
        else if (command == Command::PrintPreview)
            m_printing->preview();
        else
            m_printing->exportPdf();
        break;
    case Command::ExportRota:
        commitNotes(); // notes typed a moment ago are part of the page
        m_exporting->exportWeeks();
        break;
    default:
        break;
    }
}

// The caption holds a term too, and since open searches by caption it must be renewed along with
// the headings.
void RotaWindow::termsChanged()
{
    setWindowTitle(captionFor(m_app, m_week->departmentName()));
    showWeek();
    if (m_week->view() == RotaView::DutyCover && hasRows())
        m_coverModel->rebuild();
}

void RotaWindow::activated()
{
    // Another window (or another copy of the program) may have changed the week meanwhile.
    reloadKeepingCell();
    // While the user is in the memo its text stays as typed; reading it again would move the
    // cursor and drop what is not saved.
    if (!m_notes->memo()->hasFocus())
        loadNotes();
    emit commandStateChanged();
}

// Saves the notes before another window comes to the front and may read the same week.
void RotaWindow::deactivated()
{
    commitNotes();
}
// ---- panels and columns

void RotaWindow::setHeaderShown(bool on)
{
    m_headerShown = on;
    m_header->setVisible(on);
    emit commandStateChanged();
}

// Notes are saved before the panel is hidden, while the text is still on view to the user.
void RotaWindow::setNotesShown(bool on)
{
    if (!on)
        commitNotes();
    m_notesShown = on;
    m_notes->setVisible(on);
    // With a splitter 600 high and notes of 150, the grid gets 450. In a very low window it is
    // still asked to be 100, and the splitter shares out what there is.
    if (on)
        m_splitter->setSizes({qMax(100, m_splitter->height() - m_notesHeight), m_notesHeight});
    emit commandStateChanged();
}

void RotaWindow::setColumnShown(int column, bool on)
{
    // The name, assignment and day columns cannot be hidden, so a request for them is ignored.
    if (column < RotaColumn::kComment || column >= RotaColumn::kCount)
        return;
    m_columnShown[columnSlot(column)] = on;
    m_grid->setColumnHidden(column, !on);
    // A column that comes back too narrow to see or grab gets a usable width; a wider one keeps
    // the width it had.
    if (on && m_grid->columnWidth(column) < 20)
        m_grid->setColumnWidth(column, 75);
    emit commandStateChanged();
}

// Columns outside the optional range count as shown, matching setColumnShown, which will not hide
// them.
bool RotaWindow::isColumnShown(int column) const
{
    if (column < RotaColumn::kComment || column >= RotaColumn::kCount)
        return true;
    return m_columnShown[columnSlot(column)];
}
// ---- the week

bool RotaWindow::hasRows() const
{
    // Asks the person model even while the duty cover is showing, as that model holds the week's
    // staff in every view.
    return m_model->rowCount() > 0;
}

// Empty when no cell is current, for example in a week without staff.
QString RotaWindow::currentPersonRef() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? m_model->personRef(current.row()) : QString();
}

CellSelection RotaWindow::currentSelection() const
{
    return m_grid->selection(currentPersonRef());
}

// An unknown person leaves the current cell where it is, but the range is cleared either way.
void RotaWindow::selectCell(const QString& personRef, int column)
{
    const int line = m_model->lineOf(personRef);
    if (line >= 0)
        m_grid->setCurrentIndex(m_model->index(line, column));
    m_grid->clearCellRange();
}

// Takes day positions and not columns; RotaColumn::column turns each into its column in the grid.
void RotaWindow::selectDays(const QString& personRef, int fromPosition, int toPosition)
{
    const int line = m_model->lineOf(personRef);
    if (line >= 0)
        m_grid->selectRange(line, RotaColumn::column(fromPosition), RotaColumn::column(toPosition));
}

// Brings all parts of the window to the week that m_week now holds. The name columns are fitted
// after the reload because they measure the new week's texts.
void RotaWindow::showWeek()
{
    const RotaHeadings headings = RotaHeadings::of(m_app, *m_week);
    m_header->setTitles(headings.first, headings.second);
    reloadKeepingCell();
    applyDayColumnWidths();
    fitNameColumns();
    loadNotes();
    // loadNotes has just marked the notes as not entered, and a memo that already has the focus
    // gets no new focus event, so the week's row is asked for here.
    if (m_notes->memo()->hasFocus())
        enterNotes();
}

// The first day's width is given to all seven: at 82 they all become 82, while anything under 70
// becomes 74.
void RotaWindow::applyDayColumnWidths()
{
    int width = m_grid->columnWidth(RotaColumn::kFirstDay);
    if (width < 70)
        width = 74;
    m_grid->setColumnWidths(RotaColumn::kFirstDay, RotaColumn::kLastDay, width);
}

void RotaWindow::fitNameColumns()
{
    // Wide enough for the week's longest name and shift (in bold: a bold name must fit too), up
    // to thirty characters (a longer one ends in an ellipsis with the whole in its hint); never
    // narrower than they are, and a width the user dragged stays.
    QFont bold = m_grid->font();
    bold.setBold(true);
    // The kept widths are true for one font alone, so a changed font empties them.
    if (bold != m_boldWidthsFont) {
        m_boldWidths.clear();
        m_boldWidthsFont = bold;
    }
    const QFontMetrics metrics(bold);
    // With an average character of 7 pixels the limit is 210. A widest text of 120 then asks for
    // 134, and one of 300 is held at 210.
    const int most = metrics.averageCharWidth() * 30;
    for (int column : {RotaColumn::kName, RotaColumn::kAssignment}) {
        // A column the user has sized is left alone for every later week.
        if (m_widthChosen.contains(column))
            continue;
        int widest = 0;
        for (int line = 0; line < m_model->rowCount(); ++line) {
            const QString text = m_model->index(line, column).data().toString();
            auto width = m_boldWidths.constFind(text);
            // Widths are kept by text and reused from week to week, as the same names and shifts
            // come back and measuring is the slow part.
            if (width == m_boldWidths.cend())
                width = m_boldWidths.insert(text, metrics.horizontalAdvance(text));
            widest = std::max(widest, *width);
        }
        // Room for the cell's margins and a corner mark beside the text.
        const int wanted = std::min(widest + 14, most);
        // The column grows but does not shrink, so it stays steady while the user pages through
        // weeks.
        if (wanted > m_grid->columnWidth(column))
            m_grid->setColumnWidth(column, wanted);
    }
}

// Reads the week again and puts the user back on the same person and column. The place is noted by
// person because the lines may come back in another order or number.
void RotaWindow::reloadKeepingCell()
{
    // All of this is read before the reload, since the model's reset clears the current cell.
    const QString person = currentPersonRef();
    const QModelIndex current = m_grid->currentIndex();
    const int column = current.isValid() ? current.column() : RotaColumn::kFirstDay;
    const CellSelection selection = currentSelection();
    const int oldLine = current.isValid() ? current.row() : 0;

    m_model->reload();
    // The duty cover is a second model over the same week and is rebuilt just when it is the one
    // in view.
    if (m_week->view() == RotaView::DutyCover && hasRows())
        m_coverModel->rebuild();
    if (hasRows()) {
        int line = m_model->lineOf(person);
        if (line < 0)
            line = std::min(oldLine, m_model->rowCount() - 1);
        // A range of cells is restored for the same person only; on somebody else's line it would
        // mark cells the user did not choose.
        if (selection.isMultiCell() && m_model->personRef(line) == person) {
            // The current cell sits at one end of the range, so the other end becomes the anchor.
            // For a range from 3 to 6 with 3 current, the anchor is 6 and the selection ends on 3
            // again.
            const int anchor =
                selection.rangeFrom == selection.column ? selection.rangeTo : selection.rangeFrom;
            m_grid->selectRange(line, anchor, selection.column);
        } else {
            m_grid->setCurrentIndex(m_model->index(line, column));
        }
    }
    showPanels();
}

// Chooses one of three pages: the empty panel without rows, the duty cover, or the person grid. It
// runs after each reload and change of view, and its closing signal lets the commands follow the
// new state.
void RotaWindow::showPanels()
{
    const bool rows = hasRows();
    m_header->setViewSelectorShown(rows);
    // A week that could not be read says why in the grid's place, and offers no staff to add
    // to it: its rows may be there, unread.
    const QString failure = m_model->readFailure();
    m_readFailureText->setText(tr("This week could not be read: %1").arg(failure));
    m_readFailureText->setVisible(!failure.isEmpty());
    m_emptyText->setVisible(failure.isEmpty());
    m_addStaffButton->setVisible(failure.isEmpty());
    if (!rows)
        m_grids->setCurrentWidget(m_emptyPanel);
    else if (m_week->view() == RotaView::DutyCover)
        m_grids->setCurrentWidget(m_coverGrid);
    else
        m_grids->setCurrentWidget(m_grid);
    emit commandStateChanged();
}

// The notes are written to whichever week m_week holds, so they must be committed before the move
// or they would land in the new week. A move that returns false leaves the window as it is,
// without a reload.
void RotaWindow::changeWeek(const std::function<bool()>& move)
{
    commitNotes();
    if (move())
        showWeek();
}

void RotaWindow::goToDate(const QDate& date)
{
    changeWeek([this, &date] { return m_week->goToDate(date); });
}

void RotaWindow::nextWeek()
{
    changeWeek([this] { return m_week->nextWeek(); });
}

void RotaWindow::priorWeek()
{
    changeWeek([this] { return m_week->priorWeek(); });
}

void RotaWindow::goToThisWeek()
{
    // Reports success in every case, so asking for this week refreshes the window even when it is
    // already the one shown.
    changeWeek([this] {
        m_week->goToThisWeek();
        return true;
    });
}

void RotaWindow::goToFinalWeek()
{
    changeWeek([this] { return m_week->goToFinalWeek(); });
}

void RotaWindow::goToCalendarDate()
{
    // Made at the first use and then kept, owned by the window.
    if (!m_calendar) {
        m_calendar = new PopupCalendar(this);
        m_calendar->setFirstWeekday(m_app.state.weekStartDay);
    }
    // Asking again while the calendar is open closes it, so the same button opens and shuts it.
    if (m_calendar->isVisible()) {
        m_calendar->reject();
        return;
    }
    const QPoint at = m_header->calendarAnchor();
    // Opens on the first day of the shown week; dismissing it gives no date and no move.
    if (const auto date = m_calendar->pick(at, m_week->firstDay()))
        goToDate(*date);
}

// A week without staff keeps its view. The model stays silent when the view is unchanged, so that
// case calls showView itself.
void RotaWindow::setView(RotaView view)
{
    if (!hasRows())
        return;
    // Reading the duty cover can take a moment, so a notice stands until the method returns; the
    // other views get none.
    std::optional<ActionNoticeScope> notice;
    if (view == RotaView::DutyCover && m_services.notice)
        notice.emplace(*m_services.notice, tr("Updating %1...").arg(m_app.terms.duties));
    // Choosing the view shown again reads the duty cover afresh.
    if (view == m_week->view())
        showView(view);
    else
        m_model->setView(view);
    focusWeek();
}

void RotaWindow::focusWeek()
{
    // The keys go to what the week shows (its cells, or the empty week's first button), never
    // to the first box of the header, where an arrow key would change the view.
    QWidget* shown = m_grids->currentWidget();
    // The add button is hidden when the week could not be read, and the configure button takes its
    // place. isVisibleTo asks about the panel alone, so the answer holds even before the window is
    // on screen.
    if (shown == m_emptyPanel)
        shown = m_addStaffButton->isVisibleTo(m_emptyPanel) ? m_addStaffButton : m_configureButton;
    if (shown)
        shown->setFocus(Qt::OtherFocusReason);
}

// Brings the header's selector and the page into line with the view. The duty cover is rebuilt,
// while the person grid just needs painting again, as its model already has the cells.
void RotaWindow::showView(RotaView view)
{
    m_header->setView(int(view));
    if (view == RotaView::DutyCover) {
        if (hasRows())
            m_coverModel->rebuild();
    } else {
        m_grid->viewport()->update();
    }
    showPanels();
}
// ---- weekly notes

WeeklyNotesEdit* RotaWindow::notesMemo() const
{
    return m_notes->memo();
}

QWidget* RotaWindow::notesPanel() const
{
    return m_notes;
}

// Replaces whatever the memo holds, so unsaved text must be committed first. setPlainText sends
// the same change signal as typing, and m_loadingNotes is up meanwhile to tell the two apart.
void RotaWindow::loadNotes()
{
    m_loadingNotes = true;
    m_notes->memo()->setPlainText(RotaAnnotations(*m_week).weeklyNotes());
    m_loadingNotes = false;
    // Cleared after the text is set, so a freshly loaded week starts with nothing to save.
    m_notesChanged = false;
    m_notesEntered = false;
}

// Runs once for each loaded week; if the row could not be entered the flag stays false and the
// next call tries again.
void RotaWindow::enterNotes()
{
    // A week nobody is on yet has notes too.
    if (m_notesEntered)
        return;
    // The memo always edits a stored row: the week's row is made the moment the user comes in.
    m_notesEntered = RotaAnnotations(*m_week).enterWeeklyNotes();
}

// Does nothing unless the text was changed, so it can be called from every place that might leave
// the notes, and a second call in a row writes nothing.
void RotaWindow::commitNotes()
{
    if (!m_notesChanged)
        return;
    // Lowered before the write, so that a call coming back here while the step is open does not
    // save the same text twice.
    m_notesChanged = false;
    // Opened before the write, so the change to the notes can be undone by itself.
    const UndoHistory::Step step(*m_undo, Command::RotaWeeklyNotes);
    RotaAnnotations(*m_week).setWeeklyNotes(m_notes->memo()->toPlainText());
}
} // namespace Velstrom
