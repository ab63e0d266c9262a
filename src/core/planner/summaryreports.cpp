/*
 * Reads the summary reports straight from the stored year planner rows and adds or deletes a
 * department's cascaded days. The reports share one key order, owner then year, month and day, so
 * rows arrive by date; a person's key selects that person's planner and the department's key
 * selects the department's own days. Standard days are stored as keys and turned into names or
 * colours through the lookups. The two writing methods run in a command transaction and report
 * success only when it was stored.
 */
#include "summaryreports.h"

#include "app/appcontext.h"
#include "app/commandtransaction.h"
#include "data/calendarnames.h"
#include "data/formats.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "planner/plannerdays.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace Velstrom {

namespace {

const QString kByOwner = QStringLiteral("PEOREF_Y_M_D");
const QString kStandardDay = QStringLiteral("StandardDay");
const QString kMonth = QStringLiteral("Month");
const QString kDay = QStringLiteral("Day");
const QString kYear = QStringLiteral("Year");

// The year is stored as text, month and day as numbers. A year that is not a number becomes 0,
// which QDate holds to be invalid, so standardDaySummary() tests the result before comparing it.
QDate rowDate(const Record& row)
{
    return QDate(row.text(kYear).toInt(), row.integer(kMonth), row.integer(kDay));
}

// "Mar 5 2026": the day as stored, without a leading zero.
QString longDateText(const CalendarNames& names, const Record& row)
{
    return QStringLiteral("%1 %2 %3")
        .arg(names.shortMonthName(row.integer(kMonth)))
        .arg(row.integer(kDay))
        .arg(row.text(kYear));
}

} // namespace

QString StandardDaySummary::totalText() const
{
    return QCoreApplication::translate("Velstrom::SummaryReports", "Total Days:%1")
        .arg(Formats::numberText(total));
}

SummaryReports::SummaryReports(AppContext& app, const QString& departmentRef)
    : m_app(app), m_departmentRef(departmentRef)
{
}

// Lays out the report with one entry for each chosen day first, then passes once over the people
// and puts each absence into its day. Days without anyone away therefore stay in the report, and
// the people of a day stand in the order of the department's list.
QList<AvailabilityDay> SummaryReports::availability(int year, const QList<ChartDay>& selection)
{
    const CalendarNames names(&m_app.options);
    QList<ChartDay> days;
    // Dates the year does not have, such as 30 February, and repeats are dropped. A repeat would
    // make two entries of which the index below knows only the later, leaving the first without
    // people.
    for (const ChartDay& day : selection)
        if (QDate(year, day.month, day.day).isValid() && !days.contains(day))
            days.append(day);
    std::sort(days.begin(), days.end(), [](const ChartDay& a, const ChartDay& b) {
        return a.month != b.month ? a.month < b.month : a.day < b.day;
    });

    QList<AvailabilityDay> report;
    QHash<int, int> place; // month * 100 + day -> index in the report
    for (const ChartDay& day : std::as_const(days)) {
        // 5 March has the key 305; a day is below 100, so no two dates share a key.
        place.insert(day.month * 100 + day.day, int(report.size()));
        report.append({day,
                       QStringLiteral("%1 %2")
                           .arg(names.shortMonthName(day.month))
                           .arg(day.day, 2, 10, QLatin1Char('0')),
                       names.dayName(QDate(year, day.month, day.day).dayOfWeek()),
                       {}});
    }
    if (report.isEmpty())
        return report;

    // One read of each person's year; the standard days' names are looked up once each.
    QHash<qint64, QString> standardDayNames;
    const QList<Record> people =
        Table(m_app.database, Schema::people())
            .select(Selection().onOrder(QStringLiteral("DEPT_FIRST"), {m_departmentRef}));
    Table planner(m_app.database, Schema::yearChart());
    for (const Record& person : people) {
        const QList<Record> rows =
            planner.select(Selection().onOrder(kByOwner, {person.ref(), QString::number(year)}));
        for (const Record& row : rows) {
            const auto at = place.constFind(row.integer(kMonth) * 100 + row.integer(kDay));
            const qint64 standardDay = row.text(kStandardDay).toLongLong();
            // Skips days that were not chosen and days with only a free colour or a footnote.
            if (at == place.cend() || standardDay == 0)
                continue;
            // An empty name is kept in the hash as well, so a standard day that is gone is also
            // looked up just once.
            auto name = standardDayNames.constFind(standardDay);
            if (name == standardDayNames.cend())
                name = standardDayNames.insert(standardDay,
                                               m_app.lookups.standardDayName(standardDay));
            if (name->isEmpty())
                continue; // the standard day no longer exists
            // The three texts go in with a single arg() call, so a "%1" inside a name is not taken
            // for a placeholder.
            report[*at].awayPeople.append(QStringLiteral("%1 %2 - %3")
                                              .arg(person.text(QStringLiteral("FirstName")),
                                                   person.text(QStringLiteral("LastName")), *name));
        }
    }
    return report;
}

// A missing person, standard day or date gives an empty summary with total 0. A period whose end
// lies before its start also finds no days.
StandardDaySummary SummaryReports::standardDaySummary(const QString& personRef, qint64 standardDay,
                                                      const QDate& from, const QDate& to)
{
    StandardDaySummary summary;
    if (personRef.isEmpty() || standardDay == 0 || !from.isValid() || !to.isValid())
        return summary;
    const CalendarNames names(&m_app.options);
    const QString name = m_app.lookups.standardDayName(standardDay);
    // The order's text year sorts as the number does: years have four digits.
    const QList<Record> rows =
        Table(m_app.database, Schema::yearChart())
            .select(Selection()
                        .onOrder(kByOwner, {personRef})
                        .where(kStandardDay, standardDay)
                        .where(kYear, QString::number(from.year()), Selection::Op::GreaterOrEqual)
                        .where(kYear, QString::number(to.year()), Selection::Op::LessOrEqual));
    for (const Record& row : rows) {
        const QDate date = rowDate(row);
        // The selection narrows the rows to whole years only; the exact period is cut here. For 10
        // December 2025 to 5 January 2026 it reads both years, and this test drops what lies
        // outside.
        if (!date.isValid() || date < from || date > to)
            continue;
        const QString amText = row.text(QStringLiteral("AM"));
        const QString pmText = row.text(QStringLiteral("PM"));
        // Half a day is one half counted ("F") and the other not marked off; both off is a
        // whole day.
        QString mark;
        // Only the text "F" takes a half off; an empty field counts as on. AM "F" with PM "T"
        // gives "(PM)" and 0.5 days, while "F" in both gives no mark and 1.0.
        if (amText == QLatin1String("F") && pmText != QLatin1String("F"))
            mark = QStringLiteral("(PM)");
        else if (pmText == QLatin1String("F") && amText != QLatin1String("F"))
            mark = QStringLiteral("(AM)");
        summary.lines.append(
            {date, longDateText(names, row), name + mark, mark.isEmpty() ? 1.0 : 0.5});
        summary.total += summary.lines.last().days;
    }
    return summary;
}

// The department's key stands as the owner here, so only its own rows are read, not those of its
// staff.
QList<NationalHoliday> SummaryReports::nationalHolidays(int year)
{
    const CalendarNames names(&m_app.options);
    QList<NationalHoliday> holidays;
    const QList<Record> rows =
        Table(m_app.database, Schema::yearChart())
            .select(Selection()
                        .onOrder(kByOwner, {m_departmentRef, QString::number(year)})
                        .where(QStringLiteral("Cascade"), QStringLiteral("T")));
    for (const Record& row : rows)
        holidays.append({row.ref(), rowDate(row), longDateText(names, row),
                         m_app.lookups.standardDayName(row.text(kStandardDay).toLongLong())});
    return holidays;
}

HolidayAdded SummaryReports::addNationalHoliday(const QDate& date, qint64 standardDay)
{
    if (!date.isValid() || standardDay == 0)
        return HolidayAdded::NoColour;
    // Stands until the row is written, so leaving the transaction's body early for want of a
    // colour reports NoColour. A transaction that fails overrides it with Failed.
    HolidayAdded result = HolidayAdded::NoColour;
    const bool stored = runCommandTransaction(m_app, [&] {
        const int colour = m_app.lookups.standardDayColor(standardDay);
        if (colour == 0)
            return;
        PlannerDays days(m_app);
        Table planner(m_app.database, Schema::yearChart());
        const auto existing = days.dayRow(m_departmentRef, date);
        // A stored row is taken over whole and only the fields below are set, so its footnote
        // stays.
        Record row = existing.value_or(days.newDayRow(m_departmentRef, date));
        row.setInteger(QStringLiteral("Color"), colour);
        row.setInteger(kStandardDay, standardDay);
        for (const char* flag : {"AM", "PM", "Protected", "Available", "Cascade"})
            row.setFlag(QLatin1String(flag), true);
        if (existing) {
            planner.update(row);
        } else {
            // The new key is drawn only after the colour test, so a refused holiday uses none; an
            // existing row keeps its key.
            row.setRef(newRef(m_app.database, &m_app.prompter));
            planner.insert(row);
        }
        result = HolidayAdded::Added;
    });
    return stored ? result : HolidayAdded::Failed;
}

// The department and year conditions guard the key: that of a person's day, or of a day in another
// year, deletes nothing and returns false.
bool SummaryReports::removeNationalHoliday(const QString& ref, int year)
{
    if (ref.isEmpty())
        return false;
    bool removed = false;
    const bool stored = runCommandTransaction(m_app, [&] {
        removed = Table(m_app.database, Schema::yearChart())
                      .removeWhere(Selection()
                                       .where(QStringLiteral("REF"), ref)
                                       .where(QStringLiteral("PeopleRef"), m_departmentRef)
                                       .where(kYear, QString::number(year))) > 0;
    });
    // A row counted as removed inside the body counts only when the transaction was stored too.
    return stored && removed;
}

} // namespace Velstrom
