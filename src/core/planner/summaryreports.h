#pragma once

#include "planner/yearchartdays.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace Velstrom {

class AppContext;

// A selected day of the availability summary and the people away on it.
struct AvailabilityDay
{
    ChartDay day;
    QString caption;        // short month name and two-digit day: "Mar 05"
    QString weekday;        // the day's name: "Friday"
    QStringList awayPeople; // "Ann Smith - Holiday", by first and last name
};

// A kept day of the standard day summary.
struct StandardDaySummaryLine
{
    QDate date;
    QString dateText; // "Mar 5 2026"
    QString text;     // the standard day's name, with "(AM)" or "(PM)" for half a day
    double days = 1.0;
};

struct StandardDaySummary
{
    QList<StandardDaySummaryLine> lines;
    double total = 0.0;
    // "Total Days:2.5": the sum without trailing zeros.
    QString totalText() const;
};

// A department day cascaded to all of its staff.
struct NationalHoliday
{
    QString ref;
    QDate date;
    QString dateText; // "Jan 1 2026"
    QString name;     // the standard day's name
};

// What adding a national holiday did.
enum class HolidayAdded
{
    Added,
    NoColour, // the standard day is gone or has no colour: nothing written
    Failed    // storage failure, reported through the prompter
};

// The three summary reports read from a department's year planners: who is away on chosen days,
// the days of one standard day a person has in a period, and the department's cascaded days
// (with adding and deleting them). Pages and the command line show what these return.
class SummaryReports
{
public:
    SummaryReports(AppContext& app, const QString& departmentRef);

    // Each selected day of the year in date order, with every person of the department whose
    // own planner gives that day an existing standard day. A colour alone is not an absence.
    QList<AvailabilityDay> availability(int year, const QList<ChartDay>& selection);

    // The person's days of the standard day from `from` to `to`, both included, in date order.
    StandardDaySummary standardDaySummary(const QString& personRef, qint64 standardDay,
                                          const QDate& from, const QDate& to);

    // The department's own days of the year that are cascaded to everyone, in date order.
    QList<NationalHoliday> nationalHolidays(int year);
    // Makes the date a day of the department in the standard day's colour, cascaded, protected,
    // available and counting both halves; an existing day is rewritten. One transaction.
    HolidayAdded addNationalHoliday(const QDate& date, qint64 standardDay);
    // Deletes the department's day of that key in that year. One transaction.
    bool removeNationalHoliday(const QString& ref, int year);

private:
    AppContext& m_app;
    QString m_departmentRef;
};

} // namespace Velstrom
