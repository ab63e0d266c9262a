// The bare frame: it opens on the database start-up found, names its directory in the status
// bar, and closing it closes the database.
#include "app/framewindow.h"

#include "app/appcontext.h"
#include "app/startup.h"
#include "testdatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Velstrom;

class FrameWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void showsDatabaseDirectoryAndClosesIt();
};

void FrameWindowTest::showsDatabaseDirectoryAndClosesIt()
{
    QTemporaryDir programDir;
    Testing::makeTemplateDatabase(QDir(programDir.path()).filePath(QStringLiteral("DATA")));
    RecordingPrompter prompter;
    const Clock clock;
    AppContext app(ProgramPaths::forDirectory(programDir.path()), prompter, clock);
    QVERIFY(startDatabase(app));

    FrameWindow frame(app);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QCOMPARE(frame.databaseStatusText(),
             QDir::toNativeSeparators(QDir(programDir.path()).filePath(QStringLiteral("DATA"))));
    QVERIFY(frame.close());
    QVERIFY(!app.database.isOpen());
    QVERIFY(prompter.messages().isEmpty());
}

QTEST_MAIN(FrameWindowTest)
#include "tst_framewindow.moc"
