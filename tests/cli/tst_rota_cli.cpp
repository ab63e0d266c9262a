// A week's rota made from the command line, as a script would: every answer is given by flag,
// and a question without one changes nothing.
#include "commands.h"

#include "app/clock.h"
#include "app/programpaths.h"
#include "testdatabase.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Velstrom;

namespace {

struct Result
{
    int code = -1;
    QString out;
    QString err;
};

struct Ward
{
    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2027, 3, 3), QTime(9, 0))};
    QStringList week;

    Ward()
    {
        const QString data = QDir(dir.path()).filePath(QStringLiteral("DATA"));
        Testing::makeTemplateDatabase(data);
        week = {"--database", data, "--department", "Ward 7", "--week", "2027-03-03"};
        run({"demo", "--database", data});
    }

    Result run(const QStringList& arguments)
    {
        Result result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        result.code = Cli::run(arguments, out, err, ProgramPaths::forDirectory(dir.path()), clock);
        return result;
    }
    Result rota(const QStringList& words) { return run(QStringList{"rota"} + words + week); }

    QJsonArray json(const QStringList& words)
    {
        const Result r = rota(words + QStringList{"--json"});
        return QJsonDocument::fromJson(r.out.toUtf8()).array();
    }
    QJsonObject rowOf(const QString& name)
    {
        for (const auto& value : json({"show"}))
            if (value.toObject().value(QStringLiteral("PeopleName")).toString() == name)
                return value.toObject();
        return {};
    }
};

} // namespace

class RotaCliTest : public QObject
{
    Q_OBJECT

private slots:
    void aWeekFromTheCommandLine();
    void questionsNeedAnAnswer();
    void badArguments_data();
    void badArguments();
};

void RotaCliTest::aWeekFromTheCommandLine()
{
    Ward ward;
    QCOMPARE(ward.rota({"add-staff"}).out, QStringLiteral("Added 11 to week 9, 2027\n"));
    QCOMPARE(ward.rota({"allocate", "--person", "Priya Sharma", "--shift", "Early Week"}).code, 0);
    QCOMPARE(ward.rota({"allocate", "--person", "david okafor", "--duty", "Night", "--days", "6-7"})
                 .code,
             0);
    QCOMPARE(
        ward.rota({"standard-day", "--person", "Lucy Chen", "--days", "2-3", "--name", "Holiday"})
            .code,
        0);
    QCOMPARE(
        ward.rota({"footnote", "--person", "Lucy Chen", "--day", "2", "--text", "Half day"}).code,
        0);
    QCOMPARE(ward.rota({"copy-cells", "--from-person", "David Okafor", "--days", "6-7",
                        "--to-person", "Aisha Begum", "--to-day", "1"})
                 .code,
             0);
    QCOMPARE(ward.rota({"fill-default"}).code, 0);
    QCOMPARE(ward.rota({"hours"}).code, 0);

    const Result shown = ward.rota({"show"});
    QCOMPARE(shown.code, 0);
    const QStringList lines = shown.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.first(),
             QStringLiteral(
                 "Name\tShift\tMon 01 Mar\tTue 02 Mar\tWed 03 Mar\tThu 04 Mar\tFri 05 Mar\t"
                 "Sat 06 Mar\tSun 07 Mar\tComment\tNormal Hours\tOvertime Hours\tOther Hours"));
    QCOMPARE(lines.size(), 12);
    QVERIFY(lines.contains(
        QStringLiteral("Priya Sharma\tEarly Week\t07:00 - 15:00\t07:00 - 15:00\t07:00 - 15:00\t"
                       "07:00 - 15:00\t07:00 - 15:00\tOff\tOff\t\t37.5\t0\t0")));
    QVERIFY(lines.contains(QStringLiteral(
        "Aisha Begum\t\t19:30 - 08:00\t19:30 - 08:00\tOff\tOff\tOff\tOff\tOff\t\t23\t0\t0")));
    QVERIFY(ward.rota({"show", "--view", "names"})
                .out.contains(QStringLiteral("Lucy Chen\t\tDay Off\tHol\tHol\tDay Off")));

    const QJsonObject lucy = ward.rowOf(QStringLiteral("Lucy Chen"));
    QCOMPARE(lucy.value(QStringLiteral("TueAM")).toString(), QStringLiteral("Hol"));
    QCOMPARE(lucy.value(QStringLiteral("WeekRef")).toString(), QStringLiteral("9"));
    QCOMPARE(lucy.value(QStringLiteral("ShiftRef")).toString(), QString());

    const Result cover = ward.rota({"show", "--view", "cover"});
    QVERIFY(cover.out.startsWith(QStringLiteral("Duties\tHours\tMon 01 Mar")));
    QVERIFY(cover.out.contains(QStringLiteral(
        "Night\t19:30 - 08:00\tAisha Begum\tAisha Begum\t\t\t\tDavid Okafor\tDavid Okafor")));

    const QJsonArray history = ward.json({"history"});
    QVERIFY(history.size() > 20);
    QCOMPARE(history.first().toObject().value(QStringLiteral("YEAR")).toString(),
             QStringLiteral("2027"));

    QCOMPARE(ward.rota({"unallocate", "--person", "Priya Sharma", "--shifts"}).code, 0);
    QCOMPARE(
        ward.rowOf(QStringLiteral("Priya Sharma")).value(QStringLiteral("ShiftName")).toString(),
        QString());
    QCOMPARE(ward.rota({"clear-week", "--person", "David Okafor"}).code, 0);
    QCOMPARE(
        ward.rowOf(QStringLiteral("David Okafor")).value(QStringLiteral("SatShift")).toString(),
        QString());
}

void RotaCliTest::questionsNeedAnAnswer()
{
    Ward ward;
    ward.rota({"add-staff"});
    Result r = ward.rota({"delete-staff", "--all"});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("a question needs --yes or --no")));
    QCOMPARE(ward.json({"show"}).size(), 11);
    QCOMPARE(ward.rota({"delete-staff", "--person", "Priya Sharma", "--no"}).code, 0);
    QCOMPARE(ward.json({"show"}).size(), 11);
    QCOMPARE(ward.rota({"delete-staff", "--person", "Priya Sharma", "--yes"}).code, 0);
    QCOMPARE(ward.json({"show"}).size(), 10);
    QCOMPARE(ward.rota({"delete-staff", "--all", "--yes"}).code, 0);
    QCOMPARE(ward.json({"show"}).size(), 0);
}

void RotaCliTest::badArguments_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("message");
    QTest::newRow("nobody of that name")
        << QStringList{"clear-week", "--person", "Nobody Here"} << "Nobody in Ward 7 is named";
    QTest::newRow("no such shift")
        << QStringList{"allocate", "--person", "Priya Sharma", "--shift", "Lates"}
        << "has no shift named Lates";
    QTest::newRow("bad day range")
        << QStringList{"unallocate", "--person", "Priya Sharma", "--days", "0-9"}
        << "--days is a day";
    QTest::newRow("duty without days")
        << QStringList{"allocate", "--person", "Priya Sharma", "--duty", "Early"}
        << "--duty NAME with --days";
    QTest::newRow("unknown subcommand") << QStringList{"juggle"} << "unknown rota command";
    QTest::newRow("bad view") << QStringList{"show", "--view", "grid"}
                              << "--view is hours, names or cover";
}

void RotaCliTest::badArguments()
{
    QFETCH(QStringList, words);
    QFETCH(QString, message);
    Ward ward;
    ward.rota({"add-staff"});
    const Result r = ward.rota(words);
    QVERIFY(r.code != 0);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(RotaCliTest)
#include "tst_rota_cli.moc"
