#pragma once

#include "planner/chartselection.h"
#include "planner/yearchartdays.h"
#include "yearchartgeometry.h"
#include "yearchartstyle.h"

class QPainter;

namespace Velstrom {

// Paints a year chart, or one of its days, on any paint device: the year chart control on
// screen and the printed planner page draw through it.
class YearChartPainter
{
public:
    YearChartPainter(const YearChartStyle& style, const YearChartGeometry& geometry, int year);

    // The whole chart over an area of `size`: background, grid, month column, weekday header,
    // the days, and the selected days highlighted. In single-month mode `shownMonth` is the
    // month shown.
    void paint(QPainter& painter, const QSize& size, const YearChartDays& days,
               const ChartSelection* selection = nullptr, int shownMonth = 0) const;
    void paintGrid(QPainter& painter, const QSize& size) const;
    void paintMonthColumn(QPainter& painter, int shownMonth = 0) const;
    void paintHeader(QPainter& painter) const;
    // One day in its place. Days the month does not have are skipped.
    void paintDay(QPainter& painter, int month, int day, const ChartCell& cell, bool highlighted,
                  bool withFootnote = true) const;

    // One day cell: its fill, the day number at the top left, and for a selected day a bold
    // number and a frame; a footnote mark in the top-right corner.
    static void paintDayCell(QPainter& painter, const QRect& cell, int dayNumber,
                             const QColor& fill, const YearChartStyle& style, bool highlighted,
                             const QRect& footnoteMark = QRect());

private:
    const YearChartStyle& m_style;
    YearChartGeometry m_geometry;
    int m_year;
};

} // namespace Velstrom
