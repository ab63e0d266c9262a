#pragma once

#include "record.h"

#include <QList>
#include <QString>

namespace Velstrom {

class Database;
class Prompter;
struct Terms;

// Assignments (what the screens call shifts) and their members, as the assignment, members and
// member-of pages create and edit them.
class AssignmentRecords
{
public:
    AssignmentRecords(Database& db, const Terms& terms, Prompter& prompter);

    // A new assignment with its key, so that members can be chosen before its first save.
    Record newAssignment(const QString& departmentRef);
    // Stores the rule as the allocation page leaves it: "all members always do it" has no rule,
    // a rule's action follows the method and a week-level match has one criterion; without a
    // rule its match, criterion, action and compared key are cleared. A default assignment
    // takes the mark from every other one of its department. A new assignment saved without
    // members is noted to the user; the save still counts.
    bool saveAssignment(Record& assignment);

    // The duty of the first ticked day goes into every ticked day; false, after telling the
    // user, when no day is ticked.
    bool useSameDutyForWorkingDays(Record& assignment);
    // The normal hours of the seven day duties, ticked or not; a split duty counts the normal
    // hours of its components, not its own.
    double totalHours(const Record& assignment);

    // Written at once, outside any record being edited. Adding an existing membership and
    // removing a missing one change nothing.
    bool addMember(const QString& departmentRef, const QString& assignmentRef,
                   const QString& personRef);
    bool removeMember(const QString& departmentRef, const QString& assignmentRef,
                      const QString& personRef);

    // The department's members of the assignment in turn order, and the others in first-name,
    // last-name order.
    QList<Record> members(const QString& departmentRef, const QString& assignmentRef);
    QList<Record> nonMembers(const QString& departmentRef, const QString& assignmentRef);
    // The department's assignments a person belongs (or does not belong) to, by priority and name.
    QList<Record> memberOf(const QString& departmentRef, const QString& personRef);
    QList<Record> notMemberOf(const QString& departmentRef, const QString& personRef);

private:
    QList<Record> people(const QString& departmentRef, const QString& assignmentRef, bool members);
    QList<Record> assignments(const QString& departmentRef, const QString& personRef, bool members);

    Database& m_db;
    const Terms& m_terms;
    Prompter& m_prompter;
};

} // namespace Velstrom
