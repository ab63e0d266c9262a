#pragma once

#include "rota/rotaweek.h"

#include <QString>

namespace Velstrom {

// The texts the "Edit Display Text" dialog shows and how many characters each box takes.
struct CellTexts
{
    QString first;
    QString second; // day columns only
    int width = 0;
    bool twoBoxes = false;
};

// What the grid's cell holds for the dialog: the day's two texts, the name, the assignment text,
// the comment or an hours total.
CellTexts cellTextsFor(const Record& row, int column);

// Writes the dialog's texts straight into the row: on a day column to every day of the selection,
// elsewhere to the column's field. An hours total that does not read as a number is refused with
// a message and keeps its value; an empty one is cleared. Nothing else follows from it: no
// history, no planner. One command.
bool editCellTexts(RotaWeek& week, const CellSelection& selection, const QString& first,
                   const QString& second);

// A day text that looks like a time range (a clock time on either side of one "-") but whose
// sides are not both clock times, such as "25:99 - ab". Any day text is kept as typed; this one
// earns a hint, since it was most likely meant as times.
bool isBrokenTimeRange(const QString& text);

} // namespace Velstrom
