#pragma once

#include <QList>
#include <QString>

namespace Velstrom {

class Database;

// Who held which shift in which week, read from the shift history's week rows (day 0), for
// the history page and anyone who lists it.
namespace HistoryListing {

struct Line
{
    QString year;
    int week = 0;
    QString personRef;
    QString assignmentRef;
};

// The weeks the shift was held, in year, week and person order.
QList<Line> weeksHeld(Database& db, const QString& departmentRef, const QString& assignmentRef);
// The shifts the person held, in year and week order.
QList<Line> assignmentsHeld(Database& db, const QString& departmentRef, const QString& personRef);

} // namespace HistoryListing

} // namespace Velstrom
