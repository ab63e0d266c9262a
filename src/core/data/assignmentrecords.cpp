#include "assignmentrecords.h"

#include "app/prompter.h"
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
const QString kRuleEnabled = QStringLiteral("RuleEnabled");
const QString kIfOption = QStringLiteral("IfOption");
const QString kOperatorOption = QStringLiteral("OperatorOption");
const QString kActionOption = QStringLiteral("ActionOption");
const QString kDefaultShift = QStringLiteral("DefaultShift");
const QString kSplitDuty = QStringLiteral("SplitDuty");
const QString kNormalHours = QStringLiteral("NormalHours");

QString membershipOrder()
{
    return QStringLiteral("DEPT_SHIFT_PEOPLE");
}

} // namespace

AssignmentRecords::AssignmentRecords(Database& db, const Terms& terms, Prompter& prompter)
    : m_db(db), m_terms(terms), m_prompter(prompter)
{
}

Record AssignmentRecords::newAssignment(const QString& departmentRef)
{
    Record shift(Schema::shifts());
    shift.setRef(newRef(m_db, &m_prompter));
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

bool AssignmentRecords::saveAssignment(Record& assignment)
{
    if (assignment.ref().isEmpty())
        return false;
    QString method = assignment.text(QStringLiteral("AllocateMethod"));
    if (method != QLatin1String("1") && method != QLatin1String("2"))
        method = QStringLiteral("0");
    assignment.setText(QStringLiteral("AllocateMethod"), method);
    if (method == QLatin1String("1"))
        assignment.setFlag(kRuleEnabled, false);
    if (assignment.flag(kRuleEnabled)) {
        if (assignment.isEmpty(kIfOption))
            assignment.setText(kIfOption, QStringLiteral("0"));
        const QString match = assignment.text(kIfOption);
        if (match == QLatin1String("0") || match == QLatin1String("8") ||
            assignment.isEmpty(kOperatorOption))
            assignment.setText(kOperatorOption, QStringLiteral("0"));
        assignment.setText(kActionOption, method == QLatin1String("2") ? QStringLiteral("0")
                                                                       : QStringLiteral("1"));
    } else {
        for (const QString& field :
             {QStringLiteral("AutoAllocatePrevShift"), kIfOption, kOperatorOption, kActionOption})
            assignment.clear(field);
    }

    Table shifts(m_db, Schema::shifts());
    const bool isNew = !shifts.findByRef(assignment.ref());
    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return false;
    if (assignment.flag(kDefaultShift)) {
        // A department has at most one default assignment.
        const QList<Record> marked = shifts.select(
            Selection().onOrder(QStringLiteral("DEPT_DEFAULT"),
                                {assignment.text(kDepartmentRef), QStringLiteral("T")}));
        for (Record other : marked) {
            if (other.ref() == assignment.ref())
                continue;
            other.setFlag(kDefaultShift, false);
            if (!shifts.update(other))
                return false;
        }
    }
    if (!writeRecord(shifts, assignment) || !guard.commit())
        return false;
    if (isNew &&
        Table(m_db, Schema::members())
                .count(Selection().onOrder(
                    membershipOrder(), {assignment.text(kDepartmentRef), assignment.ref()})) == 0)
        m_prompter.inform(QStringLiteral("Note: This ") + m_terms.shift +
                          QStringLiteral(" currently has no members."));
    return true;
}

bool AssignmentRecords::useSameDutyForWorkingDays(Record& assignment)
{
    int first = 0;
    for (int position = 1; position <= 7 && first == 0; ++position)
        if (assignment.flag(QStringLiteral("WD_") + dayFieldPrefix(position)))
            first = position;
    if (first == 0) {
        m_prompter.inform(QStringLiteral("Indicate all working days and fill in start and finish "
                                         "time for first working day."));
        return false;
    }
    const QString duty = assignment.text(dayField(first, QStringLiteral("Shift")));
    for (int position = first; position <= 7; ++position)
        if (assignment.flag(QStringLiteral("WD_") + dayFieldPrefix(position)))
            assignment.setText(dayField(position, QStringLiteral("Shift")), duty);
    return true;
}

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
    for (const QString& ref : memberRefs)
        if (byRef.contains(ref.toLower()))
            chosen.append(byRef.value(ref.toLower()));
    return chosen;
}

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

QList<Record> AssignmentRecords::nonMembers(const QString& departmentRef,
                                            const QString& assignmentRef)
{
    return people(departmentRef, assignmentRef, false);
}

QList<Record> AssignmentRecords::memberOf(const QString& departmentRef, const QString& personRef)
{
    return assignments(departmentRef, personRef, true);
}

QList<Record> AssignmentRecords::notMemberOf(const QString& departmentRef, const QString& personRef)
{
    return assignments(departmentRef, personRef, false);
}

} // namespace Velstrom
