// velstrom-cli as a script uses it: exit codes, what goes to standard output, and clear errors
// on standard error for bad input.
#include "commands.h"

#include "app/clock.h"
#include "app/programpaths.h"
#include "testdatabase.h"
#include "testengine.h"

#include <QDir>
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

// A program directory with a template beside the program, as a build has; when the suite runs on
// PostgreSQL its settings file names a database on the test server made from the template.
struct Site
{
    enum class Where
    {
        SuiteEngine,
        Folder // what finding and making a database folder is about
    };
    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2009, 3, 7), QTime(9, 0))};
    explicit Site(Where where = Where::SuiteEngine)
    {
        const QString templateFile =
            Testing::makeTemplateDatabase(QDir(dir.path()).filePath(QStringLiteral("SAMPLEDATA")));
        if (where == Where::SuiteEngine && Testing::onServer())
            Testing::pointSettingsAt(dir.path(), Testing::serverDatabaseFrom(templateFile));
    }
    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
    // Where a new database of the test goes: a folder, or an empty database on the server.
    QString newLocation(const QString& folder) const
    {
        return Testing::onServer() ? Testing::freshServerDatabase() : path(folder);
    }

    Result run(const QStringList& arguments)
    {
        Result result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        result.code = Cli::run(arguments, out, err, ProgramPaths::forDirectory(dir.path()), clock);
        return result;
    }
};

} // namespace

class CliTest : public QObject
{
    Q_OBJECT

private slots:
    void createDemoCheckAndOptions();
    void databaseFoundAsTheDesktopProgramFindsIt();
    void week_data();
    void week();
    void expand();
    void badInput_data();
    void badInput();
};

void CliTest::createDemoCheckAndOptions()
{
    Site site;
    const QString db = site.newLocation(QStringLiteral("mine"));
    Result r = site.run({"create", db});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("Created ")));
    QCOMPARE(site.run({"create", db}).code, 1); // never over an existing database

    r = site.run({"demo", "--database", db});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains(QStringLiteral("Ward 7")));
    r = site.run({"demo", "--database", db});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("has a department named Ward 7 already")));

    r = site.run({"check", "--database", db});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("No problems found")));

    QCOMPARE(site.run({"option", "get", "ROT9", "--database", db}).out, QStringLiteral("Name\n"));
    QCOMPARE(site.run({"option", "get", "NOPE", "fallback", "--database", db}).out,
             QStringLiteral("fallback\n"));
    QCOMPARE(site.run({"option", "set", "ROT9", "Colleague", "--database", db}).code, 0);
    QCOMPARE(site.run({"option", "get", "rot9", "--database", db}).out,
             QStringLiteral("Colleague\n"));
    r = site.run({"option", "set", "NOPE", "x", "--database", db});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("There is no option NOPE")));
}

void CliTest::databaseFoundAsTheDesktopProgramFindsIt()
{
    Site site(Site::Where::Folder);
    // No DATA yet: the first use makes it from the template, as the desktop program does.
    Result r = site.run({"option", "get", "ROT10"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("1\n"));
    QVERIFY(!Database::fileIn(site.path(QStringLiteral("DATA"))).isEmpty());
}

void CliTest::week_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::newRow("ISO week") << QStringList{"week", "2009-02-04", "--week-start", "1"}
                              << "week=6 year=2009 first=2009-02-02 last=2009-02-08";
    QTest::newRow("week 1 in December") << QStringList{"week", "2008-12-31", "--week-start", "1"}
                                        << "week=1 year=2009 first=2008-12-29 last=2009-01-04";
    QTest::newRow("Sunday weeks") << QStringList{"week", "2009-02-04", "--week-start", "7"}
                                  << "week=5 year=2009 first=2009-02-01 last=2009-02-07";
    QTest::newRow("first weekday from the database")
        << QStringList{"week", "2009-02-04"} << "week=6 year=2009 first=2009-02-02 last=2009-02-08";
}

void CliTest::week()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    Site site;
    const Result r = site.run(arguments);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, line + QLatin1Char('\n'));
}

void CliTest::expand()
{
    Site site;
    const Result r = site.run(
        {"expand", "[DEPARTMENT] Week [WEEKNO], [CURRENTYEAR] - [todaysday]/[TODAYSMONTH] [NOSUCH]",
         "--department", "Ward 7", "--start", "2009-02-02", "--end", "2009-02-08", "--week", "6"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Ward 7 Week 6, 2009 - 07/03 \n"));
}

void CliTest::badInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "unknown command";
    QTest::newRow("no command") << QStringList{} << 2 << "";
    QTest::newRow("bad date") << QStringList{"week", "07/03/2009"} << 2 << "is not a date";
    QTest::newRow("impossible date") << QStringList{"week", "2009-02-30"} << 2 << "is not a date";
    QTest::newRow("bad week start")
        << QStringList{"week", "2009-02-04", "--week-start", "8"} << 2 << "--week-start";
    QTest::newRow("option without value")
        << QStringList{"week", "2009-02-04", "--week-start"} << 2 << "needs a value";
    QTest::newRow("unknown option")
        << QStringList{"check", "--colour"} << 2 << "does not take --colour";
    QTest::newRow("yes and no") << QStringList{"check", "--yes", "--no"} << 2
                                << "exclude each other";
    QTest::newRow("no database there")
        << QStringList{"option", "get", "ROT9", "--database", "/nonexistent"} << 1
        << "There is no Velstrom database in /nonexistent";
    QTest::newRow("expand without week")
        << QStringList{"expand",  "x",          "--department", "A",
                       "--start", "2009-01-01", "--end",        "2009-01-07"}
        << 2 << "expand needs --week";
}

void CliTest::badInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);
    Site site;
    const Result r = site.run(arguments);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
