// Keys come from one counter shared by every table and every process using the database.
#include "app/prompter.h"
#include "data/database.h"
#include "data/configtransfer.h"
#include "data/databasefiles.h"
#include "data/departmentdefaults.h"
#include "data/departmentrecords.h"
#include "data/namelinks.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "rota/rotaannotations.h"
#include "rotafixture.h"
#include "testdatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;
using namespace Qt::StringLiterals;

namespace {

// In child mode the test program issues keys into a database and prints them, one a line.
constexpr char kChildDatabase[] = "VELSTROM_TEST_KEYS_DATABASE";
// The database variable alone switches the program to child mode, in main. This one gives just the
// number of keys, and left unset it reads as 0, so such a child prints no key and exits with 0.
constexpr char kChildCount[] = "VELSTROM_TEST_KEYS_COUNT";

// Overwrites the value in the counter row that is already there. An UPDATE on an empty table
// succeeds and changes nothing, so the database needs its counter row first. A failed QVERIFY in
// here leaves this helper alone; the calling test runs on with its failure recorded.
void setCounter(Database& db, const QString& value)
{
    QSqlQuery query(db.connection());
    query.prepare(QStringLiteral("UPDATE \"REF\" SET \"REF\" = ?"));
    query.addBindValue(value);
    QVERIFY(query.exec());
}

// Keys go to standard output and messages to standard error, so that the parent can split the
// output into keys without filtering it. The exit code tells the parent where it stopped: 3 when
// the database did not open, 4 when a key was not issued, 0 when the full count was printed.
int issueKeysAsChild()
{
    // Two copies that do nothing but issue keys keep the lock between them nearly all the time;
    // on a busy machine either can wait longer than the usual timeout for its turn.
    OpenOptions patient;
    patient.busyTimeoutMs = 120000;
    Database db;
    if (!db.open(qEnvironmentVariable(kChildDatabase), patient)) {
        QTextStream(stderr) << db.lastError() << Qt::endl;
        return 3;
    }
    const int count = qEnvironmentVariableIntValue(kChildCount);
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        // An empty string is how newRef reports failure; the cause is then in the connection's
        // lastError. Printing it instead would give the parent an empty line, which its split
        // would drop unnoticed.
        const QString key = newRef(db);
        if (key.isEmpty()) {
            QTextStream(stderr) << "after " << i << " keys: " << db.lastError() << Qt::endl;
            return 4;
        }
        out << key << '\n';
    }
    return 0;
}

} // namespace

// Qt Test calls the private slots in the order they are declared and runs a slot once for each row
// its _data partner adds. The tests build their own databases, so none depends on keys issued by
// another.
class RefCounterTest : public QObject
{
    Q_OBJECT

private slots:
    void firstKeyAfterCounterValue_data();
    void firstKeyAfterCounterValue();
    void keysFollowEachOther();
    void keysWithinATransaction_data();
    void keysWithinATransaction();
    void lostCounterGoesPastEveryKey_data();
    void lostCounterGoesPastEveryKey();
    void failedKeyNamesItsCause_data();
    void failedKeyNamesItsCause();
    void twoProcessesNeverShareAKey();
    void keysPastAMillionStayWhole();
    void keyWiderThanItsFieldIsRefused();
    void everyCallerSaysTheCounterFailed_data();
    void everyCallerSaysTheCounterFailed();
};

// The row holds the last key issued, not the next one: 81 gives 82. Text that is no number counts
// as 0, so the first key in a database without rows is 1.
void RefCounterTest::firstKeyAfterCounterValue_data()
{
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("firstKey");
    QTest::newRow("empty") << ""
                           << "1";
    QTest::newRow("not a number") << "abc"
                                  << "1";
    QTest::newRow("number") << "81"
                            << "82";
}

void RefCounterTest::firstKeyAfterCounterValue()
{
    QFETCH(QString, counter);
    QFETCH(QString, firstKey);
    TestDatabase t(TestDatabase::Contents::Empty);
    // The empty database has no counter row, so the row is inserted here rather than updated. It
    // also carries a version, in the same row as the counter.
    QSqlQuery query(t.db().connection());
    query.prepare(QStringLiteral("INSERT INTO \"REF\" (\"REF\", \"Version\") VALUES (?, '2.10')"));
    query.addBindValue(counter);
    QVERIFY(query.exec());
    QCOMPARE(newRef(t.db()), firstKey);
    // Issuing a key may change only the counter column. A step that replaced the whole row would
    // lose the version stored beside it.
    QCOMPARE(databaseVersion(t.db()), QStringLiteral("2.10"));
}

// The first call has to make the missing counter row and the second has to step it, so both ways
// of writing the counter are passed through.
void RefCounterTest::keysFollowEachOther()
{
    TestDatabase t(TestDatabase::Contents::Empty); // no counter row at all
    QCOMPARE(newRef(t.db()), QStringLiteral("1"));
    QCOMPARE(newRef(t.db()), QStringLiteral("2"));
}

// A rollback takes the counter back as well: 101 and 102 are handed out, the row still says 100,
// and the next key is 101 again. A key from a transaction that was rolled back must therefore not
// be kept. In the last row 9999999999 is issued and the next key refused, which makes the later
// commit fail and leaves 9999999998 stored.
void RefCounterTest::keysWithinATransaction_data()
{
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QStringList>("keys"); // issued in the transaction; empty: refused
    QTest::addColumn<bool>("commit");      // tried, else rolled back
    QTest::addColumn<bool>("committed");
    QTest::addColumn<QString>("stored"); // the counter row after it ended
    QTest::addColumn<QString>("after");  // the next key after it ended
    QTest::newRow("committed") << u"100"_s << QStringList{u"101"_s, u"102"_s, u"103"_s} << true
                               << true << u"103"_s << u"104"_s;
    QTest::newRow("rolled back") << u"100"_s << QStringList{u"101"_s, u"102"_s} << false << false
                                 << u"100"_s << u"101"_s;
    // A refused key ends its transaction as a refused step of the counter row always has.
    QTest::newRow("the widest key, then no more")
        << u"9999999998"_s << QStringList{u"9999999999"_s, QString()} << true << false
        << u"9999999998"_s << u"9999999999"_s;
}

// The counter row is stepped by a transaction's first key and written once before it commits.
void RefCounterTest::keysWithinATransaction()
{
    QFETCH(QString, counter);
    QFETCH(QStringList, keys);
    QFETCH(bool, commit);
    QFETCH(bool, committed);
    QFETCH(QString, stored);
    QFETCH(QString, after);
    TestDatabase t(TestDatabase::Contents::Template);
    setCounter(t.db(), counter);
    {
        // The guard lives in a block of its own because the rolled back row never calls commit:
        // the transaction ends as the guard goes out of scope, and the counter can be judged only
        // after that.
        TransactionGuard guard(t.db());
        QVERIFY(guard.isActive());
        for (const QString& key : std::as_const(keys))
            QCOMPARE(newRef(t.db()), key);
        if (commit)
            QCOMPARE(guard.commit(), committed);
    }
    QSqlQuery row(t.db().connection());
    QVERIFY(row.exec(QStringLiteral("SELECT \"REF\" FROM \"REF\"")) && row.next());
    QCOMPARE(row.value(0).toString(), stored);
    // Ends the SELECT before newRef writes to the table it was reading on the same connection.
    row.finish();
    QCOMPARE(newRef(t.db()), after);
}

void RefCounterTest::lostCounterGoesPastEveryKey_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::newRow("emptied") << false;
    QTest::newRow("dropped and added again by the check") << true;
}

// Without a counter row, numbering has to restart above the highest key in use. The duty with key
// 90000 is that highest key, so 90001 must follow; restarting at 1 would sooner or later repeat
// the key of an existing row.
void RefCounterTest::lostCounterGoesPastEveryKey()
{
    QFETCH(bool, dropped);
    TestDatabase t(TestDatabase::Contents::Template);
    Table duties(t.db(), Schema::duties());
    Record duty = duties.newRecord();
    duty.setRef(QStringLiteral("90000"));
    QVERIFY(duties.insert(duty));
    QVERIFY(t.db().exec(dropped ? QStringLiteral("DROP TABLE \"REF\"")
                                : QStringLiteral("DELETE FROM \"REF\"")));
    if (dropped) {
        // The check works on the file by its path, so this connection is closed first and opened
        // again afterwards. The check brings back the table, and newRef then has to find the
        // highest key as it does for the emptied one.
        t.db().close();
        QVERIFY(DatabaseFiles::checkAndRepair(t.filePath(), Schema::checkedTableOrder()).usable);
        QVERIFY(t.db().open(t.filePath()));
    }
    QCOMPARE(newRef(t.db()), QStringLiteral("90001"));
    QCOMPARE(newRef(t.db()), QStringLiteral("90002"));
}

void RefCounterTest::failedKeyNamesItsCause_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("cause");
    QTest::newRow("locked by another connection") << false << Database::busyText();
    QTest::newRow("read-only database") << true << QStringLiteral("The database is read-only");
}

// A key that cannot be issued says why, and a row inserted without one carries the same cause
// rather than a complaint about the missing key.
void RefCounterTest::failedKeyNamesItsCause()
{
    // Two connections share one file. In the locked case the first holds a transaction while the
    // second asks for a key; in the read-only case the second could not write even with nobody in
    // its way.
    QFETCH(bool, readOnly);
    QFETCH(QString, cause);
    TestDatabase t(TestDatabase::Contents::Template);
    Database other;
    OpenOptions options;
    // The lock is not released while the second connection waits, so the full timeout always
    // passes. A short one keeps the test quick.
    options.busyTimeoutMs = 50;
    options.readOnly = readOnly;
    QVERIFY(other.open(t.filePath(), options));
    if (!readOnly)
        QVERIFY(t.db().begin()); // holds the write lock
    RecordingPrompter prompter;
    QVERIFY(newRef(other, &prompter).isEmpty());
    QCOMPARE(prompter.texts().size(), 1);
    QVERIFY(prompter.texts().first().startsWith(
        QStringLiteral("DBISAM - Error generating unique reference number.\n\n")));
    QVERIFY2(prompter.texts().first().contains(cause), qPrintable(prompter.texts().first()));
    // The failure stays recorded on the connection after newRef has returned. That lets the insert
    // below report the real cause, although it is a separate call.
    QVERIFY(keyCounterFailed(other));

    Table people(other, Schema::people());
    Record person = people.newRecord();
    QVERIFY(!people.insert(person));
    QVERIFY2(other.lastError().contains(cause), qPrintable(other.lastError()));
    if (readOnly)
        return;
    // Once the lock is free the same connection must recover: a key is issued and the recorded
    // failure is cleared, so that a later error is not blamed on the counter. A read-only
    // connection cannot recover, which is why that case has returned already.
    t.db().rollback();
    QVERIFY(!newRef(other, &prompter).isEmpty());
    QVERIFY(other.keyFailure().isEmpty());
}

void RefCounterTest::twoProcessesNeverShareAKey()
{
    TestDatabase t(TestDatabase::Contents::Template);
    // The parent keeps no connection of its own, so the two children compete only with each other.
    t.db().close();
    constexpr int kPerProcess = 300;
    QList<QProcess*> children;
    // Both children are started before either is waited for; waiting inside this loop would run
    // them one after the other and test nothing shared. They belong to the test object, which
    // deletes them even when a check below returns early.
    for (int i = 0; i < 2; ++i) {
        auto* child = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kChildDatabase), t.filePath());
        env.insert(QLatin1String(kChildCount), QString::number(kPerProcess));
        child->setProcessEnvironment(env);
        // The child is this same program without arguments. The variables in its environment make
        // main issue keys instead of running the tests.
        child->start(QCoreApplication::applicationFilePath(), {});
        children.append(child);
    }
    // One set serves both children, so it catches a key repeated within one process as well as
    // between the two: 2 x 300 keys must give 600 different ones.
    QSet<QString> seen;
    for (QProcess* child : children) {
        QVERIFY(child->waitForFinished(120000));
        QVERIFY2(child->exitCode() == 0,
                 qPrintable(QStringLiteral("exit %1: %2")
                                .arg(child->exitCode())
                                .arg(QString::fromUtf8(child->readAllStandardError()))));
        const QStringList keys = QString::fromUtf8(child->readAllStandardOutput())
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A child that printed too few keys could not collide and would look like a success, so
        // the count is checked before the keys are compared.
        QCOMPARE(keys.size(), kPerProcess);
        for (const QString& key : keys) {
            QVERIFY2(!seen.contains(key),
                     qPrintable(QStringLiteral("key %1 issued twice").arg(key)));
            seen.insert(key);
        }
    }
}

// Keys of seven digits and more are kept whole in every table: people, their rota rows and the
// week's notes find each other, and no two rows share a key.
void RefCounterTest::keysPastAMillionStayWhole()
{
    Testing::RotaFixture site;
    AppContext& app = site.app();
    // From 999990 the first key is 999991 and the tenth is 1000000, so the department and its
    // three people carry the numbering from six digits to seven.
    setCounter(app.database, QStringLiteral("999990"));
    DepartmentRecords records(app.database, app.lookups, app.terms, &site.prompter());
    QVERIFY(bool(records.createDepartment(QStringLiteral("Annex"))));
    const QString annex = NameLinks::departmentRef(app.database, QStringLiteral("Annex"));
    QStringList people;
    for (const char* name : {"Ann", "Bob", "Cy"}) {
        Record person = records.newPerson(annex);
        person.setText(QStringLiteral("FirstName"), QLatin1String(name));
        QVERIFY(bool(records.savePerson(person)));
        people.append(person.ref());
    }
    // Makes sure the boundary really was crossed. If fewer keys were issued on the way, the checks
    // below would pass without having met a seven-digit key.
    QVERIFY(people.last().size() == 7);

    RotaWeek week(app, QStringLiteral("Annex"));
    week.showWeek(QDate(2027, 3, 1));
    QVERIFY(week.addStaff());
    for (const QString& person : std::as_const(people)) {
        // The row is looked up by the person's whole key, so it is found only if the rota row
        // stored that key uncut. The department key is compared for the same reason.
        const auto row = week.row(person);
        QVERIFY(row);
        QCOMPARE(row->text(QStringLiteral("DepartmentRef")), annex);
    }
    RotaAnnotations notes(week);
    QVERIFY(notes.setWeeklyNotes(QStringLiteral("Annex opens")));
    QCOMPARE(RotaAnnotations(week).weeklyNotes(), QStringLiteral("Annex opens"));
    // The fixture's own week belongs to another department and must stay without notes. A
    // department key cut short in the notes could match the wrong week.
    RotaAnnotations wardNotes(site.week());
    QCOMPARE(wardNotes.weeklyNotes(), QString());

    // All tables share one set because they share one counter: the same key in two different
    // tables is as wrong as twice in one. Tables that are not keyed are passed over.
    QSet<QString> seen;
    for (const TableDef& table : Schema::tables()) {
        if (!table.keyed)
            continue;
        for (const Record& row : Table(app.database, table).select(Selection())) {
            QVERIFY2(!seen.contains(row.ref()),
                     qPrintable(QStringLiteral("key %1 used twice").arg(row.ref())));
            seen.insert(row.ref());
        }
    }
    QVERIFY(site.prompter().texts().isEmpty());
}

// The step after 9999999999 would be 10000000000, which has 11 digits where the key fields take
// 10. The refusal must leave the counter as it was, so that the next call is refused in the same
// way.
void RefCounterTest::keyWiderThanItsFieldIsRefused()
{
    TestDatabase t(TestDatabase::Contents::Template);
    // The counter has issued every key of the key fields' width: no wider one is made.
    setCounter(t.db(), QStringLiteral("9999999999"));
    RecordingPrompter prompter;
    QVERIFY(newRef(t.db(), &prompter).isEmpty());
    QCOMPARE(prompter.texts().size(), 1);
    QVERIFY(prompter.texts().first().startsWith(keyFailureMessage()));
    QVERIFY(prompter.texts().first().contains(QStringLiteral("10 digits")));
    QSqlQuery counter(t.db().connection());
    QVERIFY(counter.exec(QStringLiteral("SELECT \"REF\" FROM \"REF\"")) && counter.next());
    QCOMPARE(counter.value(0).toString(), QStringLiteral("9999999999"));

    // A key from elsewhere that does not fit is refused, never cut to another row's key; other
    // text is still cut to its field.
    Table people(t.db(), Schema::people());
    Record person = people.newRecord();
    person.setRef(QStringLiteral("1234567890"));
    // Cut to ten digits, 12345678901 would become 1234567890, which is this person's own key. That
    // is why setText returns false here and leaves the field alone, while the 22-letter first name
    // below is accepted and shortened to its 15-character field, Bartholomew-Max.
    QVERIFY(!person.setText(QStringLiteral("DepartmentRef"), QStringLiteral("12345678901")));
    QVERIFY(person.setText(QStringLiteral("FirstName"), QStringLiteral("Bartholomew-Maximilian")));
    QCOMPARE(person.text(QStringLiteral("FirstName")).size(), 15);
    QVERIFY(people.insert(person));
    Record wide = person;
    // setStorageValue puts the value into the record without the refusal setText gives, so update
    // has to check the width itself. The change is made on a copy, and the last check reads the
    // stored row to see that its department is still empty.
    wide.setStorageValue(Schema::people().fieldIndex(QStringLiteral("DepartmentRef")),
                         QStringLiteral("12345678901"));
    QVERIFY(!people.update(wide));
    QVERIFY(people.lastError().contains(QStringLiteral("DepartmentRef")));
    QCOMPARE(people.findByRef(QStringLiteral("1234567890"))->text(QStringLiteral("DepartmentRef")),
             QString());
}

// Whatever asked for the key, the user is told that the counter failed, not something vaguer.
void RefCounterTest::everyCallerSaysTheCounterFailed_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("new department") << "department";
    QTest::newRow("department defaults") << "defaults";
    QTest::newRow("import") << "import";
    QTest::newRow("adding staff to a week") << "staff";
    QTest::newRow("weekly notes") << "notes";
}

void RefCounterTest::everyCallerSaysTheCounterFailed()
{
    QFETCH(QString, operation);
    Testing::RotaFixture site;
    AppContext& app = site.app();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Duties.VLS"));
    // Everything that needs working keys or a file to read is prepared while the counter still
    // works: the export that the import case reads, and the Annex department. Messages from this
    // stage are cleared so that only the failing operation is counted.
    ConfigTransfer transfer(app.database, app.terms, site.prompter());
    QCOMPARE(transfer.exportDuties(QStringLiteral("Ward 7"), file), ConfigTransfer::Result::Done);
    DepartmentRecords records(app.database, app.lookups, app.terms, &site.prompter());
    QVERIFY(bool(records.createDepartment(QStringLiteral("Annex"))));
    site.prompter().clear();
    setCounter(app.database, QStringLiteral("9999999999"));

    if (operation == QLatin1String("department")) {
        // Saving records answers with its message rather than telling.
        const SaveResult saved = records.createDepartment(QStringLiteral("Theatre"));
        QVERIFY(!saved);
        QVERIFY2(saved.message.contains(keyFailureMessage()), qPrintable(saved.message));
        QVERIFY(site.prompter().texts().isEmpty());
        return;
    } else if (operation == QLatin1String("defaults")) {
        QCOMPARE(
            DepartmentDefaults(app.database, app.terms, site.prompter())
                .applyDefaults(QStringLiteral("Annex"), DepartmentDefaults::Kinds::all(), false),
            DepartmentDefaults::Result::Failed);
    } else if (operation == QLatin1String("import")) {
        QCOMPARE(transfer.importDuties(QStringLiteral("Annex"), file),
                 ConfigTransfer::Result::Failed);
    } else if (operation == QLatin1String("staff")) {
        QVERIFY(!site.week().addStaff());
    } else {
        QVERIFY(!RotaAnnotations(site.week()).setWeeklyNotes(QStringLiteral("Busy week")));
    }
    // Exactly one message may appear, so a caller must not add a vaguer one after the counter's
    // own. It may put its own words first, provided the counter's message then starts a new line.
    const QStringList said = site.prompter().texts();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().startsWith(keyFailureMessage()) ||
                 said.first().contains(QLatin1Char('\n') + keyFailureMessage()),
             qPrintable(said.first()));
}

// A main of its own is needed because the program has two roles. The child branch is taken before
// Qt Test starts, so the child prints nothing but keys and does not start children in turn.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildDatabase))
        return issueKeysAsChild();
    RefCounterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_refcounter.moc"
