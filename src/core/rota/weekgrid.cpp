/*
 * Builds the table of a week in one of two shapes: a line per person, or lines per duty with
 * people's names in the day columns. readWeekGrid picks the shape, does the reads and hands the
 * results to personGrid or coverGrid, which lay them out. Colours and names are gathered into
 * hashes beforehand, so that filling a cell needs no lookup in storage. Columns are known by
 * number throughout: the field names, the titles, the width options and each row's cells must all
 * keep the same order.
 */
#include "weekgrid.h"

#include "app/appcontext.h"
#include "data/calendarnames.h"
#include "data/readfailure.h"
#include "data/schema.h"
#include "rota/celltext.h"

namespace Velstrom {

namespace {

// An empty field and "0" both mean no standard day. Reading the colours and filling the cells both
// ask here, so that they agree on which days need one.
bool hasStandardDay(const Record& row, int position)
{
    const QString day = row.text(rotaDayFields(position).standardDay);
    return !day.isEmpty() && day != QLatin1String("0");
}

int defaultRotaWidth(int column)
{
    if (column == RotaColumn::kName)
        return 100;
    if (column == RotaColumn::kAssignment)
        return 70;
    return 75;
}

// The positions in a rota row of the fields of the name, duty and note columns and the totals.
struct RotaLineFields
{
    int name, nameBold, nameColour, shift, shiftBold, shiftColour, note, noteBold, noteColour,
        normalHours, overtime, otherHours;
};

// The field positions are looked up by name once, on the first call, and kept for every later
// cell. The values are set by order alone, so the list below must follow the members of
// RotaLineFields one for one.
const RotaLineFields& rotaLineFields()
{
    static const RotaLineFields fields = [] {
        const TableDef& rotas = Schema::rotas();
        auto at = [&rotas](const char* name) { return rotas.fieldIndex(QLatin1String(name)); };
        return RotaLineFields{at("PeopleName"),       at("NameBold"),      at("NameColor"),
                              at("ShiftName"),        at("ShiftBold"),     at("ShiftColor"),
                              at("BriefNote"),        at("BriefNoteBold"), at("BriefNoteColor"),
                              at("TotalActualHours"), at("TotalOvertime"), at("TotalOtherHours")};
    }();
    return fields;
}

// Fills one cell from a row's stored fields. The name, assignment and comment columns bring their
// own bold flag and colour; the totals take text only and leave the rest at its defaults. The
// person REF is needed just for the marks kept in the loaded week.
WeekGridCell rotaCell(const Record& row, const QString& person, int column, RotaView view,
                      const LoadedWeek& loaded,
                      const QHash<qint64, StoredColour>& standardDayColours)
{
    const RotaLineFields& line = rotaLineFields();
    WeekGridCell cell;
    auto own = [&](int text, int bold, int colour) {
        cell.text = row.text(text);
        cell.bold = row.flag(bold);
        cell.colour = StoredColour::fromField(row, colour);
    };
    switch (column) {
    case RotaColumn::kName:
        own(line.name, line.nameBold, line.nameColour);
        break;
    case RotaColumn::kAssignment:
        own(line.shift, line.shiftBold, line.shiftColour);
        cell.assignmentsMark = loaded.assignmentCount(person) > 1;
        break;
    case RotaColumn::kComment:
        own(line.note, line.noteBold, line.noteColour);
        break;
    case RotaColumn::kNormalHours:
        cell.text = row.text(line.normalHours);
        break;
    case RotaColumn::kOvertimeHours:
        cell.text = row.text(line.overtime);
        break;
    case RotaColumn::kOtherHours:
        cell.text = row.text(line.otherHours);
        break;
    default: {
        const int p = RotaColumn::position(column);
        const RotaDayFields& fields = rotaDayFields(p);
        cell.text = shownDayText(view, row, p);
        cell.bold = row.flag(fields.bold);
        // The colour of the duties is set even on a standard day; dayColour chooses between the
        // two later.
        cell.colour = StoredColour::fromField(row, fields.colour);
        // The number must be made from the field just as readStandardDayColours makes it, or the
        // colour is not found. A number missing from the hash leaves this colour at its default.
        if (hasStandardDay(row, p))
            cell.standardDayColour =
                standardDayColours.value(row.text(fields.standardDay).toLongLong());
        cell.footnoteMark = loaded.hasFootnote(person, p);
        cell.splitMark = row.integer(fields.duties) >= 2;
        break;
    }
    }
    return cell;
}

} // namespace

// personGrid takes these by column number, so they follow the order of RotaColumn, and there must
// be at least RotaColumn::kCount of them: at() does not allow an index past the end.
const QStringList& rotaFieldNames()
{
    static const QStringList fields = {QStringLiteral("PeopleName"),
                                       QStringLiteral("ShiftName"),
                                       QStringLiteral("caMon"),
                                       QStringLiteral("caTue"),
                                       QStringLiteral("caWed"),
                                       QStringLiteral("caThu"),
                                       QStringLiteral("caFri"),
                                       QStringLiteral("caSat"),
                                       QStringLiteral("caSun"),
                                       QStringLiteral("BriefNote"),
                                       QStringLiteral("TotalActualHours"),
                                       QStringLiteral("TotalOvertime"),
                                       QStringLiteral("TotalOtherHours")};
    return fields;
}

const QStringList& coverFieldNames()
{
    static const QStringList fields = {QStringLiteral("ShiftName"),   QStringLiteral("caHours"),
                                       QStringLiteral("caMonPeople"), QStringLiteral("caTuePeople"),
                                       QStringLiteral("caWedPeople"), QStringLiteral("caThuPeople"),
                                       QStringLiteral("caFriPeople"), QStringLiteral("caSatPeople"),
                                       QStringLiteral("caSunPeople")};
    return fields;
}

// Gives column numbers, not the columns, so that each can be passed to cell(). Hidden columns keep
// their cells, so a number means the same whatever is hidden.
QList<int> WeekGrid::shownColumns() const
{
    QList<int> shown;
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).shown)
            shown.append(c);
    }
    return shown;
}

bool WeekGrid::isDayColumn(int column) const
{
    return positionOf(column) > 0;
}

// Both grids hold their seven days side by side. On the cover, where the first day is column 2,
// column 2 gives 1, column 8 gives 7, and columns 1 and 9 give 0.
int WeekGrid::positionOf(int column) const
{
    const int first = isCover() ? CoverColumn::kFirstDay : RotaColumn::kFirstDay;
    return column >= first && column < first + 7 ? column - first + 1 : 0;
}

QHash<qint64, StoredColour> readStandardDayColours(RotaWeek& week, const QList<Record>& rows)
{
    // A department has at most fifteen standard days.
    QHash<qint64, StoredColour> colours;
    for (const Record& row : rows) {
        for (int p = 1; p <= 7; ++p) {
            if (!hasStandardDay(row, p))
                continue;
            const qint64 day = row.text(dayField(p, QStringLiteral("StandardDay"))).toLongLong();
            // A day whose colour is not set is entered too, so that it is not looked up again for
            // the next row.
            if (!colours.contains(day))
                colours.insert(day,
                               StoredColour::fromStored(week.app().lookups.standardDayColor(day)));
        }
    }
    return colours;
}

QHash<QString, QString> readCoverNames(RotaWeek& week, const QList<DutyCoverRow>& lines)
{
    QHash<QString, QString> names;
    for (const DutyCoverRow& line : lines) {
        for (const QString& person : line.people) {
            // An empty REF gets no entry; coverGrid then finds no name for it and leaves the cell
            // blank.
            if (!person.isEmpty() && !names.contains(person))
                names.insert(person,
                             week.app().lookups.personDisplayName(person).left(kShownTextWidth));
        }
    }
    return names;
}

WeekGrid personGrid(const RotaWeek& week, const LoadedWeek& loaded,
                    const QHash<qint64, StoredColour>& standardDayColours,
                    const WeekGridOptions& options)
{
    WeekGrid grid;
    // The cover has its own columns, so a request for it here falls back to the hours; otherwise
    // isCover and positionOf would read these columns as the cover's.
    grid.view = options.view == RotaView::DutyCover ? RotaView::DutyHours : options.view;
    const QStringList titles = week.columnTitles();
    for (int c = 0; c < RotaColumn::kCount; ++c) {
        WeekGridColumn column;
        column.field = rotaFieldNames().at(c);
        column.title = titles.value(c);
        column.width = options.columnWidths.value(c, defaultRotaWidth(c));
        // The columns before the comment are shown whatever the options say; the comment and the
        // totals only when asked for.
        column.shown = c < RotaColumn::kComment || options.shownOptionalColumns.contains(c);
        column.rightAligned = c >= RotaColumn::kNormalHours;
        grid.columns.append(column);
    }
    grid.rows.reserve(loaded.rows.size());
    for (const Record& row : loaded.rows) {
        WeekGridRow line;
        line.key = row.text(QStringLiteral("PeopleRef"));
        line.cells.reserve(RotaColumn::kCount);
        for (int c = 0; c < RotaColumn::kCount; ++c)
            line.cells.append(rotaCell(row, line.key, c, grid.view, loaded, standardDayColours));
        grid.rows.append(line);
    }
    return grid;
}

WeekGrid coverGrid(const RotaWeek& week, const QList<DutyCoverRow>& lines,
                   const QHash<QString, QString>& names, const WeekGridOptions& options)
{
    WeekGrid grid;
    grid.view = RotaView::DutyCover;
    const CalendarNames calendar(&week.app().options);
    for (int c = 0; c < CoverColumn::kCount; ++c) {
        WeekGridColumn column;
        column.field = coverFieldNames().at(c);
        column.title = c == CoverColumn::kDuty ? week.app().terms.applyTo(QStringLiteral("Duties"))
                       : c == CoverColumn::kHours
                           ? QStringLiteral("Hours")
                           : week.dayCaption(c - CoverColumn::kFirstDay + 1, calendar);
        column.width = options.columnWidths.value(c, 100);
        grid.columns.append(column);
    }
    grid.rows.reserve(lines.size());
    for (const DutyCoverRow& duty : lines) {
        WeekGridRow line;
        line.key = duty.dutyRef;
        // A duty with several lines repeats its REF as the key of each, so the key alone does not
        // tell where its block starts or ends.
        line.firstOfBlock = duty.recordId == 1;
        line.lastOfBlock = duty.lastDay;
        const StoredColour colour = StoredColour::fromStored(duty.colour);
        for (int c = 0; c < CoverColumn::kCount; ++c) {
            WeekGridCell cell;
            cell.colour = colour;
            // Day columns start at 2 and people at 0: column 2 shows people[0], column 8 shows
            // people[6].
            if (c == CoverColumn::kDuty)
                cell.text = duty.shownDutyName();
            else if (c == CoverColumn::kHours)
                cell.text = duty.shownHours();
            else
                cell.text = names.value(duty.people[c - CoverColumn::kFirstDay]);
            line.cells.append(cell);
        }
        grid.rows.append(line);
    }
    return grid;
}

WeekGrid readWeekGrid(RotaWeek& week, const WeekGridOptions& options)
{
    // Set up before the first read, so that a failure in either branch is still known when the
    // grid is finished.
    const ReadFailureWatch watch(week.app().database);
    WeekGrid grid;
    if (options.view == RotaView::DutyCover) {
        const QList<DutyCoverRow> lines = buildDutyCover(week);
        grid = coverGrid(week, lines, readCoverNames(week, lines), options);
    } else {
        const LoadedWeek loaded = loadWeek(week);
        grid = personGrid(week, loaded, readStandardDayColours(week, loaded.rows), options);
    }
    grid.readFailure = watch.failure();
    return grid;
}

// Hidden columns are written too, since neither loop looks at shown. Titles and cells therefore
// stay matched: on the cover, nine fields with eight tabs between them in the title line and in
// each row.
QString weekGridAsText(const WeekGrid& grid)
{
    QString text;
    auto line = [&text](const QStringList& cells) {
        text += cells.join(QLatin1Char('\t'));
        text += QLatin1Char('\n');
    };
    QStringList titles;
    for (const WeekGridColumn& column : grid.columns)
        titles.append(column.title);
    line(titles);
    for (const WeekGridRow& row : grid.rows) {
        QStringList cells;
        for (const WeekGridCell& cell : row.cells)
            cells.append(cell.text);
        line(cells);
    }
    return text;
}

} // namespace Velstrom
