#pragma once

#include <QString>

namespace Velstrom {

class Database;
class Prompter;
struct Terms;

// Copies the template contents of the <Default> department (key "0") into another department:
// its duties, assignments, standard days and the earliest year of its year planner. Copies get
// new keys and the target department; the duties an assignment or a split duty names are found
// again by name among the target's duties.
class DepartmentDefaults
{
public:
    struct Kinds
    {
        bool duties = false;
        bool assignments = false;
        bool standardDays = false;
        bool yearPlanner = false;
        static Kinds all() { return {true, true, true, true}; }
    };
    enum class Result
    {
        Done,
        NoDefault, // the database has no <Default> department
        NotFound,  // no department of that name
        Refused,   // the target is <Default> itself
        Failed     // a storage failure; the kinds finished before it stay
    };

    DepartmentDefaults(Database& db, const Terms& terms, Prompter& prompter);

    // Each chosen kind is asked for first when ask is set (re-applying) and is written as one
    // transaction.
    Result applyDefaults(const QString& targetName, Kinds kinds, bool ask);
    // The copies alone, without a question or a message, inside the caller's transaction: a new
    // department is written together with its <Default> contents or not at all. False on a
    // storage failure; a database without <Default> copies nothing and succeeds.
    bool copyInto(const QString& targetRef, Kinds kinds);

private:
    bool confirm(const QString& question);
    bool copyDuties(const QString& targetRef);
    bool copyAssignments(const QString& targetRef);
    bool copyStandardDays(const QString& targetRef);
    bool copyYearPlanner(const QString& targetRef);

    Database& m_db;
    const Terms& m_terms;
    Prompter& m_prompter;
};

} // namespace Velstrom
