/*
 * Holds the state of a year planner, namely its department, the owner shown, the year and a copy
 * of the department's standard days, and carries out what a user does to the selected days.
 * Colouring, clearing and pasting all end in colourDays(), which spares protected days; editDays()
 * changes single fields of the rows and does not. Row rules are left to PlannerDays. Changes run
 * in command transactions, and days the year does not have are passed over. Owner and year must be
 * set before loading the chart or changing days, since both work on the current ones.
 */
#include "yearplanner.h"

#include "app/appcontext.h"
#include "app/commandtransaction.h"
#include "data/bracketfields.h"
#include "data/calendarnames.h"
#include "data/namelinks.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "data/templateexpander.h"
#include "rota/calendar.h"

namespace Velstrom {

namespace {

const QString kStandardDay = QStringLiteral("StandardDay");
const QString kColor = QStringLiteral("Color");
const QString kNotes = QStringLiteral("NOTES");

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Flags do not count: a row with no standard day, colour or footnote is empty even when it is
// marked protected.
bool isEmptyDay(const Record& row)
{
    return row.text(kStandardDay).toLongLong() == 0 && row.integer(kColor) == 0 &&
           row.text(kNotes).isEmpty();
}

} // namespace

// An empty or unknown department name returns before an owner is set or standard days are read.
// The name kept is the one in the department's record, not the text passed in.
YearPlanner::YearPlanner(AppContext& app, const QString& departmentName)
    : m_app(app), m_days(app), m_year(app.clock.today().year())
{
    if (departmentName.isEmpty())
        return;
    const auto department = NameLinks::department(app.database, departmentName);
    if (!department)
        return;
    m_departmentRef = department->ref();
    m_departmentName = department->text(QStringLiteral("DEPARTMENT"));
    m_ownerRef = m_departmentRef;
    refresh();
}

// The department comes first, marked with "*", then its people in list order, named by the
// template of option ROT8.
QList<PlannerOwner> YearPlanner::owners()
{
    QList<PlannerOwner> owners{{QLatin1Char('*') + m_departmentName, m_departmentRef}};
    const QString nameTemplate =
        m_app.options.getOption(QStringLiteral("ROT8"), QStringLiteral("[FIRSTNAME] [LASTNAME]"));
    const QList<Record> people =
        Table(m_app.database, Schema::people())
            .select(Selection().onOrder(QStringLiteral("DEPT_FIRST"), {m_departmentRef}));
    for (const Record& person : people)
        owners.append({formatPersonName(nameTemplate, person.text(QStringLiteral("FirstName")),
                                        person.text(QStringLiteral("Title")),
                                        person.text(QStringLiteral("LastName"))),
                       person.ref()});
    return owners;
}

// An empty key or the department's own selects the department planner. A person who is unknown or
// in another department is refused, and the owner shown before stays.
bool YearPlanner::setOwner(const QString& ownerRef)
{
    if (ownerRef.isEmpty() || ownerRef == m_departmentRef) {
        m_ownerRef = m_departmentRef;
        return true;
    }
    const auto person = Table(m_app.database, Schema::people()).findByRef(ownerRef);
    if (!person || person->text(QStringLiteral("DepartmentRef")) != m_departmentRef)
        return false;
    m_ownerRef = ownerRef;
    return true;
}

// Searches a freshly built owner list, so each call reads the department's people again; an owner
// no longer in it gives an empty caption.
QString YearPlanner::ownerCaption()
{
    for (const PlannerOwner& owner : owners())
        if (owner.ref == m_ownerRef)
            return owner.caption;
    return {};
}

// A year outside the limits is ignored without a sign to the caller, and the old year stays.
void YearPlanner::setYear(int year)
{
    if (year >= kFirstYear && year <= kLastYear)
        m_year = year;
}

// standardDay(), legend() and statusText() read this copy, not the database, so call this after
// the standard days change.
void YearPlanner::refresh()
{
    m_standardDays = m_days.standardDays(m_departmentRef);
}

std::optional<PlannerStandardDay> YearPlanner::standardDay(qint64 ref) const
{
    for (const PlannerStandardDay& day : m_standardDays)
        if (day.ref == ref)
            return day;
    return std::nullopt;
}

QList<LegendEntry> YearPlanner::legend() const
{
    QList<LegendEntry> entries;
    for (const PlannerStandardDay& day : m_standardDays)
        if (day.onLegend)
            entries.append({day.colour, day.name.left(LegendEntry::kNameWidth)});
    return entries;
}

YearChartDays YearPlanner::loadChart()
{
    return m_days.loadChart(m_ownerRef, m_departmentRef, m_year);
}

// The answer depends on the current year: 29 February is valid in 2024 and not in 2025, so a
// selection may lose days when the year changes.
bool YearPlanner::validDay(const ChartDay& day) const
{
    return QDate(m_year, day.month, day.day).isValid();
}

PlannerChange YearPlanner::colourDays(const QList<ChartDay>& days, int colour, qint64 standardDay,
                                      bool cascade)
{
    PlannerChange change;
    change.ok = runCommandTransaction(m_app, [&] {
        // What the days show is read under the write lock, so the decision and the write agree.
        const YearChartDays shown = loadChart();
        Table planner(m_app.database, Schema::yearChart());
        for (const ChartDay& day : days) {
            if (!validDay(day))
                continue;
            const QDate date = day.date(m_year);
            // The comparison is with the colour the chart shows, not with the standard day.
            // Applying another standard day of the same colour therefore leaves the row as it is.
            const bool same = shown.at(day).colour == colour;
            if (m_days.isProtected(m_ownerRef, date)) {
                // A protected day is counted as kept only when its colour would have changed.
                if (!same)
                    ++change.keptProtected;
                continue;
            }
            // Set for unchanged days as well, but not for protected ones.
            change.lastDay = day;
            if (!same) {
                m_days.writeDayColour(m_ownerRef, date, colour, standardDay);
                ++change.changed;
            }
            // This comes after the colour because a chart change leaves a day uncascaded, so a
            // flag set earlier would be lost. The row is read again since the write above may just
            // have made it.
            if (cascade && colour != 0)
                if (auto row = m_days.dayRow(m_ownerRef, date);
                    row && !row->flag(QStringLiteral("Cascade"))) {
                    row->setFlag(QStringLiteral("Cascade"), true);
                    planner.update(*row);
                }
        }
    });
    return change;
}

PlannerChange YearPlanner::applyStandardDay(const QList<ChartDay>& days, qint64 standardDay,
                                            bool cascade)
{
    if (standardDay == 0)
        return {};
    return colourDays(days, m_app.lookups.standardDayColor(standardDay), standardDay, cascade);
}

PlannerChange YearPlanner::applyColour(const QList<ChartDay>& days, int colour, bool cascade)
{
    return colourDays(days, colour, 0, cascade);
}

// Deleting is giving colour 0, so protected days stay, and a day with a footnote keeps its row
// without the colour.
PlannerChange YearPlanner::deleteDays(const QList<ChartDay>& days)
{
    return colourDays(days, 0, 0, false);
}

// One copied entry fills every selected day. Several entries need a single target day and run
// forward from it within its month.
PlannerChange YearPlanner::paste(const QList<ChartDay>& days,
                                 const QList<PlannerClipboardEntry>& copied)
{
    if (copied.isEmpty() || days.isEmpty())
        return {};
    if (copied.size() == 1)
        return colourDays(days, copied.first().colour, copied.first().standardDay, false);
    if (days.size() > 1) {
        m_app.prompter.inform(QStringLiteral("Select single target cell for pasting."));
        return {};
    }
    const ChartDay from = days.first();
    const int monthLength = ChartSelection::daysInMonth(m_year, from.month);
    PlannerChange total;
    total.ok = runCommandTransaction(m_app, [&] {
        // Four entries pasted on 29 January fill the 29th, 30th and 31st; the fourth is dropped,
        // as the run does not pass into February.
        for (int k = 0; k < copied.size() && from.day + k <= monthLength; ++k) {
            const ChartDay day{from.month, from.day + k};
            const PlannerChange one =
                colourDays({day}, copied.at(k).colour, copied.at(k).standardDay, false);
            total.changed += one.changed;
            total.keptProtected += one.keptProtected;
            // This is the last day the run reached, even when that day was protected and kept its
            // colour.
            total.lastDay = day;
        }
    });
    return total;
}

QString YearPlanner::footnote(const ChartDay& day)
{
    return validDay(day) ? m_days.footnote(m_ownerRef, day.date(m_year)) : QString();
}

// For the department planner of Sales on 5 March 2026 this gives "*Sales - 5 Mar 2026".
QString YearPlanner::footnoteTitle(const ChartDay& day)
{
    const CalendarNames names(&m_app.options);
    return QStringLiteral("%1 - %2 %3 %4")
        .arg(ownerCaption())
        .arg(day.day)
        .arg(names.shortMonthName(day.month))
        .arg(m_year);
}

bool YearPlanner::setFootnote(const QList<ChartDay>& days, const QString& text)
{
    return runCommandTransaction(m_app, [&] {
        for (const ChartDay& day : days)
            if (validDay(day))
                m_days.setPlannerFootnote(m_ownerRef, m_year, day.month, day.day, text);
    });
}

PlannerDayEdit YearPlanner::dayProperties(const ChartDay& day)
{
    const QDate date = day.date(m_year);
    // A day without a row shows the defaults of a new one; nothing is stored by looking.
    const Record row = m_days.dayRow(m_ownerRef, date).value_or(m_days.newDayRow(m_ownerRef, date));
    PlannerDayEdit values;
    values.standardDay = row.text(kStandardDay).toLongLong();
    values.colour = row.integer(kColor);
    values.am = row.flag(QStringLiteral("AM"));
    values.pm = row.flag(QStringLiteral("PM"));
    values.available = row.flag(QStringLiteral("Available"));
    values.protect = row.flag(QStringLiteral("Protected"));
    values.cascade = row.flag(QStringLiteral("Cascade"));
    values.notes = row.text(kNotes);
    return values;
}

// Only the fields given in the edit change; the others keep their stored or default values.
// Protection is not tested, so a protected day can be edited here, its protection included.
PlannerChange YearPlanner::editDays(const QList<ChartDay>& days, const PlannerDayEdit& edit)
{
    PlannerChange change;
    change.ok = runCommandTransaction(m_app, [&] {
        Table planner(m_app.database, Schema::yearChart());
        for (const ChartDay& day : days) {
            if (!validDay(day))
                continue;
            const QDate date = day.date(m_year);
            const auto stored = m_days.dayRow(m_ownerRef, date);
            Record row = stored.value_or(m_days.newDayRow(m_ownerRef, date));
            if (edit.standardDay) {
                if (*edit.standardDay != 0) {
                    row.setInteger(kStandardDay, *edit.standardDay);
                    row.setInteger(kColor, m_app.lookups.standardDayColor(*edit.standardDay));
                } else {
                    row.clear(kStandardDay);
                    row.setInteger(kColor, 0);
                }
            }
            if (edit.colour) {
                // Black and white are no colour on the chart.
                const int colour = *edit.colour == kWhite ? 0 : *edit.colour;
                // Handled after the standard day, so a given colour wins and makes the day a free
                // colour. Handing back all that dayProperties() returned would thus take the
                // standard day off; pass only the fields meant to change.
                row.setInteger(kColor, colour);
                row.clear(kStandardDay);
            }
            // The flags mean something only on a day that shows a standard day or a colour;
            // the half-day counts only on a standard day.
            const bool hasStandardDay = row.text(kStandardDay).toLongLong() != 0;
            const int colour = row.integer(kColor);
            const bool coloured = hasStandardDay || (colour != 0 && colour != kWhite);
            // A flag that is not allowed is passed over, not cleared: the row keeps the value it
            // had.
            auto setFlag = [&](const char* field, const std::optional<bool>& value, bool allowed) {
                if (value && allowed)
                    row.setFlag(QLatin1String(field), *value);
            };
            setFlag("AM", edit.am, hasStandardDay);
            setFlag("PM", edit.pm, hasStandardDay);
            setFlag("Available", edit.available, coloured);
            setFlag("Protected", edit.protect, coloured);
            setFlag("Cascade", edit.cascade, coloured && isDepartmentPlanner());
            if (edit.notes)
                row.setText(kNotes, *edit.notes);

            // Comparing stored values means an edit that alters nothing is neither written nor
            // counted.
            bool changed = stored && row.storageValues() != stored->storageValues();
            // An emptied row is deleted if it was stored and otherwise never made, so setting only
            // flags on a blank day leaves no row.
            if (isEmptyDay(row)) {
                if (stored)
                    planner.remove(row.ref());
                changed = bool(stored);
            } else if (!stored) {
                // The key is drawn only once the row is sure to be inserted. Without one, the
                // return ends the whole loop, not just this day.
                row.setRef(newRef(m_app.database));
                if (row.ref().isEmpty())
                    return; // the counter's failure stands as the command's error
                planner.insert(row);
                changed = true;
            } else if (changed) {
                planner.update(row);
            }
            if (changed) {
                ++change.changed;
                change.lastDay = day;
            }
        }
    });
    return change;
}

// Works on the rows of the current owner and year only, from a list read before the first removal.
bool YearPlanner::removeEmptyDays()
{
    return runCommandTransaction(m_app, [&] {
        Table planner(m_app.database, Schema::yearChart());
        for (const Record& row : m_days.yearRows(m_ownerRef, m_year))
            if (isEmptyDay(row))
                planner.remove(row.ref());
    });
}

// With day-first order and English names, 5 March 2026 gives "Thursday 05 March,2026", followed by
// " - " and a name if a standard day matches. The first entry that matches by key or by colour
// gives the name, so a free colour equal to a standard day's is named too.
QString YearPlanner::statusText(const ChartDay& day, const ChartCell& cell) const
{
    if (!validDay(day))
        return {};
    const CalendarNames names(&m_app.options);
    const QDate date = day.date(m_year);
    const QString dayText = twoDigits(day.day);
    const QString monthName = names.monthName(day.month);
    QString text =
        names.dayName(date.dayOfWeek()) + QLatin1Char(' ') +
        (m_app.state.dateOrder == QLatin1Char('D') ? dayText + QLatin1Char(' ') + monthName
                                                   : monthName + QLatin1Char(' ') + dayText) +
        QLatin1Char(',') + QString::number(m_year);
    // A day without colour is never taken for a black standard day.
    for (const PlannerStandardDay& entry : m_standardDays.mid(0, kStandardDayTableSize))
        if ((cell.tag != 0 && cell.tag == entry.ref) ||
            (cell.colour != 0 && cell.colour == entry.colour))
            return text + QStringLiteral(" - ") + entry.name;
    return text;
}

// Gives 0 for a day the year does not have; otherwise the number depends on the configured first
// day of the week.
int YearPlanner::weekOf(const ChartDay& day) const
{
    return validDay(day) ? Calendar::weekNumber(day.date(m_year), m_app.state.weekStartDay) : 0;
}

// Day stands before month here whatever the date order setting: 5 March 2026 is "05/03/2026".
QString YearPlanner::notesCaption(const ChartDay& day) const
{
    return QStringLiteral("Weekly Notes - Week %1 (%2/%3/%4)")
        .arg(weekOf(day))
        .arg(twoDigits(day.day), twoDigits(day.month))
        .arg(m_year);
}

// Notes are kept by department, so they are the same whichever owner is shown.
WeeklyNotes YearPlanner::weeklyNotes(int week)
{
    return WeeklyNotes(m_app, m_departmentRef, week, m_year);
}

// The option's text is a template; its period is the whole current year, 1 January to 31 December,
// whatever week is selected.
QString YearPlanner::expand(const QString& option, const QString& fallback, int week) const
{
    const CalendarNames names(&m_app.options);
    const TemplateExpander expander(m_app.terms, names, m_app.state.dateOrder,
                                    m_app.state.weekStartDay, m_app.clock);
    return expander.expand(m_app.options.getOption(option, fallback),
                           {m_departmentName, QDate(m_year, 1, 1), QDate(m_year, 12, 31), week});
}

QString YearPlanner::heading(int selectedWeek) const
{
    return expand(QStringLiteral("YP4"), QStringLiteral("[DEPARTMENT]"), selectedWeek);
}

QString YearPlanner::headingCaption(int selectedWeek) const
{
    return expand(QStringLiteral("YP5"), QStringLiteral("[YPCAPTION] for"), selectedWeek);
}

} // namespace Velstrom
