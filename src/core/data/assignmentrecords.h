#pragma once

#include "allocationrule.h"
#include "editfields.h"
#include "record.h"
#include "saveresult.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

namespace Velstrom {

class Database;
class Prompter;
struct Terms;

// Assignments (what the screens call shifts) and their members, as the assignment, members and
// member-of pages create and edit them.
class AssignmentRecords
{
    Q_DECLARE_TR_FUNCTIONS(AssignmentRecords)

public:
    // The prompter, when given, hears when no key could be issued for a new record.
    AssignmentRecords(Database& db, const Terms& terms, Prompter* prompter = nullptr);

    // A new assignment with its key, so that members can be chosen before its first save.
    Record newAssignment(const QString& departmentRef);
    // The same without a key: saving it issues one, in the save's own transaction.
    static Record unsavedAssignment(const QString& departmentRef);
    // Puts the typed texts and the rule's choices (as the allocation page shows the stored
    // ones when none are given) into the record and saves it in one transaction. Choices the
    // page would not allow, and day duties that are not the department's, are refused. Marking it
    // the default takes the mark from every other shift of the department in the same transaction.
    // The name is not checked: it may be blank or shared. A new shift saved without members is
    // saved with a note for the user in the result's message.
    SaveResult saveAssignment(Record& assignment, const TypedValues& typed = {},
                              const std::optional<AllocationRule::Choices>& rule = std::nullopt);

    // The duty of the first ticked day goes into every ticked day; refused with the message
    // when no day is ticked.
    SaveResult useSameDutyForWorkingDays(Record& assignment);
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

    QString dayRefusal(const Record& assignment);

    Database& m_db;
    const Terms& m_terms;
    Prompter* m_prompter;
};

} // namespace Velstrom
