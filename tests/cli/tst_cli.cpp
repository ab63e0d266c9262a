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

using namespace Qt::StringLiterals;

using namespace Velstrom;

namespace {

struct Result
{
    // Stays at -1 until a command has run, a value none of the tests expects.
    int code = -1;
    QString out;
    QString err;
};

// A program directory with a template beside the program, as a build has; when the suite runs on
// PostgreSQL its settings file names a database on the test server made from the template.
struct Site
{
    // SuiteEngine follows the engine the suite runs on; Folder keeps to database folders even when
    // that is PostgreSQL.
    enum class Where
    {
        SuiteEngine,
        Folder // what finding and making a database folder is about
    };
    QTemporaryDir dir;
    // "Today" for each command is 7 March 2009, which expand() relies on for its expected text.
    FixedClock clock{QDateTime(QDate(2009, 3, 7), QTime(9, 0))};
    Testing::ServerDatabase server;
    explicit Site(Where where = Where::SuiteEngine)
    {
        // Made on either engine, since the server database is itself built from this file.
        const QString templateFile =
            Testing::makeTemplateDatabase(QDir(dir.path()).filePath(QStringLiteral("SAMPLEDATA")));
        if (where == Where::SuiteEngine && Testing::onServer()) {
            server = Testing::ServerDatabase(Testing::serverDatabaseFrom(templateFile));
            // Lets commands that do not name a database with --database reach the one on the
            // server.
            Testing::pointSettingsAt(dir.path(), server.location());
        }
    }
    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
    // Where a new database of the test goes: a folder, or an empty database on the server.
    QString newLocation(const QString& folder) const
    {
        // On the server the folder name is not used.
        return Testing::onServer() ? Testing::freshServerDatabase() : path(folder);
    }

    // Runs the command line inside the test process with the temporary directory as its program
    // directory. The result and its streams are new for each call, so output from an earlier
    // command never mixes in.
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

// QTest runs each private slot as a test and takes the rows for week and badInput from the slot of
// the same name ending in _data. Each test builds its own Site, so none sees another's database.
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

// Follows one database through its first commands. The steps depend on each other: demo needs the
// created database, and the second demo fails because the first has added Ward 7.
void CliTest::createDemoCheckAndOptions()
{
    Site site;
    const QString db = site.newLocation(QStringLiteral("mine"));
    Result r = site.run({u"create"_s, db});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("Created ")));
    QCOMPARE(site.run({u"create"_s, db}).code, 1); // never over an existing database

    r = site.run({u"demo"_s, u"--database"_s, db});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains(QStringLiteral("Ward 7")));
    r = site.run({u"demo"_s, u"--database"_s, db});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("has a department named Ward 7 already")));

    r = site.run({u"check"_s, u"--database"_s, db});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("No problems found")));

    // Read before anything is set, so this is the value a new database starts with.
    QCOMPARE(site.run({u"option"_s, u"get"_s, u"ROT9"_s, u"--database"_s, db}).out,
             QStringLiteral("Name\n"));
    // The argument after the option's ID is printed when there is no such option.
    QCOMPARE(site.run({u"option"_s, u"get"_s, u"NOPE"_s, u"fallback"_s, u"--database"_s, db}).out,
             QStringLiteral("fallback\n"));
    QCOMPARE(site.run({u"option"_s, u"set"_s, u"ROT9"_s, u"Colleague"_s, u"--database"_s, db}).code,
             0);
    // Reads in lower case what was set in upper case: the case of the ID does not matter.
    QCOMPARE(site.run({u"option"_s, u"get"_s, u"rot9"_s, u"--database"_s, db}).out,
             QStringLiteral("Colleague\n"));
    // Setting an unknown option is an error, even though get accepts one when given a fallback.
    r = site.run({u"option"_s, u"set"_s, u"NOPE"_s, u"x"_s, u"--database"_s, db});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("There is no option NOPE")));
}

void CliTest::databaseFoundAsTheDesktopProgramFindsIt()
{
    // On the server the settings would name a database there, and no DATA folder would need to be
    // made.
    Site site(Site::Where::Folder);
    // No DATA yet: the first use makes it from the template, as the desktop program does.
    Result r = site.run({u"option"_s, u"get"_s, u"ROT10"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("1\n"));
    // A file name comes back only if the folder now holds a database, so this shows that DATA was
    // really made.
    QVERIFY(!Database::fileIn(site.path(QStringLiteral("DATA"))).isEmpty());
}

void CliTest::week_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    // 4 February 2009 is a Wednesday. Week 1 of 2009 starts on Monday 29 December 2008, and five
    // weeks later, on 2 February, week 6 begins.
    QTest::newRow("ISO week") << QStringList{u"week"_s, u"2009-02-04"_s, u"--week-start"_s, u"1"_s}
                              << u"week=6 year=2009 first=2009-02-02 last=2009-02-08"_s;
    // Four days of this week, 1 to 4 January, fall in 2009, so it counts as week 1 of that year
    // although the date asked for is in 2008.
    QTest::newRow("week 1 in December")
        << QStringList{u"week"_s, u"2008-12-31"_s, u"--week-start"_s, u"1"_s}
        << u"week=1 year=2009 first=2008-12-29 last=2009-01-04"_s;
    // Counting back four weeks from Sunday 1 February puts the start of week 1 at 4 January. The
    // week before has just three days in 2009 and is not week 1, so the same date is in week 5
    // here and in week 6 above.
    QTest::newRow("Sunday weeks") << QStringList{u"week"_s, u"2009-02-04"_s, u"--week-start"_s,
                                                 u"7"_s}
                                  << u"week=5 year=2009 first=2009-02-01 last=2009-02-07"_s;
    // Without --week-start the database decides; the expected line is that of a Monday start.
    QTest::newRow("first weekday from the database")
        << QStringList{u"week"_s, u"2009-02-04"_s}
        << u"week=6 year=2009 first=2009-02-02 last=2009-02-08"_s;
}

void CliTest::week()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    Site site;
    const Result r = site.run(arguments);
    // Compared before the exit code, because the first failed check ends the test and this one
    // shows the error text.
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, line + QLatin1Char('\n'));
}

void CliTest::expand()
{
    Site site;
    const Result r = site.run(
        {u"expand"_s,
         u"[DEPARTMENT] Week [WEEKNO], [CURRENTYEAR] - [todaysday]/[TODAYSMONTH] [NOSUCH]"_s,
         u"--department"_s, u"Ward 7"_s, u"--start"_s, u"2009-02-02"_s, u"--end"_s, u"2009-02-08"_s,
         u"--week"_s, u"6"_s});
    QCOMPARE(r.code, 0);
    // The day and month come from the fixed clock, not from --start or --end. Placeholders work in
    // lower case too, and the unknown [NOSUCH] becomes nothing, which leaves the space before the
    // line end.
    QCOMPARE(r.out, QStringLiteral("Ward 7 Week 6, 2009 - 07/03 \n"));
}

// Exit code 2 stands for a command line that is written wrongly, 1 for one that is well formed but
// cannot be carried out.
void CliTest::badInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown command") << QStringList{u"frobnicate"_s} << 2 << u"unknown command"_s;
    QTest::newRow("no command") << QStringList{} << 2 << u""_s;
    QTest::newRow("bad date") << QStringList{u"week"_s, u"07/03/2009"_s} << 2 << u"is not a date"_s;
    // Has the right form but is not in the calendar, so checking the pattern alone would let it
    // through.
    QTest::newRow("impossible date")
        << QStringList{u"week"_s, u"2009-02-30"_s} << 2 << u"is not a date"_s;
    // One past the highest weekday number, 7 for Sunday.
    QTest::newRow("bad week start")
        << QStringList{u"week"_s, u"2009-02-04"_s, u"--week-start"_s, u"8"_s} << 2
        << u"--week-start"_s;
    QTest::newRow("option without value")
        << QStringList{u"week"_s, u"2009-02-04"_s, u"--week-start"_s} << 2 << u"needs a value"_s;
    QTest::newRow("unknown option")
        << QStringList{u"check"_s, u"--colour"_s} << 2 << u"does not take --colour"_s;
    QTest::newRow("yes and no") << QStringList{u"check"_s, u"--yes"_s, u"--no"_s} << 2
                                << u"exclude each other"_s;
    // The command itself is correct, hence code 1. A database named with --database has to exist
    // already.
    QTest::newRow("no database there")
        << QStringList{u"option"_s, u"get"_s, u"ROT9"_s, u"--database"_s, u"/nonexistent"_s} << 1
        << u"There is no Velstrom database in /nonexistent"_s;
    // The arguments are complete except for --week, so the message can only be about that one.
    QTest::newRow("expand without week")
        << QStringList{u"expand"_s,  u"x"_s,          u"--department"_s, u"A"_s,
                       u"--start"_s, u"2009-01-01"_s, u"--end"_s,        u"2009-01-07"_s}
        << 2 << u"expand needs --week"_s;
}

void CliTest::badInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);
    Site site;
    const Result r = site.run(arguments);
    QCOMPARE(r.code, code);
    // Looks for a part of the message, so the text around it may change; a failure prints the
    // whole of it.
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

// Runs without a GUI application, so the tests need no display.
QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
