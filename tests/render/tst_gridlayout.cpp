// The page layout of a printed grid: pages of a big week, titles on each, rows whole, margins
// kept, the blocks of text in their places, formatting and lines as the grid asks.
#include "gridlayout.h"
#include "pagedprinter.h"
#include "pdffile.h"
#include "pdftext.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace Velstrom;

namespace {

// A week of the given number of people: name, shift and seven days, some of them empty.
PrintedGrid week(int people)
{
    // Builds nine columns, two fixed and seven days, so tests can rely on column 0 being the name
    // and columns 2 to 8 the days.
    PrintedGrid grid;
    grid.columns.append({QStringLiteral("Name"), Qt::AlignLeft});
    grid.columns.append({QStringLiteral("Shift"), Qt::AlignLeft});
    for (int day = 1; day <= 7; ++day)
        grid.columns.append({QStringLiteral("Day %1").arg(day), Qt::AlignLeft});
    grid.rowCount = people;
    grid.text = [](int row, int column) {
        // Row 0 gives "Person 001". The padding to three digits keeps one name from being part of
        // another: unpadded, "Person 1" would also be found inside "Person 10".
        if (column == 0)
            return QStringLiteral("Person %1").arg(row + 1, 3, 10, QLatin1Char('0'));
        if (column == 1)
            return QStringLiteral("Early");
        // Empty cells run diagonally: row 0 is empty at column 5, row 1 at column 4, row 2 at
        // columns 3 and 8.
        return (row + column) % 5 == 0 ? QString() : QStringLiteral("07:30 - 15:30");
    };
    grid.header = {QStringLiteral("Printed by the test")};
    grid.subHeader = {QStringLiteral(" "), QStringLiteral("Ward 7 heading"), QStringLiteral(" ")};
    grid.subGridText = {QStringLiteral(" "), QStringLiteral("Notes of the week")};
    grid.footer = {QStringLiteral("Ward 7 Week 9, 2027 - Printed 03/03/2027")};
    return grid;
}

// An A4 page drawn on an image at 100 dots per inch.
struct ImagePage
{
    // The layout has no margins of its own, so the only ones in play are those handed to area().
    QPageLayout layout{QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()};
    QImage image;

    explicit ImagePage(QPageLayout::Orientation orientation = QPageLayout::Landscape)
    {
        layout.setOrientation(orientation);
        const QRect full = layout.fullRectPixels(100);
        image = QImage(full.size(), QImage::Format_RGB32);
        // Font metrics and painting take the resolution from the image, so it must agree with the
        // 100 dots per inch used for the page: 100 / 0.0254 rounds to 3937 dots per metre.
        image.setDotsPerMeterX(qRound(100 / 0.0254));
        image.setDotsPerMeterY(qRound(100 / 0.0254));
        // A new QImage holds undefined pixels; without the fill the ink counts would mean nothing.
        image.fill(Qt::white);
    }
    QRectF area(const QMarginsF& marginsCm) const
    {
        return pageArea(layout, 100, marginsCm).inner();
    }
    // Pixels that are not white outside the rectangle.
    int inkOutside(const QRect& rect) const
    {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            // Reading the line as QRgb relies on Format_RGB32, which stores 32 bits for each
            // pixel.
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // The limit of 250 counts even pale, smoothed edges of text as ink, while plain
                // white at 255 is left out.
                if (!rect.contains(x, y) && qGray(line[x]) < 250)
                    ++ink;
            }
        }
        return ink;
    }
    // Counts pixels darker than mid-grey from fromX up to but not including toX. The row must lie
    // inside the image.
    int darkPixelsInRow(int y, int fromX, int toX) const
    {
        int dark = 0;
        for (int x = fromX; x < toX; ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    }
};

} // namespace

// Qt Test runs each private slot as a test of its own. Each one builds its own grid and page, so
// none depends on the order they run in.
class GridLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void aBigWeekRunsOverPagesWithTitlesOnEach();
    void thePdfHoldsEveryRowOnceAndTheTitlesOnEveryPage();
    void marginsAreKept_data();
    void marginsAreKept();
    void aWideGridIsShrunkToThePageWidth();
    void longNotesContinueOnTheNextPage();
    void cellsTakeTheFillTextAndTheFormatter();
    void horizontalLinesOnlyWhereTheGridAsks();
};

void GridLayoutTest::aBigWeekRunsOverPagesWithTitlesOnEach()
{
    const PrintedGrid grid = week(200);
    ImagePage page;
    const QRectF area = page.area(grid.marginsCm);
    const GridLayout layout(grid, area, &page.image);

    QVERIFY(layout.pageCount() >= 4);
    QCOMPARE(layout.scale(), 1.0);
    qreal widths = 0;
    for (qreal width : layout.columnWidths())
        widths += width;
    QCOMPARE(qRound(widths), qRound(area.width())); // fitted to the page width

    // The count carries on from page to page, so a row skipped or repeated at a page break shows
    // up: if one page ends with row 39, the next must begin with row 40.
    int expected = 0;
    for (int p = 0; p < layout.pageCount(); ++p) {
        const QList<int> rows = layout.rowsOnPage(p);
        // QVERIFY leaves the test when it fails, which protects the call to rows.first() below.
        QVERIFY(!rows.isEmpty());
        const QRectF titles = layout.titlesRect(p);
        // The titles head every page: at the top margin from the second page on.
        QVERIFY(!titles.isEmpty());
        if (p > 0)
            QCOMPARE(titles.top(), area.top());
        QCOMPARE(layout.rowRect(rows.first()).top(), titles.bottom());
        for (int row : rows) {
            QCOMPARE(row, expected++); // every row once, in order
            const QRectF rect = layout.rowRect(row);
            QVERIFY2(rect.bottom() <= area.bottom() + 0.01, "a row runs past the page");
        }
        QVERIFY(layout.usedRect(p).bottom() <= area.bottom() + 0.01);
    }
    // The loop alone would accept a layout that stops early; the total shows that the last row was
    // reached too.
    QCOMPARE(expected, 200);
    // Header and sub-header above the grid of the first page only.
    QVERIFY(layout.titlesRect(0).top() > area.top());
    // The footer sits at the foot of every page.
    for (int p = 0; p < layout.pageCount(); ++p)
        QCOMPARE(layout.usedRect(p).bottom(), area.bottom());
}

void GridLayoutTest::thePdfHoldsEveryRowOnceAndTheTitlesOnEveryPage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("week.pdf"));
    PdfFile file(path);
    QVERIFY(file.open());
    PagedPrinter printer(file.writer());
    const PrintedGrid grid = week(200);
    // The order matters: the grid is printed, the printer finished and the file committed before
    // the pages are read back from the path.
    QVERIFY(printer.printGrid(grid));
    QVERIFY(printer.finish());
    QVERIFY(file.commit());

    const QStringList pages = Testing::pdfPages(path);
    QCOMPARE(pages.size(), printer.pageCount());
    QVERIFY(pages.size() >= 4);
    QString all;
    for (const QString& text : pages) {
        QVERIFY2(text.contains(QStringLiteral("Name")) && text.contains(QStringLiteral("Day 7")),
                 "a page without the column titles");
        // The pages are joined so that a row printed at the foot of one and again at the head of
        // the next counts twice and fails.
        all += text;
    }
    for (int person = 1; person <= 200; ++person)
        QCOMPARE(all.count(QStringLiteral("Person %1").arg(person, 3, 10, QLatin1Char('0'))), 1);
    QVERIFY(pages.first().contains(QStringLiteral("Ward 7 heading")));
    QVERIFY(!pages.at(1).contains(QStringLiteral("Ward 7 heading")));
    QVERIFY(pages.last().contains(QStringLiteral("Notes of the week")));
    for (const QString& text : pages)
        QVERIFY(text.contains(QStringLiteral("Printed 03/03/2027")));
}

// Qt Test pairs this with marginsAreKept by name and runs that test once for each row. The column
// names and types must match its QFETCH lines.
void GridLayoutTest::marginsAreKept_data()
{
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("one centimetre") << QMarginsF(1, 1, 1, 1) << true;
    // QMarginsF takes left, top, right, bottom. Four different values reveal any two sides that
    // have been swapped.
    QTest::newRow("uneven") << QMarginsF(3, 2, 1, 4) << true;
    QTest::newRow("portrait") << QMarginsF(2, 1, 2, 1) << false;
}

void GridLayoutTest::marginsAreKept()
{
    QFETCH(QMarginsF, margins);
    QFETCH(bool, landscape);
    PrintedGrid grid = week(60);
    grid.marginsCm = margins;
    ImagePage page(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QRectF area = page.area(margins);
    // For the uneven row the left margin is 3 * 100 / 2.54 = 118.1, so the area starts at pixel
    // 118.
    QCOMPARE(qRound(area.left()), qRound(margins.left() * 100 / 2.54));
    const GridLayout layout(grid, area, &page.image);
    for (int p = 0; p < layout.pageCount(); ++p) {
        // One image serves all the pages, so it is wiped first; otherwise ink from the page before
        // would be counted again.
        page.image.fill(Qt::white);
        QPainter painter(&page.image);
        layout.paintPage(painter, p);
        painter.end();
        // A line is centred on its edge: half its width may lie over the margin.
        const QRect allowed = area.toAlignedRect().adjusted(-1, -1, 1, 1);
        QCOMPARE(page.inkOutside(allowed), 0);
        // With the margins known to be empty, ink here must lie in the 40-pixel band just inside
        // them, so a blank page cannot pass.
        QVERIFY(page.inkOutside(area.toAlignedRect().adjusted(40, 40, -40, -40)) > 0);
    }
}

void GridLayoutTest::aWideGridIsShrunkToThePageWidth()
{
    PrintedGrid grid = week(10);
    // Nine columns share a portrait page about 827 pixels wide, at most some 92 each, too little
    // for this text at full size.
    grid.text = [](int, int) { return QStringLiteral("A rather long text for a day cell"); };
    ImagePage page(QPageLayout::Portrait);
    const QRectF area = page.area(grid.marginsCm);
    const GridLayout layout(grid, area, &page.image);
    QVERIFY(layout.scale() < 1.0);
    qreal widths = 0;
    for (qreal width : layout.columnWidths())
        widths += width;
    QCOMPARE(qRound(widths), qRound(area.width()));
    // Every text still fits its column.
    const QFontMetricsF metrics(grid.cellFont, &page.image);
    // The metrics measure the font at full size, so the width is multiplied by the scale before it
    // is compared with the shrunk column.
    const qreal text = metrics.horizontalAdvance(grid.text(0, 2)) * layout.scale();
    QVERIFY(layout.columnWidths().at(2) > text);
}

void GridLayoutTest::longNotesContinueOnTheNextPage()
{
    // The 30 added lines join the two from week(), making 32 lines of notes under 20 rows; the
    // rows all stay on the first page and only notes run over.
    PrintedGrid grid = week(20);
    for (int line = 1; line <= 30; ++line)
        grid.subGridText.append(QStringLiteral("Note line %1").arg(line));
    ImagePage page;
    const GridLayout layout(grid, page.area(grid.marginsCm), &page.image);
    QCOMPARE(layout.pageCount(), 2);
    QVERIFY(layout.rowsOnPage(1).isEmpty());
    QVERIFY(layout.titlesRect(1).isEmpty()); // no titles over notes alone
}

void GridLayoutTest::cellsTakeTheFillTextAndTheFormatter()
{
    PrintedGrid grid = week(5);
    grid.fillText = QStringLiteral("-");
    grid.formatCell = [](int row, int column, PrintedCell& cell) {
        if (row == 1 && column == 0) {
            cell.font.setBold(true);
            cell.colour = Qt::red;
        }
    };
    ImagePage page;
    const GridLayout layout(grid, page.area(grid.marginsCm), &page.image);
    QCOMPARE(layout.cell(0, 5).text, QStringLiteral("-")); // (0 + 5) % 5: empty
    QCOMPARE(layout.cell(0, 3).text, QStringLiteral("07:30 - 15:30"));
    QVERIFY(layout.cell(1, 0).font.bold());
    QCOMPARE(layout.cell(1, 0).colour, QColor(Qt::red));
    // A row the formatter leaves alone must keep the plain font, so the bold of row 1 has not
    // leaked into the next.
    QVERIFY(!layout.cell(2, 0).font.bold());

    QPainter painter(&page.image);
    layout.paintPage(painter, 0);
    painter.end();
    const QRect name = layout.rowRect(1).toAlignedRect();
    bool red = false;
    for (int y = name.top(); y < name.bottom() && !red; ++y) {
        // Only the first 100 pixels of the row are searched, where the name column begins, and the
        // search stops at the first hit.
        for (int x = name.left(); x < name.left() + 100 && !red; ++x) {
            const QColor c = page.image.pixelColor(x, y);
            // The limits are loose because smoothed text seldom reaches pure red.
            red = c.red() > 180 && c.green() < 100 && c.blue() < 100;
        }
    }
    QVERIFY2(red, "the formatted colour was not painted");
}

void GridLayoutTest::horizontalLinesOnlyWhereTheGridAsks()
{
    PrintedGrid grid = week(6);
    // With vertical lines off, their pixels cannot add to the dark counts taken along each row
    // edge.
    grid.lines.vertical = false;
    grid.lines.horizontalWidth = 5;
    grid.lineBelow = [](int row) { return row % 2 == 1; }; // blocks of two rows
    ImagePage page;
    const GridLayout layout(grid, page.area(grid.marginsCm), &page.image);
    QPainter painter(&page.image);
    layout.paintPage(painter, 0);
    painter.end();
    const int left = int(layout.rowRect(0).left()) + 2;
    const int right = int(layout.rowRect(0).right()) - 2;
    const auto lineAt = [&](qreal y) {
        int best = 0;
        // An edge may fall between pixels, so the rows just above and below are tried as well and
        // the darkest one counts.
        for (int dy = -1; dy <= 1; ++dy)
            best = qMax(best, page.darkPixelsInRow(qRound(y) + dy, left, right));
        // A line must darken over nine tenths of the width, more than 900 of 1000 pixels, which
        // the text of a row does not reach.
        return best > (right - left) * 9 / 10;
    };
    QVERIFY(!lineAt(layout.rowRect(0).bottom()));
    QVERIFY(lineAt(layout.rowRect(1).bottom()));
    QVERIFY(!lineAt(layout.rowRect(2).bottom()));
    QVERIFY(lineAt(layout.rowRect(5).bottom()));
    // The titles have their line although lineBelow says yes only to odd rows.
    QVERIFY(lineAt(layout.titlesRect(0).bottom()));
}

QTEST_MAIN(GridLayoutTest)
#include "tst_gridlayout.moc"
