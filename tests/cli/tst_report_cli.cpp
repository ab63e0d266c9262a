// The summary reports from the command line: who is away on a range of days, a person's days of
// one standard day with the total, the department's cascaded days with adding and removing one,
// and every refusal changing nothing.
#include "sampleward.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;

namespace {

using Result = Testing::CliResult;

// The sample ward with two shortcuts: command() for any group of commands on Ward 7, and mark()
// for putting a standard day into a person's planner.
struct Ward : Testing::SampleWard
{
    // The database and the department go behind the words of the test. A test that needs another
    // department has to call run() itself, as nationalHolidays() does.
    Result command(const char* group, const QStringList& words)
    {
        return run(QStringList{QLatin1String(group)} + words +
                   QStringList{u"--database"_s, data, u"--department"_s, u"Ward 7"_s});
    }
    // Both ends of the range are marked, so one day is written with the same date twice. The
    // function is void because QCOMPARE returns from it on a mismatch; the calling test then
    // continues, already marked as failed.
    void mark(const QString& person, const QString& from, const QString& to, const QString& day)
    {
        QCOMPARE(command("planner", {u"set"_s, u"--person"_s, person, u"--from"_s, from, u"--to"_s,
                                     to, u"--standard-day"_s, day})
                     .code,
                 0);
    }
};

} // namespace

// The reports are read from planner days that the tests write themselves or that the sample ward
// brings along. refusals() runs once for each row of refusals_data(), with a new Ward each time.
class ReportCliTest : public QObject
{
    Q_OBJECT

private slots:
    void availabilityAndStandardDays();
    void nationalHolidays();
    void refusals_data();
    void refusals();
};

void ReportCliTest::availabilityAndStandardDays()
{
    Ward ward;
    // Three marks that the reports below cut up differently: Priya on 5, 6 and 7 March, Aisha on 5
    // March, and Priya again on the last day of 2030 and the first of 2031.
    ward.mark(QStringLiteral("Priya Sharma"), QStringLiteral("2030-03-05"),
              QStringLiteral("2030-03-07"), QStringLiteral("Holiday"));
    ward.mark(QStringLiteral("Aisha Begum"), QStringLiteral("2030-03-05"),
              QStringLiteral("2030-03-05"), QStringLiteral("Training"));
    ward.mark(QStringLiteral("Priya Sharma"), QStringLiteral("2030-12-31"),
              QStringLiteral("2031-01-01"), QStringLiteral("Holiday"));

    Result r = ward.command(
        "report", {u"availability"_s, u"--from"_s, u"2030-03-04"_s, u"--to"_s, u"2030-03-05"_s});
    QCOMPARE(r.code, 0);
    // A day on which nobody is away still has its line. People follow their day on lines that
    // begin with a tab, and Aisha comes before Priya although she was marked later.
    QCOMPARE(r.out, QStringLiteral("Mar 04\tMonday\n"
                                   "Mar 05\tTuesday\n"
                                   "\tAisha Begum - Training\n"
                                   "\tPriya Sharma - Holiday\n"));
    // Over the turn of the year, one year after the other.
    r = ward.command("report",
                     {u"availability"_s, u"--from"_s, u"2030-12-31"_s, u"--to"_s, u"2031-01-01"_s});
    QCOMPARE(r.out, QStringLiteral("Dec 31\tTuesday\n"
                                   "\tPriya Sharma - Holiday\n"
                                   "Jan 01\tWednesday\n"
                                   "\tPriya Sharma - Holiday\n"));

    // The range starts on 6 March, one day into Priya's first holiday. Of her five marked days the
    // 5th falls away, which leaves 6 and 7 March, 31 December and 1 January, a total of 4.
    r = ward.command("report",
                     {u"standard-days"_s, u"--person"_s, u"Priya Sharma"_s, u"--standard-day"_s,
                      u"Holiday"_s, u"--from"_s, u"2030-03-06"_s, u"--to"_s, u"2031-12-31"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Mar 6 2030\tHoliday\n"
                                   "Mar 7 2030\tHoliday\n"
                                   "Dec 31 2030\tHoliday\n"
                                   "Jan 1 2031\tHoliday\n"
                                   "Total Days:4\n"));
}

void ReportCliTest::nationalHolidays()
{
    Ward ward;
    // The sample ward's bank holidays.
    Result r = ward.command("report", {u"national-holidays"_s, u"--year"_s, u"2027"_s});
    QCOMPARE(r.code, 0);
    // Only the beginning is compared, so the test does not depend on the other bank holidays in
    // the sample data.
    QVERIFY(r.out.startsWith(QStringLiteral("Jan 1 2027\tNational Holiday\n")));

    // Adding a day prints the list of that year as it is afterwards. The year 2030 had no such day
    // before, so the new one stands alone.
    r = ward.command("report", {u"national-holidays"_s, u"--year"_s, u"2030"_s, u"--add"_s,
                                u"2030-12-26"_s, u"--standard-day"_s, u"National Holiday"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Dec 26 2030\tNational Holiday\n"));
    // The day is added second but comes first in the output, because the list is in order of date
    // and not of entry. It also shows that a standard day other than National Holiday can be given
    // to everyone.
    r = ward.command("report", {u"national-holidays"_s, u"--year"_s, u"2030"_s, u"--add"_s,
                                u"2030-05-06"_s, u"--standard-day"_s, u"Training"_s});
    QCOMPARE(r.out, QStringLiteral("May 6 2030\tTraining\nDec 26 2030\tNational Holiday\n"));

    // The date is enough to remove a day; its standard day need not be named. The list that is
    // printed no longer has it.
    r = ward.command(
        "report", {u"national-holidays"_s, u"--year"_s, u"2030"_s, u"--remove"_s, u"2030-12-26"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("May 6 2030\tTraining\n"));

    // Calls run() directly because command() would add Ward 7 as the department.
    const Result unknown = ward.run({u"report"_s, u"national-holidays"_s, u"--year"_s, u"2027"_s,
                                     u"--database"_s, ward.data, u"--department"_s, u"Ward 9"_s});
    QCOMPARE(unknown.code, 1);
    QVERIFY(unknown.err.contains(QStringLiteral("There is no department named Ward 9")));
}

void ReportCliTest::refusals_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // The words of a complete standard-days report except for its dates, which a row adds as it
    // needs them.
    const QStringList days{u"standard-days"_s, u"--person"_s, u"Priya Sharma"_s,
                           u"--standard-day"_s, u"Holiday"_s};
    QTest::newRow("no report") << QStringList{} << 2 << u"report needs one of"_s;
    QTest::newRow("unknown report") << QStringList{u"holidays"_s} << 2 << u"report needs one of"_s;
    QTest::newRow("no date") << QStringList{u"availability"_s} << 2
                             << u"this report needs --from DATE"_s;
    // 2027 is not a leap year, so 29 February is well formed but is no day of the calendar.
    QTest::newRow("day that does not exist")
        << QStringList{u"availability"_s, u"--from"_s, u"2027-02-29"_s} << 2 << u"is not a date"_s;
    QTest::newRow("to before from")
        << QStringList{u"availability"_s, u"--from"_s, u"2027-03-02"_s, u"--to"_s, u"2027-03-01"_s}
        << 2 << u"is before"_s;
    // The dates are given and valid, so the unknown name is the only reason left to refuse.
    QTest::newRow("unknown person")
        << QStringList{u"standard-days"_s,  u"--person"_s, u"Nobody Here"_s,
                       u"--standard-day"_s, u"Holiday"_s,  u"--from"_s,
                       u"2027-01-01"_s,     u"--to"_s,     u"2027-12-31"_s}
        << 1 << u"Nobody in Ward 7 is named Nobody Here"_s;
    QTest::newRow("unknown standard day")
        << QStringList{u"standard-days"_s,  u"--person"_s,  u"Priya Sharma"_s,
                       u"--standard-day"_s, u"Gardening"_s, u"--from"_s,
                       u"2027-01-01"_s,     u"--to"_s,      u"2027-12-31"_s}
        << 1 << u"Ward 7 has no standard day named Gardening"_s;
    // The start date is there, so the message has to name the end date as the missing one.
    QTest::newRow("no end date") << (days + QStringList{u"--from"_s, u"2027-01-01"_s}) << 2
                                 << u"this report needs --to DATE"_s;
    QTest::newRow("add without standard day")
        << QStringList{u"national-holidays"_s, u"--year"_s, u"2027"_s, u"--add"_s, u"2027-08-30"_s}
        << 2 << u"--add DATE goes with --standard-day NAME"_s;
    // The day to add must lie in the year given with --year; 28 August 2028 is not moved into
    // 2027, and the year is not changed to fit.
    QTest::newRow("add in another year") << QStringList{u"national-holidays"_s,
                                                        u"--year"_s,
                                                        u"2027"_s,
                                                        u"--add"_s,
                                                        u"2028-08-28"_s,
                                                        u"--standard-day"_s,
                                                        u"National Holiday"_s}
                                         << 2 << u"is not in --year 2027"_s;
    // Removing a day that is not in the list is an error with code 1 and not a silent success.
    QTest::newRow("remove a day that is no holiday")
        << QStringList{u"national-holidays"_s, u"--year"_s, u"2027"_s, u"--remove"_s,
                       u"2027-08-31"_s}
        << 1 << u"has no day cascaded to everyone on 2027-08-31"_s;
    // The words for adding are complete, so it is the --remove beside them that causes the
    // refusal.
    QTest::newRow("add and remove")
        << QStringList{u"national-holidays"_s, u"--year"_s,         u"2027"_s,    u"--add"_s,
                       u"2027-08-30"_s,        u"--standard-day"_s, u"Holiday"_s, u"--remove"_s,
                       u"2027-01-01"_s}
        << 2 << u"exclude each other"_s;
    QTest::newRow("no year") << QStringList{u"national-holidays"_s} << 2 << u"needs --year YYYY"_s;
}

void ReportCliTest::refusals()
{
    QFETCH(QStringList, words);
    QFETCH(int, code);
    QFETCH(QString, message);
    Ward ward;
    // The list of 2027 is kept as text and compared at the end, which shows an --add or --remove
    // that changed that year's days before it was refused.
    const QString before =
        ward.command("report", {u"national-holidays"_s, u"--year"_s, u"2027"_s}).out;
    const Result r = ward.command("report", words);
    QCOMPARE(r.code, code);
    // Only a part of the message is compared, because some rows leave out the date or name that
    // the program puts around it.
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(ward.command("report", {u"national-holidays"_s, u"--year"_s, u"2027"_s}).out, before);
}

QTEST_GUILESS_MAIN(ReportCliTest)
#include "tst_report_cli.moc"
