#pragma once

#include "data/storedcolour.h"
#include "rota/dutycover.h"
#include "rota/rotaweek.h"
#include "rota/weekload.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Velstrom {

// Columns of the duty cover, in their fixed order.
namespace CoverColumn {
inline constexpr int kDuty = 0;
inline constexpr int kHours = 1;
inline constexpr int kFirstDay = 2; // positions 1..7 are columns 2..8
inline constexpr int kCount = 9;
} // namespace CoverColumn

// The columns under the names their fields have always had, so that saved layouts carry over.
const QStringList& rotaFieldNames();  // by RotaColumn
const QStringList& coverFieldNames(); // by CoverColumn

// What the user chose to see of a week: the view, the columns the rota grid hides until asked,
// and the widths the columns have on screen.
struct WeekGridOptions
{
    RotaView view = RotaView::DutyHours;
    QSet<int> shownOptionalColumns; // of RotaColumn::kComment .. kOtherHours
    QHash<int, int> columnWidths;   // by column; the default width for a column not named
};

struct WeekGridColumn
{
    QString field; // the grid's name for the column; saved layouts refer to it
    QString title;
    int width = 75;
    bool shown = true;
    bool rightAligned = false;
};

struct WeekGridCell
{
    QString text;
    bool bold = false;
    // The cell's own colour: the name, assignment or comment colour, the colour of a day's
    // duties, or on the cover the duty's colour.
    StoredColour colour;
    // A day with a standard day: the standard day's colour.
    StoredColour standardDayColour;
    bool footnoteMark = false;    // a day whose planner day has a footnote
    bool splitMark = false;       // a day with two or more duties
    bool assignmentsMark = false; // the assignment of a person with more than one this week

    // What colours a day: its standard day over its duties.
    StoredColour dayColour() const
    {
        return standardDayColour.isSet() ? standardDayColour : colour;
    }
};

struct WeekGridRow
{
    QString key;               // the person's REF, or on the cover the duty's REF
    QList<WeekGridCell> cells; // one per column
    bool firstOfBlock = true;  // the cover: the first line of its duty
    bool lastOfBlock = true;   // the cover: the last line of its duty
};

// A week as its grid shows it: the columns with their titles, widths and whether they are shown,
// and per line each cell's text, bold and stored colours. The rota window draws it, and printing
// and export read the same view, so that a page never differs from the screen.
struct WeekGrid
{
    RotaView view = RotaView::DutyHours;
    QList<WeekGridColumn> columns;
    QList<WeekGridRow> rows;
    // Why the grid may not be the whole week: a statement failed while it was read (a damaged
    // file, a lock held too long), in the database's words. Empty when every read went through;
    // a grid with a failure is shown, printed or exported by nobody.
    QString readFailure;

    bool isCover() const { return view == RotaView::DutyCover; }
    QList<int> shownColumns() const;
    const WeekGridCell& cell(int row, int column) const { return rows.at(row).cells.at(column); }
    // Whether a column holds a day of the week, and which position (1..7) it is.
    bool isDayColumn(int column) const;
    int positionOf(int column) const;
};

// The colours of the standard days the rows use: one lookup per standard day, not per cell.
QHash<qint64, StoredColour> readStandardDayColours(RotaWeek& week, const QList<Record>& rows);
// The shown names of the people on the cover: one lookup per person.
QHash<QString, QString> readCoverNames(RotaWeek& week, const QList<DutyCoverRow>& lines);

// Builds the grid of rows already read, in their order; nothing is read from storage but the
// column titles.
WeekGrid personGrid(const RotaWeek& week, const LoadedWeek& loaded,
                    const QHash<qint64, StoredColour>& standardDayColours,
                    const WeekGridOptions& options);
WeekGrid coverGrid(const RotaWeek& week, const QList<DutyCoverRow>& lines,
                   const QHash<QString, QString>& names, const WeekGridOptions& options);

// Reads the shown week and builds the grid of the options' view, people in name order.
WeekGrid readWeekGrid(RotaWeek& week, const WeekGridOptions& options);

// The grid as tab-separated lines, every column with its title first, one line per row.
QString weekGridAsText(const WeekGrid& grid);

} // namespace Velstrom
