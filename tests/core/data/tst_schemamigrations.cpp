// The layout steps of our own tables: an older file brought forward step by step with a copy of
// it kept before each step, a step that fails half-way leaving the file as it was, and a file
// from a newer release never touched.
#include "data/database.h"
#include "data/databasefiles.h"
#include "data/schemamigrations.h"
#include "data/table.h"
#include "templaterows.h"
#include "testdatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Velstrom;

namespace {

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

int optionRows(const QString& file)
{
    Database db;
    if (!db.open(file))
        return -1;
    return Table(db, Schema::options()).count(Selection());
}

// A file made before versions were kept, lacking a table and an order.
void makeUnversioned(const QString& file)
{
    Database db;
    QVERIFY(db.open(file));
    for (const char* sql :
         {"DROP TABLE \"RotaNotes\"", "DROP INDEX \"People_DEPT_LAST\"", "PRAGMA user_version=0"})
        QVERIFY2(db.exec(QLatin1String(sql)), qPrintable(db.lastError()));
}

// The shipped steps and one more, as the next release will add it.
QList<SchemaMigrations::Step> withNextStep(std::function<bool(Database&)> apply)
{
    QList<SchemaMigrations::Step> steps = SchemaMigrations::steps();
    steps.append({Schema::kLayoutVersion + 1, QStringLiteral("the next layout"), std::move(apply)});
    return steps;
}

} // namespace

class SchemaMigrationsTest : public QObject
{
    Q_OBJECT

private slots:
    void stepsEndAtTheDeclaredLayout();
    void olderFileIsBroughtForwardWithACopyBeforeEachStep_data();
    void olderFileIsBroughtForwardWithACopyBeforeEachStep();
    void stepThatFailsHalfWayLeavesTheFileAsItWas();
    void newerFileIsNeverChanged();
};

void SchemaMigrationsTest::stepsEndAtTheDeclaredLayout()
{
    const auto& steps = SchemaMigrations::steps();
    QVERIFY(!steps.isEmpty());
    for (int i = 0; i < steps.size(); ++i)
        QCOMPARE(steps.at(i).version, i + 1);
    QCOMPARE(steps.last().version, Schema::kLayoutVersion);
    // A new file starts at the last layout and needs no step.
    Testing::TestDatabase fresh;
    QCOMPARE(SchemaMigrations::layoutVersion(fresh.db()), Schema::kLayoutVersion);
}

void SchemaMigrationsTest::olderFileIsBroughtForwardWithACopyBeforeEachStep_data()
{
    QTest::addColumn<bool>("nextStep");
    QTest::addColumn<QStringList>("backups");
    // One copy before each step, named by the layout it holds.
    QStringList shipped;
    for (int version = 0; version < Schema::kLayoutVersion; ++version)
        shipped.append(QStringLiteral("Rotas.db.v%1.bak").arg(version));
    QTest::newRow("shipped steps") << false << shipped;
    QTest::newRow("with a next step")
        << true
        << (shipped + QStringList{QStringLiteral("Rotas.db.v%1.bak").arg(Schema::kLayoutVersion)});
}

void SchemaMigrationsTest::olderFileIsBroughtForwardWithACopyBeforeEachStep()
{
    QFETCH(bool, nextStep);
    QFETCH(QStringList, backups);
    QTemporaryDir dir;
    const QString file = Testing::makeTemplateDatabase(dir.path());
    makeUnversioned(file);
    const auto steps = nextStep ? withNextStep([](Database& db) {
        return db.exec(QStringLiteral("ALTER TABLE \"People\" ADD COLUMN \"Later\" TEXT"));
    })
                                : SchemaMigrations::steps();
    const int last = steps.last().version;

    QStringList lines;
    const auto result = SchemaMigrations::migrate(
        file, [&](const QString& line) { lines.append(line); }, steps);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.from, 0);
    QCOMPARE(result.to, last);
    QCOMPARE(lines.size(), last);

    Database db;
    QVERIFY(db.open(file));
    QCOMPARE(SchemaMigrations::layoutVersion(db), last);
    QCOMPARE(db.missingSchemaParts(), QStringList());
    QCOMPARE(Table(db, Schema::options()).count(Selection()),
             Testing::templateRowCount(QStringLiteral("Velstrom")));

    // A copy before each step; the first holds the file as it was, rows and all.
    QStringList names;
    for (const QString& backup : result.backups)
        names.append(QFileInfo(backup).fileName());
    QCOMPARE(names, backups);
    QCOMPARE(SchemaMigrations::fileLayoutVersion(result.backups.first()), 0);
    QCOMPARE(optionRows(result.backups.first()),
             Testing::templateRowCount(QStringLiteral("Velstrom")));
    {
        Database copy;
        QVERIFY(copy.open(result.backups.first()));
        QVERIFY(!copy.hasTable(QStringLiteral("RotaNotes")));
    }

    // Run again: nothing to do, no new copy.
    const auto again = SchemaMigrations::migrate(file, {}, steps);
    QVERIFY(again.ok);
    QVERIFY(again.backups.isEmpty());
}

void SchemaMigrationsTest::stepThatFailsHalfWayLeavesTheFileAsItWas()
{
    QTemporaryDir dir;
    const QString file = Testing::makeTemplateDatabase(dir.path());
    // A next step that empties a table and adds one, then meets a statement that fails.
    const auto steps = withNextStep([](Database& db) {
        return db.exec(QStringLiteral("DELETE FROM \"Velstrom\"")) &&
               db.exec(QStringLiteral("CREATE TABLE \"Half\" (x)")) &&
               db.exec(QStringLiteral("ALTER TABLE \"Nowhere\" ADD COLUMN y"));
    });
    const auto result = SchemaMigrations::migrate(file, {}, steps);
    QVERIFY(!result.ok);
    QVERIFY(result.error.contains(QStringLiteral("the next layout")));
    QCOMPARE(result.to, Schema::kLayoutVersion);
    QCOMPARE(SchemaMigrations::fileLayoutVersion(file), Schema::kLayoutVersion);
    QCOMPARE(optionRows(file), Testing::templateRowCount(QStringLiteral("Velstrom")));
    {
        Database db;
        QVERIFY(db.open(file));
        QVERIFY(!db.hasTable(QStringLiteral("Half")));
    }
    const QString firstCopy =
        QDir(dir.path()).filePath(QStringLiteral("Rotas.db.v%1.bak").arg(Schema::kLayoutVersion));
    QCOMPARE(result.backups, QStringList{firstCopy});
    QCOMPARE(optionRows(firstCopy), Testing::templateRowCount(QStringLiteral("Velstrom")));

    // A second try keeps the first copy and makes another beside it.
    const auto retry = SchemaMigrations::migrate(file, {}, steps);
    QVERIFY(!retry.ok);
    QCOMPARE(retry.backups,
             QStringList{
                 QDir(dir.path())
                     .filePath(QStringLiteral("Rotas.db.v%1.2.bak").arg(Schema::kLayoutVersion))});
    QVERIFY(QFile::exists(firstCopy));
}

void SchemaMigrationsTest::newerFileIsNeverChanged()
{
    QTemporaryDir dir;
    const QString file = Testing::makeTemplateDatabase(dir.path());
    {
        Database db;
        QVERIFY(db.open(file));
        QVERIFY(db.exec(QStringLiteral("DROP INDEX \"People_DEPT_LAST\"")));
        QVERIFY(db.exec(QStringLiteral("PRAGMA user_version=%1").arg(Schema::kLayoutVersion + 1)));
    }
    const QByteArray before = fileHash(file);
    const auto result = SchemaMigrations::migrate(file);
    QVERIFY(result.ok);
    QVERIFY(result.backups.isEmpty());
    // The check neither repairs nor adds what it would add to a file of its own layout.
    const auto report = DatabaseFiles::checkAndRepair(file, Schema::checkedTableOrder());
    QVERIFY(report.newerLayout);
    QVERIFY(report.repairs.isEmpty());
    QCOMPARE(fileHash(file), before);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.bak")}, QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(SchemaMigrationsTest)
#include "tst_schemamigrations.moc"
