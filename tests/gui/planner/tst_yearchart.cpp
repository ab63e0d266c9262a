// The year chart control: selecting with the mouse and the keys, the footnote mark, asking before
// a colour changes, single-month mode, and a layout that follows the control's size.
#include "planner/yearchart.h"

#include <QSignalSpy>
#include <QTest>

using namespace Velstrom;

namespace {

QString selected(const YearChart& chart)
{
    QStringList keys;
    for (const ChartDay& day : chart.selection().days())
        keys.append(ChartSelection::key(day));
    return keys.join(QLatin1Char(' '));
}

// A chart of 2027 at its own size, shown so that it takes mouse and keys.
struct Chart
{
    Chart()
    {
        chart.setYear(2027);
        chart.resize(YearChart::kDefaultWidth, YearChart::kDefaultHeight);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
    }
    QPoint at(int month, int day) const { return chart.dayRect(month, day).center(); }
    void click(int month, int day, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(&chart, Qt::LeftButton, modifiers, at(month, day));
    }
    YearChart chart;
};

} // namespace

class YearChartTest : public QObject
{
    Q_OBJECT

private slots:
    void clicksShiftClicksAndDrags();
    void footnoteMarkClick();
    void arrowKeys();
    void colourChangesAskFirst();
    void singleMonth();
    void layoutFollowsTheSize();
    void defaults();
};

void YearChartTest::clicksShiftClicksAndDrags()
{
    Chart t;
    QSignalSpy selectedDays(&t.chart, &YearChart::daySelected);
    t.click(3, 5);
    QCOMPARE(selected(t.chart), QStringLiteral("3.5"));
    QCOMPARE(selectedDays.last().first().value<ChartDay>(), (ChartDay{3, 5}));
    // Dragging to the 20th and back to the 5th leaves the 5th.
    QTest::mousePress(&t.chart, Qt::LeftButton, {}, t.at(3, 5));
    QMouseEvent to20(QEvent::MouseMove, t.at(3, 20), t.chart.mapToGlobal(t.at(3, 20)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&t.chart, &to20);
    QCOMPARE(t.chart.selection().size(), 16);
    QMouseEvent back(QEvent::MouseMove, t.at(3, 5), t.chart.mapToGlobal(t.at(3, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&t.chart, &back);
    QTest::mouseRelease(&t.chart, Qt::LeftButton, {}, t.at(3, 5));
    QCOMPARE(selected(t.chart), QStringLiteral("3.5"));

    t.click(3, 9, Qt::ShiftModifier);
    t.click(3, 10, Qt::ControlModifier);
    t.click(3, 9, Qt::ShiftModifier); // off again
    QCOMPARE(selected(t.chart), QStringLiteral("3.10 3.5"));
    // Outside the days nothing is selected, and the selection stays.
    QTest::mouseClick(&t.chart, Qt::LeftButton, {}, QPoint(20, 60));
    QTest::mouseClick(&t.chart, Qt::LeftButton, {}, QPoint(200, 8));
    QCOMPARE(selected(t.chart), QStringLiteral("3.10 3.5"));
    // A right click on a day not selected selects it alone; on a selected one it keeps all.
    QTest::mouseClick(&t.chart, Qt::RightButton, {}, t.at(3, 10));
    QCOMPARE(selected(t.chart), QStringLiteral("3.10 3.5"));
    QTest::mouseClick(&t.chart, Qt::RightButton, {}, t.at(4, 1));
    QCOMPARE(selected(t.chart), QStringLiteral("4.1"));
}

void YearChartTest::footnoteMarkClick()
{
    Chart t;
    t.chart.setCell(6, 15, {255, 0, true});
    QSignalSpy clicks(&t.chart, &YearChart::footnoteClick);
    t.click(6, 15); // the middle of the day is not its mark
    QCOMPARE(clicks.count(), 0);
    const QRect mark = t.chart.geometryForSize().footnoteMark(t.chart.dayRect(6, 15));
    QTest::mouseClick(&t.chart, Qt::LeftButton, {}, mark.center());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().at(0).toInt(), 6);
    QCOMPARE(clicks.first().at(1).toInt(), 15);
    // Not while other days are selected with it.
    t.click(6, 14);
    QTest::mouseClick(&t.chart, Qt::LeftButton, Qt::ShiftModifier, mark.center());
    QCOMPARE(clicks.count(), 1);
}

void YearChartTest::arrowKeys()
{
    Chart t;
    QTest::keyClick(&t.chart, Qt::Key_Right); // nothing selected: nothing to move
    QVERIFY(t.chart.selection().isEmpty());
    t.click(1, 29);
    QTest::keyClick(&t.chart, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&t.chart, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&t.chart, Qt::Key_Right, Qt::ShiftModifier); // January ends
    QCOMPARE(selected(t.chart), QStringLiteral("1.29 1.30 1.31"));
    // The anchor, Friday 29 January, sits in slot 32; February's last day is in slot 27.
    QTest::keyClick(&t.chart, Qt::Key_Down);
    QCOMPARE(selected(t.chart), QStringLiteral("2.28"));
    QTest::keyClick(&t.chart, Qt::Key_Left);
    QCOMPARE(selected(t.chart), QStringLiteral("2.27"));
}

void YearChartTest::colourChangesAskFirst()
{
    Chart t;
    t.chart.setCell(5, 3, {255, 0, false});
    t.chart.setCell(5, 4, {40960, 0, true});
    t.chart.selectCellAt(5, 3, false);
    t.chart.selectCellAt(5, 4, true);
    t.chart.selectCellAt(5, 5, true);
    QList<int> asked;
    t.chart.beforeCellChange = [&](int, int day, int from, int to) {
        asked.append(day);
        Q_UNUSED(from);
        Q_UNUSED(to);
        return day == 5; // the 5th refuses
    };
    QSignalSpy changed(&t.chart, &YearChart::afterCellChange);
    t.chart.setSelectedColor(255, 7);
    QCOMPARE(asked, (QList<int>{4, 5})); // the 3rd has the colour already
    QCOMPARE(changed.count(), 1);
    QCOMPARE(t.chart.cell(5, 4), (ChartCell{255, 7, true}));
    QCOMPARE(t.chart.cell(5, 5), ChartCell());
    t.chart.markSelectedFootnotes(false);
    QVERIFY(!t.chart.cell(5, 4).footnote);
    t.chart.setYear(2028); // another year has no days of this one
    QCOMPARE(t.chart.cell(5, 3), ChartCell());
    QCOMPARE(t.chart.selection().size(), 3);
}

void YearChartTest::singleMonth()
{
    Chart t;
    t.chart.setSingleMonth(true);
    t.chart.setSingleMonthNumber(8);
    QCOMPARE(t.chart.geometryForSize().rowHeight(), YearChart::kDefaultHeight / 2);
    QCOMPARE(t.chart.cellAtPoint(t.at(8, 11)), (ChartDay{8, 11}));
    t.click(8, 11);
    QTest::keyClick(&t.chart, Qt::Key_Down);
    QCOMPARE(t.chart.singleMonthNumber(), 9);
    QCOMPARE(selected(t.chart), QStringLiteral("9.11"));
    t.chart.selectCellAt(2, 1, false); // another month switches the chart to it
    QCOMPARE(t.chart.singleMonthNumber(), 2);
}

void YearChartTest::layoutFollowsTheSize()
{
    Chart t;
    const QRect small = t.chart.dayRect(10, 31);
    t.chart.resize(YearChart::kDefaultWidth * 2, YearChart::kDefaultHeight * 2);
    const QRect large = t.chart.dayRect(10, 31);
    QVERIFY(large.width() >= small.width() * 2 - 1);
    QVERIFY(large.height() >= small.height() * 2 - 1);
    // The last slot reaches the right edge, less the grid line.
    QCOMPARE(t.chart.geometryForSize().cellRect(1, 36).right(), t.chart.width() - 2);
    t.click(10, 31);
    QCOMPARE(selected(t.chart), QStringLiteral("10.31"));
    const QImage image = t.chart.grab().toImage();
    QCOMPARE(image.pixelColor(t.chart.dayRect(10, 29).center() + QPoint(0, large.height() / 4)),
             QColor(Qt::white));
}

void YearChartTest::defaults()
{
    YearChart chart;
    QCOMPARE(chart.size(), QSize(557, 274));
    QCOMPARE(chart.monthWidth(), 75);
    QVERIFY(chart.autoPadWidth() && chart.localLanguage() && chart.selectCell() &&
            chart.selectMulti());
    QVERIFY(!chart.singleMonth());
    QCOMPARE(chart.singleMonthNumber(), 1);
    QCOMPARE(chart.year(), QDate::currentDate().year());
    QCOMPARE(chart.weekendDays(), QStringLiteral(",5,6,12,13,19,20,26,27,33,34,"));
    QCOMPARE(chart.style().highlight, QColor(0x00, 0x80, 0x80));
    QCOMPARE(chart.style().weekend, QColor(0xC0, 0xC0, 0xC0));
    QVERIFY(chart.style().shortDayNames && !chart.style().shortMonthNames);
    QVERIFY(chart.style().weekendHighlight && !chart.style().weekendColors &&
            !chart.style().gridlines);
    QCOMPARE(chart.colorHigh(1), QColor(0, 0, 0xFF));
    chart.setLocalLanguage(false);
    QCOMPARE(chart.style().names.shortDays.first(), QStringLiteral("Mo"));
    QCOMPARE(chart.style().names.longMonths.last(), QStringLiteral("December"));
}

QTEST_MAIN(YearChartTest)
#include "tst_yearchart.moc"
