/*
 * Turns dates into rota weeks by plain arithmetic and keeps no state. Everything rests on
 * position(), a date's place in its week; weekNumber() builds on it, weekYear() and weeksInYear()
 * build on weekNumber(), and weekOf() joins the results. The way back, from number to date, steps
 * through weeks and tests each with weekNumber(), so both directions follow one rule.
 */
#include "calendar.h"

namespace Velstrom::Calendar {

namespace {

// The week-number search walks at most this many weeks past the first week of the year, enough
// to pass every week a year can have.
constexpr int kMaxWeekSteps = 54;

} // namespace

int isoDayOfWeek(const QDate& date)
{
    return date.dayOfWeek();
}

int position(const QDate& date, int weekStartDay)
{
    // The + 7 keeps the remainder from going negative: a Wednesday (3) in a week that begins on
    // Sunday (7) gives (3 - 7 + 7) % 7 + 1 = 4.
    return ((isoDayOfWeek(date) - weekStartDay + 7) % 7) + 1;
}

int weekdayOfPosition(int position, int weekStartDay)
{
    const int first = weekStartDay >= 1 && weekStartDay <= 7 ? weekStartDay : 1;
    return ((first + position - 2) % 7) + 1;
}

int alt(const QDate& date, int weekStartDay)
{
    return ((isoDayOfWeek(date) - weekStartDay + 8) % 7) + 1;
}

QDate firstDayOfWeek(const QDate& date, int weekStartDay)
{
    if (!date.isValid())
        return {};
    return date.addDays(-(position(date, weekStartDay) - 1));
}

int weekNumber(const QDate& date, int weekStartDay)
{
    if (!date.isValid())
        return 0;
    const int year = date.year();
    const QDate newYear(year, 1, 1);
    const int b = alt(newYear, weekStartDay);
    // When 1 January falls on one of the first four days of its week, that week is week 1.
    const bool newYearInWeekOne = b >= 2 && b <= 5;
    const int d = static_cast<int>(newYear.daysTo(date));
    // With 1 January on a Friday and weeks from Monday, d is 0 and the position 5, so w = (0 + 0 -
    // 5 + 7) / 7 = 0: the day belongs to the previous year.
    const int w = (d + (newYearInWeekOne ? 7 : 0) - position(date, weekStartDay) + 7) / 7;

    if (w == 0) {
        const int previousYear = year - 1;
        if (alt(QDate(previousYear, 1, 1), weekStartDay) > 5 ||
            alt(QDate(previousYear, 12, 31), weekStartDay) < 5)
            return 52;
        return 53;
    }
    // A raw 53 may be the opening days of the next year's week 1: with 31 December on a Tuesday
    // and weeks from Monday, alt() is 3 and the result is 1.
    if (w == 53) {
        if (b <= 5 && alt(QDate(year, 12, 31), weekStartDay) > 4)
            return 53;
        return 1;
    }
    return w;
}

int weekYear(const QDate& date, int weekStartDay)
{
    if (!date.isValid())
        return 0;
    const int week = weekNumber(date, weekStartDay);
    if (week == 1 && date.month() == 12)
        return date.year() + 1;
    if (week >= 52 && date.month() == 1)
        return date.year() - 1;
    return date.year();
}

int weeksInYear(int year, int weekStartDay)
{
    const int week = weekNumber(QDate(year, 12, 31), weekStartDay);
    // 31 December already lies in the next year's week 1; seven days earlier is in this year's
    // last week.
    if (week == 1)
        return weekNumber(QDate(year, 12, 24), weekStartDay);
    return week;
}

std::pair<int, int> previousWeek(int week, int year, int weekStartDay)
{
    if (week >= 2)
        return {week - 1, year};
    return {weeksInYear(year - 1, weekStartDay), year - 1};
}

QDate firstDayOfWeekNumber(int week, int year, int weekStartDay)
{
    QDate day = firstDayOfWeek(QDate(year, 1, 1), weekStartDay);
    if (!day.isValid())
        return {};
    if (weekNumber(day, weekStartDay) != 1)
        day = day.addDays(7);
    for (int step = 0; step <= kMaxWeekSteps; ++step) {
        if (weekNumber(day, weekStartDay) == week)
            return day;
        day = day.addDays(7);
    }
    return {};
}

WeekIdentity weekOf(const QDate& anyDay, int weekStartDay)
{
    WeekIdentity identity;
    identity.firstDay = firstDayOfWeek(anyDay, weekStartDay);
    if (!identity.firstDay.isValid())
        return identity;
    identity.lastDay = identity.firstDay.addDays(6);
    identity.week = weekNumber(identity.firstDay, weekStartDay);
    identity.year = weekYear(identity.firstDay, weekStartDay);
    return identity;
}

} // namespace Velstrom::Calendar
