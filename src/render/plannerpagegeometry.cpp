#include "plannerpagegeometry.h"

namespace Velstrom {

namespace {

// The page is described by edges, the right and bottom ones outside the rectangle.
QRect edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

PlannerPageGeometry PlannerPageGeometry::compute(const PageArea& area,
                                                 const PlannerPageTexts& texts, int penWidth)
{
    PlannerPageGeometry g;
    g.left = area.left;
    g.top = area.top;
    g.rightMargin = area.right;
    g.bottomMargin = area.bottom;
    g.printableWidth = area.printable.width();
    g.printableHeight = area.printable.height();
    g.penWidth = penWidth;
    g.right = g.printableWidth - g.rightMargin;
    g.reserved = 2 * texts.footer + 2 * texts.legend;

    int y = g.top;
    if (texts.title > 0)
        y += 2 * texts.title;
    g.chartTop = y;
    // The chart ends above the reserved height by as much again as it starts below the page's
    // top: the room the legend's half-line gap and squares take.
    g.chartBottom = g.printableHeight - y - g.bottomMargin - g.reserved;
    g.columnWidth = (g.right - g.right / 8 - penWidth) / 37;
    g.monthColumnRight = g.right - penWidth - 37 * g.columnWidth;
    g.rowHeight = (g.chartBottom - y) / 13;

    const int belowChart = g.chartTop + 13 * g.rowHeight + 1;
    const int squareSize = 2 * texts.legend;
    g.legendTop = belowChart + squareSize / 2;
    g.footerTop = g.printableHeight - g.bottomMargin - 2 * texts.footer;
    return g;
}

QRect PlannerPageGeometry::chartRect() const
{
    return edges(left, chartTop, right, chartBottom);
}

QRect PlannerPageGeometry::headerCell(int column) const
{
    return edges(penWidth + monthColumnRight + column * columnWidth, chartTop + penWidth,
                 monthColumnRight + (column + 1) * columnWidth, chartTop + rowHeight);
}

QRect PlannerPageGeometry::monthCell(int month) const
{
    return edges(left + penWidth, chartTop + penWidth + month * rowHeight, monthColumnRight,
                 chartTop + (month + 1) * rowHeight);
}

QRect PlannerPageGeometry::dayCell(int month, int column) const
{
    const int y = chartTop + rowHeight;
    return edges(penWidth + monthColumnRight + column * columnWidth,
                 y + penWidth + (month - 1) * rowHeight,
                 (column + 1) * columnWidth + monthColumnRight, y + month * rowHeight);
}

} // namespace Velstrom
