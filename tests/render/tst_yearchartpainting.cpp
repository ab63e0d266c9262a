// The year chart's arithmetic (slots, rows, the hit test, weekend slots) and what its painting
// puts where: day fills, weekends, the selection and footnote marks, at any size and pixel ratio.
#include "storedcolour.h"
#include "yearchartgeometry.h"
#include "yearchartpainter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Velstrom;

namespace {

// Checks the year chart in two layers: the geometry's arithmetic on its own, then the pixels that
// YearChartPainter puts on an image. The painting tests ask the same geometry where a day lies and
// sample the image there, so they rely on the layout that controlLayout and daySlots pin down with
// fixed numbers. A day's place is its month's row and a slot counted from the Monday on or before
// the 1st.
const QSize kControl(557, 274);

YearChartGeometry control(const QSize& size = kControl, bool singleMonth = false)
{
    // The true lets the month column take the pixels left over by the slots; controlLayout shows
    // that with false it stays at 75.
    return YearChartGeometry::forControl(size, 75, true, 1, singleMonth);
}

QImage paintChart(const YearChartStyle& style, const YearChartGeometry& geometry, const QSize& size,
                  int year, const YearChartDays& days, const ChartSelection* selection = nullptr,
                  qreal pixelRatio = 1.0)
{
    // The image has size times pixelRatio real pixels. Once the ratio is set, the painter works in
    // logical units, so the same geometry serves every ratio.
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    // Magenta is not an expected colour in these tests, so a spot the painter missed fails the
    // comparison.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    YearChartPainter(style, geometry, year).paint(painter, size, days, selection);
    return image;
}

// The colour in the middle of a day's cell, below its number.
QColor middleOf(const QImage& image, const QRect& cell, qreal pixelRatio = 1.0)
{
    // For the 12 x 20 cell at (76, 22) the centre is (81, 31) and the sample (84, 36). pixelColor
    // counts real pixels, hence the multiplication by the ratio.
    const QPoint point = cell.center() + QPoint(cell.width() / 4, cell.height() / 4);
    return image.pixelColor(point * pixelRatio);
}

} // namespace

class YearChartPaintingTest : public QObject
{
    Q_OBJECT

private slots:
    void controlLayout();
    void daySlots_data();
    void daySlots();
    void hitTest_data();
    void hitTest();
    void weekendSlots();
    void dayFills_data();
    void dayFills();
    void selectionAndFootnoteMarks();
    void scalesWithSizeAndPixelRatio();
    void storedColoursHaveRedInTheLowByte();
};

void YearChartPaintingTest::controlLayout()
{
    // 557 x 274: slots of (557 - 75 - 1) div 37 = 13, rows of 274 div 13 = 21; the 75-pixel
    // month column takes nothing more.
    const YearChartGeometry geometry = control();
    QCOMPARE(geometry.slotWidth(), 13);
    QCOMPARE(geometry.rowHeight(), 21);
    QCOMPARE(geometry.monthColumnRight(), 75);
    // A cell is one pixel smaller than its slot and row, which leaves room for the grid lines: 12
    // x 20 inside 13 x 21. Slot 36 starts at 76 + 36 * 13 = 544, and December at 12 * 21 + 1 =
    // 253, below the header row.
    QCOMPARE(geometry.cellRect(1, 0), QRect(QPoint(76, 22), QPoint(87, 41)));
    QCOMPARE(geometry.cellRect(12, 36), QRect(QPoint(544, 253), QPoint(555, 272)));
    // Wider by 20 pixels: one more pixel per slot, the rest padded into the month column.
    const YearChartGeometry padded = control(QSize(577, 274));
    // (577 - 75 - 1) div 37 is still 13, so all 20 extra pixels go to the month column: 577 - 1 -
    // 37 * 13 = 95.
    QCOMPARE(padded.slotWidth(), 13);
    QCOMPARE(padded.monthColumnRight(), 95);
    QCOMPARE(YearChartGeometry::forControl(QSize(577, 274), 75, false, 1, false).monthColumnRight(),
             75);
    // A single month needs only the header and one row: 274 div 2 = 137.
    QCOMPARE(control(kControl, true).rowHeight(), 137);
}

void YearChartPaintingTest::daySlots_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("slot");
    QTest::newRow("1 January 2001, a Monday") << QDate(2001, 1, 1) << 0;
    QTest::newRow("1 January 2006, a Sunday") << QDate(2006, 1, 1) << 6;
    // The slot is the weekday of the 1st, Monday being 0, plus the day less one. October 2006
    // began on a Sunday, so the 31st is at 6 + 30 = 36, the highest possible, which is why a row
    // has 37 slots.
    QTest::newRow("31 October 2006, the last slot") << QDate(2006, 10, 31) << 36;
    QTest::newRow("29 February 2028") << QDate(2028, 2, 29) << 29;
    QTest::newRow("31 December 2027, a Friday") << QDate(2027, 12, 31) << 32;
}

void YearChartPaintingTest::daySlots()
{
    QFETCH(QDate, date);
    QFETCH(int, slot);
    QCOMPARE(YearChartGeometry::slotOf(date.year(), date.month(), date.day()), slot);
    // The slot's weekday is the date's: slots cycle from Monday.
    QCOMPARE(slot % 7 + 1, date.dayOfWeek());
    const YearChartGeometry geometry = control();
    const QRect cell = geometry.dayRect(date.year(), date.month(), date.day());
    // The way back: the middle of the day's rectangle must hit the same date again.
    QCOMPARE(geometry.dayAt(cell.center(), date.year()), ChartDay::of(date));
}

void YearChartPaintingTest::hitTest_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    // Month 0 and day 0 stand for a point that is on no day.
    QTest::newRow("month column") << 2001 << QPoint(40, 30) << 0 << 0;
    QTest::newRow("header row") << 2001 << QPoint(80, 10) << 0 << 0;
    QTest::newRow("first day") << 2001 << QPoint(80, 30) << 1 << 1;
    // x = 550 falls in slot 36, while January 2001 began on a Monday and ends in slot 30.
    QTest::newRow("slot after the month") << 2001 << QPoint(550, 30) << 0 << 0;
    // February 2001 begins on a Thursday: the first three slots are not days.
    QTest::newRow("slot before the month") << 2001 << QPoint(80, 50) << 0 << 0;
    QTest::newRow("February the 1st") << 2001 << QPoint(76 + 3 * 13 + 2, 50) << 2 << 1;
    // February 2028 begins on a Tuesday, so the 29th is in slot 1 + 28 = 29; the 2 moves the point
    // inside the cell.
    QTest::newRow("29 February in a leap year") << 2028 << QPoint(76 + 29 * 13 + 2, 50) << 2 << 29;
    // February 2027 begins on a Monday, so slot 28 would be a 29th, which that year does not have.
    QTest::newRow("no 29 February in 2027") << 2027 << QPoint(76 + 28 * 13 + 2, 50) << 0 << 0;
    QTest::newRow("below the chart") << 2001 << QPoint(80, 290) << 0 << 0;
}

void YearChartPaintingTest::hitTest()
{
    QFETCH(int, year);
    QFETCH(QPoint, point);
    QFETCH(int, month);
    QFETCH(int, day);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(control().dayAt(point, year), (ChartDay{month, day}));
}

void YearChartPaintingTest::weekendSlots()
{
    const WeekendSlots weekend;
    // Slots repeat every seven from Monday: 34 is 4 * 7 + 6, a Sunday, and 35 is a Monday again.
    QVERIFY(weekend.contains(5) && weekend.contains(6) && weekend.contains(34));
    QVERIFY(!weekend.contains(0) && !weekend.contains(7) && !weekend.contains(35));
    // The list is kept with a comma at both ends, so that a slot can be told from part of a longer
    // number, as the 1 in 12 below.
    QCOMPARE(WeekendSlots(QStringLiteral("1,2")).text(), QStringLiteral(",1,2,"));
    QVERIFY(!WeekendSlots(QStringLiteral(",12,")).contains(1)); // whole numbers only
}

void YearChartPaintingTest::dayFills_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("colour");
    QTest::addColumn<bool>("weekendColors");
    QTest::addColumn<QColor>("shown");
    // 40960 is 0xA000: only the middle byte is set, which gives a green of 160.
    const QColor holiday = storedColour(40960);
    const QColor silver(0xC0, 0xC0, 0xC0);
    QTest::newRow("weekday without colour")
        << QDate(2027, 8, 11) << 0 << false << QColor(Qt::white);
    QTest::newRow("weekday with colour") << QDate(2027, 8, 11) << 40960 << false << holiday;
    // 14 August 2027 is a Saturday. Without weekendColors its own colour gives way to silver; with
    // the flag, silver is left for weekend days that have no colour.
    QTest::newRow("weekend hides the colour") << QDate(2027, 8, 14) << 40960 << false << silver;
    QTest::newRow("weekend colours shown") << QDate(2027, 8, 14) << 40960 << true << holiday;
    QTest::newRow("weekend without colour") << QDate(2027, 8, 15) << 0 << true << silver;
}

void YearChartPaintingTest::dayFills()
{
    QFETCH(QDate, date);
    QFETCH(int, colour);
    QFETCH(bool, weekendColors);
    QFETCH(QColor, shown);
    YearChartStyle style;
    style.weekendColors = weekendColors;
    YearChartDays days;
    days.set(ChartDay::of(date), {colour, 0, false});
    const YearChartGeometry geometry = control();
    const QImage image = paintChart(style, geometry, kControl, date.year(), days);
    QCOMPARE(middleOf(image, geometry.dayRect(date.year(), date.month(), date.day())), shown);
}

void YearChartPaintingTest::selectionAndFootnoteMarks()
{
    const YearChartStyle style;
    YearChartDays days;
    // The last value asks for the footnote mark, which is looked for on this day below.
    days.set(3, 10, {255, 0, true});
    ChartSelection selection;
    selection.selectAlone({3, 9});
    const YearChartGeometry geometry = control();
    const QImage image = paintChart(style, geometry, kControl, 2027, days, &selection);
    const QRect selected = geometry.dayRect(2027, 3, 9);
    // The selected day has no entry in days, so the highlight must come from the selection alone.
    QCOMPARE(middleOf(image, selected), style.highlight);
    QCOMPARE(image.pixelColor(selected.topLeft()), style.highlightBorder);
    const QRect marked = geometry.dayRect(2027, 3, 10);
    const QRect mark = geometry.footnoteMark(marked);
    QCOMPARE(image.pixelColor(mark.center()), style.footnote);
    // QRect's corners lie inside the rectangle, so the mark's own corner must count as a hit.
    QVERIFY(geometry.hitsFootnoteMark(mark.topRight(), marked));
    QVERIFY(!geometry.hitsFootnoteMark(marked.bottomLeft(), marked));
    // The month column and the header are the names' colour; the grid behind is background.
    QCOMPARE(image.pixelColor(geometry.monthNameRect(5).bottomRight()), style.monthNames);
    // y = 100 is inside April's row, so this pixel is on the line between two slots and not where
    // two lines cross.
    QCOMPARE(image.pixelColor(QPoint(geometry.verticalLineX(20), 100)), style.background);
}

void YearChartPaintingTest::scalesWithSizeAndPixelRatio()
{
    // Twice the size on a screen of twice the pixels: every day where the geometry says.
    const QSize big = kControl * 2;
    const YearChartGeometry geometry = control(big);
    // (1114 - 75 - 1) div 37 = 28, more than twice 13, because the month column does not grow with
    // the control.
    QCOMPARE(geometry.slotWidth(), 28);
    QCOMPARE(geometry.rowHeight(), 42);
    YearChartDays days;
    days.set(12, 31, {40960, 0, false});
    const QImage image = paintChart(YearChartStyle(), geometry, big, 2027, days, nullptr, 2.0);
    QCOMPARE(middleOf(image, geometry.dayRect(2027, 12, 31), 2.0), storedColour(40960));
    // The day before is a weekday without a colour, so white here shows that the fill stayed
    // within its own cell.
    QCOMPARE(middleOf(image, geometry.dayRect(2027, 12, 30), 2.0), QColor(Qt::white));
}

void YearChartPaintingTest::storedColoursHaveRedInTheLowByte()
{
    QCOMPARE(storedColour(255), QColor(255, 0, 0));
    QCOMPARE(storedColour(0xFF0000), QColor(0, 0, 255));
    // Red 0x12 goes to the low byte and blue 0x56 to the high one, the reverse of the usual RRGGBB
    // notation.
    QCOMPARE(toStoredColour(QColor(0x12, 0x34, 0x56)), 0x563412);
    QVERIFY(!storedColour(0).isValid()); // no colour, not black
}

QTEST_MAIN(YearChartPaintingTest)
#include "tst_yearchartpainting.moc"
