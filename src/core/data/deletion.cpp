/*
 * Removes or retires rows of the rota database, one at a time or for a whole department. Each
 * delete operation looks up its row or department key, leaves early if there is nothing to do,
 * asks the user where required, and only then opens a transaction. The steps are chained so that
 * the first failure skips the rest and the commit, and finish turns the outcome into a Result. The
 * private remove helpers open no transaction themselves and rely on the one their caller holds.
 */
#include "deletion.h"

#include "app/clock.h"
#include "app/prompter.h"
#include "namelinks.h"
#include "table.h"
#include "terms.h"

#include <algorithm>

namespace Velstrom {

namespace {

const QString kDepartmentRef = QStringLiteral("DepartmentRef");
const QString kPeopleRef = QStringLiteral("PeopleRef");

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The row leaves its department; rotas and history that hold its key still find its name.
bool softDelete(Table& table, Record row, const QDate& today)
{
    // The record came in by value, so the caller's copy still names the old department after this.
    // With -1 here, a selection by the old department's key no longer returns the row.
    row.setText(kDepartmentRef, QStringLiteral("-1"));
    row.setDate(QStringLiteral("DeletedDate"), today);
    return table.update(row);
}

// The date matters only in Soft mode, where the row stays and is stamped; Hard takes the row out
// by its key.
bool removeRow(Table& table, const Record& row, Deletion::Mode mode, const QDate& today)
{
    return mode == Deletion::Mode::Hard ? table.remove(row.ref()) : softDelete(table, row, today);
}

// The order runs over department, shift and person. Giving just the first two values matches every
// person of that assignment. An assignment without members removes zero rows, which counts as
// success; only a negative result is a failure.
bool removeMemberships(Database& db, const QString& departmentRef, const QString& assignmentRef)
{
    return Table(db, Schema::members())
               .removeWhere(Selection().onOrder(QStringLiteral("DEPT_SHIFT_PEOPLE"),
                                                {departmentRef, assignmentRef})) >= 0;
}

// Returns the rows as a finished list, so callers can change or remove them in the table while
// they walk through it.
QList<Record> departmentRows(Database& db, const TableDef& table, const QString& order,
                             const QString& departmentRef)
{
    return Table(db, table).select(Selection().onOrder(order, {departmentRef}));
}

// Used by the whole-department operations to answer Nothing before the user is troubled with a
// question.
int countRows(Database& db, const TableDef& table, const QString& field, const QString& value)
{
    return Table(db, table).count(Selection().where(field, value));
}

} // namespace

Deletion::Deletion(Database& db, const Terms& terms, Prompter& prompter, const Clock& clock)
    : m_db(db), m_terms(terms), m_prompter(prompter), m_clock(clock)
{
}

// Any answer but Yes counts as a refusal, so an unanswered question deletes nothing.
bool Deletion::confirm(const QString& question)
{
    return m_prompter.ask(question, Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
}

Deletion::Result Deletion::finish(bool ok)
{
    return ok ? Result::Done : Result::Failed;
}

// Opens no transaction; the operations here call it inside theirs. Having no planner rows is a
// success, so a person without a planner doesn't stop a larger delete.
bool Deletion::deleteYearPlannerRows(const QString& peopleRef)
{
    // An empty key would match every row whose owner was never set.
    if (peopleRef.isEmpty())
        return true;
    return Table(m_db, Schema::yearChart()).removeWhere(Selection().where(kPeopleRef, peopleRef)) >=
           0;
}

Deletion::Result Deletion::deletePerson(const QString& personRef)
{
    Table people(m_db, Schema::people());
    // The row is read before asking because the question shows the stored name, and its department
    // and key are needed for the deletes below.
    const auto person = people.findByRef(personRef);
    if (!person)
        return Result::NotFound;
    if (!confirm(QStringLiteral("Delete ") + person->text(QStringLiteral("FirstName")) +
                 QLatin1Char(' ') + person->text(QStringLiteral("LastName")) +
                 QStringLiteral(" from database?")))
        return Result::Declined;
    // Opened only after the answer, so no transaction is held while the user thinks. The same
    // order is kept in every operation below.
    TransactionGuard guard(m_db);
    // Planner rows and memberships are really removed, while the person's own row is only marked.
    // Memberships are sought under the department the loaded row still carries, which is why that
    // value must not be overwritten before this point.
    const bool ok =
        guard.isActive() && deleteYearPlannerRows(person->ref()) &&
        Table(m_db, Schema::members())
                .removeWhere(Selection().onOrder(QStringLiteral("DEPT_PEOPLE_SHIFT"),
                                                 {person->text(kDepartmentRef), person->ref()})) >=
            0 &&
        softDelete(people, *person, m_clock.today());
    // The commit is tried only when every step succeeded; a failed commit is reported as Failed
    // too.
    return finish(ok && guard.commit());
}

Deletion::Result Deletion::deleteAssignment(const QString& assignmentRef)
{
    Table shifts(m_db, Schema::shifts());
    const auto shift = shifts.findByRef(assignmentRef);
    if (!shift)
        return Result::NotFound;
    if (!confirm(QStringLiteral("Delete ") + shift->text(QStringLiteral("ShiftName")) +
                 QStringLiteral(" from database?")))
        return Result::Declined;
    TransactionGuard guard(m_db);
    // The assignment's memberships are removed even though its row is kept, so no person stays
    // attached to an assignment that has left the department.
    const bool ok = guard.isActive() &&
                    removeMemberships(m_db, shift->text(kDepartmentRef), shift->ref()) &&
                    softDelete(shifts, *shift, m_clock.today());
    return finish(ok && guard.commit());
}

Deletion::Result Deletion::deleteDuty(const QString& dutyRef)
{
    Table duties(m_db, Schema::duties());
    const auto duty = duties.findByRef(dutyRef);
    if (!duty)
        return Result::NotFound;
    // Duties keep their name in a field called ShiftName, the same as assignments do.
    if (!confirm(QStringLiteral("Delete ") + duty->text(QStringLiteral("ShiftName")) +
                 QStringLiteral(" from database?")))
        return Result::Declined;
    TransactionGuard guard(m_db);
    // Only the duty's own row is written. Rows elsewhere that hold its key are left alone and can
    // still find the name through the retired row.
    const bool ok = guard.isActive() && softDelete(duties, *duty, m_clock.today());
    return finish(ok && guard.commit());
}

Deletion::Result Deletion::deleteStandardDay(const QString& standardDayRef)
{
    Table days(m_db, Schema::standardDays());
    const auto day = days.findByRef(standardDayRef);
    if (!day)
        return Result::NotFound;
    if (!confirm(QStringLiteral("Delete ") + quoted(day->text(QStringLiteral("StandardDay"))) +
                 QStringLiteral(" from Standard Day list?")))
        return Result::Declined;
    TransactionGuard guard(m_db);
    // Standard days have no soft form: the row is removed by key and no deletion date is kept.
    const bool ok = guard.isActive() && days.remove(day->ref());
    return finish(ok && guard.commit());
}

// The mode governs only the people rows; their year planner rows are removed for good in both
// modes. The first failure ends the loop with false, and the caller must then not commit, since
// earlier people have already been changed.
bool Deletion::removeStaff(const QString& departmentRef, Mode mode)
{
    Table people(m_db, Schema::people());
    auto rows = departmentRows(m_db, Schema::people(), QStringLiteral("DEPT_FIRST"), departmentRef);
    std::reverse(rows.begin(), rows.end());
    for (const Record& person : std::as_const(rows))
        if (!deleteYearPlannerRows(person.ref()) ||
            !removeRow(people, person, mode, m_clock.today()))
            return false;
    return true;
}

// Handles just the duty rows and stops at the first failure, leaving it to the caller's
// transaction to drop what was already done.
bool Deletion::removeDuties(const QString& departmentRef, Mode mode)
{
    Table duties(m_db, Schema::duties());
    auto rows = departmentRows(m_db, Schema::duties(), QStringLiteral("SHIFTNAME"), departmentRef);
    std::reverse(rows.begin(), rows.end());
    for (const Record& duty : std::as_const(rows))
        if (!removeRow(duties, duty, mode, m_clock.today()))
            return false;
    return true;
}

// Each assignment's memberships go before the assignment itself, in both modes. They are found by
// the department key passed in, so that key must be the one the memberships were stored under.
bool Deletion::removeAssignments(const QString& departmentRef, Mode mode)
{
    Table shifts(m_db, Schema::shifts());
    auto rows =
        departmentRows(m_db, Schema::shifts(), QStringLiteral("DEPT_PRIORITY"), departmentRef);
    std::reverse(rows.begin(), rows.end());
    for (const Record& shift : std::as_const(rows))
        if (!removeMemberships(m_db, departmentRef, shift.ref()) ||
            !removeRow(shifts, shift, mode, m_clock.today()))
            return false;
    return true;
}

// One removal covers all the days; no rows to remove is a success, so deleteDepartment can call
// this for a department without any.
bool Deletion::removeStandardDays(const QString& departmentRef)
{
    return Table(m_db, Schema::standardDays())
               .removeWhere(Selection().where(kDepartmentRef, departmentRef)) >= 0;
}

// Rota rows and shift history go together. If the first removal fails the second isn't tried, and
// the caller has to abandon the transaction.
bool Deletion::removeRota(const QString& departmentRef)
{
    return Table(m_db, Schema::rotas())
                   .removeWhere(Selection().where(kDepartmentRef, departmentRef)) >= 0 &&
           Table(m_db, Schema::shiftHistory())
                   .removeWhere(Selection().where(kDepartmentRef, departmentRef)) >= 0;
}

Deletion::Result Deletion::deleteDepartment(const QString& name)
{
    const QString ref = NameLinks::departmentRef(m_db, name);
    // This operation reports an unknown name to the user itself; the other whole-department
    // operations only return NotFound.
    if (ref.isEmpty()) {
        m_prompter.error(name + QStringLiteral(" not found."));
        return Result::NotFound;
    }
    if (!confirm(QStringLiteral("Delete ") + m_terms.department + QLatin1Char(' ') + quoted(name) +
                 QStringLiteral(" from database?")))
        return Result::Declined;
    TransactionGuard guard(m_db);
    // The department's history goes with it even when it has no rota rows left: nothing could
    // reach those rows again once the department is gone.
    const bool ok = guard.isActive() && removeStaff(ref, Mode::Hard) &&
                    removeDuties(ref, Mode::Hard) && removeAssignments(ref, Mode::Hard) &&
                    removeStandardDays(ref) && removeRota(ref) &&
                    Table(m_db, Schema::department()).remove(ref);
    return finish(ok && guard.commit());
}

// The pattern shared by the deleteAll operations: resolve the name to a key, count, ask if wanted,
// then delete in one transaction. Counting before asking means an empty department gives Nothing
// and no question, whatever ask says.
Deletion::Result Deletion::deleteAllStaff(const QString& departmentName, bool ask, Mode mode)
{
    const QString ref = NameLinks::departmentRef(m_db, departmentName);
    if (ref.isEmpty())
        return Result::NotFound;
    if (countRows(m_db, Schema::people(), kDepartmentRef, ref) == 0)
        return Result::Nothing;
    // With ask false the question is skipped altogether, so the caller must already have the
    // user's consent.
    if (ask && !confirm(QStringLiteral("Delete ALL ") + m_terms.staff + QStringLiteral(" for ") +
                        departmentName + QStringLiteral(" from database?")))
        return Result::Declined;
    TransactionGuard guard(m_db);
    return finish(guard.isActive() && removeStaff(ref, mode) && guard.commit());
}

Deletion::Result Deletion::deleteAllDuties(const QString& departmentName, bool ask, Mode mode)
{
    const QString ref = NameLinks::departmentRef(m_db, departmentName);
    if (ref.isEmpty())
        return Result::NotFound;
    if (countRows(m_db, Schema::duties(), kDepartmentRef, ref) == 0)
        return Result::Nothing;
    // The test of ask comes first, so a caller that has settled the matter never opens a prompt.
    if (ask && !confirm(QStringLiteral("Delete ALL ") + m_terms.duties + QStringLiteral(" for ") +
                        departmentName + QStringLiteral(" from database?")))
        return Result::Declined;
    TransactionGuard guard(m_db);
    return finish(guard.isActive() && removeDuties(ref, mode) && guard.commit());
}

Deletion::Result Deletion::deleteAllAssignments(const QString& departmentName, bool ask, Mode mode)
{
    const QString ref = NameLinks::departmentRef(m_db, departmentName);
    if (ref.isEmpty())
        return Result::NotFound;
    if (countRows(m_db, Schema::shifts(), kDepartmentRef, ref) == 0)
        return Result::Nothing;
    if (ask && !confirm(QStringLiteral("Delete ALL ") + m_terms.shifts + QStringLiteral(" for ") +
                        departmentName + QStringLiteral(" from database?")))
        return Result::Declined;
    TransactionGuard guard(m_db);
    // Memberships of these assignments are removed along with them, whichever mode is given.
    return finish(guard.isActive() && removeAssignments(ref, mode) && guard.commit());
}

Deletion::Result Deletion::deleteAllStandardDays(const QString& departmentName, bool ask)
{
    const QString ref = NameLinks::departmentRef(m_db, departmentName);
    if (ref.isEmpty())
        return Result::NotFound;
    if (countRows(m_db, Schema::standardDays(), kDepartmentRef, ref) == 0)
        return Result::Nothing;
    if (ask && !confirm(QStringLiteral("Delete ALL Standard Days for ") + departmentName +
                        QStringLiteral(" from database?")))
        return Result::Declined;
    TransactionGuard guard(m_db);
    // Takes no mode, because standard days are always removed outright.
    return finish(guard.isActive() && removeStandardDays(ref) && guard.commit());
}

Deletion::Result Deletion::deleteEntireRota(const QString& departmentName, bool ask)
{
    const QString ref = NameLinks::departmentRef(m_db, departmentName);
    if (ref.isEmpty())
        return Result::NotFound;
    // Only rota rows are counted here, so a department that has shift history but no rota gets
    // Nothing and its history stays.
    if (countRows(m_db, Schema::rotas(), kDepartmentRef, ref) == 0)
        return Result::Nothing;
    if (ask && !confirm(QStringLiteral("Delete Entire ") + m_terms.rota + QStringLiteral(" for ") +
                        departmentName + QStringLiteral(" from database?")))
        return Result::Declined;
    TransactionGuard guard(m_db);
    return finish(guard.isActive() && removeRota(ref) && guard.commit());
}

Deletion::Result Deletion::deleteDepartmentYearPlanner(const QString& departmentName, bool ask)
{
    const QString ref = NameLinks::departmentRef(m_db, departmentName);
    if (ref.isEmpty())
        return Result::NotFound;
    // The chart's PeopleRef field holds either a person's key or a department's, so the department
    // comes first in the list. Department 7 with people 12 and 15 gives the owners 7, 12 and 15.
    QStringList owners{ref};
    for (const Record& person :
         departmentRows(m_db, Schema::people(), QStringLiteral("DEPT_FIRST"), ref))
        owners.append(person.ref());
    // Summed over all owners: one planner row belonging to one person is enough to go on to the
    // question.
    int rows = 0;
    for (const QString& owner : std::as_const(owners))
        rows += countRows(m_db, Schema::yearChart(), kPeopleRef, owner);
    if (rows == 0)
        return Result::Nothing;
    if (ask && !confirm(QStringLiteral("Delete ") + m_terms.yearPlanner +
                        QStringLiteral(" for all ") + m_terms.staff + QStringLiteral(" in ") +
                        departmentName + QStringLiteral(" from database?")))
        return Result::Declined;
    TransactionGuard guard(m_db);
    bool ok = guard.isActive();
    // Once ok is false the remaining owners are skipped, and the commit below isn't tried.
    for (const QString& owner : std::as_const(owners))
        ok = ok && deleteYearPlannerRows(owner);
    return finish(ok && guard.commit());
}

} // namespace Velstrom
