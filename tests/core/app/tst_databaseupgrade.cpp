// Bringing a database of an older release forward: the version steps, the conversion of a
// database from before 2.01 with its duties built from the old day fields, the rebuild from the
// template, the start's layout steps, and a database of a newer release left alone.
#include "app/appcontext.h"
#include "app/databaseupgrade.h"
#include "app/progresssink.h"
#include "app/startup.h"
#include "app/storageformat.h"
#include "app/upgraderows.h"
#include "data/refcounter.h"
#include "data/schemamigrations.h"
#include "data/table.h"
#include "olddatabase.h"
#include "templaterows.h"
#include "testdatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace Velstrom;

namespace {

// Runs the start and the version check on real database files in a throwaway program folder, then
// compares databases, folders, prompts and progress lines with what is expected. The upgrade tests
// prepare a database on disk, build an AppContext on a ProgramFolder and call startDatabase;
// checkDatabaseVersion comes after that, because it works on the database the start opened. The
// prompter gives a preset answer and records the texts, so a test can check what was asked as well
// as what was done. Three table-driven tests cover the text and number conversions without any
// database.
struct ProgramFolder
{
    // Declared first, so it is destroyed after the other members. Tests create their AppContext
    // after the ProgramFolder, so the context is gone before the folder is deleted.
    QTemporaryDir dir;
    // Yes lets an upgrade run through; a test that needs another answer calls setAnswer before the
    // question comes up.
    RecordingPrompter prompter{Prompter::Answer::Yes};
    HeadlessProgress progress;
    FixedClock clock{QDateTime(QDate(2009, 3, 7), QTime(9, 0))};

    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
    // The default database folder: startDatabase opens it when given an empty name, and
    // DatabaseUpgrade takes it as the only place where it converts.
    QString data() const { return path(QStringLiteral("DATA")); }
    ProgramPaths paths() const { return ProgramPaths::forDirectory(dir.path()); }
};

// Hashes the raw bytes, so a rewrite shows even when the rows still read the same. A file that
// cannot be opened gives an empty array.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Reads the row straight from the options table, past app.options, so the stored value is what
// gets compared. A missing row gives a null string, which compares equal to an empty value.
QString option(Database& db, const char* id)
{
    auto row = Table(db, Schema::options())
                   .first(Selection().where(QStringLiteral("ID"), QLatin1String(id)));
    return row ? row->text(QStringLiteral("Value")) : QString();
}

} // namespace

class DatabaseUpgradeTest : public QObject
{
    Q_OBJECT

private slots:
    void combineStartStop_data();
    void combineStartStop();
    void yearFields_data();
    void yearFields();
    void versionNumbers_data();
    void versionNumbers();
    void emptyVersionIsConvertedAndCarriedTo210();
    void cancelOrAnotherFolderEndsAndChangesNothing();
    void failedConversionLeavesTheDatabaseAsItWas();
    void rebuildWithEmptyLeavesOnlyTheOptions();
    void olderLayoutIsUpgradedOnlyWhenTheUserAgrees();
    void newerReleaseIsWarnedAndNeverAltered();
};

void DatabaseUpgradeTest::combineStartStop_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("text");
    QTest::newRow("both") << "08:00"
                          << "16:00"
                          << "08:00 - 16:00";
    QTest::newRow("neither") << ""
                             << ""
                             << "";
    QTest::newRow("no start") << ""
                              << "16:00"
                              << "- 16:00";
    // A lone * counts as an empty time, on either side, so this gives the same text as the row
    // without a start.
    QTest::newRow("start *") << "*"
                             << "16:00"
                             << "- 16:00";
    QTest::newRow("no stop") << "Late"
                             << ""
                             << "Late";
    QTest::newRow("stop *") << "Late"
                            << "*"
                            << "Late";
    // A leading + replaces the dash with a single space: "Night" and "+on call" become "Night on
    // call".
    QTest::newRow("stop +") << "Night"
                            << "+on call"
                            << "Night on call";
    // With nothing after it the + is no joining sign but ordinary text, and gets the usual dash.
    QTest::newRow("stop + alone") << "Night"
                                  << "+"
                                  << "Night - +";
    // A leading & joins without any space, so "Early" and "&/Late" become "Early/Late".
    QTest::newRow("stop &") << "Early"
                            << "&/Late"
                            << "Early/Late";
}

void DatabaseUpgradeTest::combineStartStop()
{
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(QString, text);
    QCOMPARE(UpgradeRows::combineStartStop(start, stop), text);
}

// The third column counts the values reported for showing to the user: one for each field
// replaced, so a text with both a start year and a year counts twice, and an untouched text not at
// all.
void DatabaseUpgradeTest::yearFields_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("year") << "Week [WEEKNO]-[YEAR].HTM"
                          << "Week [WEEKNO]-[CURRENTYEAR].HTM" << 1;
    QTest::newRow("start year, any case") << "From [startyear] to [Year]"
                                          << "From [CURRENTYEAR] to [CURRENTYEAR]" << 2;
    // Only the first [YEAR] is replaced. The second stays as it is, and one value is reported.
    QTest::newRow("first only") << "[YEAR]/[YEAR]"
                                << "[CURRENTYEAR]/[YEAR]" << 1;
    QTest::newRow("none") << "Week [WEEKNO]"
                          << "Week [WEEKNO]" << 0;
}

void DatabaseUpgradeTest::yearFields()
{
    QFETCH(QString, value);
    QFETCH(QString, stored);
    QFETCH(int, shown);
    QStringList shownValues;
    QCOMPARE(UpgradeRows::replaceYearFields(value, &shownValues), stored);
    QCOMPARE(shownValues.size(), shown);
}

// An empty version is readable and counts as 0, lower than any release, which is what sends a
// database without a version through the conversion. Text that is no number gives no value at all,
// so callers must tell the two apart.
void DatabaseUpgradeTest::versionNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("number");
    QTest::newRow("empty") << "" << true << 0.0;
    // Versions are compared as decimal numbers, so the trailing zero is lost: "2.10" is 2.1, still
    // below 2.13.
    QTest::newRow("2.10") << "2.10" << true << 2.1;
    QTest::newRow("padded") << " 1.21 " << true << 1.21;
    QTest::newRow("words") << "two" << false << 0.0;
}

void DatabaseUpgradeTest::versionNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, number);
    const auto read = DatabaseUpgrade::versionNumber(text);
    QCOMPARE(read.has_value(), readable);
    // The value may be read only when there is one; for "two" the check above is the whole test.
    if (readable)
        QCOMPARE(*read, number);
}

// Takes one old database through the whole path and then looks at the backup, the new rows, the
// prompts and the progress in turn. The keys from 9001 to 9030 belong to rows that the old
// database brings with it.
void DatabaseUpgradeTest::emptyVersionIsConvertedAndCarriedTo210()
{
    ProgramFolder folder;
    Testing::makePre201Database(folder.data());
    AppContext app(folder.paths(), folder.prompter, folder.clock);
    QVERIFY(startDatabase(app, QString(), &folder.progress));
    DatabaseUpgrade upgrade(app, folder.data(), &folder.progress);
    QVERIFY(upgrade.checkDatabaseVersion({}));
    // Asked separately, because checkDatabaseVersion also returns true after a conversion that
    // failed.
    QVERIFY(!upgrade.failed());

    // The original under the backup name, as it was but for the first version step; the new
    // database in DATA.
    {
        // A second connection, limited to this block, reads the backup while app.database stays on
        // the new database.
        Database kept;
        QVERIFY(kept.open(Database::fileIn(folder.path(QStringLiteral("DATA1.OLD")))));
        QCOMPARE(databaseVersion(kept), QStringLiteral("1.21"));
        // The MonStart column belongs to the old day fields, so finding it shows that the backup
        // still has the old layout.
        QVERIFY(kept.connection()
                    .record(QStringLiteral("Shifts"))
                    .contains(QStringLiteral("MonStart")));
    }
    // The application must end up connected to the converted database under the usual folder name,
    // not to the backup or to a folder used on the way.
    QCOMPARE(databaseVersion(app.database), QStringLiteral("2.10"));
    QCOMPARE(app.database.directory(), folder.data());
    QVERIFY(!QDir(folder.path(QStringLiteral("DATA.new"))).exists());
    QVERIFY(app.state.newDatabaseCreated);

    Database& db = app.database;
    Table duties(db, Schema::duties());
    // After the conversion a day field of an assignment holds the key of a duty, and this follows
    // it to the duty's row. nullopt means either that the assignment is missing or that its day
    // names no duty.
    auto dutyOfDay = [&](const char* shiftRef, const char* field) {
        auto shift = Table(db, Schema::shifts()).findByRef(QLatin1String(shiftRef));
        return shift ? duties.findByRef(shift->text(QLatin1String(field))) : std::nullopt;
    };
    // 09:00 Start exists with other times: the new duty takes the next free name.
    const auto monday = dutyOfDay("9010", "MonShift");
    QVERIFY(monday);
    QCOMPARE(monday->text(QStringLiteral("ShiftName")), QStringLiteral("09:00 Start(2)"));
    QCOMPARE(monday->text(QStringLiteral("StartTime")), QStringLiteral("09:00"));
    QCOMPARE(monday->text(QStringLiteral("StopTime")), QStringLiteral("17:00"));
    QCOMPARE(monday->real(QStringLiteral("NormalHours")), 8.0);
    QCOMPARE(monday->text(QStringLiteral("WorkingDay")), QStringLiteral("T"));
    QCOMPARE(monday->text(QStringLiteral("Available")), QStringLiteral("F"));
    QCOMPARE(monday->text(QStringLiteral("DepartmentRef")), QStringLiteral("9001"));
    // A second assignment with the same times uses the same duty.
    QCOMPARE(dutyOfDay("9011", "MonShift")->ref(), monday->ref());
    const auto tuesday = dutyOfDay("9010", "TueShift");
    QCOMPARE(tuesday->text(QStringLiteral("ShiftName")), QStringLiteral("Late"));
    QVERIFY(tuesday->isEmpty(QStringLiteral("NormalHours"))); // "x" is no number
    // The joined name follows the + rule of combineStartStop.
    QCOMPARE(dutyOfDay("9010", "WedShift")->text(QStringLiteral("ShiftName")),
             QStringLiteral("Night on call"));
    QVERIFY(!dutyOfDay("9010", "ThuShift"));
    // The assignment of a department that is gone is copied but gets no duties.
    QVERIFY(!dutyOfDay("9012", "MonShift"));
    // The four are the 09:00 Start that was already there and the new 09:00 Start(2), Late and
    // Night on call. A duty made twice for 9011 would bring the count to five.
    QCOMPARE(
        duties.count(Selection().where(QStringLiteral("DepartmentRef"), QStringLiteral("9001"))),
        4);

    // Empty days and flags get their meaning; option year fields are replaced and shown.
    auto history = Table(db, Schema::shiftHistory()).findByRef(QStringLiteral("9020"));
    QCOMPARE(history->text(QStringLiteral("Day")), QStringLiteral("0"));
    QCOMPARE(Table(db, Schema::standardDays())
                 .findByRef(QStringLiteral("9030"))
                 ->text(QStringLiteral("NoDayOnLegend")),
             QStringLiteral("F"));
    QCOMPARE(Table(db, Schema::shifts())
                 .findByRef(QStringLiteral("9011"))
                 ->text(QStringLiteral("NoNameOnRota")),
             QStringLiteral("F"));
    QCOMPARE(option(db, "EXP4"), QStringLiteral("Rota [WEEKNO]-[CURRENTYEAR].HTM"));
    QCOMPARE(option(db, "PR6"), QStringLiteral("From [CURRENTYEAR] to [CURRENTYEAR]"));
    // The old options are carried over into the template's set, so the count must match: more rows
    // would mean duplicates, fewer would mean options lost.
    QCOMPARE(Table(db, Schema::options()).count(Selection()),
             Testing::templateRowCount(QStringLiteral("Velstrom")));

    const QStringList texts = folder.prompter.texts();
    QCOMPARE(texts.first(), DatabaseUpgrade::upgrade201Question());
    // Each text is the value as it stood just before a replacement. PR6 therefore appears twice:
    // first with [startyear], then with that field already turned into [CURRENTYEAR] and [YEAR]
    // still to do.
    QVERIFY(texts.contains(QStringLiteral("Rota [WEEKNO]-[YEAR].HTM")));
    QVERIFY(texts.contains(QStringLiteral("From [startyear] to [YEAR]")));
    QVERIFY(texts.contains(QStringLiteral("From [CURRENTYEAR] to [YEAR]")));
    QCOMPARE(texts.last(), DatabaseUpgrade::upgradedText(QStringLiteral("DATA1.OLD"), true));
    QCOMPARE(folder.progress.details().first(), QStringLiteral("Starting Upgrade..."));
    QCOMPARE(folder.progress.details().last(), QStringLiteral("Upgrade Complete. No Errors"));
    // The buttons are hidden for as long as the conversion runs and must come back at its end, or
    // the user could not close the progress window.
    QCOMPARE(folder.progress.modes().first(), ProgressSink::Mode::HideButtons);
    QCOMPARE(folder.progress.modes().last(), ProgressSink::Mode::ShowButtons);

    // The next start has nothing more to do.
    folder.prompter.clear();
    QVERIFY(upgrade.checkDatabaseVersion({}));
    QVERIFY(folder.prompter.messages().isEmpty());
}

// Two ways to stop: the user cancels, or agrees while the database lies outside the default
// folder. In both the check returns false. The version still moves to 1.21, since that step is
// stored before the question; what must not appear is a new or a backup folder.
void DatabaseUpgradeTest::cancelOrAnotherFolderEndsAndChangesNothing()
{
    for (const bool elsewhere : {false, true}) {
        ProgramFolder folder;
        const QString directory = elsewhere ? folder.path(QStringLiteral("Rotas")) : folder.data();
        Testing::makePre201Database(directory);
        folder.prompter.setAnswer(elsewhere ? Prompter::Answer::Yes : Prompter::Answer::Cancel);
        AppContext app(folder.paths(), folder.prompter, folder.clock);
        QVERIFY(startDatabase(app, directory));
        // The default folder is passed in both rounds, so in the second one it differs from the
        // folder that was opened.
        DatabaseUpgrade upgrade(app, folder.data());
        QVERIFY(!upgrade.checkDatabaseVersion({}));
        QCOMPARE(databaseVersion(app.database), QStringLiteral("1.21"));
        // Exactly one folder may be left. In the second round this also shows that no DATA folder
        // was created.
        QCOMPARE(QDir(folder.dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(directory).fileName()});
        if (elsewhere)
            QCOMPARE(folder.prompter.texts().last(),
                     DatabaseUpgrade::notInDefaultDirectoryText(directory, folder.data()));
    }
}

// Makes the copying of rows fail halfway and checks that the old database is back in place, open
// and complete.
void DatabaseUpgradeTest::failedConversionLeavesTheDatabaseAsItWas()
{
    ProgramFolder folder;
    const QString file = Testing::makePre201Database(folder.data());
    {
        // People kept without a key order: two rows share a key, which the new table refuses.
        Database db;
        QVERIFY(db.open(file));
        QVERIFY(db.exec(QStringLiteral("DROP TABLE \"People\"")));
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE \"People\" (\"REF\" TEXT, \"FirstName\")")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO \"People\" VALUES ('5', 'Ann'), ('5', 'Bo')")));
    }
    AppContext app(folder.paths(), folder.prompter, folder.clock);
    QVERIFY(startDatabase(app, QString(), &folder.progress));
    DatabaseUpgrade upgrade(app, folder.data(), &folder.progress);
    // True even though the conversion fails: the program may go on with the old database, and
    // failed() is what tells the difference.
    QVERIFY(upgrade.checkDatabaseVersion({}));
    QVERIFY(upgrade.failed());
    QVERIFY(folder.prompter.texts().last().startsWith(QStringLiteral("Upgrade Failed.")));
    QVERIFY(folder.prompter.texts().last().endsWith(
        QStringLiteral("Your database was left as it was.")));
    // Only the first version step was written; no later step claims the conversion happened.
    QCOMPARE(databaseVersion(app.database), QStringLiteral("1.21"));
    // Neither a backup nor a half-built folder may be left beside DATA.
    QCOMPARE(QDir(folder.dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("DATA")});
    // The connection has to be usable again after the failure, because the application goes on
    // working with it.
    QVERIFY(app.database.isOpen());
    QSqlQuery people(app.database.connection());
    QVERIFY(people.exec(QStringLiteral("SELECT count(*) FROM \"People\"")) && people.next());
    // Both rows with key 5 are still there. The new table could not hold them, so this is the old
    // table.
    QCOMPARE(people.value(0).toInt(), 2);
    // The three extra rows are the old database's own assignments 9010, 9011 and 9012.
    QCOMPARE(Table(app.database, Schema::shifts()).count(Selection()),
             Testing::templateRowCount(QStringLiteral("Shifts")) + 3);
}

// Rebuilds the same folder twice, first emptied and then with its rows, to check what each way
// keeps and how the backups are numbered.
void DatabaseUpgradeTest::rebuildWithEmptyLeavesOnlyTheOptions()
{
    ProgramFolder folder;
    const QString file = Testing::makeTemplateDatabase(folder.data());
    {
        Database db;
        QVERIFY(db.open(file));
        // A value unlike the template's, so that the later comparison can tell a fresh option from
        // one carried over.
        QVERIFY(db.exec(QStringLiteral("UPDATE \"Velstrom\" SET \"Value\" = 'Mine' WHERE \"ID\" = "
                                       "'ROT1'")));
    }
    // Taken after the block has closed the connection, so the hash covers the finished file.
    const QByteArray original = fileHash(file);
    AppContext app(folder.paths(), folder.prompter, folder.clock);
    QVERIFY(startDatabase(app));
    DatabaseUpgrade upgrade(app, folder.data());
    QVERIFY(upgrade.checkDatabaseVersion(
        DatabaseUpgrade::Arguments::from({QStringLiteral("/UPGRADE"), QStringLiteral("/EMPTY")})));
    // The whole list is compared: one question, one closing message and nothing between them.
    QCOMPARE(folder.prompter.texts(),
             (QStringList{DatabaseUpgrade::rebuildQuestion(),
                          QStringLiteral("Upgrade Stopped After Emptying Tables.")}));
    for (const QString& name : Schema::checkedTableOrder()) {
        const TableDef& table = *Schema::table(name);
        // Tables are told apart by address, which works because Schema::table returns the same
        // object as Schema::options and Schema::refCounter. Options expect the template's count,
        // the counter one row and the rest none.
        const int rows = &table == &Schema::options()
                             ? Testing::templateRowCount(QStringLiteral("Velstrom"))
                             : (&table == &Schema::refCounter() ? 1 : 0);
        QCOMPARE(Table(app.database, table).count(Selection()), rows);
    }
    // The counter row stays, with the template's version: the next start finds nothing to do.
    QCOMPARE(databaseVersion(app.database), QStringLiteral("2.10"));
    // The options are the template's; the old ones are in the backup with everything else.
    Testing::TestDatabase fresh;
    QCOMPARE(option(app.database, "ROT1"), option(fresh.db(), "ROT1"));
    // Equal bytes show that the original was set aside as it was. Its version was already 2.10, so
    // no version step wrote to it first.
    QCOMPARE(fileHash(Database::fileIn(folder.path(QStringLiteral("DATA1.OLD")))), original);
    // Keys go on after the counter was emptied.
    QVERIFY(!newRef(app.database).isEmpty());

    // Without /EMPTY the rows come back from the old database, in a new backup beside the first.
    folder.prompter.clear();
    // Runs on the same application, whose database is now the emptied one. DATA1.OLD is taken, so
    // the next number is used and the first backup is not overwritten.
    QVERIFY(upgrade.checkDatabaseVersion(
        DatabaseUpgrade::Arguments::from({QStringLiteral("/UPGRADE")})));
    QVERIFY(QDir(folder.path(QStringLiteral("DATA2.OLD"))).exists());
    QCOMPARE(folder.prompter.texts().last(), QStringLiteral("Upgrade completed sucessfully."));
}

// Starts twice on one file, first answering No and then Yes. A refusal must end the start without
// touching the file, so that the second start meets the same old layout.
void DatabaseUpgradeTest::olderLayoutIsUpgradedOnlyWhenTheUserAgrees()
{
    ProgramFolder folder;
    const QString file = Testing::makeTemplateDatabase(folder.data());
    {
        Database db;
        QVERIFY(db.open(file));
        // The missing index gives the layout steps something real to restore, and the check for
        // missing schema parts would report it. Setting user_version to 0 marks the layout as the
        // oldest, so every step has to run.
        QVERIFY(db.exec(QStringLiteral("DROP INDEX \"Rotas_DEPT_YEAR_WEEK\"")));
        QVERIFY(db.exec(QStringLiteral("PRAGMA user_version=0")));
    }
    const QByteArray before = fileHash(file);
    folder.prompter.setAnswer(Prompter::Answer::No);
    {
        AppContext app(folder.paths(), folder.prompter, folder.clock);
        QVERIFY(!startDatabase(app));
        QCOMPARE(folder.prompter.texts(), QStringList{StorageFormat::upgradeQuestion()});
    }
    QCOMPARE(fileHash(file), before);
    QCOMPARE(QDir(folder.data()).entryList({QStringLiteral("*.bak")}), QStringList());

    folder.prompter.setAnswer(Prompter::Answer::Yes);
    AppContext app(folder.paths(), folder.prompter, folder.clock);
    QVERIFY(startDatabase(app, QString(), &folder.progress));
    QCOMPARE(SchemaMigrations::layoutVersion(app.database), Schema::kLayoutVersion);
    QCOMPARE(app.database.missingSchemaParts(), QStringList());
    QStringList backups; // one copy before each step
    // Each copy is named after the layout it still has, so the names start at v0 and stop one
    // below the current layout; a copy of the finished layout is not expected.
    for (int version = 0; version < Schema::kLayoutVersion; ++version)
        backups.append(QStringLiteral("Rotas.db.v%1.bak").arg(version));
    QCOMPARE(QDir(folder.data()).entryList({QStringLiteral("*.bak")}), backups);
    QVERIFY(folder.progress.details().contains(QStringLiteral("Upgrade Complete. No Errors")));
}

// The database is newer in two independent ways, by its release and by its layout number, and each
// gives its own warning. Both calls still return true, so the program can be used, but the file
// must stay the same to the last byte.
void DatabaseUpgradeTest::newerReleaseIsWarnedAndNeverAltered()
{
    ProgramFolder folder;
    const QString file = Testing::makeTemplateDatabase(folder.data());
    {
        Database db;
        QVERIFY(db.open(file));
        QVERIFY(setDatabaseVersion(db, QStringLiteral("2.50")));
        // An index is missing on purpose: a start that completed the schema here would change the
        // file and its hash.
        QVERIFY(db.exec(QStringLiteral("DROP INDEX \"People_DEPT_LAST\"")));
        QVERIFY(db.exec(QStringLiteral("PRAGMA user_version=%1").arg(Schema::kLayoutVersion + 1)));
    }
    const QByteArray before = fileHash(file);
    AppContext app(folder.paths(), folder.prompter, folder.clock);
    QVERIFY(startDatabase(app));
    DatabaseUpgrade upgrade(app, folder.data());
    QVERIFY(upgrade.checkDatabaseVersion({}));
    // The order follows the calls: startDatabase warns about the layout, then checkDatabaseVersion
    // about the release. 2.50 is shown as 2.5 because it has passed through a number.
    QCOMPARE(folder.prompter.texts(),
             (QStringList{StorageFormat::newerLayoutWarning(Schema::kLayoutVersion + 1),
                          DatabaseUpgrade::newerVersionText(2.5)}));
    QVERIFY(folder.prompter.texts().last().startsWith(
        QStringLiteral("Your Velstrom DATABASE is reporting version 2.5\n")));
    // Writing has to be refused while the newer database is open, or an ordinary option change
    // would alter it.
    QVERIFY(!app.options.setOption(QStringLiteral("ROT1"), QStringLiteral("Roster")));
    // Closed before hashing, so that anything written on closing would be noticed too.
    app.database.close();
    QCOMPARE(fileHash(file), before);
}

QTEST_GUILESS_MAIN(DatabaseUpgradeTest)
#include "tst_databaseupgrade.moc"
