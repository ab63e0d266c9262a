/*
 * Lists and changes what one person holds in a week, either the duties of a day or the assignments
 * of the whole week. A level from 1 to 7 picks that day; any other level means the week's
 * assignments. What is held is read from the shift history, while the primary one is read from the
 * rota row. Each change therefore updates both inside one runCommand, with DayCells handling the
 * row's side.
 */
#include "rowallocation.h"

#include "app/appcontext.h"
#include "data/table.h"
#include "rota/daycells.h"
#include "rota/rotaweek.h"

namespace Velstrom {

namespace {

// The level is a day position, not a grid column, which would run from 2 to 8.
bool isDay(int level)
{
    return level >= 1 && level <= 7;
}

} // namespace

RowAllocation::RowAllocation(RotaWeek& week, const QString& rowRef) : m_week(week)
{
    const auto row = Table(week.app().database, Schema::rotas()).findByRef(rowRef);
    // The row must belong to the week being shown as well as to its department, because history is
    // later read and written for that week. Otherwise the person stays empty.
    if (row && row->text(QStringLiteral("DepartmentRef")) == week.departmentRef() &&
        row->text(QStringLiteral("WeekRef")) == week.weekRef() &&
        row->text(QStringLiteral("Year")) == week.yearText())
        m_personRef = row->text(QStringLiteral("PeopleRef"));
}

QString RowAllocation::name(int level, const QString& ref)
{
    Lookups& lookups = m_week.app().lookups;
    return isDay(level) ? lookups.dutyName(ref) : lookups.assignmentName(ref);
}

QList<RowAllocation::Entry> RowAllocation::allocated(int level)
{
    const PersonWeek who = m_week.personWeek(m_personRef);
    const QStringList refs = isDay(level) ? m_week.history().dayDutyRefs(who, level)
                                          : m_week.history().assignmentRefs(who);
    QList<Entry> entries;
    for (const QString& ref : refs)
        entries.append({ref, name(level, ref)});
    return entries;
}

QList<RowAllocation::Entry> RowAllocation::notAllocated(int level)
{
    // The list is what the department offers minus what the history says is held, so it changes
    // with every allocation.
    QStringList held;
    for (const Entry& entry : allocated(level))
        held.append(entry.ref);
    const QList<Record> rows = isDay(level)
                                   ? Table(m_week.app().database, Schema::duties())
                                         .select(Selection().onOrder(QStringLiteral("SHIFTNAME"),
                                                                     {m_week.departmentRef()}))
                                   : Table(m_week.app().database, Schema::shifts())
                                         .select(Selection().onOrder(QStringLiteral("DEPT_NAME"),
                                                                     {m_week.departmentRef()}));
    QList<Entry> entries;
    for (const Record& row : rows)
        if (!held.contains(row.ref()))
            entries.append({row.ref(), row.text(QStringLiteral("ShiftName"))});
    return entries;
}

// Returns the reference kept in the row itself, or an empty text when the person has no row this
// week.
QString RowAllocation::primary(int level)
{
    const auto row = m_week.row(m_personRef);
    if (!row)
        return {};
    return row->text(isDay(level) ? dayField(level, QStringLiteral("Shift"))
                                  : QStringLiteral("ShiftRef"));
}

bool RowAllocation::allocate(int level, const QStringList& refs)
{
    if (!isValid() || refs.isEmpty())
        return false;
    return m_week.runCommand([&] {
        DayCells cells(m_week);
        const PersonWeek who = m_week.personWeek(m_personRef);
        // Each reference is recorded in the history and then put into the row, in the order given;
        // the row is matched with the history once, after the last one.
        for (const QString& ref : refs) {
            if (isDay(level)) {
                m_week.history().recordDayDuty(who, level, ref);
                cells.placeDuty(m_personRef, ref, level);
            } else {
                m_week.history().recordAssignment(who, ref, true);
                cells.applyAssignment(m_personRef, ref, false);
            }
        }
        cells.syncRowWithHistory(m_personRef);
    });
}

bool RowAllocation::unallocate(int level, const QStringList& refs)
{
    if (!isValid() || refs.isEmpty())
        return false;
    return m_week.runCommand([&] {
        DayCells cells(m_week);
        const PersonWeek who = m_week.personWeek(m_personRef);
        for (const QString& ref : refs) {
            if (isDay(level)) {
                cells.removeDuty(m_personRef, ref, level);
                m_week.history().eraseDayDuty(who, level, ref);
            } else {
                cells.removeAssignment(m_personRef, ref);
                m_week.history().eraseAssignment(who, ref);
            }
        }
        // Read after the erasing, so the references just taken away are no longer in the list.
        // With nothing left there is no primary to choose and the command ends here.
        const QList<Entry> left = allocated(level);
        if (left.isEmpty())
            return;
        QString next = primary(level);
        // A primary still in the row is kept; otherwise the first remaining one moves up. If A, B
        // and C were held, A is removed and the row names none, B is placed.
        if (next.isEmpty())
            next = left.first().ref;
        if (isDay(level))
            cells.placeDuty(m_personRef, next, level);
        else
            cells.applyAssignment(m_personRef, next, true);
        cells.syncRowWithHistory(m_personRef);
    });
}

bool RowAllocation::makePrimary(int level, const QString& ref)
{
    if (!isValid() || ref.isEmpty())
        return false;
    // Records nothing in the history itself: the chosen reference goes into the row, which is then
    // matched with the history.
    return m_week.runCommand([&] {
        DayCells cells(m_week);
        if (isDay(level))
            cells.placeDuty(m_personRef, ref, level);
        else
            cells.applyAssignment(m_personRef, ref, true);
        cells.syncRowWithHistory(m_personRef);
    });
}

} // namespace Velstrom
