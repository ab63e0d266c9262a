/*
 * Turns a week grid into the description of a printed page. Settings and texts are copied in at
 * once, while cell text and looks are left as callbacks that run later, when the page is laid out.
 * Those callbacks share one copy of the week and translate a printed column into the week's own
 * column before they read a cell.
 */
#include "rotaprintgrid.h"

#include <memory>

namespace Velstrom {

namespace {

QColor qtColour(const StoredColour& colour)
{
    return QColor::fromRgb(colour.rgb());
}

bool isOwnColourColumn(const WeekGrid& grid, int column)
{
    return !grid.isCover() && (column == RotaColumn::kName || column == RotaColumn::kAssignment ||
                               column == RotaColumn::kComment);
}

} // namespace

void formatRotaCell(const WeekGrid& grid, int row, int column, bool inColour,
                    const QString& colourStyle, PrintedCell& cell)
{
    // The column is the week's own number, not the printed position, because the kind of column
    // decides which rule applies below.
    const WeekGridCell& source = grid.cell(row, column);
    if (grid.isCover()) {
        if (inColour && source.colour.isSet())
            cell.colour = qtColour(source.colour);
        return;
    }
    if (isOwnColourColumn(grid, column)) {
        cell.font.setBold(source.bold);
        if (source.colour.isSet())
            cell.colour = qtColour(source.colour);
        return;
    }
    if (!grid.isDayColumn(column))
        return; // hours print as they are
    // Weight is set before the colour test, so a bold day stays bold on a black and white page.
    cell.font.setBold(source.bold);
    cell.colour = Qt::black;
    if (!inColour || colourStyle.toUpper() != QLatin1String("FONT"))
        return;
    if (source.colour.isSet())
        cell.colour = qtColour(source.colour);
    // Assigned last so that it replaces the duty's colour: a day with a red duty and a green
    // standard day prints green.
    if (source.standardDayColour.isSet())
        cell.colour = qtColour(source.standardDayColour);
}

PrintedGrid printedWeekGrid(const WeekGrid& grid, const RotaPrintOptions& options,
                            const RotaPrintTexts& texts, const QString& colourStyle)
{
    PrintedGrid printed;
    // The printed grid lives on after this call; it keeps its own copy of the week.
    const auto week = std::make_shared<const WeekGrid>(grid);
    // Holds the week's column numbers in print order. If it is 0, 2, 5, printed column 1 shows
    // week column 2, so both callbacks must look columns up here.
    const QList<int> shown = grid.shownColumns();
    for (int column : shown) {
        const WeekGridColumn& source = grid.columns.at(column);
        printed.columns.append(
            {source.title, source.rightAligned ? Qt::AlignRight : Qt::AlignLeft});
    }
    printed.rowCount = int(grid.rows.size());
    printed.text = [week, shown](int row, int column) {
        return week->cell(row, shown.at(column)).text;
    };
    const bool inColour = options.inColour;
    printed.formatCell = [week, shown, inColour, colourStyle](int row, int column,
                                                              PrintedCell& cell) {
        formatRotaCell(*week, row, shown.at(column), inColour, colourStyle, cell);
    };
    // Left unset for the people grid, which then gets a line under every row.
    if (grid.isCover())
        printed.lineBelow = [week](int row) { return week->rows.at(row).lastOfBlock; };

    printed.marginsCm =
        QMarginsF(options.marginLeft, options.marginTop, options.marginRight, options.marginBottom);
    printed.lines.vertical = options.verticalLines;
    printed.lines.verticalWidth = options.verticalLineWidth;
    printed.lines.horizontal = options.horizontalLines;
    printed.lines.horizontalWidth = options.horizontalLineWidth;
    printed.inColour = options.inColour;
    // An empty cell prints the fill text, or a single space when there is none.
    printed.fillText = options.fillText.isEmpty() ? QStringLiteral(" ") : options.fillText;
    printed.orientation = options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;

    const QString space = QStringLiteral(" ");
    // Blank lines always frame the sub-header: three lines with the heading, two without it.
    printed.subHeader.append(space);
    if (options.headingInSubHeader)
        printed.subHeader.append(texts.heading + space + texts.subheading);
    printed.subHeader.append(space);
    if (options.footer && !options.footerTemplate.isEmpty())
        printed.footer.append(texts.footer);
    // The leading blank line keeps the notes off the grid, so two lines of notes take up three.
    if (options.weeklyNotes && !texts.notes.isEmpty())
        printed.subGridText = QStringList{space} + texts.notes;
    printed.jobTitle = texts.heading + space + texts.subheading;
    return printed;
}

} // namespace Velstrom
