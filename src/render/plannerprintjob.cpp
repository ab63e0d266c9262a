/*
 * Prints a year chart on a single landscape page. pageOf() gathers the planner's data and the
 * print options into a PlannerPrintPage, and print() hands that to a PagedPrinter, which calls
 * back into paint() with the area of the actual device. paint() takes its positions from
 * geometryOf(), which measures title, legend and footer in the fonts paint() draws them with; the
 * two must keep using the same fonts, or the room kept free would not match the text.
 */
#include "plannerprintjob.h"

#include "app/appcontext.h"
#include "data/calendarnames.h"
#include "data/templateexpander.h"
#include "pagedprinter.h"
#include "planner/chartselection.h"
#include "planner/plannerprintoptions.h"
#include "planner/yearplanner.h"
#include "plannerpagegeometry.h"
#include "printfonts.h"
#include "storedcolour.h"
#include "yearchartpainter.h"

#include <QFontMetrics>
#include <QPainter>

namespace Velstrom {

namespace {

// The text by whose height the title, legend and footer are spaced.
const QString kMeasure = QStringLiteral("QWEl3g");

// Measured for the given device, so the height is in its pixels and not the screen's.
int textHeight(const QFont& font, QPaintDevice* device)
{
    return QFontMetrics(font, device).height();
}

// The chart's fonts on paper: the print family, three points larger than on screen.
QFont enlarged(const QFont& font)
{
    // A font sized in pixels reports a point size of -1; it counts as 8 points and so prints at
    // 11.
    const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 8;
    return printFont(size + 3, font.bold());
}

// A name font no larger than lets the widest of the names fit the width: the chart's fonts on
// paper may outgrow narrow day columns.
QFont fitted(const QFont& font, const QStringList& names, int width, QPaintDevice* device)
{
    int widest = 0;
    for (const QString& name : names)
        widest = qMax(widest, QFontMetrics(font, device).horizontalAdvance(name));
    if (widest <= width || widest == 0)
        return font;
    QFont smaller = font;
    // The size shrinks in proportion: a 10-point font whose widest name takes 200 pixels becomes
    // 7.5 points for a width of 150.
    smaller.setPointSizeF(font.pointSizeF() * width / widest);
    return smaller;
}

void writeText(QPainter& painter, int x, int y, const QString& text)
{
    // Drawing into a rectangle makes x and y the text's top left corner instead of its baseline.
    // The rectangle is made huge so that it does not cut the text off.
    painter.drawText(QRect(x, y, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, text);
}

void writeClipped(QPainter& painter, const QRect& cell, const QString& text)
{
    // The saved state brings back the caller's clipping, which would otherwise stay limited to
    // this cell.
    painter.save();
    painter.setClipRect(cell);
    const int inset = qMax(1, cell.height() / 12);
    painter.drawText(cell.adjusted(inset, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
}

} // namespace

PlannerPrintPage PlannerPrintJob::pageOf(YearPlanner& planner, int selectedWeek)
{
    AppContext& app = planner.app();
    const PlannerPrintOptions options = PlannerPrintOptions::read(app.options);
    PlannerPrintPage page;
    page.year = planner.year();
    page.days = planner.loadChart();
    page.marginsCm =
        QMarginsF(options.marginLeft, options.marginTop, options.marginRight, options.marginBottom);
    // All four values go into one arg() call, so a percent sign and digit inside a caption is not
    // taken for a placeholder.
    if (options.title)
        page.title = tr("%1 %2 %3 %4")
                         .arg(planner.heading(selectedWeek), planner.headingCaption(selectedWeek),
                              planner.ownerCaption(), QString::number(planner.year()));
    if (options.footer && !options.footerTemplate.isEmpty()) {
        const CalendarNames names(&app.options);
        const TemplateExpander expander(app.terms, names, app.state.dateOrder,
                                        app.state.weekStartDay, app.clock);
        // The period handed to the expander is the planner's whole year, whichever week is
        // selected.
        const QString footer = expander.expand(
            options.footerTemplate, {planner.departmentName(), QDate(planner.year(), 1, 1),
                                     QDate(planner.year(), 12, 31), selectedWeek});
        // A footer of blanks prints nothing and keeps no room.
        if (!footer.trimmed().isEmpty())
            page.footer = footer;
    }
    page.legendShown = options.legend;
    // Filled in even when the legend is not printed; geometryOf() and paint() go by legendShown.
    page.legend = planner.legend();
    // The fonts the planner window's chart prints with: a 16-pixel bold title, 11-pixel
    // legend and footer, as points on paper.
    page.titleFont = printFont(12, true);
    page.footerFont = printFont(8);
    page.legendFont = printFont(8);
    return page;
}

QString PlannerPrintJob::jobTitle(YearPlanner& planner, int selectedWeek)
{
    return tr("%1 %2").arg(planner.headingCaption(selectedWeek), planner.ownerCaption());
}

// Only the exact value T selects the local names, and any other value the English ones. The other
// style fields keep their defaults.
YearChartStyle PlannerPrintJob::defaultStyle(const AppContext& app)
{
    YearChartStyle style;
    const bool local =
        app.options.getOption(QStringLiteral("YP3"), QStringLiteral("T")) == QLatin1String("T");
    style.names = local ? YearChartNames::local() : YearChartNames::english();
    return style;
}

// A part that is not printed leaves its height at 0, so no room is kept for it. The legend's room
// depends on legendShown alone, not on whether it has entries. A grid pen of 1 pixel becomes 6 at
// 600 dpi (600 / 96 = 6.25, rounded), and a pen of width 0 counts as 1.
PlannerPageGeometry PlannerPrintJob::geometryOf(QPaintDevice* device, const PageArea& area,
                                                const PlannerPrintPage& page,
                                                const YearChartStyle& style)
{
    // The chart's pen is as wide on paper as on the screen: its screen pixels scaled to the
    // device, so that the lines between the days stay visible at a printer's resolution.
    const int pen = qMax(1, qRound(qMax(1, style.gridPen.width()) * device->logicalDpiY() / 96.0));
    PlannerPageTexts texts;
    if (!page.title.isEmpty())
        texts.title = textHeight(page.titleFont, device);
    if (!page.footer.isEmpty())
        texts.footer = textHeight(page.footerFont, device);
    if (page.legendShown)
        texts.legend = textHeight(page.legendFont, device);
    return PlannerPageGeometry::compute(area, texts, pen);
}

void PlannerPrintJob::paint(QPainter& painter, QPaintDevice* device, const PageArea& area,
                            const PlannerPrintPage& page, const YearChartStyle& screenStyle)
{
    // A copy, so that the larger paper fonts do not reach the caller's screen style.
    YearChartStyle style = screenStyle;
    style.dayFont = enlarged(screenStyle.dayFont);
    style.monthFont = enlarged(screenStyle.monthFont);
    style.datesFont = enlarged(screenStyle.datesFont);
    const PlannerPageGeometry g = geometryOf(device, area, page, screenStyle);
    const int pen = g.penWidth;

    painter.save();
    if (!page.title.isEmpty()) {
        painter.setFont(page.titleFont);
        painter.setPen(Qt::black);
        writeText(painter, g.left, g.top, page.title);
    }

    // The chart: its background, a frame when drawn flat, the weekday header, the month names
    // and the days. Footnote marks and the selection stay on the screen.
    const QRect chart = g.chartRect();
    // The background goes down first. The header and month cells filled over it lie a pen's width
    // apart, so it shows between them as lines.
    painter.fillRect(chart, style.background);
    if (style.frame) {
        painter.setPen(QPen(style.gridPen.color(), pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygon({chart.topLeft(), QPoint(g.right - 1, chart.top()),
                                       QPoint(g.right - 1, g.chartBottom),
                                       QPoint(chart.left(), g.chartBottom), chart.topLeft()}));
    }
    painter.setPen(Qt::black);
    const QStringList& dayNames =
        style.shortDayNames ? style.names.shortDays : style.names.longDays;
    // About the inset writeClipped() uses, taken off on both sides when the fonts are fitted. With
    // columns of 120, a pen of 6 and rows of 120, the day names get 120 - 6 - 20 = 94 pixels.
    const int inset = qMax(1, g.rowHeight / 12);
    painter.setFont(fitted(style.dayFont, dayNames, g.columnWidth - pen - 2 * inset, device));
    for (int column = 0; column < YearChartGeometry::kSlots; ++column) {
        const QRect cell = g.headerCell(column);
        painter.fillRect(cell, style.dayNames);
        // The seven names repeat along the header; column 0 is Monday, so the list has to start
        // with Monday.
        writeClipped(painter, cell, dayNames.value(column % 7));
    }
    const QStringList& monthNames =
        style.shortMonthNames ? style.names.shortMonths : style.names.longMonths;
    // The twelve month cells are equally wide, so the first stands for all. Its width already
    // leaves out the pen, unlike columnWidth above.
    painter.setFont(
        fitted(style.monthFont, monthNames, g.monthCell(1).width() - 2 * inset, device));
    for (int month = 1; month <= 12; ++month) {
        const QRect cell = g.monthCell(month);
        painter.fillRect(cell, style.monthNames);
        writeClipped(painter, cell, monthNames.value(month - 1));
    }
    for (int month = 1; month <= 12; ++month) {
        // Only real days are painted; the slots before the first and after the last day of a month
        // keep the background.
        const int length = ChartSelection::daysInMonth(page.year, month);
        for (int day = 1; day <= length; ++day) {
            // With Monday in column 0, a 31-day month that starts on a Sunday runs from column 6
            // to column 36, the last of the 37.
            const int column = YearChartGeometry::slotOf(page.year, month, day);
            const QColor fill =
                style.dayFill(storedColour(page.days.at(month, day).colour), column, false);
            YearChartPainter::paintDayCell(painter, g.dayCell(month, column), day, fill, style,
                                           false);
        }
    }

    // The legend: the entries up to the first without a name, centred on the page, or from
    // the left margin when they are wider than it.
    if (page.legendShown) {
        // The size limit is tested before the name is read, so at() stays in range. Entries named
        // A, B, blank and D give a count of 2, and D is not printed.
        qsizetype count = 0;
        while (count < qMin<qsizetype>(page.legend.size(), kLegendEntries) &&
               !page.legend.at(count).name.isEmpty())
            ++count;
        if (count > 0) {
            painter.setFont(page.legendFont);
            const QFontMetrics metrics(page.legendFont, device);
            // The same size PlannerPageGeometry::compute() assumes when it sets legendTop half a
            // square below the chart.
            const int square = 2 * textHeight(page.legendFont, device);
            QString allNames;
            for (qsizetype i = 0; i < count; ++i)
                allNames += page.legend.at(i).name;
            // Each entry takes its square, a gap of an eighth, its name and a square's width of
            // space after it. With squares of 80, three entries whose names take 600 come to 600 +
            // 3 * 170 = 1110.
            const int total =
                metrics.horizontalAdvance(allNames) + (square + square + square / 8) * int(count);
            // Centred between the edges of the printable area, not between the margins: a total of
            // 1110 on a width of 3000 starts at 945.
            int x = total > g.printableWidth ? g.left : (g.printableWidth - total) / 2;
            const int y = g.legendTop;
            for (qsizetype i = 0; i < count; ++i) {
                const LegendEntry& entry = page.legend.at(i);
                painter.setPen(QPen(Qt::black, pen));
                // An entry whose stored colour is not valid gets a black square.
                painter.setBrush(storedColour(entry.colour).isValid() ? storedColour(entry.colour)
                                                                      : QColor(Qt::black));
                painter.drawRect(QRect(x, y, square, square));
                painter.setBrush(Qt::NoBrush);
                const int nameX = x + square + square / 8;
                const int width = metrics.horizontalAdvance(entry.name);
                // A name is half as high as its square, so starting a quarter down centres it
                // beside the square.
                painter.fillRect(QRect(nameX, y + square / 4, width, metrics.height()), Qt::white);
                painter.setPen(Qt::black);
                writeText(painter, nameX, y + square / 4, entry.name);
                // Must add up to the same parts as the total above, or the row would not be
                // centred as computed.
                x += square + square / 8 + width + square;
            }
        }
    }

    if (!page.footer.isEmpty()) {
        painter.setFont(page.footerFont);
        painter.setPen(Qt::black);
        // Written as one line from the left margin; it is not wrapped.
        writeText(painter, g.left, g.footerTop, page.footer);
    }
    painter.restore();
}

bool PlannerPrintJob::print(PagedPrinter& printer, const PlannerPrintPage& page,
                            const YearChartStyle& style)
{
    // The callback runs before printPage() returns, so capturing the page and style by reference
    // is enough. The result is false when the device refuses the page, and nothing is painted
    // then.
    return printer.printPage(QPageLayout::Landscape, page.marginsCm,
                             [&](QPainter& painter, const PageArea& area) {
                                 paint(painter, painter.device(), area, page, style);
                             });
}

} // namespace Velstrom
