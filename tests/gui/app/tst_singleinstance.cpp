// One copy per user: a second start finds the first, asks it forward and does not run; a name
// left behind by a copy that crashed does not stop the next start.
#include "app/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace Velstrom;

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void secondStartRaisesTheFirst();
    void leftoverSocketDoesNotBlockTheStart();

private:
    static QString uniqueName()
    {
        return QStringLiteral("velstrom-test-") + QUuid::createUuid().toString(QUuid::Id128);
    }
};

void SingleInstanceTest::secondStartRaisesTheFirst()
{
    const QString name = uniqueName();
    {
        SingleInstance first(name);
        QVERIFY(first.claim());
        QSignalSpy raised(&first, &SingleInstance::activationRequested);

        SingleInstance second(name);
        QVERIFY(!second.claim());
        QTRY_COMPARE(raised.count(), 1);
    }
    // Once the first copy has ended, the next start runs.
    SingleInstance next(name);
    QVERIFY(next.claim());
}

void SingleInstanceTest::leftoverSocketDoesNotBlockTheStart()
{
    const QString name = uniqueName();
    // What a crashed copy leaves: the socket file, with nobody listening on it.
    const QString socketFile = QDir(QDir::tempPath()).filePath(name);
    QFile leftover(socketFile);
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    SingleInstance start(name);
    QVERIFY(start.claim());
    QSignalSpy raised(&start, &SingleInstance::activationRequested);
    SingleInstance second(name);
    QVERIFY(!second.claim());
    QTRY_COMPARE(raised.count(), 1);
}

QTEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
