/*
 * Turns a template with bracketed field names into finished text, filling each field from the
 * given context, the configured terms, the calendar names or the clock. expand leaves the search
 * for fields to expandBracketFields and hands it resolve as the source of values. resolve looks
 * the name up in a fixed table and switches on the Field it finds, with small helpers formatting
 * the date parts. No expansion result is kept, so each call reflects what the referenced objects
 * hold at that moment.
 */
#include "templateexpander.h"

#include "app/clock.h"
#include "bracketfields.h"
#include "calendarnames.h"
#include "rota/calendar.h"
#include "terms.h"

#include <QHash>

namespace Velstrom {

namespace {

// The distinct values a template can ask for. Several names may lead to one of them, so a new
// alias needs just a row in fieldsByName, while a new value needs an entry here, a row there and a
// case in resolve.
enum class Field
{
    Department,
    WeekNo,
    StartDate,
    StartDay,
    StartMonth,
    StartMonthName,
    StartShortMonthName,
    StartYear,
    CurrentYear,
    EndDate,
    EndDay,
    EndMonth,
    EndMonthName,
    EndShortMonthName,
    EndYear,
    TodaysDate,
    TodaysDay,
    TodaysMonth,
    TodaysYear,
    TodaysMonthName,
    TodaysShortMonthName,
    YearPlannerTerm,
    RotaTerm,
    StaffTerm,
    ShiftTerm,
    DepartmentTerm,
    DutyTerm,
};

const QHash<QString, Field>& fieldsByName()
{
    // Keys must be in upper case, because resolve converts the name before the lookup and a key
    // with a small letter would not be found. The table is built on the first call and shared
    // afterwards, which is why iterators from separate calls can be compared.
    static const QHash<QString, Field> fields = {
        {QStringLiteral("DEPARTMENT"), Field::Department},
        {QStringLiteral("WEEKNO"), Field::WeekNo},
        {QStringLiteral("STARTDATE"), Field::StartDate},
        {QStringLiteral("WEEKSTARTDATE"), Field::StartDate},
        {QStringLiteral("STARTDAY"), Field::StartDay},
        {QStringLiteral("STARTMONTH"), Field::StartMonth},
        {QStringLiteral("STARTMONTHNAME"), Field::StartMonthName},
        {QStringLiteral("STARTSHORTMONTHNAME"), Field::StartShortMonthName},
        {QStringLiteral("STARTYEAR"), Field::StartYear},
        {QStringLiteral("YEAR"), Field::StartYear},
        {QStringLiteral("CURRENTYEAR"), Field::CurrentYear},
        {QStringLiteral("ENDDATE"), Field::EndDate},
        {QStringLiteral("WEEKENDDATE"), Field::EndDate},
        {QStringLiteral("ENDDAY"), Field::EndDay},
        {QStringLiteral("ENDMONTH"), Field::EndMonth},
        {QStringLiteral("ENDMONTHNAME"), Field::EndMonthName},
        {QStringLiteral("ENDSHORTMONTHNAME"), Field::EndShortMonthName},
        {QStringLiteral("ENDYEAR"), Field::EndYear},
        {QStringLiteral("TODAYSDATE"), Field::TodaysDate},
        {QStringLiteral("TODAYSDAY"), Field::TodaysDay},
        {QStringLiteral("TODAYSMONTH"), Field::TodaysMonth},
        {QStringLiteral("TODAYSYEAR"), Field::TodaysYear},
        {QStringLiteral("TODAYSMONTHNAME"), Field::TodaysMonthName},
        {QStringLiteral("TODAYSSHORTMONTHNAME"), Field::TodaysShortMonthName},
        {QStringLiteral("YPCAPTION"), Field::YearPlannerTerm},
        {QStringLiteral("YPSTANDARD"), Field::YearPlannerTerm},
        {QStringLiteral("ROTACAPTION"), Field::RotaTerm},
        {QStringLiteral("ROTASTANDARD"), Field::RotaTerm},
        {QStringLiteral("STAFFCAPTION"), Field::StaffTerm},
        {QStringLiteral("STAFFSTANDARD"), Field::StaffTerm},
        {QStringLiteral("SHIFTCAPTION"), Field::ShiftTerm},
        {QStringLiteral("SHIFTSTANDARD"), Field::ShiftTerm},
        {QStringLiteral("DEPTCAPTION"), Field::DepartmentTerm},
        {QStringLiteral("DEPTSTANDARD"), Field::DepartmentTerm},
        {QStringLiteral("DUTYCAPTION"), Field::DutyTerm},
        {QStringLiteral("DUTYSTANDARD"), Field::DutyTerm},
    };
    return fields;
}

QString twoDigits(int value)
{
    // Width 2, base 10, padded with zeros: 7 gives 07 and 12 stays 12.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Parts of an invalid date (a caller without an end date, say) expand to nothing rather than to
// zeros; month names get there by themselves, as month 0 has no name.
QString dayOf(const QDate& date)
{
    return date.isValid() ? twoDigits(date.day()) : QString();
}

QString monthOf(const QDate& date)
{
    // An invalid QDate reports month 0, which would otherwise come out as 00.
    return date.isValid() ? twoDigits(date.month()) : QString();
}

QString yearOf(const QDate& date)
{
    return date.isValid() ? QString::number(date.year()) : QString();
}

} // namespace

// Terms, names and clock are held by reference, so terms loaded again later show in the next
// expansion. The date order and the first day of the week are copied and stay fixed for the life
// of the expander.
TemplateExpander::TemplateExpander(const Terms& terms, const CalendarNames& names, QChar dateOrder,
                                   int weekStartDay, const Clock& clock)
    : m_terms(terms), m_names(names), m_dateOrder(dateOrder), m_weekStartDay(weekStartDay),
      m_clock(clock)
{
}

QString TemplateExpander::expand(const QString& templ, const TemplateContext& context) const
{
    // The callback is given just the field name, so the lambda supplies the context that resolve
    // needs as well.
    return expandBracketFields(templ,
                               [&](const QString& field) { return resolve(field, context); });
}

QString TemplateExpander::numericDate(const QDate& date) const
{
    if (!date.isValid())
        return {};
    const QString day = twoDigits(date.day());
    const QString month = twoDigits(date.month());
    const QString year = QString::number(date.year());
    const QChar slash = QLatin1Char('/');
    // A small m counts as M. 5 March 2024 becomes 03/05/2024 with M and 05/03/2024 with any other
    // character.
    if (m_dateOrder.toUpper() == QLatin1Char('M'))
        return month + slash + day + slash + year;
    return day + slash + month + slash + year;
}

// An unknown name and a known field without a value both give an empty string, so the caller
// cannot tell them apart.
QString TemplateExpander::resolve(const QString& field, const TemplateContext& context) const
{
    const auto found = fieldsByName().constFind(field.toUpper());
    if (found == fieldsByName().cend())
        return {};

    const QDate& start = context.startDate;
    const QDate& end = context.endDate;
    switch (found.value()) {
    case Field::Department:
        return context.department;
    case Field::WeekNo:
        // Taken from the context and not worked out from the start date; a context that leaves the
        // week unset prints 0.
        return QString::number(context.week);
    case Field::StartDate:
        return numericDate(start);
    case Field::StartDay:
        return dayOf(start);
    case Field::StartMonth:
        return monthOf(start);
    case Field::StartMonthName:
        return m_names.monthName(start.month());
    case Field::StartShortMonthName:
        return m_names.shortMonthName(start.month());
    case Field::StartYear:
        return yearOf(start);
    case Field::CurrentYear: {
        if (!start.isValid())
            return {};
        // A week that starts late in December and is week 1 is headed with the coming year.
        const bool weekOfNextYear =
            start.month() == 12 && Calendar::weekNumber(start, m_weekStartDay) == 1;
        // The week number is computed from the start date here, not read from the context. If 30
        // December 2024 falls in week 1, this gives 2025 while STARTYEAR still gives 2024; a start
        // in any other month keeps its own year.
        return QString::number(start.year() + (weekOfNextYear ? 1 : 0));
    }
    case Field::EndDate:
        return numericDate(end);
    case Field::EndDay:
        return dayOf(end);
    case Field::EndMonth:
        return monthOf(end);
    case Field::EndMonthName:
        return m_names.monthName(end.month());
    case Field::EndShortMonthName:
        return m_names.shortMonthName(end.month());
    case Field::EndYear:
        return yearOf(end);
    case Field::TodaysDate:
        // The clock is asked each time such a field is met, so an expander kept past midnight
        // gives the new day.
        return numericDate(m_clock.today());
    case Field::TodaysDay:
        return dayOf(m_clock.today());
    case Field::TodaysMonth:
        return monthOf(m_clock.today());
    case Field::TodaysYear:
        return yearOf(m_clock.today());
    case Field::TodaysMonthName:
        return m_names.monthName(m_clock.today().month());
    case Field::TodaysShortMonthName:
        return m_names.shortMonthName(m_clock.today().month());
    case Field::YearPlannerTerm:
        // Terms go in at full length, without the cut that Terms::applyTo makes for captions.
        return m_terms.yearPlanner;
    case Field::RotaTerm:
        return m_terms.rota;
    case Field::StaffTerm:
        return m_terms.staff;
    case Field::ShiftTerm:
        return m_terms.shift;
    case Field::DepartmentTerm:
        return m_terms.department;
    case Field::DutyTerm:
        return m_terms.duty;
    }
    return {};
}

} // namespace Velstrom
