#pragma once

#include <QDate>

#include <utility>

// Week numbering of the rota. A week begins on weekStartDay (1 = Monday ... 7 = Sunday) and the
// week containing the fourth day of the week-year is week 1; with weekStartDay 1 that is the ISO
// 8601 numbering. Every function takes the first weekday explicitly, so that two departments or
// a test can number weeks differently without touching a global.
namespace Velstrom::Calendar {

// Monday 1 ... Sunday 7.
int isoDayOfWeek(const QDate& date);
// Where the date falls in its rota week: 1 for the week's first day ... 7 for its last.
int position(const QDate& date, int weekStartDay);
// The weekday (1 Monday ... 7 Sunday) of a position of the rota week; position 1 is
// weekStartDay, a weekStartDay outside 1 ... 7 counts as Monday.
int weekdayOfPosition(int position, int weekStartDay);
// position() moved on by one (7 becomes 1); the numbering rules test the day of 1 January and
// 31 December by this value.
int alt(const QDate& date, int weekStartDay);

// The weekStartDay on or before the date.
QDate firstDayOfWeek(const QDate& date, int weekStartDay);

// 1 ... 53. Days early in January may belong to the last week (52 or 53) of the previous year,
// days late in December to week 1 of the next.
int weekNumber(const QDate& date, int weekStartDay);
// The year the date's week is counted in. For a week's first day this is the calendar year, plus
// one when the week is week 1 and the day lies in December; a day early in January that belongs
// to the previous year's last week gives the previous year.
int weekYear(const QDate& date, int weekStartDay);
// 52 or 53.
int weeksInYear(int year, int weekStartDay);
// The week before (week, year): week 1 goes back to the last week of the previous year.
std::pair<int, int> previousWeek(int week, int year, int weekStartDay);
// The first day of week `week` of week-year `year`. When the year has no such week (week 0,
// week 53 of a 52-week year, anything above 53) there is no such week and the result is an
// invalid QDate; callers keep their current week in that case.
QDate firstDayOfWeekNumber(int week, int year, int weekStartDay);

// How a rota week is identified: its first and last day, and the number and year it is stored
// under (both taken from the first day).
struct WeekIdentity
{
    QDate firstDay;
    QDate lastDay;
    int week = 0;
    int year = 0;
};

WeekIdentity weekOf(const QDate& anyDay, int weekStartDay);

} // namespace Velstrom::Calendar
