#pragma once

#include <QString>

namespace Velstrom {

class Clock;
class Database;
class Prompter;
struct Terms;

// The delete operations of the configuration tree and the property pages. People, assignments
// and duties are only marked deleted (their rows leave the department but keep their names for
// the rotas and history that hold their keys); departments, standard days, rotas and year
// planners are removed for good. Each operation asks first where the user must confirm, and
// writes everything it removes in one transaction: a failure leaves nothing half done.
class Deletion
{
public:
    enum class Result
    {
        Done,
        NotFound, // no such row or department
        Nothing,  // the department has no such rows
        Declined, // the user answered No
        Failed    // the storage failed; nothing was changed
    };
    enum class Mode
    {
        Soft,
        Hard
    };

    Deletion(Database& db, const Terms& terms, Prompter& prompter, const Clock& clock);

    // Single rows, asked every time.
    Result deletePerson(const QString& personRef);
    Result deleteAssignment(const QString& assignmentRef);
    Result deleteDuty(const QString& dutyRef);
    Result deleteStandardDay(const QString& standardDayRef);
    // Everything of the department but its week notes and its own year planner rows.
    Result deleteDepartment(const QString& name);

    // Whole-department operations, by department name.
    Result deleteAllStaff(const QString& departmentName, bool ask, Mode mode);
    Result deleteAllDuties(const QString& departmentName, bool ask, Mode mode);
    Result deleteAllAssignments(const QString& departmentName, bool ask, Mode mode);
    Result deleteAllStandardDays(const QString& departmentName, bool ask);
    Result deleteEntireRota(const QString& departmentName, bool ask);
    Result deleteDepartmentYearPlanner(const QString& departmentName, bool ask);

    // Every year planner row of a person (or, given a department's key, the department's own).
    bool deleteYearPlannerRows(const QString& peopleRef);

private:
    bool confirm(const QString& question);
    Result finish(bool ok);
    bool removeStaff(const QString& departmentRef, Mode mode);
    bool removeDuties(const QString& departmentRef, Mode mode);
    bool removeAssignments(const QString& departmentRef, Mode mode);
    bool removeStandardDays(const QString& departmentRef);
    bool removeRota(const QString& departmentRef);

    Database& m_db;
    const Terms& m_terms;
    Prompter& m_prompter;
    const Clock& m_clock;
};

} // namespace Velstrom
