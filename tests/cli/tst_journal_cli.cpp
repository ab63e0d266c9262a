// A script takes back what it did: --journal FILE keeps a command's changes, undo FILE puts the
// tables back as they were, redo FILE does it again, and neither overwrites someone else's work.
#include "sampleward.h"

#include "tabledump.h"

#include <QFile>
#include <QTest>

using namespace Velstrom;
using Testing::dumpTables;

namespace {

struct Ward : Testing::SampleWard
{
    QStringList week{"--database", data, "--department", "Ward 7", "--week", "2027-03-03"};

    Testing::CliResult rota(const QStringList& words)
    {
        return run(QStringList{"rota"} + words + week);
    }
    Testing::CliResult journal(const char* command, const QString& file)
    {
        return run({QLatin1String(command), file, QStringLiteral("--database"), data});
    }
    QString databaseFile() const { return Database::fileIn(data); }
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

} // namespace

class JournalCliTest : public QObject
{
    Q_OBJECT

private slots:
    void undoAndRedoAWholeAllocationRun();
    void undoRefusedAfterAnotherChange();
    void plannerCommandsKeepAJournalToo();
    void badJournals_data();
    void badJournals();
};

void JournalCliTest::undoAndRedoAWholeAllocationRun()
{
    Ward ward;
    QCOMPARE(ward.rota({"add-staff"}).code, 0);
    const auto before = dumpTables(ward.databaseFile());
    const QString journal = ward.file("allocate.journal");
    // Two weeks, each committed on its own, with staff added to the second: one journal.
    const auto ran = ward.rota({"auto-allocate", "--weeks", "2", "--add-staff", "--on-problem",
                                "continue", "--journal", journal});
    QCOMPARE(ran.code, 0);
    const auto after = dumpTables(ward.databaseFile());
    QVERIFY(after != before);

    auto undone = ward.journal("undo", journal);
    QVERIFY2(undone.code == 0, qPrintable(undone.err));
    QVERIFY(undone.out.startsWith(QStringLiteral("Undone: rota auto-allocate (")));
    QCOMPARE(dumpTables(ward.databaseFile()), before);

    undone = ward.journal("undo", journal);
    QCOMPARE(undone.code, 1);
    QCOMPARE(undone.err, QStringLiteral("error: %1 has been undone already.\n").arg(journal));

    const auto redone = ward.journal("redo", journal);
    QVERIFY2(redone.code == 0, qPrintable(redone.err));
    QCOMPARE(dumpTables(ward.databaseFile()), after);
    QCOMPARE(ward.journal("undo", journal).code, 0);
    QCOMPARE(dumpTables(ward.databaseFile()), before);
}

void JournalCliTest::undoRefusedAfterAnotherChange()
{
    Ward ward;
    QCOMPARE(ward.rota({"add-staff"}).code, 0);
    const QString journal = ward.file("early.journal");
    QCOMPARE(ward.rota({"allocate", "--person", "Priya Sharma", "--shift", "Early Week",
                        "--journal", journal})
                 .code,
             0);
    // Someone else writes the same person's row afterwards.
    QCOMPARE(
        ward.rota({"footnote", "--person", "Priya Sharma", "--day", "2", "--text", "Late in"}).code,
        0);
    QCOMPARE(ward.rota({"row", "--person", "Priya Sharma", "--comment", "Swapped"}).code, 0);
    const auto changed = dumpTables(ward.databaseFile());
    const auto refused = ward.journal("undo", journal);
    QCOMPARE(refused.code, 1);
    QCOMPARE(refused.err,
             QStringLiteral("error: \"rota allocate\" cannot be undone: a row of the rota has "
                            "been changed since, in another window or by another "
                            "program. Nothing was changed.\n"));
    QCOMPARE(dumpTables(ward.databaseFile()), changed);
}

void JournalCliTest::plannerCommandsKeepAJournalToo()
{
    Ward ward;
    const QString journal = ward.file("planner.journal");
    const auto before = dumpTables(ward.databaseFile());
    QCOMPARE(ward.run({"planner", "set", "--database", ward.data, "--department", "Ward 7",
                       "--person", "Priya Sharma", "--from", "2027-03-01", "--to", "2027-03-05",
                       "--standard-day", "Holiday", "--journal", journal})
                 .code,
             0);
    QVERIFY(dumpTables(ward.databaseFile()) != before);
    QCOMPARE(ward.journal("undo", journal).code, 0);
    QCOMPARE(dumpTables(ward.databaseFile()), before);
}

void JournalCliTest::badJournals_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QByteArray>("content"); // written to FILE first, when given
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");

    QTest::newRow("no file named")
        << QStringList{"undo"} << QByteArray() << 2 << "undo needs one journal file";
    QTest::newRow("missing file") << QStringList{"undo", "FILE"} << QByteArray() << 1
                                  << "Cannot read";
    QTest::newRow("not a journal")
        << QStringList{"undo", "FILE"} << QByteArray("hello") << 1 << "is no change journal";
    QTest::newRow("redo before undo")
        << QStringList{"redo", "FILE"}
        << QByteArray(R"({"format": "velstrom-change-journal", "version": 1, "changes": []})") << 1
        << "has not been undone";
}

void JournalCliTest::badJournals()
{
    QFETCH(QStringList, words);
    QFETCH(QByteArray, content);
    QFETCH(int, code);
    QFETCH(QString, error);
    Ward ward;
    const QString path = ward.file("bad.journal");
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    words.replaceInStrings(QStringLiteral("FILE"), path);
    const auto result = ward.run(words + QStringList{"--database", ward.data});
    QCOMPARE(result.code, code);
    QVERIFY2(result.err.contains(error), qPrintable(result.err));
}

QTEST_GUILESS_MAIN(JournalCliTest)
#include "tst_journal_cli.moc"
