// The printed year planner: the page set up from the print options, every day in its column
// (29 February only in a leap year), and the legend centred, from the left margin when wider
// than the page, and ending at the first entry without a name.
#include "pagearea.h"
#include "plannerprintjob.h"
#include "rotafixture.h"

#include "planner/yearplanner.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

namespace {

constexpr int kDpi = 100;

struct PaintedPage
{
    QImage image;
    PageArea area;
    PlannerPageGeometry geometry;
};

PaintedPage paintPage(const PlannerPrintPage& page, const YearChartStyle& style = {})
{
    PaintedPage painted;
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    const QRect full = layout.fullRectPixels(kDpi);
    painted.image = QImage(full.size(), QImage::Format_RGB32);
    painted.image.setDotsPerMeterX(qRound(kDpi / 0.0254));
    painted.image.setDotsPerMeterY(qRound(kDpi / 0.0254));
    painted.image.fill(Qt::white);
    painted.area = pageArea(layout, kDpi, page.marginsCm);
    painted.geometry = PlannerPrintJob::geometryOf(&painted.image, painted.area, page, style);
    QPainter painter(&painted.image);
    PlannerPrintJob::paint(painter, &painted.image, painted.area, page, style);
    return painted;
}

// The first x on the row at which the colour shows, or -1.
int firstX(const QImage& image, int y, QRgb colour)
{
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == colour)
            return x;
    return -1;
}

PlannerPrintPage bareChart(int year)
{
    PlannerPrintPage page;
    page.year = year;
    page.legendShown = false;
    return page;
}

} // namespace

class PlannerPrintJobTest : public QObject
{
    Q_OBJECT

private slots:
    void theOptionsSetThePageUp_data();
    void theOptionsSetThePageUp();
    void everyDayInItsColumn_data();
    void everyDayInItsColumn();
    void theLegend();
};

void PlannerPrintJobTest::theOptionsSetThePageUp_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<bool>("legend");
    QTest::addColumn<QMarginsF>("margins");

    const QString title = QStringLiteral("Ward 7 Year Planner for *Ward 7 2026");
    const QString footer = QStringLiteral("Printed - 03 March 2027 - by Velstrom");
    const QMarginsF ones(1, 1, 1, 1);
    QTest::newRow("as shipped") << QStringList() << title << footer << true << ones;
    QTest::newRow("no title") << QStringList{QStringLiteral("PR18=F")} << QString() << footer
                              << true << ones;
    QTest::newRow("no footer") << QStringList{QStringLiteral("PR20=F")} << title << QString()
                               << true << ones;
    // An empty option reads as its default; a template of blanks prints nothing.
    QTest::newRow("blank footer template")
        << QStringList{QStringLiteral("PR21= ")} << title << QString() << true << ones;
    QTest::newRow("the footer's dates are the year's first and last")
        << QStringList{QStringLiteral("PR21=[STARTDATE] to [ENDDATE], [DEPARTMENT]")} << title
        << QStringLiteral("01/01/2026 to 31/12/2026, Ward 7") << true << ones;
    QTest::newRow("no legend") << QStringList{QStringLiteral("PR13=F")} << title << footer << false
                               << ones;
    QTest::newRow("margins: whole centimetres, 1 when not a number")
        << QStringList{QStringLiteral("PR14=2"), QStringLiteral("PR15=x"), QStringLiteral("PR16=3"),
                       QStringLiteral("PR17=1.5")}
        << title << footer << true << QMarginsF(2, 3, 1, 1);
}

void PlannerPrintJobTest::theOptionsSetThePageUp()
{
    QFETCH(QStringList, options);
    QFETCH(QString, title);
    QFETCH(QString, footer);
    QFETCH(bool, legend);
    QFETCH(QMarginsF, margins);
    RotaFixture t;
    for (const QString& option : options)
        t.setOption(option.section(QLatin1Char('='), 0, 0), option.section(QLatin1Char('='), 1));
    YearPlanner planner(t.app(), QStringLiteral("Ward 7"));
    planner.setYear(2026);
    const PlannerPrintPage page = PlannerPrintJob::pageOf(planner);
    QCOMPARE(page.title, title);
    QCOMPARE(page.footer, footer);
    QCOMPARE(page.legendShown, legend);
    QCOMPARE(page.marginsCm, margins);
    QCOMPARE(page.year, 2026);
    // The sample ward's standard days, and its cascaded bank holiday on 1 January.
    QVERIFY(!page.legend.isEmpty());
    QVERIFY(page.days.at(1, 1).colour != 0);
}

void PlannerPrintJobTest::everyDayInItsColumn_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("printed");

    QTest::newRow("29 February of a leap year") << 2024 << 2 << 29 << 31 << true;
    QTest::newRow("no 29 February in 2023") << 2023 << 2 << 29 << 30 << false;
    QTest::newRow("no 29 February in 1900") << 1900 << 2 << 29 << 31 << false;
    QTest::newRow("29 February 2000") << 2000 << 2 << 29 << 29 << true;
    QTest::newRow("1 January 2006, a Sunday") << 2006 << 1 << 1 << 6 << true;
    QTest::newRow("1 January 2001, a Monday") << 2001 << 1 << 1 << 0 << true;
    QTest::newRow("31 October 2006, the last column") << 2006 << 10 << 31 << 36 << true;
}

void PlannerPrintJobTest::everyDayInItsColumn()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, column);
    QFETCH(bool, printed);
    PlannerPrintPage page = bareChart(year);
    constexpr int kMagenta = 0xFF00FF; // the same in either byte order
    page.days.set(month, day, ChartCell{kMagenta, 0, false});
    // Weekend columns show the day's own colour too.
    YearChartStyle style;
    style.weekendColors = true;
    const PaintedPage painted = paintPage(page, style);
    const QRect cell = painted.geometry.dayCell(month, column);
    // The bottom-right corner, clear of the day number.
    const QRgb seen = painted.image.pixel(cell.right() - 2, cell.bottom() - 2);
    QCOMPARE(seen == qRgb(255, 0, 255), printed);
    if (!printed)
        QCOMPARE(seen, YearChartStyle().background.rgb());
    // Nowhere else on the page.
    int magenta = 0;
    for (int y = 0; y < painted.image.height(); y += 2)
        for (int x = 0; x < painted.image.width(); x += 2)
            magenta += painted.image.pixel(x, y) == qRgb(255, 0, 255) &&
                       !cell.adjusted(-1, -1, 1, 1).contains(x, y);
    QCOMPARE(magenta, 0);
}

void PlannerPrintJobTest::theLegend()
{
    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = qRgb(0, 255, 0);
    const QRgb blue = qRgb(0, 0, 255);
    PlannerPrintPage page = bareChart(2026);
    page.legendShown = true;
    page.legendFont = QFont(QStringLiteral("Liberation Sans"), 8);
    page.legend = {{0x0000FF, QStringLiteral("Holiday")},
                   {0x00FF00, QStringLiteral("Training")},
                   {0xFF0000, QStringLiteral("Sick")}};

    // A few names: centred, clear of the left margin, the squares in order.
    PaintedPage painted = paintPage(page);
    const int middle = painted.geometry.legendTop + painted.geometry.reserved / 2;
    const int first = firstX(painted.image, middle, red);
    QVERIFY(first > painted.area.left + painted.area.printable.width() / 4);
    QVERIFY(firstX(painted.image, middle, green) > first);
    QVERIFY(firstX(painted.image, middle, blue) > firstX(painted.image, middle, green));
    // The chart has its own room: its last row ends above the legend.
    QVERIFY(painted.geometry.dayCell(12, 36).bottom() < painted.geometry.legendTop);

    // An entry without a name ends the legend.
    page.legend[1].name.clear();
    painted = paintPage(page);
    QVERIFY(firstX(painted.image, middle, red) >= 0);
    QCOMPARE(firstX(painted.image, middle, green), -1);
    QCOMPARE(firstX(painted.image, middle, blue), -1);

    // Fifteen long names are wider than the page: they start at the left margin, and a
    // sixteenth is never printed.
    page.legend.clear();
    for (int i = 0; i < 15; ++i)
        page.legend.append({0x0000FF, QStringLiteral("A standard day with a long name")});
    page.legend.append({0x00FF00, QStringLiteral("Sixteenth")});
    painted = paintPage(page);
    const int left = firstX(painted.image, middle, red);
    QVERIFY2(left >= painted.area.left && left <= painted.area.left + 3,
             qPrintable(QStringLiteral("%1 / %2").arg(left).arg(painted.area.left)));
    QCOMPARE(firstX(painted.image, middle, green), -1);
}

QTEST_MAIN(PlannerPrintJobTest)
#include "tst_plannerprintjob.moc"
