/*
 * Computes where the months and days of a year chart lie in pixels and finds the day under a
 * point. Drawing and hit testing use the same origin, month column, slot width and row height, so
 * a change to one direction must be matched in the other. Row 0 lies above the months and holds no
 * days. A small text-based set of weekend slots is kept here too.
 */
#include "yearchartgeometry.h"

#include "planner/chartselection.h"

#include <QtGlobal>

namespace Velstrom {

YearChartGeometry YearChartGeometry::forControl(const QSize& size, int monthWidth,
                                                bool autoPadWidth, int penWidth, bool singleMonth)
{
    // Rounding down leaves spare pixels at the right edge; with automatic padding the month column
    // takes them, but it never gets narrower than asked.
    const int slotWidth = qMax(1, (size.width() - monthWidth - penWidth) / kSlots);
    const int padded = size.width() - penWidth - kSlots * slotWidth;
    const int left = autoPadWidth && padded > monthWidth ? padded : monthWidth;
    const int rowHeight = qMax(1, size.height() / (singleMonth ? 2 : kMonthRows + 1));
    return YearChartGeometry(QPoint(0, 0), left, slotWidth, rowHeight, penWidth, singleMonth);
}

YearChartGeometry::YearChartGeometry(const QPoint& origin, int monthColumnRight, int slotWidth,
                                     int rowHeight, int penWidth, bool singleMonth)
    : m_origin(origin), m_left(monthColumnRight), m_slotWidth(qMax(1, slotWidth)),
      m_rowHeight(qMax(1, rowHeight)), m_pen(penWidth), m_singleMonth(singleMonth)
{
}

// Leaves the pen's width free for the grid line. With a month column of 50, slots of 20 and a pen
// of 1, slot 0 covers x 51 to 69 and slot 1 starts at 71.
QRect YearChartGeometry::cellRect(int row, int slot) const
{
    const int left = m_origin.x() + m_pen + slot * m_slotWidth + m_left;
    const int top = m_origin.y() + m_pen + row * m_rowHeight;
    const int right = m_origin.x() + (slot + 1) * m_slotWidth + m_left;
    const int bottom = m_origin.y() + (row + 1) * m_rowHeight;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect YearChartGeometry::monthNameRect(int row) const
{
    return QRect(QPoint(m_origin.x() + m_pen, m_origin.y() + m_pen + row * m_rowHeight),
                 QPoint(m_origin.x() + m_left - 1, m_origin.y() + (row + 1) * m_rowHeight - 1));
}

QRect YearChartGeometry::dayArea(const QSize& size) const
{
    return QRect(
        QPoint(m_origin.x() + m_pen + m_left, m_origin.y() + m_pen + m_rowHeight),
        QPoint(m_origin.x() + size.width() - m_pen - 1, m_origin.y() + size.height() - m_pen - 1));
}

// Days count from 1 and slots from 0: if the month's first column is 3, day 1 falls in slot 2.
int YearChartGeometry::slotOf(int year, int month, int day)
{
    return day + ChartSelection::firstColumnOfMonth(year, month) - 2;
}

QRect YearChartGeometry::dayRect(int year, int month, int day) const
{
    return cellRect(rowOf(month), slotOf(year, month, day));
}

ChartDay YearChartGeometry::dayAt(const QPoint& point, int year, int shownMonth) const
{
    const int x = point.x() - m_origin.x();
    const int y = point.y() - m_origin.y();
    if (x <= m_pen + m_left || y <= m_pen + m_rowHeight)
        return {};
    int month = y / m_rowHeight;
    // With a single month, row 1 stands for the shown month whatever its number; other rows become
    // 0 and are rejected below.
    if (m_singleMonth)
        month = month == 1 ? shownMonth : 0;
    if (month < 1 || month > kMonthRows)
        return {};
    // Reverses slotOf: slot 2 with first column 3 gives day 1. Slots before or after the month
    // give a day out of range.
    const int day =
        (x - m_left) / m_slotWidth - ChartSelection::firstColumnOfMonth(year, month) + 2;
    if (day < 1 || day > ChartSelection::daysInMonth(year, month))
        return {};
    return {month, day};
}

// A quarter of the cell's shorter side, kept within 6 to 12: a side of 20 gives 6, 40 gives 10 and
// 60 gives 12.
int YearChartGeometry::markSize() const
{
    // Six pixels on the control's own size; more on a chart drawn larger, so the mark stays a
    // target a finger of the mouse can hit.
    return qBound(6, qMin(m_slotWidth, m_rowHeight) / 4, 12);
}

QRect YearChartGeometry::footnoteMark(const QRect& dayCell) const
{
    const int size = markSize();
    return QRect(dayCell.right() + 1 - size, dayCell.top(), size, size);
}

bool YearChartGeometry::hitsFootnoteMark(const QPoint& point, const QRect& dayCell) const
{
    // One extra pixel on each side makes a 6-pixel mark respond over 8 by 8.
    return footnoteMark(dayCell).adjusted(-1, -1, 1, 1).contains(point);
}

QString WeekendSlots::defaultText()
{
    return QStringLiteral(",5,6,12,13,19,20,26,27,33,34,");
}

// Outer commas let the first and last entries match like the others, so "5,6" becomes ",5,6,".
WeekendSlots::WeekendSlots(const QString& text) : m_text(text)
{
    if (!m_text.startsWith(QLatin1Char(',')))
        m_text.prepend(QLatin1Char(','));
    if (!m_text.endsWith(QLatin1Char(',')))
        m_text.append(QLatin1Char(','));
}

bool WeekendSlots::contains(int slot) const
{
    // Searching with both commas matches whole numbers only: slot 5 isn't found in ",15,". Entries
    // must therefore have no spaces around them.
    return m_text.contains(QLatin1Char(',') + QString::number(slot) + QLatin1Char(','));
}

} // namespace Velstrom
