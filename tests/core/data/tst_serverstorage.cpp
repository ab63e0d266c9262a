// The PostgreSQL engine behind the storage layer: the same answers as SQLite, writers that take
// turns, keys never shared between clients, nothing half-written when a command fails or its
// connection is lost, whole databases moved between the engines, and an older layout brought
// forward. Runs against the throwaway server CTest starts (scripts/pgserver.sh).
#include "app/databaseupgrade.h"
#include "data/database.h"
#include "data/databasecopy.h"
#include "data/databasefiles.h"
#include "data/refcounter.h"
#include "data/schemamigrations.h"
#include "data/serverengine.h"
#include "data/table.h"
#include "testdatabase.h"
#include "testengine.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Velstrom;
using namespace Velstrom::Testing;

namespace {

// Every row of every declared table, as text, in the order rows were written.
QStringList everyRow(Database& db)
{
    // A row becomes one line, such as name:first|second|third, with its values in the order the
    // table declares its fields. A null and an empty value both turn into empty text, so lists
    // compared this way do not tell the two apart.
    QStringList rows;
    for (const TableDef& def : Schema::tables()) {
        Table table(db, def);
        for (const Record& record : table.select(Selection())) {
            QStringList values;
            for (int i = 0; i < def.fields.size(); ++i)
                values.append(record.storageValues().at(i).toString());
            rows.append(def.name + QLatin1Char(':') + values.join(QLatin1Char('|')));
        }
    }
    return rows;
}

// Issues a key, inserts the person and returns the key, or an empty string if the insert fails. It
// opens no transaction itself: inside a caller's transaction both the key and the row stand or
// fall with it, which the tests of failed commands and lost connections use.
QString insertPerson(Database& db, const QString& department, const QString& first,
                     const QString& last)
{
    Table people(db, Schema::people());
    Record person = people.newRecord();
    person.setRef(newRef(db));
    person.setText(QStringLiteral("DepartmentRef"), department);
    person.setText(QStringLiteral("FirstName"), first);
    person.setText(QStringLiteral("LastName"), last);
    if (!people.insert(person))
        return {};
    return person.ref();
}

} // namespace

// The tests take a fresh server database whenever they need one, so nothing is carried from one to
// the next. Only the socket is shared; initTestCase sets it, and Qt Test runs that slot before the
// others.
class ServerStorageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAnswersOnBothEngines_data();
    void sameAnswersOnBothEngines();
    void writersTakeTurns();
    void failedCommandLeavesNothing();
    void lostConnectionLeavesNothing();
    void otherClientsCommitsAreSeen();
    void copyMovesEveryRowBothWays();
    void copyRefusesNonEmptyTarget();
    void createAndCheckOnServer();
    void olderLayoutIsBroughtForwardOnServer();
    void fourClientsAllocateAndAddStaffAtOnce();

private:
    QString m_socket;
};

void ServerStorageTest::initTestCase()
{
    // A failure here makes Qt Test skip the remaining tests, so a run without the server gives one
    // clear message instead of a failure for each connection.
    QVERIFY2(onServer(), "run through ctest, which starts the PostgreSQL test server");
    m_socket = serverSocket();
}

// No expected result is listed, because the answer from the SQLite file is the measure for the
// server. The values are chosen where engines differ: compared by bytes, Zoe sorts before bz since
// capitals come first, but without regard to case she comes after it. The operator travels as an
// int and is cast back in the test.
void ServerStorageTest::sameAnswersOnBothEngines_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("op");
    QTest::newRow("equal ignores case")
        << QStringLiteral("FirstName") << QStringLiteral("ann") << int(Selection::Op::Equal);
    QTest::newRow("not equal ignores case")
        << QStringLiteral("LastName") << QStringLiteral("SMITH") << int(Selection::Op::NotEqual);
    QTest::newRow("less compares without case")
        << QStringLiteral("FirstName") << QStringLiteral("bz") << int(Selection::Op::Less);
    QTest::newRow("empty number") << QStringLiteral("ContractedHours") << QStringLiteral("")
                                  << int(Selection::Op::Equal);
    QTest::newRow("number") << QStringLiteral("ContractedHours") << QStringLiteral("30")
                            << int(Selection::Op::GreaterOrEqual);
}

void ServerStorageTest::sameAnswersOnBothEngines()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, op);
    QTemporaryDir dir;
    Database file;
    QVERIFY2(file.create(QDir(dir.path()).filePath(Database::fileName())),
             qPrintable(file.lastError()));
    Database server;
    QVERIFY2(server.create(freshServerDatabase()), qPrintable(server.lastError()));
    // Confirms that the second database really runs on the server. Two SQLite files would agree
    // with each other and prove nothing.
    QVERIFY(onServer(server));
    struct Person
    {
        const char* first;
        const char* last;
        QVariant hours;
    };
    // The names include pairs that differ only in case, with and without accents, and two people
    // have no hours at all. An invalid variant means the field is never set, which is not the same
    // as storing 0.
    const QList<Person> staff = {{"Ann", "Smith", 30},   {"ann", "smith", QVariant()},
                                 {"BEN", "Jones", 12},   {"Élise", "Morel", 40},
                                 {"élise", "Abbot", 37}, {"bob", "JONES", QVariant()},
                                 {"Zoe", "Smith", 30}};
    QStringList answers[2];
    Database* engines[2] = {&file, &server};
    for (int e = 0; e < 2; ++e) {
        Database& db = *engines[e];
        // Both engines get the same people in the same order, so a difference in the answers comes
        // from the engine and not from how the rows were entered.
        for (const Person& p : staff) {
            Table people(db, Schema::people());
            Record person = people.newRecord();
            person.setRef(newRef(db));
            person.setText(QStringLiteral("DepartmentRef"), QStringLiteral("D1"));
            // The names are UTF-8 bytes in the source. Read as Latin-1, Élise would turn into
            // other characters and the accented cases would no longer be tested.
            person.setText(QStringLiteral("FirstName"), QString::fromUtf8(p.first));
            person.setText(QStringLiteral("LastName"), QString::fromUtf8(p.last));
            if (p.hours.isValid())
                person.setInteger(QStringLiteral("ContractedHours"), p.hours.toInt());
            QVERIFY2(people.insert(person), qPrintable(db.lastError()));
        }
        // The department is stored as D1 and asked for as d1, so the key of the named order has to
        // ignore case too, not only the condition added to it.
        Table people(db, Schema::people());
        // Once through a named order, once ordered by the number (empty numbers first).
        for (const Record& r :
             people.select(Selection()
                               .onOrder(QStringLiteral("DEPT_LAST"), {QStringLiteral("d1")})
                               .where(field, value, Selection::Op(op))))
            answers[e].append(r.text(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                              r.text(QStringLiteral("LastName")));
        answers[e].append(QStringLiteral("--"));
        for (const Record& r :
             people.select(Selection().orderBy({QStringLiteral("ContractedHours")}, true)))
            answers[e].append(r.text(QStringLiteral("FirstName")));
    }
    QCOMPARE(answers[1], answers[0]);
    // If both engines found nothing, each list would hold just the separator and the two would
    // still be equal. This check rules that out.
    QVERIFY(answers[0].size() > 2);
}

// The second connection is refused at begin, before it has written anything, so the turn is taken
// when a transaction starts and not at its first write. The refusal must come as Busy with its
// usual text, so that callers can tell waiting from a real fault.
void ServerStorageTest::writersTakeTurns()
{
    const QString location = freshServerDatabase();
    Database first, second;
    QVERIFY(first.create(location));
    OpenOptions impatient;
    // The first connection does not let go during the wait, so the whole timeout passes; 200 ms
    // keeps that short.
    impatient.busyTimeoutMs = 200;
    QVERIFY(second.open(location, impatient));
    QVERIFY(first.begin());
    QVERIFY(!second.begin());
    QCOMPARE(second.lastFailure(), Database::Failure::Busy);
    QCOMPARE(second.lastError(), Database::busyText());
    first.rollback();
    QVERIFY(second.begin());
    // Readers never wait for a writer.
    QVERIFY(first.hasTable(QStringLiteral("People")));
    second.rollback();
}

void ServerStorageTest::failedCommandLeavesNothing()
{
    Database db;
    QVERIFY(db.create(freshServerDatabase()));
    // Inserted outside any transaction, so this row is already committed and must survive what
    // happens next.
    QVERIFY(!insertPerson(db, QStringLiteral("D1"), QStringLiteral("Kept"), QString()).isEmpty());
    QVERIFY(db.begin());
    const QString ref = insertPerson(db, QStringLiteral("D1"), QStringLiteral("Lost"), QString());
    QVERIFY(!ref.isEmpty());
    // The same key again fails the statement, and with it the whole transaction.
    Table people(db, Schema::people());
    Record twice = people.newRecord();
    twice.setRef(ref.toLower());
    QVERIFY(!people.insert(twice));
    // PostgreSQL answers a COMMIT in a failed transaction by rolling it back, without raising an
    // error. commit() has to notice this and return false, or the caller would believe that the
    // first insert was stored.
    QVERIFY(!db.commit());
    // Only the person from before the transaction remains. The search for lost ignores case, so it
    // would find the row written as Lost.
    QCOMPARE(people.count(Selection()), 1);
    QVERIFY(!people.first(Selection().where(QStringLiteral("FirstName"), QStringLiteral("lost"))));
}

void ServerStorageTest::lostConnectionLeavesNothing()
{
    const QString location = freshServerDatabase();
    Database db, other;
    QVERIFY(db.create(location));
    QVERIFY(other.open(location));
    QVERIFY(db.begin());
    // The connection asks for the number of its own server process while it is still alive,
    // because the other connection needs that number to end it.
    QSqlQuery pid(db.connection());
    QVERIFY(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
    const qint64 backend = pid.value(0).toLongLong();
    pid.finish();
    QVERIFY(!insertPerson(db, QStringLiteral("D1"), QStringLiteral("Half"), QString()).isEmpty());
    // The server ends the client's connection mid-command, as a cut network cable would.
    QSqlQuery kill(other.connection());
    QVERIFY(kill.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend)));
    // The loss shows when the client next talks to the server, here at commit. It must return
    // false and the failure text must name the lost connection, while the second connection, which
    // is untouched, confirms that the person was not stored.
    QVERIFY(!db.commit());
    QVERIFY2(db.failureText().startsWith(
                 QStringLiteral("The connection to the database server was lost")),
             qPrintable(db.failureText()));
    QCOMPARE(Table(other, Schema::people()).count(Selection()), 0);
    QCOMPARE(databaseVersion(other), QString());
}

void ServerStorageTest::otherClientsCommitsAreSeen()
{
    const QString location = freshServerDatabase();
    Database reader, writer;
    QVERIFY(reader.create(location));
    QVERIFY(writer.open(location));
    // foreignChanges is a mark to compare with an earlier one. The second call shows that asking
    // does not move it, and the test relies only on whether it is the same or different, not on
    // how far it moved.
    const quint64 before = reader.foreignChanges();
    QCOMPARE(reader.foreignChanges(), before);
    // The reader's own commit is no foreign change...
    QVERIFY(
        !insertPerson(reader, QStringLiteral("D1"), QStringLiteral("Own"), QString()).isEmpty());
    const quint64 afterOwn = reader.foreignChanges();
    QCOMPARE(afterOwn, before);
    // ...another client's is.
    QVERIFY(
        !insertPerson(writer, QStringLiteral("D1"), QStringLiteral("Other"), QString()).isEmpty());
    QVERIFY(reader.foreignChanges() != afterOwn);
}

// The rows go from a SQLite folder to the server and from there to a second folder. Comparing all
// three databases shows which direction lost something, where comparing only the two ends could
// hide a loss that both copies share in their counts.
void ServerStorageTest::copyMovesEveryRowBothWays()
{
    QTemporaryDir dir;
    const QString site = QDir(dir.path()).filePath(QStringLiteral("site"));
    QDir().mkpath(site);
    const QString templateFile =
        makeTemplateDatabase(QDir(dir.path()).filePath(QStringLiteral("t")));
    QString error;
    QVERIFY2(DatabaseFiles::createFromTemplate(templateFile,
                                               QDir(site).filePath(Database::fileName()), &error),
             qPrintable(error));
    const QString server = freshServerDatabase();
    const auto there = DatabaseCopy::copyDatabase(site, server, false);
    QVERIFY2(there.ok, qPrintable(there.error));
    QVERIFY(there.rows > 0);
    // This folder is not made beforehand, unlike the site folder above, so the copy has to create
    // its target.
    const QString back = QDir(dir.path()).filePath(QStringLiteral("backup"));
    const auto home = DatabaseCopy::copyDatabase(server, back, false);
    QVERIFY2(home.ok, qPrintable(home.error));
    QCOMPARE(home.rows, there.rows);
    QCOMPARE(home.copied, there.copied);
    Database original, onServer, backup;
    QVERIFY(original.open(Database::fileIn(site)));
    QVERIFY(onServer.open(server));
    QVERIFY(backup.open(Database::fileIn(back)));
    const QStringList rows = everyRow(original);
    QCOMPARE(everyRow(onServer), rows);
    QCOMPARE(everyRow(backup), rows);
    // Keys go on from the copied counter on the server.
    const QString next = newRef(onServer);
    // The key is the first field in a line, between the colon and the first bar. Searching with
    // both marks keeps 12 from matching inside 123.
    for (const QString& row : rows)
        QVERIFY(!row.contains(QLatin1Char(':') + next + QLatin1Char('|')));
}

// Source and target hold one person each, with different names, so the result shows whether the
// target was left alone, added to or replaced.
void ServerStorageTest::copyRefusesNonEmptyTarget()
{
    QTemporaryDir dir;
    const QString site = QDir(dir.path()).filePath(QStringLiteral("site"));
    QDir().mkpath(site);
    {
        // The block closes the connection before the copy opens the same database; the next block
        // does so for the server.
        Database db;
        QVERIFY(db.create(QDir(site).filePath(Database::fileName())));
        QVERIFY(
            !insertPerson(db, QStringLiteral("D1"), QStringLiteral("New"), QString()).isEmpty());
    }
    const QString server = freshServerDatabase();
    {
        Database db;
        QVERIFY(db.create(server));
        QVERIFY(
            !insertPerson(db, QStringLiteral("D9"), QStringLiteral("Old"), QString()).isEmpty());
    }
    const auto refused = DatabaseCopy::copyDatabase(site, server, false);
    QVERIFY(!refused.ok);
    QVERIFY2(refused.error.contains(QStringLiteral("--replace")), qPrintable(refused.error));
    // Copying a database onto itself is refused even when replacing is allowed, since emptying the
    // target would empty the source as well.
    QVERIFY(DatabaseCopy::copyDatabase(site, site, true).error.contains(QStringLiteral("itself")));
    const auto replaced = DatabaseCopy::copyDatabase(site, server, true);
    QVERIFY2(replaced.ok, qPrintable(replaced.error));
    Database db;
    QVERIFY(db.open(server));
    Table people(db, Schema::people());
    // One person and not two: replacing clears the old rows first instead of adding to them.
    QCOMPARE(people.count(Selection()), 1);
    QVERIFY(people.first(Selection().where(QStringLiteral("FirstName"), QStringLiteral("NEW"))));
}

void ServerStorageTest::createAndCheckOnServer()
{
    const QString location = freshServerDatabase();
    Database db;
    QVERIFY(db.create(location));
    QCOMPARE(layoutVersion(db), Schema::kLayoutVersion);
    // create must not take over a database that already has its tables. The connection is opened
    // again afterwards because the refused create may not have left it usable.
    QVERIFY(!db.create(location));
    QVERIFY2(db.lastError().contains(QStringLiteral("already")), qPrintable(db.lastError()));
    QVERIFY(db.open(location));
    // One order is removed so that the check has something to find. It must name the order in its
    // findings and also put it back, which the reopened connection confirms.
    QVERIFY(db.exec(QStringLiteral("DROP INDEX \"People_LOGINID\"")));
    db.close();
    const auto report = DatabaseFiles::checkAndRepair(location, Schema::checkedTableOrder());
    QVERIFY(report.usable);
    QVERIFY2(report.findings.join(QLatin1Char('\n')).contains(QStringLiteral("LOGINID")),
             qPrintable(report.findings.join(QLatin1Char('\n'))));
    QVERIFY(db.open(location));
    QVERIFY(db.missingSchemaParts().isEmpty());
    // A password in the location is never shown.
    Database refused;
    QVERIFY(!refused.open(
        QStringLiteral("postgresql://someone:secret@/nowhere?host=%1").arg(m_socket)));
    QVERIFY2(!refused.lastError().contains(QStringLiteral("secret")),
             qPrintable(refused.lastError()));
}

void ServerStorageTest::olderLayoutIsBroughtForwardOnServer()
{
    const QString location = freshServerDatabase();
    QTemporaryDir dir;
    QString error;
    QVERIFY2(DatabaseFiles::createFromTemplate(makeTemplateDatabase(dir.path()), location, &error),
             qPrintable(error));
    {
        // A database from before layouts were counted, lacking an order.
        Database db;
        QVERIFY(db.open(location));
        QVERIFY(db.exec(QStringLiteral("DROP INDEX \"People_LOGINID\"")));
        QVERIFY(setLayoutVersion(db, 0));
    }
    // The start-up check leaves an older layout to the steps.
    const auto report = DatabaseFiles::checkAndRepair(location, Schema::checkedTableOrder());
    // The missing order is deliberately not repaired here. Repairing a file of an older layout
    // would mix parts of the new layout into it before the steps have run.
    QCOMPARE(report.layoutVersion, 0);
    QVERIFY(report.repairs.isEmpty());

    QStringList lines;
    const auto result =
        SchemaMigrations::migrate(location, [&lines](const QString& line) { lines.append(line); });
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.to, Schema::kLayoutVersion);
    // One line is reported for each step, and from layout 0 the number of steps equals the number
    // of the last layout.
    QCOMPARE(lines.size(), Schema::kLayoutVersion);
    QVERIFY(result.backups.isEmpty()); // a server's backups are its administrator's
    Database db;
    QVERIFY(db.open(location));
    QCOMPARE(layoutVersion(db), Schema::kLayoutVersion);
    QCOMPARE(db.missingSchemaParts(), QStringList());
    db.close();

    // The rebuild from the template swaps database folders: on a server it is refused, and
    // said so, before anything is asked or changed.
    QProcess cli;
    // --yes answers the questions in advance, so the program cannot stop and wait for input nobody
    // gives. The question must still not appear in the output, which shows that the refusal came
    // before it.
    cli.start(qEnvironmentVariable("VELSTROM_CLI"),
              {QStringLiteral("upgrade"), QStringLiteral("--rebuild"), QStringLiteral("--yes"),
               QStringLiteral("--database"), location});
    QVERIFY(cli.waitForFinished(120000));
    const QString said =
        QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError());
    QCOMPARE(cli.exitCode(), 1);
    QVERIFY2(said.contains(QStringLiteral("cannot be upgraded or rebuilt in place")),
             qPrintable(said));
    QVERIFY(!said.contains(DatabaseUpgrade::rebuildQuestion()));
}

void ServerStorageTest::fourClientsAllocateAndAddStaffAtOnce()
{
    const QString cli = qEnvironmentVariable("VELSTROM_CLI");
    QVERIFY2(QFileInfo::exists(cli), "VELSTROM_CLI names the command-line program");
    QTemporaryDir dir;
    makeTemplateDatabase(QDir(dir.path()).filePath(QStringLiteral("SAMPLEDATA")));
    const QString location = freshServerDatabase();
    // Returns an empty string when the command succeeds and otherwise what it wrote to standard
    // error, so a failed comparison shows the command's own message.
    auto runCli = [&](const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(cli, arguments);
        process.waitForFinished(120000);
        return process.exitCode() == 0 ? QString()
                                       : QString::fromUtf8(process.readAllStandardError());
    };
    QCOMPARE(runCli({QStringLiteral("create"), location}), QString());
    QCOMPARE(runCli({QStringLiteral("demo"), QStringLiteral("--database"), location}), QString());
    Database db;
    QVERIFY(db.open(location));
    // Collects the keys of every keyed table into one list and not a set, because a key used twice
    // has to appear twice for the check at the end.
    auto allKeys = [&db] {
        QStringList keys;
        for (const TableDef& def : Schema::tables()) {
            if (!def.keyed)
                continue;
            QSqlQuery query(db.connection());
            query.exec(QStringLiteral("SELECT \"REF\" FROM %1").arg(Sql::quoted(def.name)));
            while (query.next())
                keys.append(query.value(0).toString());
        }
        return keys;
    };
    // Taken after the demo data is in and before any client starts, so that the difference later
    // belongs to the run alone.
    const QStringList keysBefore = allKeys();
    Table people(db, Schema::people());
    const int staffBefore = people.count(Selection());
    // Each client, as on its own PC: adds three people, each time adding the staff to the same
    // week and allocating it. Clients' commands interleave on the server.
    constexpr int kClients = 4, kRounds = 3;
    std::vector<std::unique_ptr<QProcess>> clients;
    for (int c = 0; c < kClients; ++c) {
        QString script;
        // With sh -c, the first argument after the script becomes $0 and the second $1, here the
        // program and the database. Each command ends the script with its own exit code, 1 to 3,
        // when it fails, so the code tells which of them it was. Names run from C0 R0 to C3 R2.
        for (int r = 0; r < kRounds; ++r)
            script +=
                QStringLiteral("\"$0\" person add --department 'Ward 7' --first C%1 --last R%2 "
                               "--database \"$1\" || exit 1\n"
                               "\"$0\" rota add-staff --department 'Ward 7' --week 2027-03-01 "
                               "--database \"$1\" --yes || exit 2\n"
                               "\"$0\" rota auto-allocate --department 'Ward 7' --week 2027-03-01 "
                               "--weeks 2 --add-staff --database \"$1\" --yes || exit 3\n")
                    .arg(c)
                    .arg(r);
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(dir.path());
        // All four are started in this loop and waited for in the next, so their commands overlap.
        process->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, cli, location});
        clients.push_back(std::move(process));
    }
    for (auto& client : clients) {
        QVERIFY(client->waitForFinished(600000));
        QVERIFY2(client->exitCode() == 0, client->readAllStandardError().constData());
    }
    // No lost rows: every client's people are there, each once on the week.
    QCOMPARE(people.count(Selection()), staffBefore + kClients * kRounds);
    QSqlQuery rows(db.connection());
    QVERIFY(rows.exec(QStringLiteral("SELECT \"PeopleRef\", \"WeekRef\", count(*) FROM "
                                     "\"Rotas\" GROUP BY \"PeopleRef\", \"WeekRef\", \"Year\", "
                                     "\"DepartmentRef\" HAVING count(*) > 1")));
    QVERIFY2(!rows.next(), "a person is on a week twice");
    // The underscore in LIKE stands for exactly one character, so C_ and R_ pick out the people
    // the scripts added, such as C2 R1. The query counts those without a rota row, and there must
    // be none.
    QVERIFY(rows.exec(
        QStringLiteral("SELECT count(*) FROM \"People\" p WHERE p.\"FirstName\" LIKE 'C_' AND "
                       "p.\"LastName\" LIKE 'R_' AND NOT EXISTS (SELECT 1 FROM \"Rotas\" r WHERE "
                       "r.\"PeopleRef\" = p.\"REF\")")));
    QVERIFY(rows.next());
    QCOMPARE(rows.value(0).toInt(), 0); // everyone added is on the week
    // No shared keys: every key issued during the run is used once, in one table.
    QStringList added = allKeys();
    // removeOne takes away a single occurrence, so a key written twice during the run is still in
    // the list twice afterwards.
    for (const QString& key : keysBefore)
        added.removeOne(key);
    // There must be more new keys than the twelve people account for, which shows that rows other
    // than people took keys from the same counter during the run. The set then has the same size
    // as the list only if no key repeats.
    QVERIFY(added.size() > kClients * kRounds);
    QCOMPARE(QSet<QString>(added.begin(), added.end()).size(), added.size());
}

QTEST_GUILESS_MAIN(ServerStorageTest)
#include "tst_serverstorage.moc"
