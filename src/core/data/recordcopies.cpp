/*
 * Copies duties, assignments and standard days into a department and moves people between
 * departments, each inside its own transaction. The copy methods share begin(), which loads the
 * source row, checks the target department and obtains a new key; they then change a copy of the
 * row, insert it and commit. A result of Done is returned only after the commit has succeeded, and
 * every earlier return leaves the transaction uncommitted. Moving a person makes its own checks,
 * since the row keeps its key.
 */
#include "recordcopies.h"

#include "lookups.h"
#include "memberships.h"
#include "recordwriter.h"
#include "refcounter.h"
#include "relinkbyname.h"
#include "standarddayrecords.h"
#include "table.h"
#include "terms.h"

namespace Velstrom {

namespace {

const QString kDepartmentRef = QStringLiteral("DepartmentRef");
const QString kShiftName = QStringLiteral("ShiftName");
} // namespace

RecordCopies::RecordCopies(Database& db, Lookups& lookups, const Terms& terms)
    : m_db(db), m_lookups(lookups), m_terms(terms)
{
}

// Tries the plain name first, then numbers from 2 upwards until the lookup finds one free. The
// number differs on each round, so no candidate is tried twice.
QString RecordCopies::freeDutyName(const QString& departmentRef, const QString& name)
{
    const int width = Schema::duties().field(Schema::duties().fieldIndex(kShiftName)).width;
    QString candidate = name.left(width);
    for (int n = 2; !m_lookups.dutyNameIsFree(departmentRef, candidate, QString()); ++n) {
        // A name at the field's full width gives up its end to the number, or every candidate
        // would be cut back to the name that is taken.
        const QString suffix = QStringLiteral("(%1)").arg(n);
        // The cut depends on the length of the suffix. With a width of 10, "Early shift" is first
        // tried as "Early shif", then as "Early s(2)"; from "(10)" on, one more letter is given
        // up.
        candidate = name.left(width - suffix.size()) + suffix;
    }
    return candidate;
}

// Reads the last error at the moment of the call, so it has to be called straight after the step
// that failed, before another statement can replace the message.
RecordCopies::Result RecordCopies::failed()
{
    return {Result::Status::Failed, QString(),
            tr("The record could not be saved: %1").arg(m_db.lastError())};
}

// Reads the source and checks the target, inside the caller's transaction.
RecordCopies::Result RecordCopies::begin(const TableDef& table, const QString& ref,
                                         const QString& targetDepartmentRef, Record* source)
{
    const auto found = ref.isEmpty() ? std::nullopt : Table(m_db, table).findByRef(ref);
    // A row whose department is "-1" is treated like a missing one and cannot be copied.
    if (!found || found->text(kDepartmentRef) == QLatin1String("-1"))
        return {Result::Status::NotFound, QString(), tr("The record to copy was not found.")};
    if (targetDepartmentRef.isEmpty() ||
        !Table(m_db, Schema::department()).findByRef(targetDepartmentRef))
        return {Result::Status::NotFound, QString(),
                tr("The %1 to copy to was not found.").arg(m_terms.department)};
    *source = *found;
    // The key is taken last, once source and target are known to exist. On success it travels back
    // in the result's ref, and the caller puts it on the copy.
    const QString newKey = newRef(m_db);
    if (newKey.isEmpty())
        return failed();
    return {Result::Status::Done, newKey, QString()};
}

RecordCopies::Result RecordCopies::copyDuty(const QString& dutyRef,
                                            const QString& targetDepartmentRef)
{
    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return failed();
    Record source;
    Result result = begin(Schema::duties(), dutyRef, targetDepartmentRef, &source);
    if (!result)
        return result;
    Record copy = source;
    copy.setRef(result.ref);
    copy.setText(kDepartmentRef, targetDepartmentRef);
    // When a duty is duplicated in its own department, the source itself holds the name, so the
    // copy gets a number.
    copy.setText(kShiftName, freeDutyName(targetDepartmentRef, source.text(kShiftName)));
    // The names are collected from the untouched source, because the copy already carries the
    // target department while the rows it refers to are still those of the source.
    if (!RelinkByName::insertCopy(m_db, copy, RelinkByName::namesOf(m_db, source)))
        return failed();
    // A commit that fails replaces the prepared Done result, so the new key is not handed out for
    // a row that was never stored.
    return guard.commit() ? result : failed();
}

RecordCopies::Result RecordCopies::copyAssignment(const QString& assignmentRef,
                                                  const QString& targetDepartmentRef,
                                                  bool withMembers)
{
    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return failed();
    Record source;
    Result result = begin(Schema::shifts(), assignmentRef, targetDepartmentRef, &source);
    if (!result)
        return result;
    Record copy = source;
    copy.setRef(result.ref);
    copy.setText(kDepartmentRef, targetDepartmentRef);
    // Only one assignment of a department fills blank days; a copy elsewhere takes the mark
    // only when its department has no default of its own.
    if (copy.flag(QStringLiteral("DefaultShift")) &&
        !m_lookups.defaultAssignment(targetDepartmentRef).isEmpty())
        copy.setFlag(QStringLiteral("DefaultShift"), false);
    if (!RelinkByName::insertCopy(m_db, copy, RelinkByName::namesOf(m_db, source)))
        return failed();
    if (withMembers) {
        Memberships memberships(m_db, m_terms);
        QStringList people;
        for (const QString& person :
             memberships.memberRefs(source.text(kDepartmentRef), assignmentRef)) {
            // The person's row decides, not the membership: people outside the target department
            // and references without a row are left out. The list keeps the order of memberRefs(),
            // which carries the turn order over.
            const auto row = Table(m_db, Schema::people()).findByRef(person);
            if (row && row->text(kDepartmentRef) == targetDepartmentRef)
                people.append(person);
        }
        // Without matching people there is nothing to add, and the copy is still committed. A
        // failure here gives up the whole copy, not just its members.
        if (!people.isEmpty() && !memberships.add(targetDepartmentRef, copy.ref(), people))
            return failed();
    }
    return guard.commit() ? result : failed();
}

RecordCopies::Result RecordCopies::copyStandardDay(const QString& standardDayRef,
                                                   const QString& targetDepartmentRef)
{
    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return failed();
    Record source;
    Result result = begin(Schema::standardDays(), standardDayRef, targetDepartmentRef, &source);
    if (!result)
        return result;
    Table days(m_db, Schema::standardDays());
    // Counted inside the transaction and before the insert, so the limit is compared with the rows
    // already there: with a limit of fifteen, fourteen rows still allow a copy and fifteen do not.
    // A source in the same department counts too.
    if (days.count(Selection().onOrder(QStringLiteral("DeptIndex"), {targetDepartmentRef})) >=
        StandardDayRecords::kMaxPerDepartment)
        return {Result::Status::Refused, QString(), StandardDayRecords::tooManyMessage()};
    Record copy = source;
    copy.setRef(result.ref);
    copy.setText(kDepartmentRef, targetDepartmentRef);
    if (!days.insert(copy))
        return failed();
    return guard.commit() ? result : failed();
}

// Does not use begin(), which would obtain a new key that a move has no use for. The checks run
// from missing rows to refusals, and nothing is written until all have passed.
RecordCopies::Result RecordCopies::movePerson(const QString& personRef,
                                              const QString& targetDepartmentRef)
{
    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return failed();
    const auto person =
        personRef.isEmpty() ? std::nullopt : Table(m_db, Schema::people()).findByRef(personRef);
    if (!person || person->text(kDepartmentRef) == QLatin1String("-1"))
        return {Result::Status::NotFound, QString(), tr("The person to move was not found.")};
    if (targetDepartmentRef.isEmpty() ||
        !Table(m_db, Schema::department()).findByRef(targetDepartmentRef))
        return {Result::Status::NotFound, QString(),
                tr("The %1 to move to was not found.").arg(m_terms.department)};
    const QString first = person->text(QStringLiteral("FirstName"));
    const QString last = person->text(QStringLiteral("LastName"));
    // Tested before the name, so that a move into the person's own department gets this message
    // and not one about a duplicate name.
    if (person->text(kDepartmentRef) == targetDepartmentRef)
        return {Result::Status::Refused, QString(),
                tr("%1 %2 is in that %3 already.").arg(first, last, m_terms.department)};
    // Two people of one name in a department could not be told apart on its pages.
    if (!m_lookups.personNameIsFree(targetDepartmentRef, first, last, personRef))
        return {Result::Status::Refused, QString(),
                tr("Name \"%1 %2\" already exists. Choose a different name.").arg(first, last)};
    // The commit is attempted only when the move itself succeeded; either failure is reported in
    // the same way.
    if (!m_lookups.movePersonToDepartment(personRef, targetDepartmentRef) || !guard.commit())
        return failed();
    return {Result::Status::Done, personRef, QString()};
}

} // namespace Velstrom
