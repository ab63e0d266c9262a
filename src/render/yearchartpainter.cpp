/*
 * Draws a year chart in layers on the painter it is given: background, grid, month column, weekday
 * header and then the days one by one. Positions come from the geometry, colours and fonts from
 * the style, so a change of layout or look belongs there. paintDay works out the rectangle, fill
 * and mark of one day and hands them to the static paintDayCell, which needs neither year nor
 * geometry. The steps that change pen, font or brush save and restore the painter, so none relies
 * on what another left set.
 */
#include "yearchartpainter.h"

#include "storedcolour.h"

#include <QPainter>

namespace Velstrom {

namespace {

// Black numbers on light fills, white on dark ones, so a day stays readable in any colour.
QColor textOn(const QColor& fill)
{
    // qGray weighs green most and blue least, on a scale of 0 to 255. The default teal highlight
    // (0, 128, 128) comes to 84 and gets white text, the silver weekend comes to 192 and gets
    // black.
    return qGray(fill.rgb()) < 110 ? QColor(Qt::white) : QColor(Qt::black);
}

void fillRect(QPainter& painter, const QRect& rect, const QColor& colour)
{
    painter.fillRect(rect, colour);
}

} // namespace

// The style is kept by reference and must outlive this object; the geometry is copied.
YearChartPainter::YearChartPainter(const YearChartStyle& style, const YearChartGeometry& geometry,
                                   int year)
    : m_style(style), m_geometry(geometry), m_year(year)
{
}

void YearChartPainter::paint(QPainter& painter, const QSize& size, const YearChartDays& days,
                             const ChartSelection* selection, int shownMonth) const
{
    // The background covers the whole area, so it has to come before everything else.
    fillRect(painter, QRect(QPoint(0, 0), size), m_style.background);
    paintGrid(painter, size);
    paintMonthColumn(painter, shownMonth);
    paintHeader(painter);
    const bool single = m_geometry.singleMonth();
    for (int month = 1; month <= 12; ++month) {
        // With the default shownMonth of 0 no month matches in single-month mode, and no day is
        // drawn.
        if (single && month != shownMonth)
            continue;
        const int length = ChartSelection::daysInMonth(m_year, month);
        for (int day = 1; day <= length; ++day)
            paintDay(painter, month, day, days.at(month, day),
                     selection && selection->contains({month, day}));
    }
}

void YearChartPainter::paintGrid(QPainter& painter, const QSize& size) const
{
    QPen pen = m_style.gridPen;
    // Without gridlines the lines are still drawn, but in the background colour. The frame further
    // down takes its colour from the style's pen and stays visible.
    if (!m_style.gridlines)
        pen.setColor(m_style.background);
    painter.save();
    painter.setPen(pen);
    const int bottom = size.height() - m_geometry.penWidth();
    const int right = size.width() - m_geometry.penWidth();
    // The 37 slots have 38 edges, hence the <=.
    for (int i = 0; i <= YearChartGeometry::kSlots; ++i) {
        const int x = m_geometry.verticalLineX(i);
        painter.drawLine(x, 0, x, bottom);
    }
    const int rows = m_geometry.singleMonth() ? 1 : YearChartGeometry::kMonthRows;
    for (int i = 1; i <= rows; ++i) {
        const int y = m_geometry.horizontalLineY(i);
        painter.drawLine(0, y, right, y);
    }
    if (m_style.frame) {
        painter.setPen(QPen(m_style.gridPen.color(), 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen outlines a rectangle one pixel beyond its width and height, so both are
        // cut by one to keep the right and bottom edges inside the area.
        painter.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    }
    painter.restore();
}

void YearChartPainter::paintMonthColumn(QPainter& painter, int shownMonth) const
{
    painter.save();
    painter.setFont(m_style.monthFont);
    painter.setPen(Qt::black);
    // A slot 24 pixels wide gives a margin of 4; below 18 the minimum of 2 holds.
    const int margin = qMax(2, m_geometry.slotWidth() / 6);
    auto write = [&](const QRect& rect, const QString& text) {
        fillRect(painter, rect, m_style.monthNames);
        painter.drawText(rect.adjusted(margin, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    write(m_geometry.cornerRect(), QString::number(m_year));
    const QStringList& names =
        m_style.shortMonthNames ? m_style.names.shortMonths : m_style.names.longMonths;
    if (m_geometry.singleMonth()) {
        // value() returns an empty text for an index outside the list, so a shownMonth of 0 leaves
        // the name blank.
        write(m_geometry.monthNameRect(1), names.value(shownMonth - 1));
    } else {
        for (int month = 1; month <= 12; ++month)
            write(m_geometry.monthNameRect(month), names.value(month - 1));
    }
    painter.restore();
}

void YearChartPainter::paintHeader(QPainter& painter) const
{
    painter.save();
    painter.setFont(m_style.dayFont);
    painter.setPen(Qt::black);
    const QStringList& names =
        m_style.shortDayNames ? m_style.names.shortDays : m_style.names.longDays;
    for (int slot = 0; slot < YearChartGeometry::kSlots; ++slot) {
        const QRect rect = m_geometry.cellRect(0, slot);
        fillRect(painter, rect, m_style.dayNames);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, names.value(slot % 7));
    }
    painter.restore();
}

void YearChartPainter::paintDay(QPainter& painter, int month, int day, const ChartCell& cell,
                                bool highlighted, bool withFootnote) const
{
    if (day < 1 || day > ChartSelection::daysInMonth(m_year, month))
        return;
    const int slot = YearChartGeometry::slotOf(m_year, month, day);
    const QRect rect = m_geometry.dayRect(m_year, month, day);
    const QColor fill = m_style.dayFill(storedColour(cell.colour), slot, highlighted);
    // A null rectangle stands for no mark; paintDayCell tests for it with isValid().
    paintDayCell(painter, rect, day, fill, m_style, highlighted,
                 withFootnote && cell.footnote ? m_geometry.footnoteMark(rect) : QRect());
}

void YearChartPainter::paintDayCell(QPainter& painter, const QRect& cell, int dayNumber,
                                    const QColor& fill, const YearChartStyle& style,
                                    bool highlighted, const QRect& footnoteMark)
{
    painter.save();
    painter.fillRect(cell, fill);
    QFont font = style.datesFont;
    font.setBold(highlighted);
    painter.setFont(font);
    painter.setPen(textOn(fill));
    // A cell 36 pixels high moves the number in by 3 pixels, one lower than 24 by 1.
    const int inset = qMax(1, cell.height() / 12);
    painter.drawText(cell.adjusted(inset, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(dayNumber));
    painter.setBrush(Qt::NoBrush);
    if (highlighted) {
        painter.setPen(QPen(style.highlightBorder, 1));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // Drawn after the selection frame, so the mark lies on top where the two meet in the corner.
    if (footnoteMark.isValid()) {
        painter.fillRect(footnoteMark, style.footnote);
        painter.setPen(QPen(style.highlightBorder, 1));
        painter.drawRect(footnoteMark.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

} // namespace Velstrom
