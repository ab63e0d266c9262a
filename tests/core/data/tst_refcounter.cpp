// Keys come from one counter shared by every table and every process using the database.
#include "app/prompter.h"
#include "data/database.h"
#include "data/databasefiles.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "testdatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTest>

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;

namespace {

// In child mode the test program issues keys into a database and prints them, one a line.
constexpr char kChildDatabase[] = "VELSTROM_TEST_KEYS_DATABASE";
constexpr char kChildCount[] = "VELSTROM_TEST_KEYS_COUNT";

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

class RefCounterTest : public QObject
{
    Q_OBJECT

private slots:
    void firstKeyAfterCounterValue_data();
    void firstKeyAfterCounterValue();
    void keysFollowEachOther();
    void lostCounterGoesPastEveryKey_data();
    void lostCounterGoesPastEveryKey();
    void failedKeyNamesItsCause_data();
    void failedKeyNamesItsCause();
    void twoProcessesNeverShareAKey();
};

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
    QSqlQuery query(t.db().connection());
    query.prepare(QStringLiteral("INSERT INTO \"REF\" (\"REF\", \"Version\") VALUES (?, '2.10')"));
    query.addBindValue(counter);
    QVERIFY(query.exec());
    QCOMPARE(newRef(t.db()), firstKey);
    QCOMPARE(databaseVersion(t.db()), QStringLiteral("2.10"));
}

void RefCounterTest::keysFollowEachOther()
{
    TestDatabase t(TestDatabase::Contents::Empty); // no counter row at all
    QCOMPARE(newRef(t.db()), QStringLiteral("1"));
    QCOMPARE(newRef(t.db()), QStringLiteral("2"));
}

void RefCounterTest::lostCounterGoesPastEveryKey_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::newRow("emptied") << false;
    QTest::newRow("dropped and added again by the check") << true;
}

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
    QFETCH(bool, readOnly);
    QFETCH(QString, cause);
    TestDatabase t(TestDatabase::Contents::Template);
    Database other;
    OpenOptions options;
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

    Table people(other, Schema::people());
    Record person = people.newRecord();
    QVERIFY(!people.insert(person));
    QVERIFY2(other.lastError().contains(cause), qPrintable(other.lastError()));
    if (readOnly)
        return;
    t.db().rollback();
    QVERIFY(!newRef(other, &prompter).isEmpty());
    QVERIFY(other.keyFailure().isEmpty());
}

void RefCounterTest::twoProcessesNeverShareAKey()
{
    TestDatabase t(TestDatabase::Contents::Template);
    t.db().close();
    constexpr int kPerProcess = 300;
    QList<QProcess*> children;
    for (int i = 0; i < 2; ++i) {
        auto* child = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kChildDatabase), t.filePath());
        env.insert(QLatin1String(kChildCount), QString::number(kPerProcess));
        child->setProcessEnvironment(env);
        child->start(QCoreApplication::applicationFilePath(), {});
        children.append(child);
    }
    QSet<QString> seen;
    for (QProcess* child : children) {
        QVERIFY(child->waitForFinished(120000));
        QVERIFY2(child->exitCode() == 0,
                 qPrintable(QStringLiteral("exit %1: %2")
                                .arg(child->exitCode())
                                .arg(QString::fromUtf8(child->readAllStandardError()))));
        const QStringList keys = QString::fromUtf8(child->readAllStandardOutput())
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(keys.size(), kPerProcess);
        for (const QString& key : keys) {
            QVERIFY2(!seen.contains(key),
                     qPrintable(QStringLiteral("key %1 issued twice").arg(key)));
            seen.insert(key);
        }
    }
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildDatabase))
        return issueKeysAsChild();
    RefCounterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_refcounter.moc"
