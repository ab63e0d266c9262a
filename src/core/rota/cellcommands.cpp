/*
 * Carries out edits on the selected cells of one person's row: allocating by hand, un-allocating,
 * deleting, copying, cutting and pasting. Questions about what to un-allocate are put before the
 * write begins, and the answers travel in a Consent to the steps run inside runCommand();
 * allocation pages open after that call returns. The write steps change the history, the row's
 * cells and the planner together, so their order matters, and a row is read again once another
 * step may have saved it. Copy and paste meet in the clipboard shared by the whole program.
 */
#include "cellcommands.h"

#include "app/appcontext.h"
#include "data/calendarnames.h"
#include "rota/cellclipboard.h"
#include "rota/daycells.h"
#include "rota/rowcommands.h"

namespace Velstrom {

CellCommands::CellCommands(RotaWeek& week) : m_week(week) {}

bool CellCommands::allocateManually(const CellSelection& selection, PickKind kind,
                                    const QString& ref)
{
    AppContext& app = m_week.app();
    const auto row = m_week.row(selection.personRef);
    if (!m_week.hasRows() || !row || ref.isEmpty())
        return false;
    if (kind == PickKind::Duty && !RotaColumn::isDay(selection.column)) {
        app.prompter.inform(QStringLiteral("Please select days of the week to apply ") +
                            app.terms.duty + QLatin1Char('.'));
        return false;
    }
    bool openAllocation = false;
    const bool done = m_week.runCommand([&] {
        DayCells cells(m_week);
        const QString person = selection.personRef;
        const PersonWeek who = m_week.personWeek(person);
        if (kind == PickKind::Assignment) {
            m_week.history().recordAssignment(who, ref, true);
            // The count is read after the new assignment has been recorded. Below two, the
            // assignment is applied with true; otherwise with false, followed by a sync and, once
            // the command has succeeded, the allocation page.
            if (cells.assignmentCount(person) < 2) {
                cells.applyAssignment(person, ref, true);
            } else {
                cells.applyAssignment(person, ref, false);
                cells.syncRowWithHistory(person);
                openAllocation = true;
            }
            return;
        }
        for (int column : selection.rangeOrCurrent()) {
            const int p = RotaColumn::position(column);
            m_week.history().recordDayDuty(who, p, ref);
            cells.placeDuty(person, ref, p);
        }
        cells.syncRowWithHistory(person);
    });
    // A further assignment may need days taken off by hand: the allocation page shows them all.
    if (done && openAllocation && m_week.showAllocation)
        m_week.showAllocation(row->ref(), QStringLiteral("0"));
    return done;
}

// Settles before any write what happens to the person's assignments. With none, a message is shown
// and act is false. With exactly one, the default Consent comes back without a question. With
// several, only Yes lets the removal go ahead, and it covers all of them; another answer sets act
// to false and queues page 0.
CellCommands::Consent CellCommands::askAboutAssignments(const QString& personRef)
{
    AppContext& app = m_week.app();
    Consent consent;
    const int n = DayCells(m_week).assignmentCount(personRef);
    if (n == 0) {
        app.prompter.inform(QStringLiteral("No ") + app.terms.shift +
                            QStringLiteral(" Allocated."));
        consent.act = false;
    } else if (n > 1) {
        const auto row = m_week.row(personRef);
        const auto answer = app.prompter.ask(
            row->text(QStringLiteral("PeopleName")) +
            QStringLiteral(" has been allocated more than one ") + app.terms.shift +
            QStringLiteral("\nWould you like to un-allocate ALL ") + app.terms.shifts +
            QLatin1Char('?'));
        consent.allAssignments = answer == Prompter::Answer::Yes;
        consent.act = consent.allAssignments;
        if (!consent.act)
            consent.allocationPages.append(QStringLiteral("0"));
    }
    return consent;
}

// Asks only about days that hold two or more duties. If three selected days hold 2, 1 and 3, a Yes
// to the first puts its position in allDutiesOn, the second is passed over and the third is asked
// about in turn; a No puts the position in allocationPages instead.
CellCommands::Consent CellCommands::askAboutDayDuties(const CellSelection& selection, bool yesToAll)
{
    AppContext& app = m_week.app();
    Consent consent;
    const auto row = m_week.row(selection.personRef);
    const PersonWeek who = m_week.personWeek(selection.personRef);
    const CalendarNames names(&app.options);
    for (int column : selection.rangeOrCurrent()) {
        if (!RotaColumn::isDay(column))
            continue;
        const int p = RotaColumn::position(column);
        if (m_week.history().countDayDuties(who, p) < 2)
            continue;
        Prompter::Answer answer = Prompter::Answer::Yes;
        if (!yesToAll) {
            answer = app.prompter.ask(row->text(QStringLiteral("PeopleName")) +
                                          QStringLiteral(" has been allocated more than one ") +
                                          app.terms.duty + QStringLiteral(" on ") +
                                          names.dayName(m_week.weekdayOf(p)) +
                                          QStringLiteral(".\nWould you like to un-allocate ALL ") +
                                          app.terms.duties + QLatin1Char('?'),
                                      selection.isMultiCell() ? Prompter::Buttons::YesNoYesToAll
                                                              : Prompter::Buttons::YesNo);
            // After Yes to All the remaining days keep the Yes preset above and are not asked
            // about; that button is offered only when more than one cell is selected.
            yesToAll = answer == Prompter::Answer::YesToAll;
        }
        if (answer == Prompter::Answer::Yes || answer == Prompter::Answer::YesToAll)
            consent.allDutiesOn.append(p);
        else
            consent.allocationPages.append(QString::number(p));
    }
    return consent;
}

void CellCommands::showAllocationPages(const QString& personRef, const Consent& consent)
{
    const auto row = m_week.row(personRef);
    if (!row || !m_week.showAllocation)
        return;
    for (const QString& page : consent.allocationPages)
        m_week.showAllocation(row->ref(), page);
}

// Runs inside the caller's command and asks nothing. In both branches the cells are taken off
// first, the history rows erased next, and the sync comes last so that it works from the history
// as it then stands.
void CellCommands::unallocateAssignmentsSteps(const QString& personRef, bool all)
{
    DayCells cells(m_week);
    ShiftHistory& history = m_week.history();
    const PersonWeek who = m_week.personWeek(personRef);
    if (cells.assignmentCount(personRef) == 0)
        return;
    if (all) {
        cells.removeAllAssignments(personRef);
        history.eraseAllAssignments(who);
        cells.syncRowWithHistory(personRef);
        return;
    }
    // The row names the assignment applied last; should it name none, the history's first
    // assignment is the one to take off.
    const auto row = m_week.row(personRef);
    if (!row)
        return;
    QString assignment = row->text(QStringLiteral("ShiftRef"));
    if (!history.hasAssignment(who, assignment))
        assignment = history.assignmentRefs(who).value(0);
    cells.removeAssignment(personRef, assignment);
    history.eraseAssignment(who, assignment);
    cells.syncRowWithHistory(personRef);
}

bool CellCommands::unallocateAssignments(const CellSelection& selection)
{
    const QString person = selection.personRef;
    if (!m_week.hasRows() || !m_week.row(person))
        return false;
    const Consent consent = askAboutAssignments(person);
    // A refusal, or having nothing to take off, skips the command and still counts as done.
    const bool done = !consent.act || m_week.runCommand([&] {
        unallocateAssignmentsSteps(person, consent.allAssignments);
    });
    showAllocationPages(person, consent);
    return done;
}

bool CellCommands::unallocateDuties(const CellSelection& selection)
{
    AppContext& app = m_week.app();
    if (!RotaColumn::isDay(selection.column)) {
        app.prompter.inform(QStringLiteral("Please select days of the week to un-allocate ") +
                            app.terms.duty + QLatin1Char('.'));
        return false;
    }
    // This is the same path as a delete, so a day's text, colour and hours go along with its
    // duties.
    return deleteCells(selection);
}

void CellCommands::deleteCellsSteps(const CellSelection& selection, const Consent& consent)
{
    const QString person = selection.personRef;
    DayCells cells(m_week);
    auto row = m_week.row(person);
    if (!row)
        return;
    if (selection.column == RotaColumn::kAssignment) {
        if (consent.act)
            unallocateAssignmentsSteps(person, consent.allAssignments);
        // Reached also when act is false. With no assignment left, the cell's remaining text is
        // cleared; when several were kept after a No, the count is above zero and the cell stays.
        if (cells.assignmentCount(person) == 0) {
            // Read again because the un-allocation may have saved the row; saving the copy from
            // the top could bring old values back.
            row = m_week.row(person);
            row->clear(QStringLiteral("ShiftName"));
            row->setFlag(QStringLiteral("ShiftBold"), false);
            row->clear(QStringLiteral("ShiftColor"));
            m_week.saveRow(*row);
        }
        return;
    }
    if (selection.column == RotaColumn::kComment) {
        row->clear(QStringLiteral("BriefNote"));
        row->setFlag(QStringLiteral("BriefNoteBold"), false);
        row->clear(QStringLiteral("BriefNoteColor"));
        m_week.saveRow(*row);
        return;
    }
    if (!RotaColumn::isDay(selection.column))
        return;
    const PersonWeek who = m_week.personWeek(person);
    for (int column : selection.rangeOrCurrent()) {
        const int p = RotaColumn::position(column);
        // The flag is true only for days agreed to in askAboutDayDuties(); a day with a single
        // duty was not asked about and goes in with false, as a refused day does.
        cells.unallocateDayDuties(person, p, consent.allDutiesOn.contains(p));
        if (m_week.history().countDayDuties(who, p) > 0)
            continue; // several duties the user kept: the cell stays
        row = m_week.row(person);
        for (const char* field : {"AM", "PM", "StandardDay", "Color", "ActualHours", "Overtime",
                                  "OtherHours", "Shift", "ShiftName"})
            row->clear(dayField(p, field));
        row->setFlag(dayField(p, "Bold"), false);
        m_week.saveRow(*row);
        // Positions count from 1 and the planner's offset from 0, so position 1 is passed as 0,
        // the week's first day.
        m_week.planner().setPlannerDayFromRota(person, m_week.firstDay(), p - 1, QString());
    }
}

bool CellCommands::deleteCellsAsked(const CellSelection& selection, bool yesToAll)
{
    const QString person = selection.personRef;
    if (!m_week.row(person))
        return false;
    Consent consent;
    if (selection.column == RotaColumn::kAssignment) {
        // An empty assignment cell skips askAboutAssignments() and its message, since there may
        // still be text to clear; with act false, deleteCellsSteps() does just that clearing.
        if (DayCells(m_week).assignmentCount(person) > 0)
            consent = askAboutAssignments(person);
        else
            consent.act = false;
    } else {
        consent = askAboutDayDuties(selection, yesToAll);
    }
    const bool done = m_week.runCommand([&] { deleteCellsSteps(selection, consent); });
    showAllocationPages(person, consent);
    return done;
}

bool CellCommands::deleteCells(const CellSelection& selection)
{
    if (selection.column == RotaColumn::kName)
        return RowCommands(m_week).deletePersonFromWeek(selection.personRef, true);
    return deleteCellsAsked(selection, false);
}

void CellCommands::copyCells(const CellSelection& selection)
{
    CellClipboard& clipboard = CellClipboard::instance();
    // Cleared before the row is checked, so a copy that finds no row leaves nothing to paste
    // rather than the previous cells.
    clipboard.clear();
    const auto row = m_week.row(selection.personRef);
    if (!row)
        return;
    // The duty references come from the history, not from the row, so that pasteDay() can record
    // them again for another person or day.
    auto dayRecord = [&](int p) {
        return ClipboardCell::make(
            row->text(dayField(p, "AM")), row->text(dayField(p, "PM")),
            row->text(dayField(p, "Bold")), row->text(dayField(p, "StandardDay")),
            row->text(dayField(p, "Color")),
            m_week.history().dayDutyRefs(m_week.personWeek(selection.personRef), p),
            row->text(dayField(p, "ActualHours")), row->text(dayField(p, "Overtime")),
            row->text(dayField(p, "OtherHours")));
    };
    if (selection.isMultiCell()) {
        for (int column : selection.rangeOrCurrent())
            if (RotaColumn::isDay(column))
                clipboard.append(dayRecord(RotaColumn::position(column)));
        return;
    }
    // A range of one cell takes precedence over the current column. A column that matches no case
    // below still stores one blank cell, so a later paste writes blanks instead of being turned
    // down.
    const int column = selection.hasRange() ? selection.rangeFrom : selection.column;
    if (column == RotaColumn::kName)
        clipboard.append(ClipboardCell::make(row->text(QStringLiteral("PeopleName")), {},
                                             row->text(QStringLiteral("NameBold")), {},
                                             row->text(QStringLiteral("NameColor"))));
    else if (column == RotaColumn::kAssignment)
        clipboard.append(ClipboardCell::make(row->text(QStringLiteral("ShiftName")), {},
                                             row->text(QStringLiteral("ShiftBold")), {},
                                             row->text(QStringLiteral("ShiftColor"))));
    else if (RotaColumn::isDay(column))
        clipboard.append(dayRecord(RotaColumn::position(column)));
    else if (column == RotaColumn::kComment)
        clipboard.append(ClipboardCell::make(row->text(QStringLiteral("BriefNote")), {},
                                             row->text(QStringLiteral("BriefNoteBold")), {},
                                             row->text(QStringLiteral("BriefNoteColor"))));
    else
        clipboard.append(ClipboardCell());
}

// Replaces the contents of one day. The old duties go first, then each copied duty is recorded,
// placed and synced; the copied texts, colour and hours are written last so that they win over
// what placing a duty put in the cell. A cell copied from the name, assignment or comment column
// carries no duties or hours, so pasting it here empties those.
void CellCommands::pasteDay(const QString& personRef, const ClipboardCell& cell, int position)
{
    DayCells cells(m_week);
    cells.unallocateDayDuties(personRef, position, true); // the day's duties go without asking
    for (const QString& duty : cell.duties) {
        if (duty.isEmpty())
            continue;
        m_week.history().recordDayDuty(m_week.personWeek(personRef), position, duty);
        cells.placeDuty(personRef, duty, position);
        cells.syncRowWithHistory(personRef);
    }
    // Read only after the duty steps, so that the save below does not put back a row from before
    // them.
    auto row = m_week.row(personRef);
    row->setText(dayField(position, "AM"), cell.first);
    row->setText(dayField(position, "PM"), cell.second);
    row->setText(dayField(position, "Bold"), cell.boldFlag());
    row->setText(dayField(position, "StandardDay"), cell.standardDay);
    row->setText(dayField(position, "Color"), cell.colour);
    row->setText(dayField(position, "ActualHours"), cell.normalHours);
    row->setText(dayField(position, "Overtime"), cell.overtime);
    row->setText(dayField(position, "OtherHours"), cell.otherHours);
    m_week.saveRow(*row);
    m_week.planner().setPlannerDayFromRota(personRef, m_week.firstDay(), position - 1,
                                           cell.standardDay);
}

bool CellCommands::pasteCells(const CellSelection& selection)
{
    AppContext& app = m_week.app();
    const QList<ClipboardCell> copied = CellClipboard::instance().cells();
    if (copied.isEmpty() || !m_week.row(selection.personRef))
        return false;
    const QString person = selection.personRef;
    if (copied.size() > 1) {
        if (selection.isMultiCell()) {
            app.prompter.inform(QStringLiteral("Select single target cell for pasting."));
            return false;
        }
        if (!RotaColumn::isDay(selection.column)) {
            app.prompter.inform(QStringLiteral("Select day of the week to paste multiple cells."));
            return false;
        }
        // There are at most as many days as copied cells, so at(i) stays in range: four cells
        // pasted at position 6 fill days 6 and 7, and the last two are dropped.
        const QList<int> days = pastedDays(selection);
        return m_week.runCommand([&] {
            for (qsizetype i = 0; i < days.size(); ++i)
                pasteDay(person, copied.at(i), days.at(i));
        });
    }
    const ClipboardCell& cell = copied.first();
    return m_week.runCommand([&] {
        if (selection.isMultiCell()) {
            for (int p : pastedDays(selection))
                pasteDay(person, cell, p);
            return;
        }
        auto row = m_week.row(person);
        // The name, assignment and comment columns take only text, bold and colour: pasting an
        // assignment's name records no assignment in the history.
        auto pasteInto = [&](const char* text, const char* bold, const char* colour) {
            row->setText(QLatin1String(text), cell.first);
            row->setText(QLatin1String(bold), cell.boldFlag());
            row->setText(QLatin1String(colour), cell.colour);
            m_week.saveRow(*row);
        };
        if (selection.column == RotaColumn::kName)
            pasteInto("PeopleName", "NameBold", "NameColor");
        else if (selection.column == RotaColumn::kAssignment)
            pasteInto("ShiftName", "ShiftBold", "ShiftColor");
        else if (selection.column == RotaColumn::kComment)
            pasteInto("BriefNote", "BriefNoteBold", "BriefNoteColor");
        else if (RotaColumn::isDay(selection.column))
            pasteDay(person, cell, RotaColumn::position(selection.column));
    });
}

// Works out which positions a paste would fill; pasteCells() uses it when several cells are copied
// or selected, allocatedDaysUnderPaste() to look ahead. The result is empty when the clipboard is
// empty, the target has no day, or several copied cells are aimed at several.
QList<int> CellCommands::pastedDays(const CellSelection& selection) const
{
    const qsizetype copied = CellClipboard::instance().cells().size();
    QList<int> days;
    if (copied == 0)
        return days;
    if (copied > 1) {
        // The copied days go one after another from the target day to the week's end.
        if (selection.isMultiCell() || !RotaColumn::isDay(selection.column))
            return days;
        for (int p = RotaColumn::position(selection.column); p <= 7 && days.size() < copied; ++p)
            days.append(p);
        return days;
    }
    for (int column : selection.rangeOrCurrent())
        if (RotaColumn::isDay(column))
            days.append(RotaColumn::position(column));
    return days;
}

// Writes nothing. It gives the positions whose duties pasteDay() would take off without asking, so
// a caller can find out beforehand. The week's duties are read once and looked up by position; a
// position beyond the list's end counts as having none.
QList<int> CellCommands::allocatedDaysUnderPaste(const CellSelection& selection)
{
    QList<int> allocated;
    if (!m_week.row(selection.personRef))
        return allocated;
    const QList<QStringList> duties =
        m_week.history().weekDuties(m_week.personWeek(selection.personRef));
    for (int p : pastedDays(selection))
        if (!duties.value(p).isEmpty())
            allocated.append(p);
    return allocated;
}

bool CellCommands::cutCells(const CellSelection& selection)
{
    // The copy must come first, since the delete empties the cells it reads. Passing true below
    // lets days with several duties go without a question; in the assignment column a person with
    // several assignments is still asked about.
    copyCells(selection);
    if (selection.column == RotaColumn::kName)
        return RowCommands(m_week).deletePersonFromWeek(selection.personRef, true);
    return deleteCellsAsked(selection, true);
}

} // namespace Velstrom
