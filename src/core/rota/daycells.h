#pragma once

#include <QString>
#include <QStringList>

namespace Velstrom {

class RotaWeek;

// The operations that change a person's day cells: placing and removing duties, applying and
// removing whole assignments, standard days, and bringing a row back in line with the shift
// history. The history row is written first and the cell drawn from it; what removes takes the
// cell back and erases the history row. Positions are 1..7 of the week.
class DayCells
{
public:
    explicit DayCells(RotaWeek& week);

    // Returns whether the duty took the place of a standard day.
    bool placeDuty(const QString& personRef, const QString& dutyRef, int position);
    void removeDuty(const QString& personRef, const QString& dutyRef, int position);
    void clearDayDuties(const QString& personRef, int position);
    void applyAssignment(const QString& personRef, const QString& assignmentRef, bool first);
    QString composeAssignmentText(const QString& personRef, const QString& assignmentRef);
    void removeAssignment(const QString& personRef, const QString& assignmentRef);
    void removeAllAssignments(const QString& personRef);
    void clearRowAllocations(const QString& personRef);
    int assignmentCount(const QString& personRef);
    void syncRowWithHistory(const QString& personRef);
    void applyStandardDayToCell(const QString& personRef, qint64 standardDay, int position);
    // Takes the day's duty off; several only when `several` allows it (the user agreed before
    // the command began).
    void unallocateDayDuties(const QString& personRef, int position, bool several);
    // One line per duty of the day: "name (start - stop)".
    QString dayDutySummary(const QString& personRef, int position);

    // Removes an assignment's name from a row's combined assignment text ("Early+Late").
    static QString withoutAssignmentName(const QString& combined, const QString& name);

private:
    bool coloursOn() const;

    RotaWeek& m_week;
};

} // namespace Velstrom
