#pragma once

#include "data/record.h"
#include "rota/allocationtests.h"

#include <QList>
#include <QString>

namespace Velstrom {

class ProgressSink;
class RotaWeek;

// Fills a department's week with its assignments in four stages: those every member always
// does, those that follow last week's holder of another assignment, those members take in turns
// by priority, and those taken in turns without one. Every allocation is written whole (its
// history rows and its cells together) and the run reads what it has written, so an allocation
// counts for every later test. A Cancel at a problem pause ends the run; what was given stays.
class AutoAllocator
{
public:
    enum class Outcome
    {
        Finished,
        Cancelled,
        NothingToAllocate
    };

    AutoAllocator(RotaWeek& week, ProgressSink& progress);

    Outcome run();
    int allocationsMade() const { return m_allocations; }

private:
    struct Cancelled
    {
    };

    void stageAlways();
    void stagePattern();
    void stageTurns(bool withPriority);
    void searchByTurns(const Record& assignment, const QString& mask);
    void giveAssignment(const Record& assignment, const QString& personRef);
    // Pauses for Continue or Cancel; Cancel ends the run.
    void reportProblem(const QString& line);
    void log(const QString& line);
    QString name(const QString& personRef);
    static QString quotedName(const Record& assignment);
    void showAssignment(int index);

    RotaWeek& m_week;
    ProgressSink& m_progress;
    AllocationTests m_tests;
    QList<Record> m_assignments;
    bool m_patternStageNeeded = false;
    bool m_noPriorityStageNeeded = false;
    int m_allocations = 0;
};

} // namespace Velstrom
