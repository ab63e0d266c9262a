/*
 * Reads and writes the year chart rows of an owner, either a person or a department, and works out
 * the colours a year's chart shows. loadChart sets the owner's own rows first and then fills days
 * still without a colour from the department's cascading rows. The writing methods look up the
 * day's row with dayRow and then insert, update or remove it. A row stays only while it has
 * something to hold, so taking off a colour or emptying a footnote can delete it.
 */
#include "plannerdays.h"

#include "app/appcontext.h"
#include "data/refcounter.h"
#include "data/table.h"

namespace Velstrom {

namespace {

// Orders rows by owner, year, month and day. Values must be given in that sequence; yearRows gives
// just the first two to get a whole year.
const QString kByOwner = QStringLiteral("PEOREF_Y_M_D");
const QString kNotes = QStringLiteral("NOTES");
const QString kColor = QStringLiteral("Color");
const QString kStandardDay = QStringLiteral("StandardDay");

// An empty reference and "0" both mean that no standard day is set.
bool isNone(const QString& standardDayRef)
{
    return standardDayRef.isEmpty() || standardDayRef == QLatin1String("0");
}

// An option that was never stored counts as on, since "T" is passed as the default.
bool optionOn(AppContext& app, const char* id)
{
    return app.options.getOption(QLatin1String(id), QStringLiteral("T")) == QLatin1String("T");
}

} // namespace

PlannerDays::PlannerDays(AppContext& app) : m_app(app) {}

std::optional<Record> PlannerDays::dayRow(const QString& ownerRef, const QDate& date)
{
    return Table(m_app.database, Schema::yearChart())
        .first(Selection().onOrder(
            kByOwner, {ownerRef, QString::number(date.year()), date.month(), date.day()}));
}

// The row has no key of its own yet; insertRow issues it just before writing.
Record PlannerDays::newDayRow(const QString& ownerRef, const QDate& date)
{
    Record row(Schema::yearChart());
    row.setText(QStringLiteral("PeopleRef"), ownerRef);
    row.setText(QStringLiteral("Year"), QString::number(date.year()));
    row.setInteger(QStringLiteral("Month"), date.month());
    row.setInteger(QStringLiteral("Day"), date.day());
    row.setInteger(kColor, 0);
    row.setFlag(QStringLiteral("AM"), true);
    row.setFlag(QStringLiteral("PM"), true);
    row.setFlag(QStringLiteral("Protected"), false);
    row.setFlag(QStringLiteral("Available"), false);
    row.setFlag(QStringLiteral("Cascade"), false);
    return row;
}

QList<Record> PlannerDays::yearRows(const QString& ownerRef, int year)
{
    return Table(m_app.database, Schema::yearChart())
        .select(Selection().onOrder(kByOwner, {ownerRef, QString::number(year)}));
}

QList<PlannerStandardDay> PlannerDays::standardDays(const QString& departmentRef)
{
    QList<PlannerStandardDay> days;
    const QList<Record> rows =
        Table(m_app.database, Schema::standardDays())
            .select(Selection().onOrder(QStringLiteral("DeptIndex"), {departmentRef}));
    for (const Record& row : rows) {
        PlannerStandardDay day;
        day.ref = row.ref().toLongLong();
        day.name = row.text(kStandardDay);
        day.abbrAM = row.text(QStringLiteral("Abbr_AM"));
        day.abbrPM = row.text(QStringLiteral("Abbr_PM"));
        day.colour = row.integer(kColor);
        day.onLegend = !row.flag(QStringLiteral("NoDayOnLegend"));
        days.append(day);
    }
    return days;
}

// The standard day's colour comes first. If that is 0 or not in the hash, the row's own colour is
// used and the tag goes back to 0, so a tag is set only when the colour shown is the standard
// day's. The footnote mark is left to the caller.
ChartCell PlannerDays::shownCell(const Record& row, const QHash<qint64, int>& standardDayColours)
{
    ChartCell cell;
    const qint64 standardDay = row.text(kStandardDay).toLongLong();
    if (standardDay != 0) {
        cell.colour = standardDayColours.value(standardDay);
        cell.tag = standardDay;
    }
    if (cell.colour == 0) {
        cell.colour = row.integer(kColor);
        cell.tag = 0;
    }
    return cell;
}

YearChartDays PlannerDays::loadChart(const QString& ownerRef, const QString& departmentRef,
                                     int year)
{
    // The colours come from one read of the department's standard days; a day that names a
    // standard day of another department is looked up on its own.
    QHash<qint64, int> colours;
    for (const PlannerStandardDay& day : standardDays(departmentRef))
        colours.insert(day.ref, day.colour);
    const QList<Record> own = yearRows(ownerRef, year);
    // On a department's own chart the rows already read serve again, unfiltered, which is why the
    // loop below checks Cascade once more.
    const QList<Record> department =
        ownerRef == departmentRef
            ? own
            : Table(m_app.database, Schema::yearChart())
                  .select(Selection()
                              .onOrder(kByOwner, {departmentRef, QString::number(year)})
                              .where(QStringLiteral("Cascade"), QStringLiteral("T")));
    // Fills in the colours still absent before any cell is made, because shownCell looks only in
    // the hash. A colour of 0 is stored too, so each standard day is looked up at most once.
    for (const QList<Record>* rows : {&own, &department})
        for (const Record& row : *rows) {
            const qint64 standardDay = row.text(kStandardDay).toLongLong();
            if (standardDay != 0 && !colours.contains(standardDay))
                colours.insert(standardDay, m_app.lookups.standardDayColor(standardDay));
        }

    YearChartDays chart;
    // The owner's rows must be set before the department's, since the next loop asks which days
    // still have no colour.
    for (const Record& row : own) {
        ChartCell cell = shownCell(row, colours);
        cell.footnote = !row.text(kNotes).isEmpty();
        chart.set(row.integer(QStringLiteral("Month")), row.integer(QStringLiteral("Day")), cell);
    }
    for (const Record& row : department) {
        if (!row.flag(QStringLiteral("Cascade")))
            continue;
        const int month = row.integer(QStringLiteral("Month"));
        const int day = row.integer(QStringLiteral("Day"));
        // Starting from the cell already there keeps the footnote mark of a person's day that has
        // a note but no colour.
        ChartCell cell = chart.at(month, day);
        if (cell.colour != 0)
            continue;
        const qint64 standardDay = row.text(kStandardDay).toLongLong();
        // Only the colour is taken over. The tag stays as it was, so a cascaded day does not carry
        // the department's standard day.
        cell.colour = standardDay != 0 ? colours.value(standardDay) : row.integer(kColor);
        chart.set(month, day, cell);
    }
    return chart;
}

// A day without a row counts as not protected.
bool PlannerDays::isProtected(const QString& ownerRef, const QDate& date)
{
    const auto row = dayRow(ownerRef, date);
    return row && row->flag(QStringLiteral("Protected"));
}

// Changes the record only; the caller inserts or updates it. The flags return to the values of a
// new row, so a department's day that cascaded stops doing so once it is recoloured. The note is
// not touched.
void PlannerDays::giveColour(Record& row, int colour, qint64 standardDay)
{
    row.setInteger(kColor, colour);
    if (standardDay != 0)
        row.setInteger(kStandardDay, standardDay);
    else
        row.clear(kStandardDay);
    row.setFlag(QStringLiteral("AM"), true);
    row.setFlag(QStringLiteral("PM"), true);
    row.setFlag(QStringLiteral("Protected"), false);
    row.setFlag(QStringLiteral("Available"), false);
    row.setFlag(QStringLiteral("Cascade"), false);
}

// The new key is also left in the caller's record. When none can be issued, nothing is written and
// the result is false.
bool PlannerDays::insertRow(Record& row)
{
    row.setRef(newRef(m_app.database));
    if (row.ref().isEmpty())
        return false;
    return Table(m_app.database, Schema::yearChart()).insert(row);
}

bool PlannerDays::writeDayColour(const QString& ownerRef, const QDate& date, int colour,
                                 qint64 standardDay)
{
    auto row = dayRow(ownerRef, date);
    if (!row) {
        // Also with no colour: a person's day that only showed the department's cascaded colour
        // gets a row of its own, and the cascaded colour shows again on the next load.
        Record fresh = newDayRow(ownerRef, date);
        fresh.setInteger(kColor, colour);
        if (standardDay != 0)
            fresh.setInteger(kStandardDay, standardDay);
        return insertRow(fresh);
    }
    // Colour 0 means no colour: the row goes, or stays for its note alone.
    if (colour == 0)
        return takeColourOff(*row);
    if (colour == row->integer(kColor))
        return true;
    giveColour(*row, colour, standardDay);
    return Table(m_app.database, Schema::yearChart()).update(*row);
}

// Without a note the row has nothing left to hold and is deleted, along with its flags. With one
// it stays, with colour 0 and no standard day.
bool PlannerDays::takeColourOff(Record& row)
{
    Table planner(m_app.database, Schema::yearChart());
    if (row.text(kNotes).isEmpty())
        return planner.remove(row.ref());
    row.setInteger(kColor, 0);
    row.clear(kStandardDay);
    return planner.update(row);
}

// Carries one rota day over to the person's planner. The position counts days from the first day
// of the week: with 4 March, position 2 is 6 March. True also covers the cases where nothing had
// to be done, so false means that a write failed.
bool PlannerDays::setPlannerDayFromRota(const QString& personRef, const QDate& weekFirstDay,
                                        int position, const QString& standardDayRef)
{
    if (!optionOn(m_app, "ROT2") || position < 0 || position > 6)
        return true;
    const QDate date = weekFirstDay.addDays(position);
    const bool none = isNone(standardDayRef);
    const qint64 standardDay = none ? 0 : standardDayRef.toLongLong();
    auto row = dayRow(personRef, date);
    // A day without a row needs only ROT2; ROT5 decides below whether a day that already has one
    // may be changed.
    if (!row) {
        if (none)
            return true;
        Record fresh = newDayRow(personRef, date);
        giveColour(fresh, m_app.lookups.standardDayColor(standardDay), standardDay);
        return insertRow(fresh);
    }
    if (!optionOn(m_app, "ROT5") || row->text(kStandardDay) == standardDayRef)
        return true;
    if (none)
        return takeColourOff(*row);
    giveColour(*row, m_app.lookups.standardDayColor(standardDay), standardDay);
    return Table(m_app.database, Schema::yearChart()).update(*row);
}

// Gives false for a date that does not exist, such as 30 February, before any row is read.
bool PlannerDays::setPlannerFootnote(const QString& ownerRef, int year, int month, int day,
                                     const QString& text)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    Table planner(m_app.database, Schema::yearChart());
    if (auto row = dayRow(ownerRef, date)) {
        // Emptying the note of a day without colour deletes its row; a coloured day keeps its row
        // and gets an empty note.
        if (text.isEmpty() && row->integer(kColor) == 0)
            return planner.remove(row->ref());
        row->setText(kNotes, text);
        return planner.update(*row);
    }
    // A new row for an empty footnote would be deleted again at once: write none.
    if (text.isEmpty())
        return true;
    Record fresh = newDayRow(ownerRef, date);
    fresh.setText(kNotes, text);
    return insertRow(fresh);
}

QString PlannerDays::footnote(const QString& ownerRef, const QDate& date)
{
    const auto row = dayRow(ownerRef, date);
    return row ? row->text(kNotes) : QString();
}

} // namespace Velstrom
