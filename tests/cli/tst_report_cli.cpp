// The summary reports from the command line: who is away on a range of days, a person's days of
// one standard day with the total, the department's cascaded days with adding and removing one,
// and every refusal changing nothing.
#include "sampleward.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Velstrom;

namespace {

using Result = Testing::CliResult;

struct Ward : Testing::SampleWard
{
    Result command(const char* group, const QStringList& words)
    {
        return run(QStringList{QLatin1String(group)} + words +
                   QStringList{"--database", data, "--department", "Ward 7"});
    }
    void mark(const QString& person, const QString& from, const QString& to, const QString& day)
    {
        QCOMPARE(command("planner", {"set", "--person", person, "--from", from, "--to", to,
                                     "--standard-day", day})
                     .code,
                 0);
    }
};

} // namespace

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
    ward.mark(QStringLiteral("Priya Sharma"), QStringLiteral("2030-03-05"),
              QStringLiteral("2030-03-07"), QStringLiteral("Holiday"));
    ward.mark(QStringLiteral("Aisha Begum"), QStringLiteral("2030-03-05"),
              QStringLiteral("2030-03-05"), QStringLiteral("Training"));
    ward.mark(QStringLiteral("Priya Sharma"), QStringLiteral("2030-12-31"),
              QStringLiteral("2031-01-01"), QStringLiteral("Holiday"));

    Result r =
        ward.command("report", {"availability", "--from", "2030-03-04", "--to", "2030-03-05"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Mar 04\tMonday\n"
                                   "Mar 05\tTuesday\n"
                                   "\tAisha Begum - Training\n"
                                   "\tPriya Sharma - Holiday\n"));
    // Over the turn of the year, one year after the other.
    r = ward.command("report", {"availability", "--from", "2030-12-31", "--to", "2031-01-01"});
    QCOMPARE(r.out, QStringLiteral("Dec 31\tTuesday\n"
                                   "\tPriya Sharma - Holiday\n"
                                   "Jan 01\tWednesday\n"
                                   "\tPriya Sharma - Holiday\n"));

    r = ward.command("report", {"standard-days", "--person", "Priya Sharma", "--standard-day",
                                "Holiday", "--from", "2030-03-06", "--to", "2031-12-31"});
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
    Result r = ward.command("report", {"national-holidays", "--year", "2027"});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("Jan 1 2027\tNational Holiday\n")));

    r = ward.command("report", {"national-holidays", "--year", "2030", "--add", "2030-12-26",
                                "--standard-day", "National Holiday"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Dec 26 2030\tNational Holiday\n"));
    r = ward.command("report", {"national-holidays", "--year", "2030", "--add", "2030-05-06",
                                "--standard-day", "Training"});
    QCOMPARE(r.out, QStringLiteral("May 6 2030\tTraining\nDec 26 2030\tNational Holiday\n"));

    r = ward.command("report", {"national-holidays", "--year", "2030", "--remove", "2030-12-26"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("May 6 2030\tTraining\n"));

    const Result unknown = ward.run({"report", "national-holidays", "--year", "2027", "--database",
                                     ward.data, "--department", "Ward 9"});
    QCOMPARE(unknown.code, 1);
    QVERIFY(unknown.err.contains(QStringLiteral("There is no department named Ward 9")));
}

void ReportCliTest::refusals_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const QStringList days{"standard-days", "--person", "Priya Sharma", "--standard-day",
                           "Holiday"};
    QTest::newRow("no report") << QStringList{} << 2 << "report needs one of";
    QTest::newRow("unknown report") << QStringList{"holidays"} << 2 << "report needs one of";
    QTest::newRow("no date") << QStringList{"availability"} << 2 << "this report needs --from DATE";
    QTest::newRow("day that does not exist")
        << QStringList{"availability", "--from", "2027-02-29"} << 2 << "is not a date";
    QTest::newRow("to before from")
        << QStringList{"availability", "--from", "2027-03-02", "--to", "2027-03-01"} << 2
        << "is before";
    QTest::newRow("unknown person")
        << QStringList{"standard-days", "--person",   "Nobody Here", "--standard-day", "Holiday",
                       "--from",        "2027-01-01", "--to",        "2027-12-31"}
        << 1 << "Nobody in Ward 7 is named Nobody Here";
    QTest::newRow("unknown standard day")
        << QStringList{"standard-days", "--person",   "Priya Sharma", "--standard-day", "Gardening",
                       "--from",        "2027-01-01", "--to",         "2027-12-31"}
        << 1 << "Ward 7 has no standard day named Gardening";
    QTest::newRow("no end date") << (days + QStringList{"--from", "2027-01-01"}) << 2
                                 << "this report needs --to DATE";
    QTest::newRow("add without standard day")
        << QStringList{"national-holidays", "--year", "2027", "--add", "2027-08-30"} << 2
        << "--add DATE goes with --standard-day NAME";
    QTest::newRow("add in another year")
        << QStringList{"national-holidays", "--year",          "2027", "--add", "2028-08-28",
                       "--standard-day",    "National Holiday"}
        << 2 << "is not in --year 2027";
    QTest::newRow("remove a day that is no holiday")
        << QStringList{"national-holidays", "--year", "2027", "--remove", "2027-08-31"} << 1
        << "has no day cascaded to everyone on 2027-08-31";
    QTest::newRow("add and remove")
        << QStringList{"national-holidays", "--year",  "2027",     "--add",     "2027-08-30",
                       "--standard-day",    "Holiday", "--remove", "2027-01-01"}
        << 2 << "exclude each other";
    QTest::newRow("no year") << QStringList{"national-holidays"} << 2 << "needs --year YYYY";
}

void ReportCliTest::refusals()
{
    QFETCH(QStringList, words);
    QFETCH(int, code);
    QFETCH(QString, message);
    Ward ward;
    const QString before = ward.command("report", {"national-holidays", "--year", "2027"}).out;
    const Result r = ward.command("report", words);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(ward.command("report", {"national-holidays", "--year", "2027"}).out, before);
}

QTEST_GUILESS_MAIN(ReportCliTest)
#include "tst_report_cli.moc"
