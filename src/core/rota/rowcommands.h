#pragma once

#include <QString>

namespace Velstrom {

class RotaWeek;

// Commands on whole rows of a week: filling blank days with the department's default
// assignment, clearing a person's week, and taking people off the week.
class RowCommands
{
public:
    explicit RowCommands(RotaWeek& week);

    // Each is one command: all of it is written or none.
    bool fillWithDefault();
    bool clearPersonWeek(const QString& personRef);
    // With ask set, asks first. False when nothing was deleted.
    bool deletePersonFromWeek(const QString& personRef, bool ask);
    bool deleteAllStaff();

    // Whether the person holds a shift or a duty in the week: what Clear Week would take off.
    bool hasAllocations(const QString& personRef);

    // The same steps inside a command that is already running.
    void clearPersonWeekSteps(const QString& personRef);
    void deletePersonSteps(const QString& personRef);

private:
    RotaWeek& m_week;
};

} // namespace Velstrom
