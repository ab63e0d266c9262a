/*
 * Keeps a person's row for the week in step with the duties and assignments recorded in the shift
 * history. Placing a duty needs its history row to exist already, while removing one changes only
 * the cell and leaves the erasing to the caller. Whole assignments and standard days are built
 * from these single-day steps, and syncRowWithHistory closes most changes by filling unnamed days
 * and refreshing counts and summed hours. Methods load and save their own copy of the row, so a
 * caller must save before calling another and read the row again after it.
 */
#include "daycells.h"

#include "app/appcontext.h"
#include "data/calendarnames.h"
#include "data/table.h"
#include "rota/rotaweek.h"

namespace Velstrom {

namespace {

// Only the two shown texts count: a day can be empty here and still name a duty or a standard day.
bool dayIsEmpty(const Record& row, int position)
{
    return row.isEmpty(dayField(position, "AM")) && row.isEmpty(dayField(position, "PM"));
}

} // namespace

DayCells::DayCells(RotaWeek& week) : m_week(week) {}

// On unless the option is set to something other than "T". When off, duty and standard day colours
// are not written, though resets to 0 still are.
bool DayCells::coloursOn() const
{
    return m_week.app().options.getOption(QStringLiteral("ROT3"), QStringLiteral("T")) ==
           QLatin1String("T");
}

// Draws one duty into a day cell, provided the history already holds it for that day and it
// belongs to the week's department. A split duty is placed part by part through this same method;
// a part that is itself split is skipped, so the recursion goes one level deep. The result is true
// if any part displaced a standard day.
bool DayCells::placeDuty(const QString& personRef, const QString& dutyRef, int position)
{
    if (position < 1 || position > 7 || dutyRef.isEmpty())
        return false;
    AppContext& app = m_week.app();
    Lookups& lookups = app.lookups;
    if (lookups.isSplitDuty(dutyRef)) {
        // The parts go on in reverse, so the first part is the one the cell names.
        bool replaced = false;
        const QStringList parts = lookups.splitDutyParts(dutyRef).value_or(QStringList());
        // The call stands to the left of the "or" so that it runs for each part; the other way
        // round, the parts after the first replacement would be skipped.
        for (qsizetype i = parts.size() - 1; i >= 0; --i)
            if (!parts.at(i).isEmpty() && !lookups.isSplitDuty(parts.at(i)))
                replaced = placeDuty(personRef, parts.at(i), position) || replaced;
        return replaced;
    }
    if (!lookups.dutyInDepartment(dutyRef, m_week.departmentRef()) ||
        !m_week.history().hasDayDuty(m_week.personWeek(personRef), position, dutyRef))
        return false;
    const auto duty = lookups.dutyAttributes(dutyRef);
    const auto hours = lookups.dutyHours(dutyRef);
    auto row = m_week.row(personRef);
    if (!duty || !hours || !row)
        return false;

    bool replacedStandardDay = false;
    // A standard day gives way completely: its texts, flags and colour go before the duty is
    // drawn, so the tests below see an empty day that is not available. The planner is told too,
    // and counts days from 0, so position 3 becomes 2.
    if (!row->isEmpty(dayField(position, "StandardDay"))) {
        replacedStandardDay = true;
        row->clear(dayField(position, "AM"));
        row->clear(dayField(position, "PM"));
        row->setFlag(dayField(position, "Bold"), false);
        row->setFlag(dayField(position, "Available"), false);
        row->clear(dayField(position, "StandardDay"));
        row->setInteger(dayField(position, "Color"), 0);
        m_week.planner().setPlannerDayFromRota(personRef, m_week.firstDay(), position - 1,
                                               QString());
    }
    const bool colours = coloursOn();
    auto takeDuty = [&] {
        row->setText(dayField(position, "Shift"), dutyRef);
        row->setText(dayField(position, "ShiftName"), duty->name);
        if (colours)
            row->setInteger(dayField(position, "Color"), duty->color);
        row->setText(dayField(position, "Bold"), duty->bold);
    };
    // On a day not flagged available, the duty's times replace what is there, but an empty time
    // leaves the old text alone. On an available day the duty is drawn only if both texts are
    // empty, so a typed text there is kept.
    if (!row->flag(dayField(position, "Available"))) {
        if (!duty->startTime.isEmpty())
            row->setText(dayField(position, "AM"), duty->startTime);
        if (!duty->stopTime.isEmpty())
            row->setText(dayField(position, "PM"), duty->stopTime);
        // A duty without times does not take over a day that names another duty.
        if (!(duty->startTime.isEmpty() && duty->stopTime.isEmpty() &&
              !row->isEmpty(dayField(position, "Shift"))))
            takeDuty();
        row->setText(dayField(position, "Available"), duty->available);
    } else if (dayIsEmpty(*row, position)) {
        row->setText(dayField(position, "AM"), duty->startTime);
        row->setText(dayField(position, "PM"), duty->stopTime);
        takeDuty();
        row->setText(dayField(position, "Available"), duty->available);
    }
    // Hours belong to the duty the cell names. If the day kept another duty or its own text, these
    // totals must not overwrite the ones there.
    if (row->text(dayField(position, "Shift")) == dutyRef) {
        if (!hours->normal.isEmpty())
            row->setText(dayField(position, "ActualHours"), hours->normal);
        if (!hours->overtime.isEmpty())
            row->setText(dayField(position, "Overtime"), hours->overtime);
        if (!hours->other.isEmpty())
            row->setText(dayField(position, "OtherHours"), hours->other);
    }
    m_week.saveRow(*row);
    return replacedStandardDay;
}

// Undoes placeDuty for the duty the cell names; if the cell names another, nothing changes. The
// history is left as it is, so the caller erases that row and then brings the row back in line.
void DayCells::removeDuty(const QString& personRef, const QString& dutyRef, int position)
{
    if (position < 1 || position > 7 || dutyRef.isEmpty())
        return;
    Lookups& lookups = m_week.app().lookups;
    if (lookups.isSplitDuty(dutyRef)) {
        const QStringList parts = lookups.splitDutyParts(dutyRef).value_or(QStringList());
        for (qsizetype i = parts.size() - 1; i >= 0; --i)
            if (!parts.at(i).isEmpty() && !lookups.isSplitDuty(parts.at(i)))
                removeDuty(personRef, parts.at(i), position);
        return;
    }
    const auto duty = lookups.dutyAttributes(dutyRef);
    const auto hours = lookups.dutyHours(dutyRef);
    auto row = m_week.row(personRef);
    if (!duty || !hours || !row || row->text(dayField(position, "Shift")) != dutyRef)
        return;
    // A value goes only if it is still the duty's own. With a duty of 09:00 to 17:00 and a cell of
    // 09:00 and 16:30, the first text is cleared and the edited 16:30 stays.
    if (row->text(dayField(position, "AM")) == duty->startTime)
        row->clear(dayField(position, "AM"));
    if (row->text(dayField(position, "PM")) == duty->stopTime)
        row->clear(dayField(position, "PM"));
    row->clear(dayField(position, "Shift"));
    row->clear(dayField(position, "ShiftName"));
    if (row->integer(dayField(position, "Color"), -1) == duty->color)
        row->setInteger(dayField(position, "Color"), 0);
    if (row->text(dayField(position, "Bold")) == duty->bold)
        row->setFlag(dayField(position, "Bold"), false);
    if (row->text(dayField(position, "Available")) == duty->available)
        row->setFlag(dayField(position, "Available"), false);
    // Cleared without comparing, since the field may hold the sum over several duties that
    // syncRowWithHistory wrote, which would not equal this duty's hours.
    if (!hours->normal.isEmpty())
        row->clear(dayField(position, "ActualHours"));
    if (!hours->overtime.isEmpty())
        row->clear(dayField(position, "Overtime"));
    if (!hours->other.isEmpty())
        row->clear(dayField(position, "OtherHours"));
    m_week.saveRow(*row);
}

// Takes off all the duties recorded for the day, in the cell and in the history.
void DayCells::clearDayDuties(const QString& personRef, int position)
{
    if (position < 1 || position > 7)
        return;
    ShiftHistory& history = m_week.history();
    const PersonWeek who = m_week.personWeek(personRef);
    const int n = history.countDayDuties(who, position);
    // Each erase moves the next duty up to first place, so the loop keeps asking for number 1. The
    // count taken beforehand bounds the loop even if an erase leaves its row behind.
    for (int i = 0; i < n; ++i) {
        const QString duty = history.nthDayDuty(who, 1, position);
        if (duty.isEmpty())
            break;
        removeDuty(personRef, duty, position);
        history.eraseDayDuty(who, position, duty);
    }
    syncRowWithHistory(personRef);
}

// Writes an assignment into the row and its duties into the days. With `first` set, a duty may
// also go over texts on a day that is neither available nor a standard day; without it, only days
// with both texts empty are filled. The history rows for the assignment and its duties must be
// written beforehand, as both the text and placeDuty depend on them.
void DayCells::applyAssignment(const QString& personRef, const QString& assignmentRef, bool first)
{
    const auto assignment = m_week.app().lookups.assignmentRow(assignmentRef);
    auto row = m_week.row(personRef);
    if (!assignment || !row)
        return;
    row->setText(QStringLiteral("ShiftRef"), assignmentRef);
    row->setText(QStringLiteral("ShiftName"), composeAssignmentText(personRef, assignmentRef));
    // Saved before the days are handled, because placeDuty loads the row afresh and would
    // otherwise save it without the assignment.
    m_week.saveRow(*row);

    for (int p = 1; p <= 7; ++p) {
        const QString duty = assignment->text(dayField(p, "Shift"));
        auto current = m_week.row(personRef);
        if (!current)
            return;
        if (first) {
            if (!current->flag(dayField(p, "Available")) &&
                current->isEmpty(dayField(p, "StandardDay")))
                placeDuty(personRef, duty, p);
            else if (dayIsEmpty(*current, p))
                placeDuty(personRef, duty, p);
        } else {
            if (duty.isEmpty())
                continue;
            if (dayIsEmpty(*current, p))
                placeDuty(personRef, duty, p);
        }
        // A standard day kept the duty off the day: its history row goes.
        current = m_week.row(personRef);
        if (current && current->text(dayField(p, "Shift")) != duty &&
            !current->isEmpty(dayField(p, "StandardDay")))
            m_week.history().eraseDayDuty(m_week.personWeek(personRef), p, duty);
    }
    syncRowWithHistory(personRef);
}

// The history decides the form: no assignment gives an empty text, one gives the text of the
// assignment passed in, and several give the held ones joined by "+". An abbreviation that is
// empty falls back to the full name.
QString DayCells::composeAssignmentText(const QString& personRef, const QString& assignmentRef)
{
    AppContext& app = m_week.app();
    const QStringList held = m_week.history().assignmentRefs(m_week.personWeek(personRef));
    const bool fullNames =
        app.options.getOption(QStringLiteral("ROT11"), QStringLiteral("T")) == QLatin1String("T");
    auto textOf = [&](const QString& ref) {
        if (!app.lookups.showAssignmentNameOnRota(ref))
            return QString();
        if (fullNames)
            return app.lookups.assignmentName(ref);
        const QString abbreviation = app.lookups.assignmentAbbreviation(ref);
        return abbreviation.isEmpty() ? app.lookups.assignmentName(ref) : abbreviation;
    };
    QString text;
    if (held.size() == 1) {
        text = textOf(assignmentRef);
    } else if (held.size() > 1) {
        const bool firstOnly = app.options.getOption(QStringLiteral("ROT12"),
                                                     QStringLiteral("T")) == QLatin1String("T");
        QStringList texts;
        // Hidden assignments are skipped before the first-only test, so they do not use up the one
        // place. Holding Early, a hidden one and Night gives "Early" with first-only on and
        // "Early+Night" with it off.
        for (const QString& ref : held) {
            const QString t = textOf(ref);
            if (t.isEmpty())
                continue;
            texts.append(t);
            if (firstOnly)
                break;
        }
        text = texts.join(QLatin1Char('+'));
    }
    return text.left(40);
}

// Removes the first match, ignoring case. A combined text that comes back unchanged tells
// removeAssignment that the name was not found.
QString DayCells::withoutAssignmentName(const QString& combined, const QString& name)
{
    const qsizetype at = name.isEmpty() ? -1 : combined.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return combined;
    QString text = combined;
    // Removing "Late" from "Early+Late+Night" leaves "Early++Night" with `at` on the second "+",
    // and one of the pair is dropped. Removing "Early" instead leaves a leading "+", which the
    // loops below trim.
    text.remove(at, name.size());
    // The joins around the name go with it, so "Early+Late+Night" loses "Late" cleanly.
    if (at > 0 && at < text.size() && text.at(at - 1) == QLatin1Char('+') &&
        text.at(at) == QLatin1Char('+'))
        text.remove(at, 1);
    while (text.size() >= 2 && text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    while (text.size() >= 2 && text.endsWith(QLatin1Char('+')))
        text.chop(1);
    if (text.size() < 2)
        text.clear();
    return text;
}

// Takes the assignment out of the row's text and its duties out of the cells, but leaves the
// history rows to the caller. Days that now name a different duty are not touched.
void DayCells::removeAssignment(const QString& personRef, const QString& assignmentRef)
{
    const auto assignment = m_week.app().lookups.assignmentRow(assignmentRef);
    auto row = m_week.row(personRef);
    if (!assignment || !row)
        return;
    if (row->text(QStringLiteral("ShiftRef")) == assignmentRef)
        row->clear(QStringLiteral("ShiftRef"));
    // The row shows the assignment by name or by abbreviation (ROT11): what was shown goes.
    const QString shown = row->text(QStringLiteral("ShiftName"));
    QString rest = withoutAssignmentName(shown, assignment->text(QStringLiteral("ShiftName")));
    // An unchanged text means the full name was not in it, so the abbreviation is tried on the
    // same text.
    if (rest == shown)
        rest = withoutAssignmentName(shown,
                                     m_week.app().lookups.assignmentAbbreviation(assignmentRef));
    row->setText(QStringLiteral("ShiftName"), rest);
    m_week.saveRow(*row);
    for (int p = 1; p <= 7; ++p) {
        const QString duty = assignment->text(dayField(p, "Shift"));
        if (!duty.isEmpty())
            removeDuty(personRef, duty, p);
    }
}

// The list comes from the history, so this has to run before the assignments are erased there.
void DayCells::removeAllAssignments(const QString& personRef)
{
    for (const QString& ref : m_week.history().assignmentRefs(m_week.personWeek(personRef)))
        removeAssignment(personRef, ref);
}

// Blanks the row in one save without looking at the history or at what each duty wrote. A day with
// a standard day keeps its texts, colour and bold, since those belong to the standard day, and
// loses only the duty's reference and name.
void DayCells::clearRowAllocations(const QString& personRef)
{
    auto row = m_week.row(personRef);
    if (!row)
        return;
    row->clear(QStringLiteral("ShiftRef"));
    row->clear(QStringLiteral("ShiftName"));
    for (int p = 1; p <= 7; ++p) {
        if (row->isEmpty(dayField(p, "StandardDay"))) {
            row->clear(dayField(p, "AM"));
            row->clear(dayField(p, "PM"));
            row->setInteger(dayField(p, "Color"), 0);
            row->setFlag(dayField(p, "Bold"), false);
        }
        row->clear(dayField(p, "Shift"));
        row->clear(dayField(p, "ShiftName"));
    }
    m_week.saveRow(*row);
}

int DayCells::assignmentCount(const QString& personRef)
{
    return m_week.history().countAssignments(m_week.personWeek(personRef));
}

// Makes the row agree with the history: a day whose cell names no duty gets the first one
// recorded, a day with several gets their summed hours, and the number of duties is stored. It can
// be run again without harm, as a day that already names a duty is not drawn anew.
void DayCells::syncRowWithHistory(const QString& personRef)
{
    if (!m_week.row(personRef))
        return;
    ShiftHistory& history = m_week.history();
    const QList<QStringList> duties = history.weekDuties(m_week.personWeek(personRef));
    for (int p = 1; p <= 7; ++p) {
        // The list is indexed by position from 1 to 7, so it must have at least eight entries;
        // entry 0 is not read.
        const QStringList& day = duties.at(p);
        const int n = int(day.size());
        // A row that cannot be read any more means a write of the command has failed (a server
        // refuses every later statement of the transaction): the command fails as it is.
        const auto current = m_week.row(personRef);
        if (!current)
            return;
        if (n > 0 && current->isEmpty(dayField(p, "Shift")))
            placeDuty(personRef, day.first(), p);
        // Read again because placeDuty may have just saved the row; writing back the earlier copy
        // would undo the duty.
        auto row = m_week.row(personRef);
        if (!row)
            return;
        bool changed = false;
        // A single duty has its own hours in the cell from placeDuty; only from two on do the
        // totals have to be summed.
        if (n > 1) {
            const ShiftHistory::HourSums sums = history.sumHours(day);
            if (row->text(dayField(p, "ActualHours")) != sums.normal ||
                row->text(dayField(p, "Overtime")) != sums.overtime ||
                row->text(dayField(p, "OtherHours")) != sums.other) {
                if (!sums.normal.isEmpty())
                    row->setText(dayField(p, "ActualHours"), sums.normal);
                if (!sums.overtime.isEmpty())
                    row->setText(dayField(p, "Overtime"), sums.overtime);
                if (!sums.other.isEmpty())
                    row->setText(dayField(p, "OtherHours"), sums.other);
                changed = true;
            }
        }
        // Compared as text, so a field that is still empty differs from "0" and gets its zero.
        if (row->text(dayField(p, "Duties")) != QString::number(n)) {
            row->setInteger(dayField(p, "Duties"), n);
            changed = true;
        }
        if (changed)
            m_week.saveRow(*row);
    }
}

// Puts a standard day on the cell and takes the day's duties off. An empty abbreviation leaves the
// text that was there, and a colour of 0 leaves the colour.
void DayCells::applyStandardDayToCell(const QString& personRef, qint64 standardDay, int position)
{
    if (standardDay == 0 || position < 1 || position > 7)
        return;
    AppContext& app = m_week.app();
    auto row = m_week.row(personRef);
    if (!row)
        return;
    const QString am = app.lookups.standardDayAbbrAM(standardDay);
    const QString pm = app.lookups.standardDayAbbrPM(standardDay);
    if (!am.isEmpty())
        row->setText(dayField(position, "AM"), am);
    if (!pm.isEmpty())
        row->setText(dayField(position, "PM"), pm);
    // Saved first because clearDayDuties works on its own copy of the row. It clears a text only
    // where it equals the removed duty's time, so the abbreviations just written normally stay.
    m_week.saveRow(*row);
    if (m_week.history().countDayDuties(m_week.personWeek(personRef), position) > 0)
        clearDayDuties(personRef, position);
    row = m_week.row(personRef);
    row->setInteger(dayField(position, "StandardDay"), standardDay);
    const int colour = app.lookups.standardDayColor(standardDay);
    if (coloursOn() && colour != 0)
        row->setInteger(dayField(position, "Color"), colour);
    m_week.saveRow(*row);
    m_week.planner().setPlannerDayFromRota(personRef, m_week.firstDay(), position - 1,
                                           QString::number(standardDay));
}

void DayCells::unallocateDayDuties(const QString& personRef, int position, bool several)
{
    ShiftHistory& history = m_week.history();
    const PersonWeek who = m_week.personWeek(personRef);
    const int n = history.countDayDuties(who, position);
    const auto row = m_week.row(personRef);
    if (n == 0 || !row)
        return;
    // Without consent, a day with several duties is left exactly as it was, with no duty taken
    // off.
    if (n > 1) {
        if (several)
            clearDayDuties(personRef, position);
        return;
    }
    // The cell names the duty; should it name another (text typed over it), the history's one
    // duty is the one to take off.
    QString duty = row->text(dayField(position, "Shift"));
    if (!history.hasDayDuty(who, position, duty))
        duty = history.nthDayDuty(who, 1, position);
    // The cell is cleared while it still names the duty, then the history row goes. Syncing before
    // the erase would find the duty recorded and draw it again.
    removeDuty(personRef, duty, position);
    history.eraseDayDuty(who, position, duty);
    syncRowWithHistory(personRef);
}

QString DayCells::dayDutySummary(const QString& personRef, int position)
{
    QStringList lines;
    for (const QString& duty :
         m_week.history().dayDutyRefs(m_week.personWeek(personRef), position)) {
        // A duty whose attributes cannot be found is left out of the summary.
        const auto attributes = m_week.app().lookups.dutyAttributes(duty);
        if (attributes)
            lines.append(attributes->name + QStringLiteral(" (") + attributes->startTime +
                         QStringLiteral(" - ") + attributes->stopTime + QLatin1Char(')'));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace Velstrom
