/*
 * Keeps the ordered list of people in an assignment by reading its rows in turn order, changing
 * the list in memory and writing the whole list back. add() and move() take that path through
 * memberRefs() and writeOrder(); remove() deletes rows directly, since the rows left keep their
 * order. Each change opens its own transaction and commits only after its steps succeeded, so a
 * refusal or a storage failure returns before the commit.
 */
#include "memberships.h"

#include "recordwriter.h"
#include "refcounter.h"
#include "terms.h"

#include <QHash>

namespace Velstrom {

namespace {

const QString kDepartmentRef = QStringLiteral("DepartmentRef");
const QString kShiftRef = QStringLiteral("ShiftRef");
const QString kPeopleRef = QStringLiteral("PeopleRef");
const QString kTurnOrder = QStringLiteral("Shift_People");

QList<Record> memberRows(Database& db, const QString& departmentRef, const QString& assignmentRef)
{
    return Table(db, Schema::members())
        .select(Selection().onOrder(kTurnOrder, {departmentRef, assignmentRef}));
}

// Ignores case, as the lower-cased keys in writeOrder() do; the two must agree, or a member found
// here would get a new row there.
int indexOfRef(const QStringList& refs, const QString& ref)
{
    for (int i = 0; i < refs.size(); ++i)
        if (refs.at(i).compare(ref, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

Memberships::Memberships(Database& db, const Terms& terms) : m_db(db), m_terms(terms) {}

QStringList Memberships::memberRefs(const QString& departmentRef, const QString& assignmentRef)
{
    QStringList refs;
    for (const Record& row : memberRows(m_db, departmentRef, assignmentRef))
        refs.append(row.text(kPeopleRef));
    return refs;
}

// An assignment without a row passes, but an empty key is refused whatever the lookup finds. A
// stored row must carry exactly the given department key.
SaveResult Memberships::checkAssignment(const QString& departmentRef, const QString& assignmentRef)
{
    // A new assignment has its key before its first save, and its members may be chosen then.
    const auto shift = Table(m_db, Schema::shifts()).findByRef(assignmentRef);
    if (assignmentRef.isEmpty() || departmentRef.isEmpty() ||
        (shift && shift->text(kDepartmentRef) != departmentRef))
        return SaveResult::refused(tr("That %1 is not one of this %2's %3.")
                                       .arg(m_terms.shift, m_terms.department, m_terms.shifts));
    return SaveResult::ok();
}

// Needs the caller's open transaction, because the old rows are removed before the new ones go in.
// personRefs must be the complete list: a member left out of it loses the row. After false the
// caller must not commit.
bool Memberships::writeOrder(const QString& departmentRef, const QString& assignmentRef,
                             const QStringList& personRefs)
{
    // Rows come back in the order they were written (the turn order breaks its ties by it), so
    // the assignment's rows are written again, with their keys, in the new order.
    Table members(m_db, Schema::members());
    const QList<Record> rows = memberRows(m_db, departmentRef, assignmentRef);
    // Filled before the removal, since it is then the only copy of the old rows and their keys.
    QHash<QString, Record> byPerson;
    for (const Record& row : rows)
        byPerson.insert(row.text(kPeopleRef).toLower(), row);
    if (members.removeWhere(Selection().onOrder(kTurnOrder, {departmentRef, assignmentRef})) < 0)
        return false;
    for (const QString& person : personRefs) {
        // A person without an old row gets a null record here, which marks a new member who needs
        // a key of their own.
        Record row = byPerson.value(person.toLower());
        if (row.isNull()) {
            row = members.newRecord();
            row.setRef(newRef(m_db));
            if (row.ref().isEmpty())
                return false;
            row.setText(kDepartmentRef, departmentRef);
            row.setText(kShiftRef, assignmentRef);
            row.setText(kPeopleRef, person);
        }
        if (!members.insert(row))
            return false;
    }
    return true;
}

SaveResult Memberships::add(const QString& departmentRef, const QString& assignmentRef,
                            const QStringList& personRefs, int position)
{
    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return storageFailure(m_db);
    if (SaveResult checked = checkAssignment(departmentRef, assignmentRef); !checked)
        return checked;
    // Everyone is checked before the order is touched, so one person from another department
    // refuses the whole list.
    Table people(m_db, Schema::people());
    // A person being added on the staff page has a key before the first save, and may be made
    // a member then.
    for (const QString& person : personRefs) {
        const auto row = people.findByRef(person);
        if (person.isEmpty() || (row && row->text(kDepartmentRef) != departmentRef))
            return SaveResult::refused(tr("That person is not one of this %1's %2.")
                                           .arg(m_terms.department, m_terms.staff));
    }
    QStringList order = memberRefs(departmentRef, assignmentRef);
    QStringList adding;
    // With a position, a present member is taken out here to be put back below; without one, they
    // are skipped. The test on adding drops a person named twice in the request.
    for (const QString& person : personRefs) {
        const int at = indexOfRef(order, person);
        if (at >= 0 && position > 0)
            order.removeAt(at);
        else if (at >= 0)
            continue;
        if (indexOfRef(adding, person) < 0)
            adding.append(person);
    }
    if (adding.isEmpty())
        return guard.commit() ? SaveResult::ok() : storageFailure(m_db);
    // Counted after the moving members were taken out. With A, B, C, D and A added at position 3,
    // order is B, C, D and insertAt is 2, giving B, C, A, D. A position past the end is cut to the
    // end.
    const int insertAt = position > 0 ? qMin(position - 1, int(order.size())) : int(order.size());
    for (int i = 0; i < adding.size(); ++i)
        order.insert(insertAt + i, adding.at(i));
    if (!writeOrder(departmentRef, assignmentRef, order) || !guard.commit())
        return storageFailure(m_db);
    return SaveResult::ok();
}

SaveResult Memberships::remove(const QString& departmentRef, const QString& assignmentRef,
                               const QStringList& personRefs)
{
    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return storageFailure(m_db);
    Table members(m_db, Schema::members());
    // The key names one person in one assignment. Only a negative result is a failure; removing no
    // row is not.
    for (const QString& person : personRefs)
        if (members.removeWhere(Selection().onOrder(QStringLiteral("DEPT_SHIFT_PEOPLE"),
                                                    {departmentRef, assignmentRef, person})) < 0)
            return storageFailure(m_db);
    return guard.commit() ? SaveResult::ok() : storageFailure(m_db);
}

SaveResult Memberships::move(const QString& departmentRef, const QString& assignmentRef,
                             const QString& personRef, int offset)
{
    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return storageFailure(m_db);
    QStringList order = memberRefs(departmentRef, assignmentRef);
    const int from = indexOfRef(order, personRef);
    if (from < 0)
        return SaveResult::refused(
            tr("That person is not a member of this %1.").arg(m_terms.shift));
    // Clamped to the list, so with A, B, C, D, moving B by 5 gives min(6, 3) = 3 and the order A,
    // C, D, B. When the place is unchanged, no row is rewritten.
    const int to = qBound(0, from + offset, int(order.size()) - 1);
    if (to == from)
        return guard.commit() ? SaveResult::ok() : storageFailure(m_db);
    order.move(from, to);
    if (!writeOrder(departmentRef, assignmentRef, order) || !guard.commit())
        return storageFailure(m_db);
    return SaveResult::ok();
}

} // namespace Velstrom
