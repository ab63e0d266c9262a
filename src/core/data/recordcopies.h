#pragma once

#include "record.h"

#include <QCoreApplication>
#include <QString>

namespace Velstrom {

class Database;
class Lookups;
struct Terms;

// Copies of one duty, assignment or standard day into a department (its own department for
// Duplicate), and moving a person to another department: what the configuration tree does
// when a row is dragged onto another department, and what the command line's copy and move
// commands do. Each is one transaction. A copy gets a new key and the target department;
// the rows it names (an assignment's day duties and allocation rule, a split duty's components)
// are found again by name among the target's rows, and left empty when the target has none of
// that name (RelinkByName).
class RecordCopies
{
    Q_DECLARE_TR_FUNCTIONS(RecordCopies)

public:
    struct Result
    {
        enum class Status
        {
            Done,
            NotFound, // no such record or target department
            Refused,  // the target cannot take it; the message says why
            Failed    // the storage failed; nothing was written
        };
        Status status = Status::Failed;
        QString ref;     // the copy's key (the person's for a move)
        QString message; // why it was refused or failed
        explicit operator bool() const { return status == Status::Done; }
    };

    RecordCopies(Database& db, Lookups& lookups, const Terms& terms);

    // The copy keeps the duty's name unless the target has a duty of that name already; then
    // "(2)", "(3)", ... is appended, the name cut so that the whole fits the field.
    Result copyDuty(const QString& dutyRef, const QString& targetDepartmentRef);
    // The copy keeps every field, its name included. With members, the people of the target
    // department who are members of the source become members of the copy, in the same turn
    // order (Duplicate copies into the same department).
    Result copyAssignment(const QString& assignmentRef, const QString& targetDepartmentRef,
                          bool withMembers);
    // A department holds at most fifteen standard days; a copy into a full one is refused.
    Result copyStandardDay(const QString& standardDayRef, const QString& targetDepartmentRef);
    // The person's memberships of assignments are dropped; rota rows, shift history and year
    // planner days stay as they are. Refused into the person's own department and into one
    // that has a person of the same name.
    Result movePerson(const QString& personRef, const QString& targetDepartmentRef);

    // The first of name, name(2), name(3), ... that no duty of the department has, cut to the
    // field's width.
    QString freeDutyName(const QString& departmentRef, const QString& name);

private:
    Result begin(const TableDef& table, const QString& ref, const QString& targetDepartmentRef,
                 Record* source);
    Result failed();

    Database& m_db;
    Lookups& m_lookups;
    const Terms& m_terms;
};

} // namespace Velstrom
