#pragma once

#include "printedgrid.h"
#include "rota/rotaprintoptions.h"
#include "rota/weekgrid.h"

#include <QString>
#include <QStringList>

namespace Velstrom {

// What a printed rota week says around its grid: the window's two heading lines, the footer
// expanded for the week and the week's notes.
struct RotaPrintTexts
{
    QString heading;
    QString subheading;
    QString footer;    // expanded; empty when there is none
    QStringList notes; // the notes' lines; none when the notes are empty
};

// How a printed cell of the week's grid looks. People: names, assignments and comments are bold
// and coloured as their row says, in colour or not; a day is bold as its row says, and only in
// colour and with the colour style FONT takes its duties' colour, or its standard day's, which
// wins; everything else prints black. Duty cover: a line prints in its duty's colour when
// printing in colour.
void formatRotaCell(const WeekGrid& grid, int row, int column, bool inColour,
                    const QString& colourStyle, PrintedCell& cell);

// The week's grid as it is printed: its shown columns, the page set up from the print options,
// the sub-header with the headings, the notes under the grid and the footer. The duty cover has
// horizontal lines only under the last line of each duty, so that lines part duties, not people.
PrintedGrid printedWeekGrid(const WeekGrid& grid, const RotaPrintOptions& options,
                            const RotaPrintTexts& texts, const QString& colourStyle);

} // namespace Velstrom
