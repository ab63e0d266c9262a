// A rota week as printed: how each cell is formatted (bold, colours in and out of colour, the
// colour styles), and what the options put around the grid.
#include "rotaprintgrid.h"
#include "storedcolour.h"

#include <QTest>

using namespace Velstrom;

namespace {

// Checks how one rota cell is formatted for print and how a whole grid, its options and its texts
// become a PrintedGrid. The grids are built in memory by personWeek and cellOf, so each test
// passes plain values to formatRotaCell or printedWeekGrid and reads the result. Where a test is
// driven by a table, the slot ending in _data holds the inputs beside the expected values, and the
// slot of the same name fetches them by column name. The last table leaves printing aside and
// checks the contrast of text colours on screen.
const int kRed = 0x0000FF; // stored layout: red in the low byte
const int kGreen = 0x00FF00;
const int kBlue = 0xFF0000;

// One person's line: every column of the rota grid, with the cell under test put in.
WeekGrid personWeek(int column, const WeekGridCell& cell)
{
    WeekGrid grid;
    grid.view = RotaView::DutyHours;
    // Titles carry the column's index, so a test can tell by "Column 11" which column is left once
    // the hidden ones are dropped.
    for (int c = 0; c < RotaColumn::kCount; ++c) {
        WeekGridColumn title;
        title.title = QStringLiteral("Column %1").arg(c);
        // The columns from kComment on start hidden; a test that wants an hours column printed
        // must set shown itself, as pageSetUpFromTheOptions does.
        title.shown = c < RotaColumn::kComment;
        title.rightAligned = c >= RotaColumn::kNormalHours;
        grid.columns.append(title);
    }
    WeekGridRow row;
    // The row gets a cell for every column, hidden ones too, so that a column's index is also the
    // index of its cell.
    for (int c = 0; c < RotaColumn::kCount; ++c)
        row.cells.append(c == column ? cell : WeekGridCell());
    grid.rows.append(row);
    return grid;
}

// A stored colour of 0 means no colour. With the default, the cell has no standard day's colour
// and only the duty's own colour can count.
WeekGridCell cellOf(bool bold, int colour, int standardDayColour = 0)
{
    WeekGridCell cell;
    cell.text = QStringLiteral("07:00 - 15:00");
    cell.bold = bold;
    cell.colour = StoredColour::fromStored(colour);
    cell.standardDayColour = StoredColour::fromStored(standardDayColour);
    return cell;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not run as a test; it is called first to fill the table, and its partner then runs once for
// each row.
class RotaPrintGridTest : public QObject
{
    Q_OBJECT

private slots:
    void cellFormatting_data();
    void cellFormatting();
    void theCoverPrintsInItsDutysColour();
    void textsAroundTheGrid_data();
    void textsAroundTheGrid();
    void pageSetUpFromTheOptions();
    void textOnScreenStaysReadable_data();
    void textOnScreenStaysReadable();
};

void RotaPrintGridTest::cellFormatting_data()
{
    // The type given here must be the one QFETCH names for the same column, or the test aborts
    // when it runs. The style is streamed as a plain literal, which Qt Test converts to QString.
    QTest::addColumn<int>("column");
    QTest::addColumn<WeekGridCell>("cell");
    QTest::addColumn<bool>("inColour");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");

    const QColor black(Qt::black);
    const QColor red(Qt::red);
    const QColor green(Qt::green);
    // The third day column and not the first, so a rule that matched only kFirstDay would fail the
    // day rows.
    const int day = RotaColumn::kFirstDay + 2;
    QTest::newRow("name bold and coloured")
        << RotaColumn::kName << cellOf(true, kRed) << true << "FONT" << true << red;
    // Unlike a day cell, the name stays red with inColour false: the switch blackens the days, not
    // the name.
    QTest::newRow("name keeps its colour when not in colour")
        << RotaColumn::kName << cellOf(false, kRed) << false << "FONT" << false << red;
    QTest::newRow("assignment keeps its colour under BRUSH")
        << RotaColumn::kAssignment << cellOf(true, kGreen) << true << "BRUSH" << true << green;
    QTest::newRow("comment without a colour is black")
        << RotaColumn::kComment << cellOf(false, 0) << true << "FONT" << false << black;
    QTest::newRow("day in its duty's colour")
        << day << cellOf(false, kGreen) << true << "FONT" << false << green;
    QTest::newRow("style compared without case")
        << day << cellOf(false, kGreen) << true << "font" << false << green;
    // Both colours are set here: the duty is green and the standard day red, and red is expected.
    // The next row drops the duty's colour and still expects red.
    QTest::newRow("standard day's colour wins")
        << day << cellOf(true, kGreen, kRed) << true << "FONT" << true << red;
    QTest::newRow("standard day without a duty colour")
        << day << cellOf(false, 0, kRed) << true << "FONT" << false << red;
    // Only the colour is lost without colour printing; the cell's bold is still expected to reach
    // the font.
    QTest::newRow("day black when not in colour")
        << day << cellOf(true, kGreen, kRed) << false << "FONT" << true << black;
    QTest::newRow("day without colours is black")
        << day << cellOf(false, 0) << true << "FONT" << false << black;
    // The same BRUSH leaves the assignment green in the row further up, so the style takes the
    // colour from the days only.
    QTest::newRow("BRUSH prints days black")
        << day << cellOf(false, kGreen, kRed) << true << "BRUSH" << false << black;
    // The cell is bold and blue but is expected plain and black: hours columns take neither from
    // the cell.
    QTest::newRow("hours as they are")
        << RotaColumn::kNormalHours << cellOf(true, kBlue) << true << "FONT" << false << black;
}

void RotaPrintGridTest::cellFormatting()
{
    QFETCH(int, column);
    QFETCH(WeekGridCell, cell);
    QFETCH(bool, inColour);
    QFETCH(QString, style);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    const WeekGrid grid = personWeek(column, cell);
    PrintedCell printed;
    // The font is set first because formatRotaCell works on the cell it is handed. Rows that
    // expect bold to be false also need printFont to give a plain font.
    printed.font = printFont(10);
    formatRotaCell(grid, 0, column, inColour, style, printed);
    QCOMPARE(printed.font.bold(), bold);
    QCOMPARE(printed.colour, colour);
    QVERIFY(!printed.fill.isValid()); // printed cells have no fill colour
}

void RotaPrintGridTest::theCoverPrintsInItsDutysColour()
{
    WeekGrid grid;
    // The view matters: under BRUSH a day of the DutyHours grid prints black, while here the
    // duty's blue is expected to stay.
    grid.view = RotaView::DutyCover;
    for (int c = 0; c < CoverColumn::kCount; ++c)
        grid.columns.append(WeekGridColumn());
    // Row 0 is inside a block and row 1 ends it, which gives the line check below one row of each
    // kind.
    for (bool last : {false, true}) {
        WeekGridRow row;
        row.lastOfBlock = last;
        for (int c = 0; c < CoverColumn::kCount; ++c) {
            WeekGridCell cell;
            cell.colour = StoredColour::fromStored(kBlue);
            row.cells.append(cell);
        }
        grid.rows.append(row);
    }
    PrintedCell cell;
    formatRotaCell(grid, 0, CoverColumn::kFirstDay, true, QStringLiteral("BRUSH"), cell);
    QCOMPARE(cell.colour, QColor(Qt::blue));
    PrintedCell black;
    formatRotaCell(grid, 0, CoverColumn::kFirstDay, false, QStringLiteral("FONT"), black);
    QCOMPARE(black.colour, QColor(Qt::black));

    // Lines part duties, not the people of one duty.
    const PrintedGrid printed = printedWeekGrid(grid, RotaPrintOptions(), {}, {});
    // QVERIFY leaves the test when it fails, so an unset callback is reported here and not called
    // by the next two checks.
    QVERIFY(printed.lineBelow);
    QVERIFY(!printed.lineBelow(0));
    QVERIFY(printed.lineBelow(1));
}

void RotaPrintGridTest::textsAroundTheGrid_data()
{
    QTest::addColumn<bool>("heading");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<bool>("notes");
    QTest::addColumn<QStringList>("notesText");
    QTest::addColumn<QStringList>("subHeader");
    QTest::addColumn<QStringList>("footerLines");
    QTest::addColumn<QStringList>("subGrid");

    const QStringList notes = {QStringLiteral("Audit on Tuesday"), QStringLiteral("Fire drill")};
    const QString space = QStringLiteral(" ");
    const QString heading = QStringLiteral("Ward 7 Week 9, 2027");
    const QString footer = QStringLiteral("Ward 7 - Printed 03/03/2027");
    // The heading stands between two lines of one space, and one such line parts the notes from
    // the grid: two notes give three lines.
    QTest::newRow("everything") << true << true << true << notes
                                << QStringList{space, heading, space} << QStringList{footer}
                                << QStringList{space} + notes;
    QTest::newRow("no heading: two lines of one space")
        << false << true << true << notes << QStringList{space, space} << QStringList{footer}
        << QStringList{space} + notes;
    // Without a footer the list is empty, not a single blank line.
    QTest::newRow("no footer") << true << false << true << notes
                               << QStringList{space, heading, space} << QStringList()
                               << QStringList{space} + notes;
    // The parting space goes together with the notes; the row below expects the same when notes
    // are on but there is no text.
    QTest::newRow("notes off") << true << true << false << notes
                               << QStringList{space, heading, space} << QStringList{footer}
                               << QStringList();
    QTest::newRow("notes on but empty")
        << true << true << true << QStringList() << QStringList{space, heading, space}
        << QStringList{footer} << QStringList();
}

void RotaPrintGridTest::textsAroundTheGrid()
{
    QFETCH(bool, heading);
    QFETCH(bool, footer);
    QFETCH(bool, notes);
    QFETCH(QStringList, notesText);
    QFETCH(QStringList, subHeader);
    QFETCH(QStringList, footerLines);
    QFETCH(QStringList, subGrid);
    RotaPrintOptions options;
    options.headingInSubHeader = heading;
    options.footer = footer;
    // The expected footer is the finished text passed in texts, so printedWeekGrid is not expected
    // to expand this template itself.
    options.footerTemplate = QStringLiteral("[DEPARTMENT]");
    options.weeklyNotes = notes;
    // Filled by position. The first two texts joined by a space make both the heading and the job
    // title, the third is the footer as printed, and the last holds the notes.
    const RotaPrintTexts texts{QStringLiteral("Ward 7"), QStringLiteral("Week 9, 2027"),
                               QStringLiteral("Ward 7 - Printed 03/03/2027"), notesText};
    const PrintedGrid printed =
        printedWeekGrid(personWeek(0, WeekGridCell()), options, texts, QStringLiteral("FONT"));
    // The heading goes into the sub-header, so the header proper is empty whatever the options
    // say.
    QCOMPARE(printed.header, QStringList());
    QCOMPARE(printed.subHeader, subHeader);
    QCOMPARE(printed.footer, footerLines);
    QCOMPARE(printed.subGridText, subGrid);
    // Checked in every row, including the one without a heading: the job title does not depend on
    // that option.
    QCOMPARE(printed.jobTitle, QStringLiteral("Ward 7 Week 9, 2027"));
}

void RotaPrintGridTest::pageSetUpFromTheOptions()
{
    RotaPrintOptions options;
    // Four different margins, so that two swapped sides would show; QMarginsF takes them as left,
    // top, right, bottom.
    options.marginLeft = 2;
    options.marginTop = 3;
    options.marginRight = 4;
    options.marginBottom = 5;
    options.verticalLines = false;
    options.horizontalLineWidth = 7;
    options.landscape = false;
    options.inColour = false;
    WeekGrid grid = personWeek(0, WeekGridCell());
    // personWeek shows kComment columns and hides the rest. Showing this one as well makes
    // kComment + 1, and it comes last.
    grid.columns[RotaColumn::kOvertimeHours].shown = true;
    const PrintedGrid printed = printedWeekGrid(grid, options, {}, QStringLiteral("FONT"));
    QCOMPARE(printed.marginsCm, QMarginsF(2, 3, 4, 5));
    QVERIFY(!printed.lines.vertical);
    QVERIFY(printed.lines.horizontal);
    QCOMPARE(printed.lines.horizontalWidth, 7);
    QCOMPARE(printed.orientation, QPageLayout::Portrait);
    QVERIFY(!printed.inColour);
    // The shown columns only, hours to the right; an empty cell prints a single space.
    QCOMPARE(printed.columns.size(), RotaColumn::kComment + 1);
    QCOMPARE(printed.columns.last().title, QStringLiteral("Column 11"));
    QCOMPARE(printed.columns.last().alignment, Qt::AlignRight);
    QCOMPARE(printed.fillText, QStringLiteral(" "));
    options.fillText = QStringLiteral("-");
    QCOMPARE(printedWeekGrid(grid, options, {}, {}).fillText, QStringLiteral("-"));
}

void RotaPrintGridTest::textOnScreenStaysReadable_data()
{
    QTest::addColumn<QColor>("text"); // invalid: the text on a fill of this colour
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("expected"); // invalid: any colour that reads at 3:1

    QTest::newRow("on a navy fill, white") << QColor() << QColor(0, 0, 128) << QColor(Qt::white);
    QTest::newRow("on a yellow fill, black") << QColor() << QColor(Qt::yellow) << QColor(Qt::black);
    // By the usual WCAG formula red on white is about 4:1, above the bar of 3:1, so the colour
    // must come back unchanged.
    QTest::newRow("a readable colour stays")
        << QColor(Qt::red) << QColor(Qt::white) << QColor(Qt::red);
    // Navy on this grey is only about 1.04:1, so it has to change; the exact shade is left open by
    // the invalid expected colour.
    QTest::newRow("navy on a dark base is lightened")
        << QColor(0, 0, 128) << QColor(30, 30, 30) << QColor();
    QTest::newRow("yellow on a white base is darkened")
        << QColor(Qt::yellow) << QColor(Qt::white) << QColor();
}

// With BRUSH the text takes black or white by its fill; with FONT a duty colour that does not
// stand out from a dark palette is lightened for the screen only.
void RotaPrintGridTest::textOnScreenStaysReadable()
{
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(QColor, expected);
    const QColor shown = text.isValid() ? readableOn(text, background) : textColourOn(background);
    // The 3:1 bar holds for every row, also those with an exact expected colour; a failure prints
    // the colour that was chosen.
    QVERIFY2(contrastRatio(shown, background) >= 3.0, qPrintable(shown.name()));
    if (expected.isValid())
        QCOMPARE(shown, expected);
    else
        QVERIFY(shown != textColourOn(background)); // still a colour, not plain black or white
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included below, or
// the meta-object would be missing at link time.
QTEST_MAIN(RotaPrintGridTest)
#include "tst_rotaprintgrid.moc"
