#pragma once

#include "planner/yearchartdays.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace Velstrom {

// Where everything of a year chart lies: a header row of weekday names over twelve month rows
// (one in single-month mode), a month-name column on the left, and 37 day slots per row. Slot 0
// is a Monday and the slots cycle through the week, so the same weekday lines up down the whole
// year: day d of a month sits in slot d + (weekday of the 1st) - 2, and no month needs more
// than 37 slots. All figures are whole pixels; the pen width of the grid enters every edge.
class YearChartGeometry
{
public:
    static constexpr int kSlots = 37;
    static constexpr int kMonthRows = 12;

    // The chart laid out over a control of `size`: the slots share the width left after the
    // month column (which takes up what they leave over when `autoPadWidth`), the rows share
    // the height.
    static YearChartGeometry forControl(const QSize& size, int monthWidth, bool autoPadWidth,
                                        int penWidth, bool singleMonth);
    // Any other layout (a printed page): the top-left corner, the month column's right edge
    // measured from the left of the chart, and the slot and row sizes.
    YearChartGeometry(const QPoint& origin, int monthColumnRight, int slotWidth, int rowHeight,
                      int penWidth, bool singleMonth = false);

    int slotWidth() const { return m_slotWidth; }
    int monthColumnRight() const { return m_left; }
    int rowHeight() const { return m_rowHeight; }
    int penWidth() const { return m_pen; }
    bool singleMonth() const { return m_singleMonth; }

    // Row 0 is the header; rows 1..12 the months (row 1 the shown month in single-month mode).
    QRect cellRect(int row, int slot) const;
    QRect monthNameRect(int row) const;
    QRect cornerRect() const { return monthNameRect(0); }
    // The whole area of day slots, below the header and right of the month column.
    QRect dayArea(const QSize& size) const;
    // Grid lines: x of the vertical line before slot i (0..37), y of the line under row i.
    int verticalLineX(int i) const { return m_origin.x() + i * m_slotWidth + m_left; }
    int horizontalLineY(int i) const { return m_origin.y() + i * m_rowHeight; }

    static int slotOf(int year, int month, int day);
    int rowOf(int month) const { return m_singleMonth ? 1 : month; }
    QRect dayRect(int year, int month, int day) const;

    // The day under a point; a null day outside the days (month column, header, a slot the
    // month does not fill). In single-month mode `shownMonth` is the month shown.
    ChartDay dayAt(const QPoint& point, int year, int shownMonth = 0) const;

    // The footnote mark: a small square in the top-right corner of a day. A click counts as on
    // it a pixel around it too.
    int markSize() const;
    QRect footnoteMark(const QRect& dayCell) const;
    bool hitsFootnoteMark(const QPoint& point, const QRect& dayCell) const;

private:
    QPoint m_origin;
    int m_left;
    int m_slotWidth;
    int m_rowHeight;
    int m_pen;
    bool m_singleMonth;
};

// The weekend slots as the chart's WeekendDays text keeps them: 0-based slot numbers, each
// enclosed in commas (",5,6,12,13,...").
class WeekendSlots
{
public:
    static QString defaultText();
    explicit WeekendSlots(const QString& text = defaultText());

    // A text without its leading or trailing comma gets it.
    QString text() const { return m_text; }
    bool contains(int slot) const;

private:
    QString m_text;
};

} // namespace Velstrom
