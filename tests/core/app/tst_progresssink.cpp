// The headless progress sink answers a problem pause as scripted and counts the end of a run as
// Finished pressed, so long operations run unattended on the command line.
#include "app/progresssink.h"

#include <QTest>

using namespace Velstrom;

class ProgressSinkTest : public QObject
{
    Q_OBJECT

private slots:
    void pauseTakesTheScriptedAnswer_data();
    void pauseTakesTheScriptedAnswer();
};

void ProgressSinkTest::pauseTakesTheScriptedAnswer_data()
{
    QTest::addColumn<ProgressSink::Answer>("answer");
    QTest::newRow("continue") << ProgressSink::Answer::Continue;
    QTest::newRow("cancel") << ProgressSink::Answer::Cancel;
    QTest::newRow("window closed") << ProgressSink::Answer::Closed;
}

void ProgressSinkTest::pauseTakesTheScriptedAnswer()
{
    QFETCH(ProgressSink::Answer, answer);
    HeadlessProgress progress(answer);
    progress.setMode(ProgressSink::Mode::Working);
    progress.show();
    QCOMPARE(progress.pauseOnProblem(QStringLiteral("Nobody can do Early on Monday")), answer);
    QCOMPARE(progress.details(), QStringList{QStringLiteral("Nobody can do Early on Monday")});

    // A later pause starts from clear flags, whatever the first answer was.
    progress.setProblemAnswer(ProgressSink::Answer::Continue);
    QCOMPARE(progress.pauseOnProblem(QStringLiteral("again")), ProgressSink::Answer::Continue);
    progress.finish();
    QVERIFY(!progress.isShown());
    QCOMPARE(progress.modes().last(), ProgressSink::Mode::Finished);
}

QTEST_GUILESS_MAIN(ProgressSinkTest)
#include "tst_progresssink.moc"
