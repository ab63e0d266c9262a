// velstrom-cli version and upgrade: the versions printed without changing anything, and a
// database from before 2.01 converted only with --yes, its old folder kept beside it.
#include "commands.h"

#include "app/clock.h"
#include "app/programpaths.h"
#include "data/database.h"
#include "olddatabase.h"
#include "testdatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;

// Drives the command line entry point inside the test process, on databases in a temporary folder,
// and checks the exit code, the two output streams and the folders left on disk. The steps depend
// on each other: one old database is read, then refused, then converted, and the backup made by
// that conversion is read last. A second database, made from the template, covers the refused
// rebuild.
class UpgradeCliTest : public QObject
{
    Q_OBJECT

private slots:
    void versionAndUpgrade();
};

void UpgradeCliTest::versionAndUpgrade()
{
    QTemporaryDir dir;
    const FixedClock clock{QDateTime(QDate(2009, 3, 7), QTime(9, 0))};
    const QString old = QDir(dir.path()).filePath(QStringLiteral("ward"));
    Testing::makePre201Database(old);
    // The strings are replaced, not appended to. A call that passes no pointer leaves them as they
    // were, so err can still hold the text of an earlier run.
    auto run = [&](const QStringList& arguments, QString* out = nullptr, QString* err = nullptr) {
        QString o, e;
        QTextStream outStream(&o), errStream(&e);
        const int code = Cli::run(arguments, outStream, errStream,
                                  ProgramPaths::forDirectory(dir.path()), clock);
        outStream.flush();
        errStream.flush();
        if (out)
            *out = o;
        if (err)
            *err = e;
        return code;
    };
    QString out, err;
    // The old database has no version text, so nothing stands between database= and the next word.
    QCOMPARE(run({u"version"_s, u"--database"_s, old}, &out), 0);
    QCOMPARE(out, QStringLiteral("database= program=2.13 schema=%1\n").arg(Schema::kLayoutVersion));

    // Without an answer the conversion's question is an error, and the folder stays.
    QCOMPARE(run({u"upgrade"_s, u"--database"_s, old}, &out, &err), 1);
    QVERIFY(err.contains(QStringLiteral("a question needs --yes or --no")));
    QVERIFY(!QDir(old + QStringLiteral("1.OLD")).exists());
    // Giving --empty without --rebuild ends with 2, a different code from the 1 of the unanswered
    // question.
    QCOMPARE(run({u"upgrade"_s, u"--empty"_s, u"--database"_s, old}), 2);

    QCOMPARE(run({u"upgrade"_s, u"--yes"_s, u"--database"_s, old}, &out, &err), 0);
    QVERIFY2(
        out.endsWith(
            QStringLiteral("database=2.10 program=2.13 schema=%1\n").arg(Schema::kLayoutVersion)),
        qPrintable(out + err));
    QVERIFY(out.contains(QStringLiteral("Upgrade Complete. No Errors")));
    QVERIFY(!Database::fileIn(old + QStringLiteral("1.OLD")).isEmpty());
    // The backup reports 1.21 instead of an empty version because the first version step is stored
    // before the conversion.
    QCOMPARE(run({u"version"_s, u"--database"_s, old + QStringLiteral("1.OLD")}, &out), 0);
    QVERIFY(out.startsWith(QStringLiteral("database=1.21 ")));

    // A database whose version cannot be read is not rebuilt, and the command says so.
    const QString bare = QDir(dir.path()).filePath(QStringLiteral("bare"));
    {
        // The block closes this connection before the command opens the same file.
        Database db;
        QVERIFY(db.open(Testing::makeTemplateDatabase(bare)));
        QVERIFY(db.exec(QStringLiteral("DELETE FROM \"REF\"")));
    }
    QCOMPARE(run({u"upgrade"_s, u"--rebuild"_s, u"--yes"_s, u"--database"_s, bare}, &out, &err), 1);
    QVERIFY2(err.contains(QStringLiteral("was not rebuilt")), qPrintable(out + err));
    QVERIFY(!QDir(bare + QStringLiteral("1.OLD")).exists());
}

QTEST_GUILESS_MAIN(UpgradeCliTest)
#include "tst_upgrade_cli.moc"
