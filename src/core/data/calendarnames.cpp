/*
 * Gives month and weekday names in full or cut short, from the system locale or from built-in
 * English tables. The constructor reads the option once and keeps the choice for the object's
 * lifetime. Every name method then checks its number, picks the source and cuts the result if a
 * short form is wanted.
 */
#include "calendarnames.h"

#include "optionsstore.h"

#include <QLocale>

#include <array>

namespace Velstrom {

namespace {

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};

bool validMonth(int month)
{
    return month >= 1 && month <= 12;
}

bool validDay(int day)
{
    return day >= 1 && day <= 7;
}

// Names stand alone in most places they are shown (calendar and planner headings, column
// captions), so the nominative forms are used rather than the forms inflected for a date.
QString systemMonthName(int month, QLocale::FormatType format)
{
    return QLocale::system().standaloneMonthName(month, format);
}

QString systemDayName(int day, QLocale::FormatType format)
{
    return QLocale::system().standaloneDayName(day, format);
}

} // namespace

// Without a store the option is not looked up at all; with one, "T" is also the value used when it
// is not set.
CalendarNames::CalendarNames(const OptionsStore* options)
    : m_systemNames(!options || options->getOption(QStringLiteral("YP3"), QStringLiteral("T")) ==
                                    QLatin1String("T"))
{
}

QString CalendarNames::monthName(int month) const
{
    // The check has to come before the table lookup, where month - 1 is the index: 1 reads entry
    // 0, 12 reads entry 11.
    if (!validMonth(month))
        return {};
    if (useSystemNames())
        return systemMonthName(month, QLocale::LongFormat);
    return QLatin1String(kMonthNames[month - 1]);
}

QString CalendarNames::shortMonthName(int month) const
{
    if (!validMonth(month))
        return {};
    if (useSystemNames())
        return systemMonthName(month, QLocale::ShortFormat).left(3);
    // Every built-in name has at least three letters, so the cut stays inside it: "September"
    // gives "Sep", "May" stays whole.
    return QLatin1String(kMonthNames[month - 1]).left(3);
}

QString CalendarNames::dayName(int day) const
{
    if (!validDay(day))
        return {};
    if (useSystemNames())
        return systemDayName(day, QLocale::LongFormat);
    return QLatin1String(kDayNames[day - 1]);
}

QString CalendarNames::shortDayName(int day) const
{
    if (!validDay(day))
        return {};
    if (useSystemNames())
        return systemDayName(day, QLocale::ShortFormat).left(3);
    return QLatin1String(kDayNames[day - 1]).left(3);
}

QString CalendarNames::twoLetterDayName(int day) const
{
    if (!validDay(day))
        return {};
    // Cut from the locale's short form, not from the full name.
    if (useSystemNames())
        return systemDayName(day, QLocale::ShortFormat).left(2);
    return QLatin1String(kDayNames[day - 1]).left(2);
}

} // namespace Velstrom
