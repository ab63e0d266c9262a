#pragma once

#include "data/record.h"
#include "rota/allocationtests.h"
#include "rota/workingtime.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Velstrom {

class ProgressSink;
class RotaWeek;

// Fills a department's week with its assignments in four stages: those every member always
// does, those that follow last week's holder of another assignment, those members take in turns
// by priority, and those taken in turns without one. Every allocation is written whole (its
// history rows and its cells together) and the run reads what it has written, so an allocation
// counts for every later test.
//
// The run reads and writes inside one write transaction, so another copy of the program that
// allocates the same week waits and then sees every allocation made here. It commits before each
// problem pause, so no lock is held while a person decides, and at the end: a run without a
// pause writes the week whole or not at all. A Cancel at a pause ends the run; what was given
// before it stays. A storage failure ends the run at once; the week is as it was at the last
// commit, and failure() names the cause.
//
// With the working-time options on, a person is also passed over when the assignment's duties
// would break the rest, days-in-a-row or days-in-week limit; the reason goes to the log and, when
// nobody can be given the assignment, to the problem. With turns shared by hours, members whose
// turns tie go by their recent hours against their contracted hours, then in member order.
class AutoAllocator
{
public:
    enum class Outcome
    {
        Finished,
        Cancelled,
        NothingToAllocate,
        Failed
    };

    AutoAllocator(RotaWeek& week, ProgressSink& progress);

    Outcome run();
    int allocationsMade() const { return m_allocations; }
    QString failure() const { return m_failure; }

private:
    bool stopped() const { return m_stop != Outcome::Finished; }
    void fail(const QString& cause);

    void stageAlways();
    void stagePattern();
    void stageTurns(bool withPriority);
    void searchByTurns(const Record& assignment, const QString& mask);
    void giveAssignment(const Record& assignment, const QString& personRef);
    // The working-time limits the assignment would break for the person, logged; empty when it
    // breaks none (or no limit is set).
    QStringList workingTimeRefusals(const Record& assignment, const QString& personRef);
    void problemWithReasons(const QStringList& reasons, const QString& line);
    // Commits, then pauses for Continue or Cancel; Cancel ends the run.
    void reportProblem(const QString& line);
    void log(const QString& line);
    // The text followed by the person's name, looked up only when the log is on.
    void logPerson(const QString& text, const QString& personRef);
    // The person's full name, looked up once a run: nobody is renamed while it holds the week.
    QString name(const QString& personRef);
    static QString quotedName(const Record& assignment);
    void showAssignment(int index);

    RotaWeek& m_week;
    ProgressSink& m_progress;
    AllocationTests m_tests;
    WorkingTimeRules m_rules;
    std::unique_ptr<WorkingTime> m_workingTime; // only when a working-time option is on
    QList<Record> m_assignments;
    bool m_patternStageNeeded = false;
    bool m_noPriorityStageNeeded = false;
    int m_allocations = 0;
    QHash<QString, QString> m_names;    // by person
    Outcome m_stop = Outcome::Finished; // Cancelled or Failed once the run must end
    QString m_failure;
};

} // namespace Velstrom
