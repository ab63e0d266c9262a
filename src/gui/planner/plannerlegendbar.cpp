/*
 * Draws the legend of standard days as swatches with names, wrapped into lines and centred.
 * layoutFor() does all the placing, and the height calculation, the size hints and items() build
 * on it, so measuring and painting agree. New entries or a new width lead to fitHeight(), which
 * fixes the bar's height to what its lines need.
 */
#include "plannerlegendbar.h"

#include "storedcolour.h"

#include <QPainter>
#include <QResizeEvent>

namespace Velstrom {

PlannerLegendBar::PlannerLegendBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("legendBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PlannerLegendBar::setEntries(const QList<LegendEntry>& entries)
{
    m_entries = entries;
    fitHeight();
    updateGeometry();
    update();
}

QList<PlannerLegendBar::Item> PlannerLegendBar::layoutFor(int width, int* height,
                                                          int* usedWidth) const
{
    const QFontMetrics metrics(font());
    // A line is 20 pixels at the usual font size, taller with a larger one.
    const int lineStep = qMax(20, metrics.height() + 6);
    // With a font 13 pixels high, lines are 20 apart and swatches 15 wide; with one 20 pixels
    // high, 26 and 19.
    const int swatch = qMax(kSwatch, metrics.height() - 1);
    QList<Item> items;
    int x = 5;
    int y = 5;
    int widest = 0;
    for (const LegendEntry& entry : m_entries) {
        const int labelWidth = metrics.horizontalAdvance(entry.name);
        // The test on x lets the first entry of a line stay even if it is too wide, so no line is
        // left empty. With width 200, swatches of 15 and names of 60, entries start at 5 and 92;
        // the third would start at 179 and need 266, so it goes to the next line at 5.
        if (x > 5 && width < x + swatch + labelWidth + 12) {
            x = 5;
            y += lineStep;
        }
        Item item;
        item.swatch = QRect(x, y, swatch, swatch);
        item.label = QRect(x + swatch + 2, y, labelWidth, swatch);
        items.append(item);
        widest = qMax(widest, item.label.right() + 1);
        x = item.label.right() + 1 + 10;
    }
    // Without entries y is still 5, so the bar keeps the height of one line.
    if (height)
        *height = y + lineStep + 5;
    // The 5 added here matches the left margin, so centring by this width is even on both sides.
    if (usedWidth)
        *usedWidth = widest + 5;
    return items;
}

QList<PlannerLegendBar::Item> PlannerLegendBar::items() const
{
    int used = 0;
    QList<Item> placed = layoutFor(width(), nullptr, &used);
    // One shift for all lines keeps them aligned at their left edge. It is 0 when the lines are
    // wider than the bar, so their start stays visible.
    const int shift = qMax(0, (width() - used) / 2);
    for (Item& item : placed) {
        item.swatch.translate(shift, 0);
        item.label.translate(shift, 0);
    }
    return placed;
}

int PlannerLegendBar::heightForWidth(int width) const
{
    int height = 0;
    layoutFor(width, &height);
    return height;
}

QSize PlannerLegendBar::sizeHint() const
{
    return QSize(400, heightForWidth(width() > 0 ? width() : 400));
}

QSize PlannerLegendBar::minimumSizeHint() const
{
    return QSize(50, heightForWidth(width() > 0 ? width() : 400));
}

void PlannerLegendBar::fitHeight()
{
    if (width() > 0)
        setFixedHeight(heightForWidth(width()));
}

void PlannerLegendBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // setFixedHeight() causes another resize event. Its width is unchanged, so the fitting ends
    // there.
    if (event->size().width() != event->oldSize().width())
        fitHeight();
}

void PlannerLegendBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // items() gives one place for each entry in the same order, so index i fits both lists.
    const QList<Item> placed = items();
    for (int i = 0; i < placed.size(); ++i) {
        painter.fillRect(placed.at(i).swatch, storedColour(m_entries.at(i).colour));
        painter.setPen(palette().color(QPalette::WindowText));
        // A one-pixel outline is drawn one pixel beyond the rectangle's right and bottom, so it is
        // shrunk to stay on the swatch.
        painter.drawRect(placed.at(i).swatch.adjusted(0, 0, -1, -1));
        painter.drawText(placed.at(i).label.adjusted(0, 0, 8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         m_entries.at(i).name);
    }
}

} // namespace Velstrom
