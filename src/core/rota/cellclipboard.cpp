/*
 * Builds copied cells with each text cut to a fixed width, and holds them in one list that is
 * created on first use and lasts until the program ends.
 */
#include "cellclipboard.h"

namespace Velstrom {

ClipboardCell ClipboardCell::make(const QString& first, const QString& second, const QString& bold,
                                  const QString& standardDay, const QString& colour,
                                  const QStringList& duties, const QString& normalHours,
                                  const QString& overtime, const QString& otherHours)
{
    ClipboardCell cell;
    cell.first = first.left(kTextWidth);
    cell.second = second.left(kTextWidth);
    cell.bold = bold.left(kBoldWidth);
    cell.standardDay = standardDay.left(kNumberWidth);
    cell.colour = colour.left(kNumberWidth);
    // Of twelve duties the first ten are kept and the rest dropped without a message; a shorter
    // list is taken whole.
    for (const QString& duty : duties.mid(0, kMostDuties))
        cell.duties.append(duty.left(kNumberWidth));
    cell.normalHours = normalHours.left(kHoursWidth);
    cell.overtime = overtime.left(kHoursWidth);
    cell.otherHours = otherHours.left(kHoursWidth);
    return cell;
}

CellClipboard& CellClipboard::instance()
{
    static CellClipboard clipboard;
    return clipboard;
}

} // namespace Velstrom
