// The year chart's selection: the text order of its days, ranges dragged or extended from an
// anchor, toggling with Shift or Ctrl, and the arrow keys.
#include "planner/chartselection.h"

#include <QTest>

using namespace Velstrom;

namespace {

// Joins the days in the order days() gives them, without sorting, so a comparison with this text
// checks the order as well as which days are selected.
QString keys(const ChartSelection& selection)
{
    QStringList texts;
    for (const ChartDay& day : selection.days())
        texts.append(ChartSelection::key(day));
    return texts.join(QLatin1Char(' '));
}

} // namespace

// No selection is shared between tests: each slot that needs one builds its own, and arrowKeys()
// does so again for each row, so the tests can run in any order.
class ChartSelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void daysComeInTextOrder();
    void draggingBackToTheAnchorLeavesItAlone();
    void toggleRemovesOnlyThatDay();
    // Qt Test pairs a slot with its data by name: arrowKeys() runs once for each row added here,
    // and a rename must change both.
    void arrowKeys_data();
    void arrowKeys();
    void firstColumnAndMonthLengths_data();
    void firstColumnAndMonthLengths();
};

void ChartSelectionTest::daysComeInTextOrder()
{
    ChartSelection selection;
    QVERIFY(selection.entry(0).isNull());
    selection.select({1, 9}, true);
    selection.select({1, 10}, true);
    selection.select({1, 11}, true);
    selection.select({10, 1}, true);
    selection.select({2, 1}, true);
    selection.select({1, 10}, true); // once only
    // Keys compare as text, not as numbers: "1.10" comes before "1.9" because '1' sorts before
    // '9', and "1.9" before "10.1" because '.' sorts before '0'.
    QCOMPARE(keys(selection), QStringLiteral("1.10 1.11 1.9 10.1 2.1"));
    QCOMPARE(selection.entry(1), (ChartDay{1, 11}));
    QCOMPARE(selection.entry(99), (ChartDay{2, 1})); // beyond the end: the last
    // With false the new day replaces the five selected so far; the calls with true added to them.
    selection.select({3, 4}, false);
    QCOMPARE(keys(selection), QStringLiteral("3.4"));
    selection.select({}, true); // month 0 empties it
    QVERIFY(selection.isEmpty());
}

void ChartSelectionTest::draggingBackToTheAnchorLeavesItAlone()
{
    ChartSelection selection;
    selection.selectAlone({6, 1});
    selection.toggle({3, 5}); // a second range, anchored on 5 March
    // Only a day number is passed; the month is the anchor's. 5 to 20 March is 16 days, and 1 June
    // from the first range makes 17.
    selection.extendTo(20);
    QCOMPARE(selection.size(), 17);
    QCOMPARE(selection.end(), (ChartDay{3, 20}));
    // Shrinking the range drops 6 to 20 March but must keep the anchor itself and the separate 1
    // June.
    selection.extendTo(5);
    QCOMPARE(keys(selection), QStringLiteral("3.5 6.1"));
    selection.extendTo(2); // before the anchor
    QCOMPARE(keys(selection), QStringLiteral("3.2 3.3 3.4 3.5 6.1"));
}

void ChartSelectionTest::toggleRemovesOnlyThatDay()
{
    ChartSelection selection;
    selection.selectAlone({4, 7});
    selection.extendTo(9);
    selection.toggle({4, 8});
    QCOMPARE(keys(selection), QStringLiteral("4.7 4.9"));
    QCOMPARE(selection.anchor(), (ChartDay{4, 7})); // removing keeps the range's anchor
    // Toggling a day that is not selected adds it and moves the anchor there, unlike the removal
    // above.
    selection.toggle({5, 1});
    QCOMPARE(selection.anchor(), (ChartDay{5, 1}));
    QCOMPARE(keys(selection), QStringLiteral("4.7 4.9 5.1"));
}

void ChartSelectionTest::arrowKeys_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("left stops at the 1st") << 2027 << 3 << 1 << "left"
                                           << "3.1";
    QTest::newRow("right stops at the month's end") << 2027 << 4 << 30 << "right"
                                                    << "4.30";
    QTest::newRow("shift right extends") << 2027 << 4 << 28 << "shift-right"
                                         << "4.28 4.29";
    QTest::newRow("shift left extends backwards") << 2027 << 4 << 2 << "shift-left"
                                                  << "4.1 4.2";
    // 1 March 2027 is a Monday, 1 April a Thursday: Monday 8 March sits over Monday 5 April.
    QTest::newRow("down keeps the column") << 2027 << 3 << 8 << "down"
                                           << "4.5";
    // The reverse step: 5 April is in column 4 + 5 - 1 = 8, and March starts in column 1, so
    // column 8 is 8 March.
    QTest::newRow("up keeps the column") << 2027 << 4 << 5 << "up"
                                         << "3.8";
    // 31 January 2028 sits in column 35; February 2028 ends on the 29th, in column 29.
    QTest::newRow("down clamps to the month") << 2028 << 1 << 31 << "down"
                                              << "2.29";
    QTest::newRow("up from January stays") << 2027 << 1 << 15 << "up"
                                           << "1.15";
    QTest::newRow("down from December stays") << 2027 << 12 << 15 << "down"
                                              << "12.15";
}

void ChartSelectionTest::arrowKeys()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    ChartSelection selection;
    // This day is also the anchor, from which the shifted keys extend.
    selection.selectAlone({month, day});
    if (key == QLatin1String("left"))
        selection.moveHorizontally(year, -1, false);
    else if (key == QLatin1String("right"))
        selection.moveHorizontally(year, 1, false);
    else if (key == QLatin1String("shift-left"))
        selection.moveHorizontally(year, -1, true);
    else if (key == QLatin1String("shift-right"))
        selection.moveHorizontally(year, 1, true);
    else if (key == QLatin1String("up"))
        selection.moveVertically(year, -1);
    else
        selection.moveVertically(year, 1);
    // The whole selection is compared, so a move without Shift must also have dropped the starting
    // day.
    QCOMPARE(keys(selection), expected);
}

// Columns count from Monday as 1 to Sunday as 7.
void ChartSelectionTest::firstColumnAndMonthLengths_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("length");
    QTest::newRow("January 2001 starts on a Monday") << 2001 << 1 << 1 << 31;
    QTest::newRow("January 2006 starts on a Sunday") << 2006 << 1 << 7 << 31;
    QTest::newRow("February 2000: a leap century") << 2000 << 2 << 2 << 29;
    QTest::newRow("February 1900: not a leap year") << 1900 << 2 << 4 << 28;
    QTest::newRow("February 2028") << 2028 << 2 << 2 << 29;
    // A month out of range gives 0 for both values, which no real month can have.
    QTest::newRow("no month 13") << 2027 << 13 << 0 << 0;
}

void ChartSelectionTest::firstColumnAndMonthLengths()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstColumn);
    QFETCH(int, length);
    QCOMPARE(ChartSelection::firstColumnOfMonth(year, month), firstColumn);
    QCOMPARE(ChartSelection::daysInMonth(year, month), length);
}

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include must follow
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(ChartSelectionTest)
#include "tst_chartselection.moc"
