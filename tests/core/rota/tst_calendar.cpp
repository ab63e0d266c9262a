/*
 * Exercises the week arithmetic of Calendar, where a week may begin on any weekday from 1 (Monday)
 * to 7 (Sunday) and belongs to the year that holds its 4 January. Monday weeks are compared with
 * Qt's own ISO numbering, and the other start days with hand-picked dates and with rules that must
 * hold across long date ranges. Slots ending in _data fill a table, and Qt Test runs the slot of
 * the same name once per row. The tests share no state, so they can run in any order.
 */
#include "rota/calendar.h"

#include <QTest>

using namespace Velstrom;

class TestCalendar : public QObject
{
    Q_OBJECT

private slots:
    void mondayWeeksAreIsoWeeks();
    void weekOf_data();
    void weekOf();
    void weeksRunOnWithoutGaps_data();
    void weeksRunOnWithoutGaps();
    void weeksInYear_data();
    void weeksInYear();
    void previousWeek_data();
    void previousWeek();
    void firstDayOfWeekNumberRoundTrips_data();
    void firstDayOfWeekNumberRoundTrips();
    void firstDayOfMissingWeekIsInvalid_data();
    void firstDayOfMissingWeekIsInvalid();
};

// Walks day by day and stops at the first mismatch, since QFAIL returns from the function. The
// range holds the century years 1900 and 2100, which are not leap years, and 2000, which is.
void TestCalendar::mondayWeeksAreIsoWeeks()
{
    for (QDate day(1900, 1, 1); day <= QDate(2100, 12, 31); day = day.addDays(1)) {
        int isoYear = 0;
        // The ISO year is fetched together with the week because the days around New Year may
        // belong to a week of the neighbouring year.
        const int isoWeek = day.weekNumber(&isoYear);
        const int week = Calendar::weekNumber(day, 1);
        const int year = Calendar::weekYear(day, 1);
        if (week != isoWeek || year != isoYear) {
            QFAIL(qPrintable(QStringLiteral("%1: week %2 of %3, ISO says week %4 of %5")
                                 .arg(day.toString(Qt::ISODate))
                                 .arg(week)
                                 .arg(year)
                                 .arg(isoWeek)
                                 .arg(isoYear)));
        }
    }
}

// Values are streamed in the order in which the columns are added, and QFETCH looks them up by
// column name and type, so a change here must be matched in weekOf().
void TestCalendar::weekOf_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("weekStartDay");
    QTest::addColumn<QDate>("firstDay");
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("year");

    // clang-format off
    QTest::newRow("Mon: December day in week 1")
        << QDate(2008, 12, 29) << 1 << QDate(2008, 12, 29) << 1 << 2009;
    QTest::newRow("Mon: week 53") << QDate(2009, 12, 28) << 1 << QDate(2009, 12, 28) << 53 << 2009;
    // 3 January 2010 is a Sunday, the last day of the week begun on 28 December. That week misses
    // 4 January by one day and so still counts for 2009.
    QTest::newRow("Mon: January day in week 53")
        << QDate(2010, 1, 3) << 1 << QDate(2009, 12, 28) << 53 << 2009;
    QTest::newRow("Mon: first week of 2010")
        << QDate(2010, 1, 4) << 1 << QDate(2010, 1, 4) << 1 << 2010;
    // Sunday weeks: 1 January 2009 is a Thursday, the fifth day of its week, so that week is
    // the last of 2008.
    QTest::newRow("Sun: Wednesday in week 1")
        << QDate(2009, 1, 7) << 7 << QDate(2009, 1, 4) << 1 << 2009;
    QTest::newRow("Sun: New Year in week 53")
        << QDate(2009, 1, 1) << 7 << QDate(2008, 12, 28) << 53 << 2008;
    QTest::newRow("Sun: New Year on the first day")
        << QDate(2012, 1, 1) << 7 << QDate(2012, 1, 1) << 1 << 2012;
    // The reverse edge: this week runs from 29 December to 4 January, so its last day alone makes
    // it week 1 of 2014.
    QTest::newRow("Sun: New Year's Eve in week 1")
        << QDate(2013, 12, 31) << 7 << QDate(2013, 12, 29) << 1 << 2014;
    QTest::newRow("Wed: week 1 starts on 31 Dec")
        << QDate(2009, 1, 5) << 3 << QDate(2008, 12, 31) << 1 << 2009;
    // Week 1 of 2010 starts on Saturday 2 January; 51 weeks, or 357 days, later comes 25 December,
    // the start of week 52.
    QTest::newRow("Sat: last week of 2010")
        << QDate(2010, 12, 31) << 6 << QDate(2010, 12, 25) << 52 << 2010;
    QTest::newRow("Sat: New Year on the first day")
        << QDate(2011, 1, 7) << 6 << QDate(2011, 1, 1) << 1 << 2011;
    // clang-format on
}

void TestCalendar::weekOf()
{
    QFETCH(QDate, day);
    QFETCH(int, weekStartDay);
    QFETCH(QDate, firstDay);
    QFETCH(int, week);
    QFETCH(int, year);

    const Calendar::WeekIdentity identity = Calendar::weekOf(day, weekStartDay);
    QCOMPARE(identity.firstDay, firstDay);
    QCOMPARE(identity.lastDay, firstDay.addDays(6));
    QCOMPARE(identity.week, week);
    QCOMPARE(identity.year, year);
    QCOMPARE(Calendar::position(firstDay, weekStartDay), 1);
    // Positions count from 1, so 1 January 2009 in the Sunday week from 28 December is 4 + 1 = 5.
    // The cast is needed because daysTo() returns a 64-bit value and QCOMPARE wants both sides of
    // one type.
    QCOMPARE(Calendar::position(day, weekStartDay), int(firstDay.daysTo(day)) + 1);
}

void TestCalendar::weeksRunOnWithoutGaps_data()
{
    QTest::addColumn<int>("weekStartDay");
    for (int s = 1; s <= 7; ++s)
        QTest::addRow("start day %d", s) << s;
}

// Whatever the first weekday, consecutive weeks count 1, 2, ... up to the year's last week and
// start again at 1; week 1 is the week holding the fourth day of the year.
void TestCalendar::weeksRunOnWithoutGaps()
{
    QFETCH(int, weekStartDay);

    // The starting week may begin in December 1899: with Sunday weeks its first day is 31
    // December. It serves only as the predecessor of the first week checked.
    Calendar::WeekIdentity previous = Calendar::weekOf(QDate(1900, 1, 1), weekStartDay);
    for (QDate first = previous.firstDay.addDays(7); first.year() <= 2100;
         first = first.addDays(7)) {
        const Calendar::WeekIdentity current = Calendar::weekOf(first, weekStartDay);
        const bool next = current.year == previous.year && current.week == previous.week + 1;
        // A restart at 1 counts only if the previous week was the last that weeksInYear() reports,
        // which ties the two functions together. With Monday weeks, week 1 of 2010 may follow week
        // 53 of 2009 but not week 52.
        const bool newYear = current.year == previous.year + 1 && current.week == 1 &&
                             previous.week == Calendar::weeksInYear(previous.year, weekStartDay);
        if (!next && !newYear) {
            QFAIL(qPrintable(QStringLiteral("week %1 of %2 follows week %3 of %4 (%5)")
                                 .arg(current.week)
                                 .arg(current.year)
                                 .arg(previous.week)
                                 .arg(previous.year)
                                 .arg(first.toString(Qt::ISODate))));
        }
        if (current.week == 1) {
            const QDate fourth(current.year, 1, 4);
            QVERIFY2(first <= fourth && fourth <= current.lastDay,
                     qPrintable(first.toString(Qt::ISODate)));
        }
        previous = current;
    }
}

void TestCalendar::weeksInYear_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("weekStartDay");
    QTest::addColumn<int>("weeks");

    // clang-format off
    QTest::newRow("2004 Mon") << 2004 << 1 << 53;
    QTest::newRow("2009 Mon") << 2009 << 1 << 53;
    QTest::newRow("2010 Mon") << 2010 << 1 << 52;
    QTest::newRow("2015 Mon") << 2015 << 1 << 53;
    QTest::newRow("2020 Mon") << 2020 << 1 << 53;
    QTest::newRow("2021 Mon") << 2021 << 1 << 52;
    QTest::newRow("2026 Mon") << 2026 << 1 << 53;
    // Leap year starting on the third day of a Sunday week.
    QTest::newRow("2008 Sun") << 2008 << 7 << 53;
    // Week 1 starts on 4 January 2009, and 52 weeks later comes 3 January 2010, whose week holds 4
    // January and is therefore week 1 of 2010.
    QTest::newRow("2009 Sun") << 2009 << 7 << 52;
    // clang-format on
}

void TestCalendar::weeksInYear()
{
    QFETCH(int, year);
    QFETCH(int, weekStartDay);
    QFETCH(int, weeks);
    QCOMPARE(Calendar::weeksInYear(year, weekStartDay), weeks);
}

void TestCalendar::previousWeek_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("weekStartDay");
    QTest::addColumn<int>("previousWeek");
    QTest::addColumn<int>("previousYear");

    // clang-format off
    QTest::newRow("within a year") << 7 << 2009 << 1 << 6 << 2009;
    // The week to return depends on the length of the year before, so stepping back from week 1
    // must give 53 or 52 as the case may be.
    QTest::newRow("back into a 53-week year") << 1 << 2010 << 1 << 53 << 2009;
    QTest::newRow("back into a 52-week year") << 1 << 2011 << 1 << 52 << 2010;
    QTest::newRow("Sun: back into 2008") << 1 << 2009 << 7 << 53 << 2008;
    // clang-format on
}

void TestCalendar::previousWeek()
{
    QFETCH(int, week);
    QFETCH(int, year);
    QFETCH(int, weekStartDay);
    QFETCH(int, previousWeek);
    QFETCH(int, previousYear);

    // The result unpacks as week first, then year. The Calendar:: qualifier is required, as the
    // fetched local previousWeek hides the function name.
    const auto [w, y] = Calendar::previousWeek(week, year, weekStartDay);
    QCOMPARE(w, previousWeek);
    QCOMPARE(y, previousYear);
}

void TestCalendar::firstDayOfWeekNumberRoundTrips_data()
{
    QTest::addColumn<int>("weekStartDay");
    for (int s : {1, 3, 6, 7})
        QTest::addRow("start day %d", s) << s;
}

// Turns each existing week number into its first day and back through weekOf(), which must return
// the same day, week and year. For Monday weeks the years include the 53-week years 2004, 2009,
// 2015, 2020 and 2026.
void TestCalendar::firstDayOfWeekNumberRoundTrips()
{
    QFETCH(int, weekStartDay);

    for (int year = 2003; year <= 2028; ++year) {
        const int weeks = Calendar::weeksInYear(year, weekStartDay);
        for (int week = 1; week <= weeks; ++week) {
            const QDate first = Calendar::firstDayOfWeekNumber(week, year, weekStartDay);
            const Calendar::WeekIdentity identity = Calendar::weekOf(first, weekStartDay);
            const QString where = QStringLiteral("week %1 of %2").arg(week).arg(year);
            QVERIFY2(first.isValid(), qPrintable(where));
            QVERIFY2(identity.firstDay == first, qPrintable(where));
            QVERIFY2(identity.week == week && identity.year == year, qPrintable(where));
        }
    }
}

void TestCalendar::firstDayOfMissingWeekIsInvalid_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("weekStartDay");

    // clang-format off
    QTest::newRow("week 53 of a 52-week year") << 53 << 2010 << 1;
    // Such a week would start on 3 January 2010, which is already week 1 of 2010. An invalid date
    // is expected rather than a roll-over into the next year.
    QTest::newRow("Sun: week 53 of 2009") << 53 << 2009 << 7;
    QTest::newRow("week 0") << 0 << 2009 << 1;
    // 2009 has 53 Monday weeks, so 54 is the first number past the end even of a long year.
    QTest::newRow("week 54") << 54 << 2009 << 1;
    // clang-format on
}

void TestCalendar::firstDayOfMissingWeekIsInvalid()
{
    QFETCH(int, week);
    QFETCH(int, year);
    QFETCH(int, weekStartDay);
    QVERIFY(!Calendar::firstDayOfWeekNumber(week, year, weekStartDay).isValid());
}

// Generates a main() that needs no GUI. The moc output is included after it because the Q_OBJECT
// class is defined in a source file, and the generated code needs the full class definition.
QTEST_GUILESS_MAIN(TestCalendar)
#include "tst_calendar.moc"
