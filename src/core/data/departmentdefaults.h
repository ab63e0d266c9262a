#pragma once

#include <QList>
#include <QString>

namespace Velstrom {

class Database;
class Prompter;
struct TableDef;
struct Terms;

// Copies the template contents of the <Default> department (key "0") into another department:
// its duties, assignments, standard days and the earliest year of its year planner. Copies get
// new keys and the target department; the duties an assignment or a split duty names are found
// again by name among the target's duties.
class DepartmentDefaults
{
public:
    enum class Kind
    {
        Duties,
        Assignments,
        StandardDays,
        YearPlanner
    };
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

    // The kinds the last applyDefaults copied, and those whose question was answered No (or went
    // unanswered), in the order they were asked.
    const QList<Kind>& applied() const { return m_applied; }
    const QList<Kind>& declined() const { return m_declined; }

private:
    bool confirm(const QString& question);
    bool copyDuties(const QString& targetRef);
    bool copyAssignments(const QString& targetRef);
    // Duties and assignments link to other rows of their department by name.
    bool copyLinkedRows(const TableDef& def, const QString& order, const QString& targetRef);
    bool copyStandardDays(const QString& targetRef);
    bool copyYearPlanner(const QString& targetRef);

    Database& m_db;
    const Terms& m_terms;
    Prompter& m_prompter;
    QList<Kind> m_applied;
    QList<Kind> m_declined;
};

} // namespace Velstrom
