// Keys come from one counter shared by every table and every process using the database.
#include "app/prompter.h"
#include "data/database.h"
#include "data/refcounter.h"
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
    Database db;
    if (!db.open(qEnvironmentVariable(kChildDatabase)))
        return 3;
    const int count = qEnvironmentVariableIntValue(kChildCount);
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        const QString key = newRef(db);
        if (key.isEmpty())
            return 4;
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
    void lockedCounterGivesNoKeyAndSaysSo();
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

void RefCounterTest::lockedCounterGivesNoKeyAndSaysSo()
{
    TestDatabase t(TestDatabase::Contents::Template);
    Database other;
    OpenOptions impatient;
    impatient.busyTimeoutMs = 50;
    QVERIFY(other.open(t.filePath(), impatient));
    QVERIFY(t.db().begin()); // holds the write lock
    RecordingPrompter prompter;
    QVERIFY(newRef(other, &prompter).isEmpty());
    QCOMPARE(prompter.texts(),
             QStringList{QStringLiteral("DBISAM - Error generating unique reference number.")});
    t.db().rollback();
    QVERIFY(!newRef(other, &prompter).isEmpty());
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
        QCOMPARE(child->exitCode(), 0);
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
