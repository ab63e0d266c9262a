// From start to an open database: finding the database directory, making one from the template,
// checking and repairing the tables, and the messages when none of that works.
#include "app/appcontext.h"
#include "app/startup.h"
#include "data/databasefiles.h"
#include "data/namelinks.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "templaterows.h"
#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

using namespace Velstrom;

namespace {

// Builds a throwaway program directory for each case, runs the start-up code on it and checks the
// state, the messages and the files left on disk. Some cases call the checking code directly, and
// some run the command-line program as a second process, because locking and a file open elsewhere
// need one. Damage is made by writing raw bytes into a filled database after it has been closed.
// The test executable also plays the copy that gets killed: when this variable is set, main opens
// the database it names and kills itself instead of running the tests.
constexpr char kDieHolding[] = "VELSTROM_TEST_DIE_HOLDING";

// Missing parent directories are made first, so a path such as DATA/Rotas.db works in an empty
// folder. The destructor of QFile flushes and closes. A failed QVERIFY leaves just this helper;
// the calling test goes on, though it is marked as failed.
void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// A program directory laid out as a test asks: any of a template, DATA, a database beside the
// program, another database elsewhere, and a settings file.
struct ProgramFolder
{
    // Deleted with everything in it when the folder goes out of scope. Tests declare the folder
    // before the AppContext, so the context is destroyed first and the directory is removed after
    // it.
    QTemporaryDir dir;
    RecordingPrompter prompter;
    // A fixed time, so that no result depends on when the tests run.
    FixedClock clock{QDateTime(QDate(2009, 3, 7), QTime(9, 0))};

    // Without an argument this is the program directory itself. With "." it ends in "/.", which is
    // why locateDatabase cleans the expected path before comparing.
    QString path(const QString& relative = QString()) const
    {
        return relative.isEmpty() ? dir.path() : QDir(dir.path()).filePath(relative);
    }
    void addDatabase(const QString& relative) { Testing::makeTemplateDatabase(path(relative)); }
    void addSettings(const QByteArray& text)
    {
        writeFile(path(QStringLiteral("Velstrom.Ini")), text);
    }
    ProgramPaths paths() const { return ProgramPaths::forDirectory(dir.path()); }
};

// Fills the people table and scribbles over a run of pages near the end, where its rows and
// orders live.
void damage(const QString& file)
{
    {
        // The inner block destroys this connection before the raw write below, so SQLite is not
        // holding the file while its pages are overwritten.
        Database db;
        QVERIFY(db.open(file));
        Table people(db, Schema::people());
        // One transaction for all 2000 rows; a commit for each insert would make the test very
        // slow.
        db.begin();
        for (int i = 0; i < 2000; ++i) {
            Record person = people.newRecord();
            person.setRef(newRef(db));
            person.setText(QStringLiteral("FirstName"), QStringLiteral("Person%1").arg(i));
            // The notes alone come to 2000 * 200 = 400,000 characters, which makes the file far
            // longer than the 40 blocks counted back from its end below.
            person.setText(QStringLiteral("Notes"), QString(200, QLatin1Char('n')));
            QVERIFY(people.insert(person));
        }
        QVERIFY(db.commit());
    }
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadWrite));
    const qint64 size = raw.size();
    // Starts 40 * 4096 = 163,840 bytes before the end and overwrites 6 * 4096 = 24,576 of them.
    // The file keeps its length, and its header and early pages stay intact, so it still opens as
    // a database.
    raw.seek(size - 40 * 4096);
    raw.write(QByteArray(6 * 4096, '\x5a'));
}

struct CliRun
{
    // Stays -1 when the program did not start, ran out of time or crashed, so it cannot be
    // mistaken for the 0 or 1 the tests expect.
    int exitCode = -1;
    QString out;
    QString err;
};

CliRun runCli(const QStringList& arguments)
{
    CliRun run;
    QProcess process;
    process.start(qEnvironmentVariable("VELSTROM_CLI"), arguments);
    // False after a failed start as well as after 60 seconds. The destructor of QProcess then
    // kills a program that is still running.
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Finds files named after the database with a further suffix, such as Rotas.db.damaged. The
// pattern needs a dot after the full name, so neither the database itself nor SQLite's own
// Rotas.db-journal matches.
QStringList siblings(const QString& file)
{
    return QDir(QFileInfo(file).absolutePath())
        .entryList({QFileInfo(file).fileName() + QStringLiteral(".*")}, QDir::Files);
}

// SQLite answers integrity_check with the single row "ok" when it finds nothing wrong, and
// otherwise with rows describing the problems. A file that does not open counts as not intact. The
// check uses its own connection, which is closed again on return.
bool integrityOk(const QString& file)
{
    Database db;
    if (!db.open(file))
        return false;
    QSqlQuery query(db.connection());
    return query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next() &&
           query.value(0).toString() == QLatin1String("ok");
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void locateDatabase_data();
    void locateDatabase();
    void newDatabaseFromTemplate();
    void noDatabaseAndNoTemplate();
    void settingsDefaults();
    void logLimitThatIsNotANumber();
    void secondProcessOpensTheSameDatabase();
    void missingTablesAndFieldsAreAdded();
    void damagedPagesAreRepairedAndTheOriginalKept();
    void fileThatIsNoDatabaseIsLeftAlone_data();
    void fileThatIsNoDatabaseIsLeftAlone();
    void lockedDatabaseIsBusyNotDamaged();
    void fullCheckOnlyAfterAnUncleanEnd();
    void damagedFileOpenElsewhereIsNotReplaced();
};

// The rows pin the order of the search: the configured location, then DATA, then the program
// directory, and last a new DATA made from SAMPLEDATA.
void StartupTest::locateDatabase_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("databases"); // relative to the program directory
    QTest::addColumn<QString>("expected");      // relative; empty: none found
    QTest::addColumn<bool>("created");

    QTest::newRow("configured relative location")
        << QByteArray("[Default]\nDatabaseLocation=.\\Site\\Rotas\n")
        << QStringList{u"Site/Rotas"_s, u"DATA"_s} << u"Site/Rotas"_s << false;
    // Both fallbacks hold a database here, so the row shows that DATA wins over the program
    // directory.
    QTest::newRow("configured location missing falls back to DATA")
        << QByteArray("[default]\ndatabaselocation=./Gone\n") << QStringList{u"DATA"_s, u"."_s}
        << u"DATA"_s << false;
    QTest::newRow("then to the program directory")
        << QByteArray("[Default]\nDatabaseLocation=./Gone\n") << QStringList{u"."_s} << u"."_s
        << false;
    // Differs from the last row just in having a location configured. That setting alone must stop
    // the template from being used, so that a mistyped or unreachable path does not lead to a new
    // empty database.
    QTest::newRow("configured location never creates")
        << QByteArray("[Default]\nDatabaseLocation=./Gone\n") << QStringList{u"SAMPLEDATA"_s}
        << u""_s << false;
    QTest::newRow("DATA before the program directory")
        << QByteArray() << QStringList{u"."_s, u"DATA"_s} << u"DATA"_s << false;
    // On a case-sensitive file system the lower-case directory has to be found by comparing names,
    // and the result keeps the spelling on disk.
    QTest::newRow("DATA found whatever its case")
        << QByteArray() << QStringList{u"data"_s} << u"data"_s << false;
    QTest::newRow("template makes DATA")
        << QByteArray() << QStringList{u"SAMPLEDATA"_s} << u"DATA"_s << true;
}

void StartupTest::locateDatabase()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, databases);
    QFETCH(QString, expected);
    QFETCH(bool, created);

    ProgramFolder folder;
    for (const QString& relative : databases)
        folder.addDatabase(relative);
    // Rows with empty settings get no settings file at all, rather than an empty one.
    if (!settings.isEmpty())
        folder.addSettings(settings);
    AppContext app(folder.paths(), folder.prompter, folder.clock);
    // Has to come before locateDatabase, which takes the configured location from what was read
    // here.
    readSettingsFile(app);
    // Qualified because the slot of the same name hides the free function inside this class.
    Velstrom::locateDatabase(app);
    // For the expected value "." the joined path ends in "/."; cleanPath removes that so it equals
    // the plain program directory. An empty expectation stays a null string and does not turn into
    // the program directory.
    const QString want = expected.isEmpty() ? QString() : QDir::cleanPath(folder.path(expected));
    QCOMPARE(app.state.databaseDirectory, want);
    QCOMPARE(app.state.newDatabaseCreated, created);
    if (expected.isEmpty())
        QVERIFY(!QDir(folder.path(QStringLiteral("DATA"))).exists());
    // A second call keeps what the first found.
    Velstrom::locateDatabase(app);
    QCOMPARE(app.state.databaseDirectory, want);
}

void StartupTest::newDatabaseFromTemplate()
{
    ProgramFolder folder;
    folder.addDatabase(QStringLiteral("SAMPLEDATA"));
    AppContext app(folder.paths(), folder.prompter, folder.clock);
    // No directory is passed, so startDatabase has to locate one itself and ends up copying the
    // template into DATA.
    QVERIFY(startDatabase(app));
    QVERIFY(app.state.newDatabaseCreated);
    QVERIFY(app.database.isOpen());
    QCOMPARE(app.database.directory(), folder.path(QStringLiteral("DATA")));
    QVERIFY(app.database.missingSchemaParts().isEmpty());
    QCOMPARE(databaseVersion(app.database), QStringLiteral("2.10"));
    QCOMPARE(NameLinks::departmentRef(app.database, QStringLiteral("Default")),
             QStringLiteral("0"));
    // The options table is the one named Velstrom in the file. An equal row count shows that the
    // copy brought over the template's options and that start-up added none.
    QCOMPARE(Table(app.database, Schema::options()).count(Selection()),
             Testing::templateRowCount(QStringLiteral("Velstrom")));
    QCOMPARE(app.state.logFileName,
             QDir(folder.path(QStringLiteral("DATA"))).filePath(QStringLiteral("LOGFILE.TXT")));
    QVERIFY(folder.prompter.messages().isEmpty());
    // Keys go on from the template's counter.
    const int counter = newRef(app.database).toInt();
    // toInt gives 0 for text that is no number, so a key that is not numeric fails here too.
    QVERIFY(counter > 1);
}

void StartupTest::noDatabaseAndNoTemplate()
{
    ProgramFolder folder;
    AppContext app(folder.paths(), folder.prompter, folder.clock);
    QVERIFY(!startDatabase(app));
    QCOMPARE(folder.prompter.texts(),
             QStringList{QStringLiteral("Can Not Locate Velstrom Database!")});
    // Finding no database is a warning, whereas a database file that cannot be used is reported as
    // an error in fileThatIsNoDatabaseIsLeftAlone.
    QCOMPARE(folder.prompter.messages().first().kind, QStringLiteral("warn"));

    // A template that cannot be copied says so, then start-up ends as above.
    ProgramFolder broken;
    // 4096 bytes of 'x' have no SQLite header, so the template is found but cannot serve as a
    // database.
    writeFile(broken.path(QStringLiteral("SAMPLEDATA/Rotas.db")), QByteArray(4096, 'x'));
    AppContext app2(broken.paths(), broken.prompter, broken.clock);
    QVERIFY(!startDatabase(app2));
    QCOMPARE(broken.prompter.texts(), (QStringList{u"Error Creating New Database"_s,
                                                   u"Can Not Locate Velstrom Database!"_s}));
    // The failed attempt must not leave a file in DATA, or the next start would find it and take
    // it for the user's database.
    QVERIFY(Database::fileIn(broken.path(QStringLiteral("DATA"))).isEmpty());
}

void StartupTest::settingsDefaults()
{
    ProgramFolder folder;
    AppContext app(folder.paths(), folder.prompter, folder.clock);
    readSettingsFile(app);
    // With no settings file the default is upper case, while a file without the key gives "Font"
    // further down. Both spellings are compared exactly, so a change to either shows.
    QCOMPARE(app.state.colorStyle, QStringLiteral("FONT"));
    QCOMPARE(app.state.forceFlushBuffers, QStringLiteral("0"));
    QCOMPARE(app.state.displayAppOptions, QStringLiteral("1"));

    folder.addSettings("[DEFAULT]\nFORCEFLUSHBUFFERS=1\n[configure]\nDisplayAppOptions=0\n");
    // Reads again into the same context, so the values from the first read must be replaced and
    // not kept.
    readSettingsFile(app);
    QCOMPARE(app.state.colorStyle, QStringLiteral("Font")); // the file exists without the key
    QCOMPARE(app.state.forceFlushBuffers, QStringLiteral("1"));
    QCOMPARE(app.state.displayAppOptions, QStringLiteral("0"));
}

void StartupTest::logLimitThatIsNotANumber()
{
    ProgramFolder folder;
    folder.addDatabase(QStringLiteral("DATA"));
    {
        // The block closes this connection before startDatabase opens the same file.
        Database db;
        QVERIFY(db.open(Database::fileIn(folder.path(QStringLiteral("DATA")))));
        OptionsStore options(db, QString());
        QVERIFY(options.setOption(QStringLiteral("LOG2"), QStringLiteral("lots")));
        QVERIFY(options.setOption(QStringLiteral("ROT10"), QStringLiteral("7")));
        QVERIFY(options.setOption(QStringLiteral("ROT1"), QStringLiteral("Roster")));
    }
    AppContext app(folder.paths(), folder.prompter, folder.clock);
    QVERIFY(startDatabase(app));
    // "lots" cannot be read as a number, so the limit becomes 20 and the start still succeeds. The
    // two checks after it show that the bad value does not keep the other options from loading:
    // ROT10 sets the first day of the week and ROT1 the word for a rota.
    QCOMPARE(app.state.logSizeLimitKB, 20);
    QCOMPARE(app.state.weekStartDay, 7);
    QCOMPARE(app.terms.rota, QStringLiteral("Roster"));
}

void StartupTest::secondProcessOpensTheSameDatabase()
{
    ProgramFolder folder;
    folder.addDatabase(QStringLiteral("DATA"));
    AppContext first(folder.paths(), folder.prompter, folder.clock);
    // This context keeps the database open to the end of the test, so the second process has to
    // share the file with it.
    QVERIFY(startDatabase(first));
    const QString cli = qEnvironmentVariable("VELSTROM_CLI");
    if (cli.isEmpty())
        QSKIP("VELSTROM_CLI names the command-line program when run through CTest");
    QProcess second;
    second.start(cli, {QStringLiteral("option"), QStringLiteral("set"), QStringLiteral("ROT9"),
                       QStringLiteral("Colleague"), QStringLiteral("--database"),
                       folder.path(QStringLiteral("DATA"))});
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 0);
    // The first context started before the other process saved this value, so an answer remembered
    // from start-up would be out of date.
    QCOMPARE(first.options.getOption(QStringLiteral("ROT9"), QString()),
             QStringLiteral("Colleague"));
}

void StartupTest::missingTablesAndFieldsAreAdded()
{
    ProgramFolder folder;
    folder.addDatabase(QStringLiteral("DATA"));
    const QString file = Database::fileIn(folder.path(QStringLiteral("DATA")));
    {
        // Closed at the end of the block, so the repair below works on a file nobody else holds.
        Database db;
        QVERIFY(db.open(file));
        // One loss of each kind the check reports: a whole table, an index and a single column.
        QVERIFY(db.exec(QStringLiteral("DROP TABLE \"RotaNotes\"")));
        QVERIFY(db.exec(QStringLiteral("DROP INDEX \"People_DEPT_LAST\"")));
        QVERIFY(db.exec(QStringLiteral("ALTER TABLE \"Department\" DROP COLUMN \"PHONE3\"")));
    }
    const auto report = DatabaseFiles::checkAndRepair(file, Schema::checkedTableOrder());
    QVERIFY(report.usable);
    QStringList findings = report.findings;
    // Sorted so that the comparison does not depend on the order in which the tables are checked.
    findings.sort();
    // Findings carry the names with .DAT, not the SQL ones: the dropped index People_DEPT_LAST
    // appears as order DEPT_LAST of People.DAT.
    QCOMPARE(findings, QStringList({QStringLiteral("field Department.DAT.PHONE3"),
                                    QStringLiteral("order DEPT_LAST of People.DAT"),
                                    QStringLiteral("table RotaNotes.DAT")}));
    Database db;
    QVERIFY(db.open(file));
    QVERIFY(db.missingSchemaParts().isEmpty());
    QCOMPARE(Table(db, Schema::options()).count(Selection()),
             Testing::templateRowCount(QStringLiteral("Velstrom"))); // nothing else lost
}

void StartupTest::damagedPagesAreRepairedAndTheOriginalKept()
{
    ProgramFolder folder;
    folder.addDatabase(QStringLiteral("DATA"));
    const QString file = Database::fileIn(folder.path(QStringLiteral("DATA")));
    damage(file);
    QStringList statuses;
    // The callback runs during the call and appends to the list above, which collects the progress
    // texts in order.
    const auto report = DatabaseFiles::checkAndRepair(
        file, Schema::checkedTableOrder(), [&](const QString& s) { statuses.append(s); });
    QVERIFY(!report.findings.isEmpty());
    QVERIFY(report.usable);
    QVERIFY(statuses.contains(QStringLiteral("Repairing Table...")));
    QVERIFY(statuses.contains(QStringLiteral("Repairing Table...Ok")));
    QVERIFY(integrityOk(file));
    Database db;
    QVERIFY(db.open(file));
    // The overwritten pages lie near the end, among the people rows, so the options must come
    // through complete.
    QCOMPARE(Table(db, Schema::options()).count(Selection()),
             Testing::templateRowCount(QStringLiteral("Velstrom")));
    // Rows on the overwritten pages may be gone, so the test asks just that some people survive.
    // With damage this small, an empty table would mean the repair gave up on readable rows.
    QVERIFY(Table(db, Schema::people()).count(Selection()) > 0);
    QVERIFY(QFile::exists(file + QStringLiteral(".damaged")));
}

void StartupTest::fileThatIsNoDatabaseIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("text") << QByteArray("not a database at all ").repeated(500);
    // SQLite opens a file of zero bytes as a valid empty database. Without a check of its own,
    // start-up would therefore succeed here and fill the file with tables.
    QTest::newRow("empty file") << QByteArray();
}

void StartupTest::fileThatIsNoDatabaseIsLeftAlone()
{
    QFETCH(QByteArray, contents);
    ProgramFolder folder;
    writeFile(folder.path(QStringLiteral("DATA/Rotas.db")), contents);
    AppContext app(folder.paths(), folder.prompter, folder.clock);
    QVERIFY(!startDatabase(app));
    // One message in all: the "Can Not Locate" warning must not follow, since a file was found.
    QCOMPARE(folder.prompter.messages().size(), 1);
    QCOMPARE(folder.prompter.messages().first().kind, QStringLiteral("error"));
    QVERIFY(folder.prompter.texts().first().startsWith(QStringLiteral("The Velstrom database in")));
    QFile file(folder.path(QStringLiteral("DATA/Rotas.db")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), contents); // nothing lost, nothing added
    // No renamed copy either, so the repair that sets a damaged file aside did not run.
    QVERIFY(siblings(file.fileName()).isEmpty());
}

// Another program (a database browser) holds the write lock longer than the busy timeout while
// copies of the program start: each says the database is busy and changes nothing, and what the
// other program commits afterwards lands in the one live file.
void StartupTest::lockedDatabaseIsBusyNotDamaged()
{
    if (qEnvironmentVariable("VELSTROM_CLI").isEmpty())
        QSKIP("VELSTROM_CLI names the command-line program when run through CTest");
    ProgramFolder folder;
    folder.addDatabase(QStringLiteral("DATA"));
    const QString directory = folder.path(QStringLiteral("DATA"));
    const QString file = Database::fileIn(directory);
    const QString browser = QStringLiteral("browser");
    {
        // A plain SQLite connection under its own name, which goes round the Database class just
        // as a foreign program would.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), browser);
        raw.setDatabaseName(file);
        QVERIFY(raw.open());
        QSqlQuery query(raw);
        // EXCLUSIVE takes the lock at once; a plain BEGIN would wait until the first write.
        QVERIFY(query.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(query.exec(
            QStringLiteral("UPDATE \"Velstrom\" SET \"Value\" = 'Browser' WHERE \"ID\" = 'ROT9'")));
        // Tries a command that may repair and one that just reads an option. Both must give up
        // with the busy text and exit code 1, and neither may treat the lock as damage.
        for (const QStringList& command :
             {QStringList{QStringLiteral("check")},
              QStringList{QStringLiteral("option"), QStringLiteral("get"),
                          QStringLiteral("ROT9")}}) {
            const CliRun run =
                runCli(command + QStringList{QStringLiteral("--database"), directory});
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(Database::busyText()), qPrintable(run.err));
        }
        // Commits after both commands were refused. Had one of them renamed or replaced the file,
        // this value would land in the old copy and the last check would miss it.
        QVERIFY(query.exec(QStringLiteral("COMMIT")));
        raw.close();
    }
    // Comes after the block because Qt requires each query and database handle of a connection to
    // be gone before it is removed.
    QSqlDatabase::removeDatabase(browser);
    QVERIFY(siblings(file).isEmpty());
    QVERIFY(integrityOk(file));
    const CliRun after = runCli({QStringLiteral("option"), QStringLiteral("get"),
                                 QStringLiteral("ROT9"), QStringLiteral("--database"), directory});
    QCOMPARE(after.exitCode, 0);
    QCOMPARE(after.out.trimmed(), QStringLiteral("Browser"));
}

// A start after a clean end reads no table's pages; a start after a copy was killed checks
// every table and repairs what it finds, as the check command always does.
void StartupTest::fullCheckOnlyAfterAnUncleanEnd()
{
    ProgramFolder folder;
    folder.addDatabase(QStringLiteral("DATA"));
    const QString directory = folder.path(QStringLiteral("DATA"));
    const QString file = Database::fileIn(directory);
    damage(file);

    // Closed cleanly: the start does not look at the damaged pages.
    {
        AppContext app(folder.paths(), folder.prompter, folder.clock);
        // The directory is passed in, so nothing is searched for. This start succeeds although
        // pages are damaged, since it does not read them.
        QVERIFY(startDatabase(app, directory));
        shutdownDatabase(app);
    }
    // No .damaged file means no repair ran, which is how the test knows that the check was
    // skipped.
    QVERIFY(siblings(file).isEmpty());

    // A copy killed while it has the file open leaves its session open; other programs that open
    // and close the file in between do not clear that.
    QProcess killed;
    // Starts from the full environment and adds one variable, so the child still has the library
    // and plugin paths it needs to run.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kDieHolding), file);
    killed.setProcessEnvironment(env);
    // Runs this same executable; main sees the variable and takes the child branch.
    killed.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(killed.waitForFinished(60000));
    // A child that cannot open the database returns 3, which is a normal exit, so this line also
    // proves that it died with the file open.
    QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
    // The damage is still there before the next start. The call also opens and closes the file
    // once, so it plays the part of the other programs named above.
    QVERIFY(!integrityOk(file));

    AppContext app(folder.paths(), folder.prompter, folder.clock);
    // The same call as the first start, on the same damage. The session left open by the killed
    // child is what makes it check the tables and repair them.
    QVERIFY(startDatabase(app, directory));
    QVERIFY(QFile::exists(file + QStringLiteral(".damaged")));
    app.database.close();
    QVERIFY(integrityOk(file));
}

// A damaged file is replaced only when no other copy of the program has it open: their writes
// would otherwise go on into the renamed file.
void StartupTest::damagedFileOpenElsewhereIsNotReplaced()
{
    if (qEnvironmentVariable("VELSTROM_CLI").isEmpty())
        QSKIP("VELSTROM_CLI names the command-line program when run through CTest");
    ProgramFolder folder;
    folder.addDatabase(QStringLiteral("DATA"));
    const QString directory = folder.path(QStringLiteral("DATA"));
    const QString file = Database::fileIn(directory);
    damage(file);
    {
        Database other; // this process stands for the other copy
        QVERIFY(other.open(file));
        // The file is damaged and would be repaired, but the connection held here must make the
        // command stop with the busy text and leave the file in place.
        const CliRun refused =
            runCli({QStringLiteral("check"), QStringLiteral("--database"), directory});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(Database::busyText()), qPrintable(refused.err));
        QVERIFY(siblings(file).isEmpty());
    }
    // The same command again, now that the block has closed the other connection: this time it
    // repairs and exits with 0.
    const CliRun repaired =
        runCli({QStringLiteral("check"), QStringLiteral("--database"), directory});
    QCOMPARE(repaired.exitCode, 0);
    // The pattern after this asks for at least one lost row: "1900 rows kept, 100 lost" would
    // match, "2000 rows kept, 0 lost" would not.
    QVERIFY2(repaired.out.contains(QStringLiteral("the damaged file is kept as Rotas.db.damaged")),
             qPrintable(repaired.out));
    // The report says what was lost as well as what was kept.
    QVERIFY2(QRegularExpression(QStringLiteral("People.DAT: \\d+ rows kept, [1-9]\\d* lost"))
                 .match(repaired.out)
                 .hasMatch(),
             qPrintable(repaired.out));
    QVERIFY(integrityOk(file));
}

// Written out instead of using QTEST_GUILESS_MAIN because the child branch has to run before any
// test does.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Child mode: open the database and die as kill -9 would end a copy of the program.
    if (qEnvironmentVariableIsSet(kDieHolding)) {
        // SIGKILL cannot be caught, so the destructor of this object does not run and the session
        // stays marked as open in the file.
        Database db;
        if (!db.open(qEnvironmentVariable(kDieHolding)))
            return 3;
        ::kill(::getpid(), SIGKILL);
    }
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
