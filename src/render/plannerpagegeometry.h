#pragma once

#include "pagearea.h"

#include <QRect>

namespace Velstrom {

// Heights of the texts that place the parts of a printed year chart, in device pixels; a part
// that is not printed has 0.
struct PlannerPageTexts
{
    int title = 0;  // the title's height in the title font
    int footer = 0; // the height of "QWEl3g" in the footer font
    int legend = 0; // the height of "QWEl3g" in the legend font
};

// Where everything of a printed year chart goes on its one landscape page, in device pixels of
// the printable area: the title at the top margin, the chart of a weekday header and twelve
// month rows of 37 day columns beneath it, then the legend, and the footer at the bottom margin.
// The space of the footer and legend is kept free below the chart.
struct PlannerPageGeometry
{
    int left = 0; // the margins (the printer's own border taken off)
    int top = 0;
    int rightMargin = 0;
    int bottomMargin = 0;
    int right = 0;    // the chart's right edge
    int reserved = 0; // height kept for the footer and the legend
    int penWidth = 1;
    int chartTop = 0;
    int chartBottom = 0;
    int columnWidth = 0;
    int monthColumnRight = 0; // the right edge of the month names
    int rowHeight = 0;
    int legendTop = 0;      // where the legend's squares start
    int footerTop = 0;      // the footer's top
    int printableWidth = 0; // for centring the legend
    int printableHeight = 0;

    static PlannerPageGeometry compute(const PageArea& area, const PlannerPageTexts& texts,
                                       int penWidth);

    QRect chartRect() const;
    // Column 0..36 of the weekday header; Monday is column 0 and every seventh after it.
    QRect headerCell(int column) const;
    // The name of month 1..12.
    QRect monthCell(int month) const;
    // The day in column 0..36 of month 1..12.
    QRect dayCell(int month, int column) const;
};

} // namespace Velstrom
