// Where a printed year chart's parts go on its page: margins less the printer's own border,
// the chart under the title or at the top margin, the room kept for the legend and footer.
#include "plannerpagegeometry.h"

#include <QTest>

using namespace Velstrom;

class PlannerPageGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void marginsAreMeasuredFromThePaperEdge();
    void partsOfThePage_data();
    void partsOfThePage();
    void theChartFillsItsWidth();
};

void PlannerPageGeometryTest::marginsAreMeasuredFromThePaperEdge()
{
    // A printer that cannot reach the outer 5 mm of an A4 sheet, at 600 dots per inch.
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                             QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    const PageArea area = pageArea(layout, 600, QMarginsF(1, 2, 3, 4));
    const QRect border = layout.paintRectPixels(600);
    QCOMPARE(area.left, qRound(600 * 1 / 2.54 - border.left()));
    QCOMPARE(area.top, qRound(600 * 2 / 2.54 - border.top()));
    const QRect full = layout.fullRectPixels(600);
    QCOMPARE(area.right, qRound(600 * 3 / 2.54 - (full.right() - border.right())));
    QCOMPARE(area.bottom, qRound(600 * 4 / 2.54 - (full.bottom() - border.bottom())));
    QCOMPARE(area.printable, layout.paintRectPixels(600).size());
}

void PlannerPageGeometryTest::partsOfThePage_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<int>("footer");
    QTest::addColumn<int>("legend");
    QTest::addColumn<int>("chartTop");
    QTest::addColumn<int>("reserved");
    // At 600 dpi with 1 cm margins and no printer border the top margin is 236 pixels.
    QTest::newRow("everything") << 100 << 60 << 60 << 236 + 200 << 240;
    QTest::newRow("no title: the chart at the top margin") << 0 << 60 << 60 << 236 << 240;
    QTest::newRow("no footer: nothing kept for it") << 100 << 0 << 60 << 436 << 120;
    QTest::newRow("no legend") << 100 << 60 << 0 << 436 << 120;
    QTest::newRow("chart alone") << 0 << 0 << 0 << 236 << 0;
}

void PlannerPageGeometryTest::partsOfThePage()
{
    QFETCH(int, title);
    QFETCH(int, footer);
    QFETCH(int, legend);
    QFETCH(int, chartTop);
    QFETCH(int, reserved);
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    const PageArea area = pageArea(layout, 600, QMarginsF(1, 1, 1, 1));
    const auto g = PlannerPageGeometry::compute(area, {title, footer, legend}, 3);
    QCOMPARE(g.chartTop, chartTop);
    QCOMPARE(g.reserved, reserved);
    QCOMPARE(g.chartBottom, area.printable.height() - chartTop - 236 - reserved);
    QCOMPARE(g.rowHeight, (g.chartBottom - g.chartTop) / 13);
    // December's row ends inside the chart; the legend starts below it and ends above the
    // footer, which sits on the bottom margin.
    QVERIFY(g.dayCell(12, 0).bottom() < g.chartBottom);
    QVERIFY(g.legendTop > g.dayCell(12, 0).bottom());
    QCOMPARE(g.footerTop, area.printable.height() - 236 - 2 * footer);
    QVERIFY(g.legendTop + 2 * legend <= g.footerTop);
}

void PlannerPageGeometryTest::theChartFillsItsWidth()
{
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    const PageArea area = pageArea(layout, 300, QMarginsF(1, 1, 2, 1));
    const auto g = PlannerPageGeometry::compute(area, {50, 30, 30}, 2);
    QCOMPARE(g.left, qRound(300 / 2.54));
    QCOMPARE(g.right, area.printable.width() - qRound(2 * 300 / 2.54));
    // 37 day columns end at the chart's right edge, less the pen; the month names take the rest.
    QCOMPARE(g.headerCell(36).x() + g.headerCell(36).width(), g.right - g.penWidth);
    QCOMPARE(g.monthCell(1).left(), g.left + g.penWidth);
    QCOMPARE(g.monthCell(1).x() + g.monthCell(1).width(), g.dayCell(1, 0).left() - g.penWidth);
    QVERIFY(g.monthCell(1).width() > 2 * g.columnWidth);
    // Header, month names and days share their rows and columns.
    QCOMPARE(g.dayCell(1, 0).top(), g.monthCell(1).top());
    QCOMPARE(g.dayCell(5, 6).left(), g.headerCell(6).left());
    QCOMPARE(g.dayCell(5, 6).width(), g.columnWidth - g.penWidth);
}

QTEST_GUILESS_MAIN(PlannerPageGeometryTest)
#include "tst_plannerpagegeometry.moc"
