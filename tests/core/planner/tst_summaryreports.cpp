// The three summary reports read from the planners: who is away on chosen days, the days of one
// standard day a person has in a period, and the department's cascaded days with adding and
// deleting them; and the rules of the reports' date fields.
#include "planner/reportdate.h"
#include "planner/summaryreports.h"
#include "planner/yearplanner.h"

#include "data/table.h"
#include "rotafixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

namespace {

constexpr int kYear = 2030; // no sample days: every row is the test's own
constexpr int kNationalColour = 16711680;

struct Reports
{
    Reports() : reports(t.app(), t.key(QStringLiteral("dept"))) {}

    qint64 key(const char* name) { return t.key(QLatin1String(name)).toLongLong(); }
    // A planner day written straight into the table, as any writer could have left it.
    Record putDay(const char* owner, const QDate& date, qint64 standardDay, int colour,
                  const QString& am = QStringLiteral("T"), const QString& pm = QStringLiteral("T"))
    {
        PlannerDays days(t.app());
        Record row = days.newDayRow(t.key(QLatin1String(owner)), date);
        row.setRef(QString::number(++m_ref));
        if (standardDay != 0)
            row.setInteger(QStringLiteral("StandardDay"), standardDay);
        row.setInteger(QStringLiteral("Color"), colour);
        row.setText(QStringLiteral("AM"), am);
        row.setText(QStringLiteral("PM"), pm);
        [&] { QVERIFY(Table(t.app().database, Schema::yearChart()).insert(row)); }();
        return row;
    }
    std::optional<Record> departmentDay(const QDate& date)
    {
        return PlannerDays(t.app()).dayRow(t.key(QStringLiteral("dept")), date);
    }

    RotaFixture t;
    SummaryReports reports;
    int m_ref = 900000;
};

QStringList people(const AvailabilityDay& day)
{
    return day.awayPeople;
}

} // namespace

class SummaryReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void availabilityListsStandardDaysOnlyInDateOrder();
    void standardDaySummaryCountsHalfDays();
    void nationalHolidaysAreAddedReplacedAndDeleted();
    void dateFields_data();
    void dateFields();
};

void SummaryReportsTest::availabilityListsStandardDaysOnlyInDateOrder()
{
    Reports r;
    // 5 March 2030 is a Tuesday.
    r.putDay("p_thomas", QDate(kYear, 3, 5), r.key("sd_holiday"), 40960);
    r.putDay("p_aisha", QDate(kYear, 3, 5), r.key("sd_sickness"), 220);
    r.putDay("p_priya", QDate(kYear, 3, 5), 0, 255); // a colour only: not away
    r.putDay("p_david", QDate(kYear, 12, 31), r.key("sd_training"), 10485888);
    r.putDay("p_david", QDate(kYear, 3, 6), r.key("sd_training"), 10485888); // not selected
    r.putDay("p_lucy", QDate(kYear, 3, 5), r.key("sd_toil"), 33023);
    QVERIFY(Table(r.t.app().database, Schema::standardDays()).remove(r.t.key(u"sd_toil"_s)));

    const QList<AvailabilityDay> report =
        r.reports.availability(kYear, {{12, 31}, {3, 5}, {7, 14}, {3, 5}});
    QCOMPARE(report.size(), 3);
    QCOMPARE(report.at(0).caption, QStringLiteral("Mar 05"));
    QCOMPARE(report.at(0).weekday, QStringLiteral("Tuesday"));
    // People in first-name order, whatever the order of the rows.
    QCOMPARE(people(report.at(0)), (QStringList{QStringLiteral("Aisha Begum - Sickness"),
                                                QStringLiteral("Thomas Reilly - Holiday")}));
    QCOMPARE(report.at(1).caption, QStringLiteral("Jul 14"));
    QVERIFY(people(report.at(1)).isEmpty()); // nobody away
    QCOMPARE(report.at(2).caption, QStringLiteral("Dec 31"));
    QCOMPARE(people(report.at(2)), QStringList{QStringLiteral("David Okafor - Training")});

    // The department's own days are not anybody's absence; a day the year lacks is left out.
    r.putDay("dept", QDate(kYear, 7, 14), r.key("sd_national"), kNationalColour);
    QVERIFY(people(r.reports.availability(kYear, {{7, 14}}).first()).isEmpty());
    QVERIFY(r.reports.availability(kYear, {{2, 29}}).isEmpty());
}

void SummaryReportsTest::standardDaySummaryCountsHalfDays()
{
    Reports r;
    const qint64 holiday = r.key("sd_holiday");
    const QString F = QStringLiteral("F");
    const QString T = QStringLiteral("T");
    r.putDay("p_priya", QDate(kYear, 5, 20), holiday, 1, F, T); // afternoon only
    r.putDay("p_priya", QDate(kYear, 4, 1), holiday, 1, T, F);  // morning only
    r.putDay("p_priya", QDate(kYear, 4, 2), holiday, 1);
    r.putDay("p_priya", QDate(kYear, 6, 10), holiday, 1, F, F); // both off: a whole day
    r.putDay("p_priya", QDate(kYear, 6, 11), holiday, 1);       // after the period
    r.putDay("p_priya", QDate(kYear, 3, 14), holiday, 1);       // before it
    r.putDay("p_priya", QDate(kYear, 4, 3), r.key("sd_sickness"), 1);
    r.putDay("p_thomas", QDate(kYear, 4, 4), holiday, 1);

    const StandardDaySummary summary = r.reports.standardDaySummary(
        r.t.key(QStringLiteral("p_priya")), holiday, QDate(kYear, 3, 15), QDate(kYear, 6, 10));
    QStringList lines;
    for (const StandardDaySummaryLine& line : summary.lines)
        lines.append(line.dateText + QLatin1Char('|') + line.text);
    QCOMPARE(lines, (QStringList{QStringLiteral("Apr 1 2030|Holiday(AM)"),
                                 QStringLiteral("Apr 2 2030|Holiday"),
                                 QStringLiteral("May 20 2030|Holiday(PM)"),
                                 QStringLiteral("Jun 10 2030|Holiday")}));
    QCOMPARE(summary.totalText(), QStringLiteral("Total Days:3"));

    // Two halves and a whole day are two days; one more half makes 2.5. A period over the
    // turn of the year reads both years.
    r.putDay("p_priya", QDate(kYear + 1, 1, 2), holiday, 1, T, F);
    const StandardDaySummary later = r.reports.standardDaySummary(
        r.t.key(QStringLiteral("p_priya")), holiday, QDate(kYear, 4, 1), QDate(kYear + 1, 1, 2));
    QCOMPARE(later.lines.size(), 6);
    QCOMPARE(later.lines.last().dateText, QStringLiteral("Jan 2 2031"));
    QCOMPARE(later.totalText(), QStringLiteral("Total Days:4.5"));
    const StandardDaySummary two = r.reports.standardDaySummary(
        r.t.key(QStringLiteral("p_priya")), holiday, QDate(kYear, 4, 1), QDate(kYear, 5, 20));
    QCOMPARE(two.totalText(), QStringLiteral("Total Days:2"));
    const StandardDaySummary none = r.reports.standardDaySummary(
        r.t.key(QStringLiteral("p_priya")), holiday, QDate(kYear, 7, 1), QDate(kYear, 7, 31));
    QVERIFY(none.lines.isEmpty());
    QCOMPARE(none.totalText(), QStringLiteral("Total Days:0"));
}

void SummaryReportsTest::nationalHolidaysAreAddedReplacedAndDeleted()
{
    Reports r;
    const QDate boxingDay(kYear, 12, 26);
    const QDate mayDay(kYear, 5, 6);
    // A department day that is not cascaded is no national holiday until it is added.
    r.putDay("dept", mayDay, r.key("sd_training"), 10485888, QStringLiteral("F"),
             QStringLiteral("F"));
    QVERIFY(r.reports.nationalHolidays(kYear).isEmpty());

    QCOMPARE(r.reports.addNationalHoliday(boxingDay, r.key("sd_national")), HolidayAdded::Added);
    QCOMPARE(r.reports.addNationalHoliday(mayDay, r.key("sd_national")), HolidayAdded::Added);
    for (const QDate& date : {boxingDay, mayDay}) {
        const Record row = *r.departmentDay(date);
        QCOMPARE(row.integer(QStringLiteral("Color")), kNationalColour);
        QCOMPARE(row.text(QStringLiteral("StandardDay")), r.t.key(QStringLiteral("sd_national")));
        for (const char* flag : {"AM", "PM", "Protected", "Available", "Cascade"})
            QVERIFY2(row.flag(QLatin1String(flag)), flag);
    }
    QCOMPARE(Table(r.t.app().database, Schema::yearChart())
                 .count(Selection()
                            .where(QStringLiteral("PeopleRef"), r.t.key(u"dept"_s))
                            .where(QStringLiteral("Year"), QString::number(kYear))),
             2); // the day was replaced, not doubled

    const QList<NationalHoliday> holidays = r.reports.nationalHolidays(kYear);
    QCOMPARE(holidays.size(), 2);
    QCOMPARE(holidays.at(0).dateText, QStringLiteral("May 6 2030"));
    QCOMPARE(holidays.at(0).name, QStringLiteral("National Holiday"));
    QCOMPARE(holidays.at(1).dateText, QStringLiteral("Dec 26 2030"));

    // Every member sees the day.
    YearPlanner priya(r.t.app(), QStringLiteral("Ward 7"));
    priya.setYear(kYear);
    priya.setOwner(r.t.key(QStringLiteral("p_priya")));
    QCOMPARE(priya.loadChart().at(12, 26).colour, kNationalColour);

    // A standard day without a colour writes nothing.
    Table standardDays(r.t.app().database, Schema::standardDays());
    Record request = *standardDays.findByRef(r.t.key(u"sd_request"_s));
    request.setInteger(QStringLiteral("Color"), 0);
    QVERIFY(standardDays.update(request));
    QCOMPARE(r.reports.addNationalHoliday(QDate(kYear, 8, 26), r.key("sd_request")),
             HolidayAdded::NoColour);
    QVERIFY(!r.departmentDay(QDate(kYear, 8, 26)));

    // Deleting takes the department's row of that key in that year only.
    QVERIFY(!r.reports.removeNationalHoliday(holidays.at(1).ref, kYear + 1));
    QVERIFY(r.reports.removeNationalHoliday(holidays.at(1).ref, kYear));
    QVERIFY(!r.departmentDay(boxingDay));
    QCOMPARE(r.reports.nationalHolidays(kYear).size(), 1);
    QCOMPARE(priya.loadChart().at(12, 26).colour, 0);
}

void SummaryReportsTest::dateFields_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QDate>("date");
    QTest::newRow("leap February") << "31" << 2 << "2004" << QDate(2004, 2, 29);
    QTest::newRow("common February") << "31" << 2 << "2005" << QDate(2005, 2, 28);
    QTest::newRow("century not leap") << "30" << 2 << "2100" << QDate(2100, 2, 28);
    QTest::newRow("April") << "31" << 4 << "2026" << QDate(2026, 4, 30);
    QTest::newRow("empty day") << "" << 3 << "2026" << QDate(2026, 3, 1);
    QTest::newRow("empty year") << "15" << 3 << "" << QDate(2000, 3, 15);
    QTest::newRow("year below range") << "1" << 1 << "1999" << QDate(2000, 1, 1);
    QTest::newRow("day zero") << "0" << 1 << "2026" << QDate(2026, 1, 1);
    QTest::newRow("letters in the day") << "1a" << 1 << "2026" << QDate();
    QTest::newRow("letters in the year") << "1" << 1 << "20x6" << QDate();
    QTest::newRow("negative day") << "-3" << 1 << "2026" << QDate();
}

void SummaryReportsTest::dateFields()
{
    QFETCH(QString, day);
    QFETCH(int, month);
    QFETCH(QString, year);
    QFETCH(QDate, date);
    QCOMPARE(ReportDate::resolve(day, month, year), date);
}

QTEST_GUILESS_MAIN(SummaryReportsTest)
#include "tst_summaryreports.moc"
