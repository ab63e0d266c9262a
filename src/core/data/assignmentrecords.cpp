/*
 * Creates shift rows, checks and saves them, and lists which people belong to which shifts. A save
 * takes a record through typed texts, rule choices and day duties on a copy, and only then opens a
 * transaction to write it. Membership changes go through Memberships instead and do not wait for a
 * save of the shift. The lists of members and non-members, in either direction, come from two
 * shared helpers that differ only by a flag.
 */
#include "assignmentrecords.h"

#include "memberships.h"
#include "recordwriter.h"
#include "refcounter.h"
#include "terms.h"

#include <QHash>
#include <QSet>

namespace Velstrom {

namespace {

const QString kDepartmentRef = QStringLiteral("DepartmentRef");
const QString kShiftRef = QStringLiteral("ShiftRef");
const QString kPeopleRef = QStringLiteral("PeopleRef");
const QString kDefaultShift = QStringLiteral("DefaultShift");
const QString kSplitDuty = QStringLiteral("SplitDuty");
const QString kNormalHours = QStringLiteral("NormalHours");

} // namespace

AssignmentRecords::AssignmentRecords(Database& db, const Terms& terms, Prompter* prompter)
    : m_db(db), m_terms(terms), m_prompter(prompter)
{
}

// The shift row itself is not written here. saveAssignment therefore recognises a new shift by
// looking for its row, not by an empty key.
Record AssignmentRecords::newAssignment(const QString& departmentRef)
{
    Record shift = unsavedAssignment(departmentRef);
    shift.setRef(newRef(m_db, m_prompter));
    return shift;
}

// The starting values agree with the rule defaults: method 0 is EvenTurns, unable 1 is
// TryOthersNotify, and the rule flag is off, which EvenTurns leaves as it is.
Record AssignmentRecords::unsavedAssignment(const QString& departmentRef)
{
    Record shift(Schema::shifts());
    shift.setText(kDepartmentRef, departmentRef);
    for (const char* flag :
         {"ShiftDisabled", "Unavailable", "DefaultShift", "RuleEnabled", "NoNameOnRota"})
        shift.setFlag(QLatin1String(flag), false);
    for (int position = 1; position <= 7; ++position)
        shift.setFlag(QStringLiteral("WD_") + dayFieldPrefix(position), false);
    shift.setText(QStringLiteral("AllocateMethod"), QStringLiteral("0"));
    shift.setText(QStringLiteral("PatternMemberUnavailable"), QStringLiteral("1"));
    shift.setText(QStringLiteral("MinimumMembers"), QStringLiteral("1"));
    return shift;
}

// Stops at the first day that fails. A day without a duty passes, while a reference whose row is
// not found is refused just like a duty of another department.
QString AssignmentRecords::dayRefusal(const Record& assignment)
{
    const QString departmentRef = assignment.text(kDepartmentRef);
    Table duties(m_db, Schema::duties());
    for (int position = 1; position <= 7; ++position) {
        const QString duty = assignment.text(dayField(position, QStringLiteral("Shift")));
        const auto row = duty.isEmpty() ? std::nullopt : duties.findByRef(duty);
        if (!duty.isEmpty() && (!row || row->text(kDepartmentRef) != departmentRef))
            return tr("The %1 of day %2 is not one of this %3's %4.")
                .arg(m_terms.duty)
                .arg(position)
                .arg(m_terms.department, m_terms.duties);
    }
    return {};
}

// All work is done on a copy, and the caller's record is replaced only after the commit. A refusal
// or a storage failure therefore leaves it as it was, with the typed texts not applied.
SaveResult AssignmentRecords::saveAssignment(Record& assignment, const TypedValues& typed,
                                             const std::optional<AllocationRule::Choices>& rule)
{
    Record edited = assignment;
    if (SaveResult applied = EditFields::apply(edited, EditFields::assignment(), typed, m_terms);
        !applied)
        return applied;
    // The typed texts are applied first, so choices read back from the record include them. Even
    // without a given rule the fields are normalised by the round trip: with the rule on, a stored
    // match of 20 is saved as 0.
    const AllocationRule::Choices choices = rule.value_or(AllocationRule::fromRecord(edited));
    if (const QString why = AllocationRule::refusal(choices, m_terms); !why.isEmpty())
        return SaveResult::refused(why);
    AllocationRule::store(choices, edited);
    if (const QString why = dayRefusal(edited); !why.isEmpty())
        return SaveResult::refused(why);

    // The checks above come before the transaction, so a refused save never opens one. From here
    // on each failure returns before the commit.
    Table shifts(m_db, Schema::shifts());
    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return storageFailure(m_db);
    if (edited.ref().isEmpty())
        edited.setRef(newRef(m_db));
    // Tested again because issuing the key can fail and leave it empty; a row without a key must
    // not be written.
    if (edited.ref().isEmpty())
        return storageFailure(m_db);
    // This must be asked before the write, since afterwards the row exists in either case. The
    // answer is used for the note at the end.
    const bool isNew = !shifts.findByRef(edited.ref());
    if (edited.flag(kDefaultShift)) {
        // A department has at most one default assignment.
        const QList<Record> marked = shifts.select(Selection().onOrder(
            QStringLiteral("DEPT_DEFAULT"), {edited.text(kDepartmentRef), QStringLiteral("T")}));
        // The marked rows are fetched as a list beforehand, so clearing the flag does not disturb
        // the loop. The row being saved is skipped because writeRecord stores it below, and
        // updating the older copy here would clear its own mark.
        for (Record other : marked) {
            if (other.ref() == edited.ref())
                continue;
            other.setFlag(kDefaultShift, false);
            if (!shifts.update(other))
                return storageFailure(m_db);
        }
    }
    // The commit is attempted only when the row was written.
    if (!writeRecord(shifts, edited) || !guard.commit())
        return storageFailure(m_db);
    // The change marks are cleared before the copy goes back, so the caller's record, now with its
    // key, counts as unchanged.
    edited.markUnchanged();
    assignment = edited;
    // Only the first save gives the note, and the result is still a success. Members chosen before
    // that save already count, since they are stored under the same key.
    if (isNew &&
        Memberships(m_db, m_terms).memberRefs(edited.text(kDepartmentRef), edited.ref()).isEmpty())
        return {true, tr("Note: This %1 currently has no members.").arg(m_terms.shift)};
    return SaveResult::ok();
}

// Changes only the record passed in; the caller still has to save it. With days 2, 4 and 5 ticked,
// the duty of day 2 goes into 4 and 5, and day 3 keeps its own.
SaveResult AssignmentRecords::useSameDutyForWorkingDays(Record& assignment)
{
    int first = 0;
    for (int position = 1; position <= 7 && first == 0; ++position)
        if (assignment.flag(QStringLiteral("WD_") + dayFieldPrefix(position)))
            first = position;
    if (first == 0)
        return SaveResult::refused(tr("Indicate all working days and fill in start and finish "
                                      "time for first working day."));
    // An empty duty is not refused: it is copied to the other ticked days as well.
    const QString duty = assignment.text(dayField(first, QStringLiteral("Shift")));
    for (int position = first; position <= 7; ++position)
        if (assignment.flag(QStringLiteral("WD_") + dayFieldPrefix(position)))
            assignment.setText(dayField(position, QStringLiteral("Shift")), duty);
    return SaveResult::ok();
}

// A missing duty or component adds nothing instead of failing. Five days of a 7.5 hour duty and
// one split duty with two 4 hour components give 37.5 + 8 = 45.5.
double AssignmentRecords::totalHours(const Record& assignment)
{
    Table duties(m_db, Schema::duties());
    double total = 0.0;
    for (int position = 1; position <= 7; ++position) {
        const QString ref = assignment.text(dayField(position, QStringLiteral("Shift")));
        if (ref.isEmpty())
            continue;
        const auto duty = duties.findByRef(ref);
        if (!duty)
            continue;
        if (!duty->flag(kSplitDuty)) {
            total += duty->real(kNormalHours);
            continue;
        }
        // Components are followed one level only: each adds its own normal hours, even if it is
        // itself marked as split.
        for (int k = 1; k <= 4; ++k) {
            const QString part = duty->text(QStringLiteral("Duty%1").arg(k));
            if (part.isEmpty())
                continue;
            if (const auto component = duties.findByRef(part))
                total += component->real(kNormalHours);
        }
    }
    return total;
}

// Only success or failure is passed on; a message from Memberships is dropped here and in
// removeMember.
bool AssignmentRecords::addMember(const QString& departmentRef, const QString& assignmentRef,
                                  const QString& personRef)
{
    return bool(Memberships(m_db, m_terms).add(departmentRef, assignmentRef, {personRef}));
}

bool AssignmentRecords::removeMember(const QString& departmentRef, const QString& assignmentRef,
                                     const QString& personRef)
{
    return bool(Memberships(m_db, m_terms).remove(departmentRef, assignmentRef, {personRef}));
}

// Splits the department's people by whether their reference is in the member list. References are
// compared without regard to case, so the hash is keyed in lower case.
QList<Record> AssignmentRecords::people(const QString& departmentRef, const QString& assignmentRef,
                                        bool members)
{
    const QStringList memberRefs =
        Memberships(m_db, m_terms).memberRefs(departmentRef, assignmentRef);
    QHash<QString, Record> byRef;
    QList<Record> others;
    for (const Record& person :
         Table(m_db, Schema::people())
             .select(Selection().onOrder(QStringLiteral("DEPT_FIRST"), {departmentRef}))) {
        if (memberRefs.contains(person.ref(), Qt::CaseInsensitive))
            byRef.insert(person.ref().toLower(), person);
        else
            others.append(person);
    }
    if (!members)
        return others;
    // Members come in the order the allocator takes their turns in.
    QList<Record> chosen;
    // The walk follows memberRefs, not the name order of the selection: people read as A, B with
    // turns B, A come out as B, A. A member reference with no person in this department is left
    // out.
    for (const QString& ref : memberRefs)
        if (byRef.contains(ref.toLower()))
            chosen.append(byRef.value(ref.toLower()));
    return chosen;
}

// The shift references of the person's memberships are gathered once into a lower-case set, and
// the department's shifts are then tested against it in priority order.
QList<Record> AssignmentRecords::assignments(const QString& departmentRef, const QString& personRef,
                                             bool members)
{
    QSet<QString> shiftRefs;
    for (const Record& row : Table(m_db, Schema::members())
                                 .select(Selection().onOrder(QStringLiteral("DEPT_PEOPLE_SHIFT"),
                                                             {departmentRef, personRef})))
        shiftRefs.insert(row.text(kShiftRef).toLower());
    QList<Record> chosen;
    for (const Record& shift :
         Table(m_db, Schema::shifts())
             .select(Selection().onOrder(QStringLiteral("DEPT_PRIORITY"), {departmentRef})))
        if (shiftRefs.contains(shift.ref().toLower()) == members)
            chosen.append(shift);
    return chosen;
}

QList<Record> AssignmentRecords::members(const QString& departmentRef, const QString& assignmentRef)
{
    return people(departmentRef, assignmentRef, true);
}

// For an assignment without members this is everyone in the department.
QList<Record> AssignmentRecords::nonMembers(const QString& departmentRef,
                                            const QString& assignmentRef)
{
    return people(departmentRef, assignmentRef, false);
}

QList<Record> AssignmentRecords::memberOf(const QString& departmentRef, const QString& personRef)
{
    return assignments(departmentRef, personRef, true);
}

// A person with no memberships gets all the department's shifts here, since the set they are
// tested against is empty.
QList<Record> AssignmentRecords::notMemberOf(const QString& departmentRef, const QString& personRef)
{
    return assignments(departmentRef, personRef, false);
}

} // namespace Velstrom
