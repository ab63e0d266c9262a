// The week as its grid shows it: columns by the view options, cell texts, bold and the stored
// colours that the window, printing and export all take from it.
#include "rota/weekgrid.h"

#include "data/storedcolour.h"
#include "data/record.h"
#include "data/schema.h"
#include "rota/cellcommands.h"
#include "rotafixture.h"

#include <QTest>

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

namespace {

// Allocates through CellCommands, as a manual pick would, instead of writing the cell's fields, so
// the tests read back whatever the command stores. The position counts days from 1: 1 is Monday
// and 3 is Wednesday, the same count that RotaColumn::column() takes.
void allocate(RotaFixture& t, const char* person, const char* duty, int position)
{
    QVERIFY(CellCommands(t.week()).allocateManually(
        CellSelection::day(t.key(QLatin1String(person)), position), CellCommands::PickKind::Duty,
        t.key(QLatin1String(duty))));
}

// Gives the first line with the key. In the cover the lines of one duty share its key, so the
// answer there is the top line of the block. A key without a line gives -1, which must not be used
// as an index.
int lineOf(const WeekGrid& grid, const QString& key)
{
    for (int i = 0; i < grid.rows.size(); ++i) {
        if (grid.rows.at(i).key == key)
            return i;
    }
    return -1;
}

} // namespace

class WeekGridTest : public QObject
{
    Q_OBJECT

private slots:
    void storedColours_data();
    void storedColours();
    void dayColours_data();
    void dayColours();
    void columnsFollowTheViewOptions();
    void dayTextsFollowTheView();
    void coverListsPeopleByDuty();
};

// The stored number keeps red in its lowest byte and blue in its highest, while the hex text
// starts with red, so the two read in opposite byte order.
void WeekGridTest::storedColours_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("hex");

    // A field without a colour still answers 000000, the same text as black, so isSet() has to be
    // asked before the hex means anything.
    QTest::newRow("empty field") << QString() << false << QStringLiteral("000000");
    QTest::newRow("stored 0 is no colour")
        << QStringLiteral("0") << false << QStringLiteral("000000");
    QTest::newRow("red in the low byte")
        << QStringLiteral("255") << true << QStringLiteral("FF0000");
    QTest::newRow("blue in the high byte")
        << QStringLiteral("16711680") << true << QStringLiteral("0000FF");
    // 12611584 is 0xC07000: blue C0, green 70 and red 00 from the high byte down, which turned
    // round gives 0070C0.
    QTest::newRow("all three channels")
        << QStringLiteral("12611584") << true << QStringLiteral("0070C0");
}

void WeekGridTest::storedColours()
{
    QFETCH(QString, field);
    QFETCH(bool, set);
    QFETCH(QString, hex);
    Record row(Schema::rotas());
    row.setText(QStringLiteral("NameColor"), field);
    const StoredColour colour = StoredColour::fromField(row, QStringLiteral("NameColor"));
    QCOMPARE(colour.isSet(), set);
    QCOMPARE(colour.hex(), hex);
    // rgb() carries a full alpha byte on top of the same channels, so FF0000 must come back as
    // 0xFFFF0000. An unset colour has no rgb() worth comparing.
    if (set)
        QCOMPARE(colour.rgb(), 0xFF000000u | hex.toUInt(nullptr, 16));
}

// Each row gives the duty's colour and the standard day stored for one cell, and the colour the
// day must then show. A standard day with a colour of its own goes before the duty's.
void WeekGridTest::dayColours_data()
{
    QTest::addColumn<QString>("dutyColour");
    QTest::addColumn<QString>("standardDay");
    QTest::addColumn<QString>("expected"); // hex, empty for none

    // Holiday is stored as 40960 (green 0xA0), the sickness day as 220 (red 0xDC).
    QTest::newRow("duty colour alone")
        << QStringLiteral("255") << QString() << QStringLiteral("FF0000");
    // 40960 is 0x00A000, whose middle byte is green, so the hex reads the same either way round.
    QTest::newRow("standard day wins")
        << QStringLiteral("255") << QStringLiteral("sd_holiday") << QStringLiteral("00A000");
    QTest::newRow("standard day without duty colour")
        << QString() << QStringLiteral("sd_sickness") << QStringLiteral("DC0000");
    QTest::newRow("stored 0 is no colour") << QStringLiteral("0") << QString() << QString();
    // A stored 0 names no standard day, so the duty's red must show through.
    QTest::newRow("standard day 0 is none")
        << QStringLiteral("255") << QStringLiteral("0") << QStringLiteral("FF0000");
}

void WeekGridTest::dayColours()
{
    QFETCH(QString, dutyColour);
    QFETCH(QString, standardDay);
    QFETCH(QString, expected);
    RotaFixture t;
    t.addStaff();
    // Names starting with sd_ are replaced by the fixture's key for them. An empty text and the
    // literal 0 go into the field as they are, since those raw values are what their rows test.
    const QString day =
        standardDay.startsWith(QLatin1String("sd_")) ? t.key(standardDay) : standardDay;
    t.setCells(QStringLiteral("p_priya"), {{QStringLiteral("WedColor"), dutyColour},
                                           {QStringLiteral("WedStandardDay"), day},
                                           {QStringLiteral("WedBold"), QStringLiteral("T")}});

    const WeekGrid grid = readWeekGrid(t.week(), {});
    // The line is looked up by key, so the test does not depend on how the grid sorts the staff.
    // Column 3 is the Wednesday whose fields were set above.
    const WeekGridCell& cell =
        grid.cell(lineOf(grid, t.key(QStringLiteral("p_priya"))), RotaColumn::column(3));
    QCOMPARE(cell.dayColour().isSet(), !expected.isEmpty());
    if (!expected.isEmpty())
        QCOMPARE(cell.dayColour().hex(), expected);
    QVERIFY(cell.bold);
    // Thursday was given no colour, so Wednesday's must not have spread to it.
    QVERIFY(!grid.cell(0, RotaColumn::column(4)).dayColour().isSet());
}

void WeekGridTest::columnsFollowTheViewOptions()
{
    RotaFixture t;
    t.addStaff();
    const WeekGrid plain = readWeekGrid(t.week(), {});
    // The grid holds all its columns whether shown or not, so a RotaColumn constant is a valid
    // index under any options. What is visible comes from shownColumns() alone.
    QCOMPARE(plain.columns.size(), RotaColumn::kCount);
    QCOMPARE(plain.shownColumns().size(), 9); // name, assignment and the seven days
    QCOMPARE(plain.columns.at(RotaColumn::kComment).title, QStringLiteral("Comment"));

    WeekGridOptions options;
    options.shownOptionalColumns = {RotaColumn::kComment, RotaColumn::kOvertimeHours};
    options.columnWidths = {{RotaColumn::kName, 140}};
    const WeekGrid shown = readWeekGrid(t.week(), options);
    QCOMPARE(shown.shownColumns(), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, RotaColumn::kComment,
                                               RotaColumn::kOvertimeHours}));
    QCOMPARE(shown.columns.at(RotaColumn::kName).width, 140);
    // The options give a width for the name column only, so the assignment column keeps its
    // default.
    QCOMPARE(shown.columns.at(RotaColumn::kAssignment).width, 70);
    QVERIFY(shown.columns.at(RotaColumn::kOvertimeHours).rightAligned);
    // The seventh day is the last one that counts as a day. The optional columns after it must not
    // be taken for days.
    QVERIFY(shown.isDayColumn(RotaColumn::column(7)));
    QVERIFY(!shown.isDayColumn(RotaColumn::kComment));
}

void WeekGridTest::dayTextsFollowTheView()
{
    RotaFixture t;
    t.addStaff();
    allocate(t, "p_priya", "d_early", 1);
    t.setCells(QStringLiteral("p_priya"), {{QStringLiteral("BriefNote"), QStringLiteral("Mentor")},
                                           {QStringLiteral("NameBold"), QStringLiteral("T")}});

    WeekGridOptions options;
    // The same week is read twice with nothing but the view changed, so the line must stay the
    // same and the day's text alone may differ.
    const WeekGrid hours = readWeekGrid(t.week(), options);
    options.view = RotaView::DutyNames;
    const WeekGrid names = readWeekGrid(t.week(), options);
    const int line = lineOf(hours, t.key(QStringLiteral("p_priya")));
    QCOMPARE(lineOf(names, t.key(QStringLiteral("p_priya"))), line);
    QCOMPARE(hours.cell(line, RotaColumn::column(1)).text, QStringLiteral("07:00 - 15:00"));
    QCOMPARE(names.cell(line, RotaColumn::column(1)).text, QStringLiteral("Early"));
    // The test sets no colour field itself: this colour comes with the allocated duty.
    QCOMPARE(hours.cell(line, RotaColumn::column(1)).colour.hex(), QStringLiteral("0070C0"));
    QCOMPARE(hours.cell(line, RotaColumn::kComment).text, QStringLiteral("Mentor"));
    QVERIFY(hours.cell(line, RotaColumn::kName).bold);
    // NameBold speaks for the name column alone, so the cell beside it stays plain.
    QVERIFY(!hours.cell(line, RotaColumn::kAssignment).bold);
    QCOMPARE(hours.cell(line, RotaColumn::kName).text, QStringLiteral("Priya Sharma"));
}

void WeekGridTest::coverListsPeopleByDuty()
{
    RotaFixture t;
    t.addStaff();
    // Two people on Wednesday and one on Monday make the duty's block two lines high, with
    // Monday's second line left over.
    allocate(t, "p_priya", "d_early", 3);
    allocate(t, "p_david", "d_early", 3);
    allocate(t, "p_david", "d_early", 1);

    WeekGridOptions options;
    options.view = RotaView::DutyCover;
    const WeekGrid grid = readWeekGrid(t.week(), options);
    QVERIFY(grid.isCover());
    QCOMPARE(grid.columns.size(), CoverColumn::kCount);
    QCOMPARE(grid.columns.at(CoverColumn::kDuty).title, QStringLiteral("Duties"));
    QCOMPARE(grid.shownColumns().size(), CoverColumn::kCount);
    QVERIFY(grid.isDayColumn(CoverColumn::kFirstDay));
    // Positions count from 1 while the column offset counts from 0, so the first day plus 2 is
    // position 3, Wednesday.
    QCOMPARE(grid.positionOf(CoverColumn::kFirstDay + 2), 3);

    const int early = lineOf(grid, t.key(QStringLiteral("d_early")));
    QVERIFY(early >= 0);
    const WeekGridRow& first = grid.rows.at(early);
    const WeekGridRow& second = grid.rows.at(early + 1);
    QCOMPARE(second.key, first.key);
    // The two flags mark where a block begins and ends. With two lines each flag is set on just
    // one of them.
    QVERIFY(first.firstOfBlock && !first.lastOfBlock);
    QVERIFY(!second.firstOfBlock && second.lastOfBlock);
    QCOMPARE(first.cells.at(CoverColumn::kDuty).text, QStringLiteral("Early"));
    QCOMPARE(first.cells.at(CoverColumn::kHours).text, QStringLiteral("07:00 - 15:00"));
    // The duty's name stands on the top line of its block and is not repeated below, though the
    // key is.
    QCOMPARE(second.cells.at(CoverColumn::kDuty).text, QString());
    QCOMPARE(first.cells.at(CoverColumn::kFirstDay).text, QStringLiteral("David Okafor"));
    // Which of the two comes first on Wednesday is left open, so both lines are collected and
    // searched for each name.
    const QStringList wednesday = {first.cells.at(CoverColumn::kFirstDay + 2).text,
                                   second.cells.at(CoverColumn::kFirstDay + 2).text};
    QVERIFY(wednesday.contains(QStringLiteral("Priya Sharma")));
    QVERIFY(wednesday.contains(QStringLiteral("David Okafor")));
    QCOMPARE(first.cells.at(CoverColumn::kFirstDay + 2).colour.hex(), QStringLiteral("0070C0"));
}

// Reading the grid needs no widgets, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(WeekGridTest)
#include "tst_weekgrid.moc"
