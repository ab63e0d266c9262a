// A script takes back what it did: --journal FILE keeps a command's changes, undo FILE puts the
// tables back as they were, redo FILE does it again, and neither overwrites someone else's work.
#include "sampleward.h"

#include "tabledump.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Testing::dumpTables;

namespace {

// The base class is constructed first, which is why the list below can already use data.
struct Ward : Testing::SampleWard
{
    // The options that every rota command here shares. They go after the words of the command, so
    // a test states only what is special to it.
    QStringList week{u"--database"_s, data,        u"--department"_s,
                     u"Ward 7"_s,     u"--week"_s, u"2027-03-03"_s};

    Testing::CliResult rota(const QStringList& words)
    {
        return run(QStringList{u"rota"_s} + words + week);
    }
    // Takes "undo" or "redo". The database is named again because these commands need to be told
    // which tables to change, and no department or week is given.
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

// The table dumps taken before and after the run are the measure for everything that follows: undo
// must give exactly the first and redo exactly the second.
void JournalCliTest::undoAndRedoAWholeAllocationRun()
{
    Ward ward;
    QCOMPARE(ward.rota({u"add-staff"_s}).code, 0);
    // Taken after the staff were added, because that command keeps no journal and undo must not go
    // back beyond the allocation.
    const auto before = dumpTables(ward.databaseFile());
    const QString journal = ward.file("allocate.journal");
    // Two weeks, each committed on its own, with staff added to the second: one journal.
    const auto ran = ward.rota({u"auto-allocate"_s, u"--weeks"_s, u"2"_s, u"--add-staff"_s,
                                u"--on-problem"_s, u"continue"_s, u"--journal"_s, journal});
    QCOMPARE(ran.code, 0);
    const auto after = dumpTables(ward.databaseFile());
    // Without a real change the later comparisons would hold even if undo did nothing.
    QVERIFY(after != before);

    auto undone = ward.journal("undo", journal);
    QVERIFY2(undone.code == 0, qPrintable(undone.err));
    // Only the start is compared, so what follows the opening bracket may vary.
    QVERIFY(undone.out.startsWith(QStringLiteral("Undone: rota auto-allocate (")));
    QCOMPARE(dumpTables(ward.databaseFile()), before);

    // The journal knows that it has been undone. A second undo is refused, and so could not change
    // the tables twice.
    undone = ward.journal("undo", journal);
    QCOMPARE(undone.code, 1);
    QCOMPARE(undone.err, QStringLiteral("error: %1 has been undone already.\n").arg(journal));

    const auto redone = ward.journal("redo", journal);
    QVERIFY2(redone.code == 0, qPrintable(redone.err));
    QCOMPARE(dumpTables(ward.databaseFile()), after);
    // Redo makes the journal ready for undo again, so the pair can be repeated.
    QCOMPARE(ward.journal("undo", journal).code, 0);
    QCOMPARE(dumpTables(ward.databaseFile()), before);
}

// An undo that would destroy later work has to be refused as a whole. Only the first allocation
// keeps a journal; the two commands after it stand for another user.
void JournalCliTest::undoRefusedAfterAnotherChange()
{
    Ward ward;
    QCOMPARE(ward.rota({u"add-staff"_s}).code, 0);
    const QString journal = ward.file("early.journal");
    QCOMPARE(ward.rota({u"allocate"_s, u"--person"_s, u"Priya Sharma"_s, u"--shift"_s,
                        u"Early Week"_s, u"--journal"_s, journal})
                 .code,
             0);
    // Someone else writes the same person's row afterwards.
    QCOMPARE(ward.rota({u"footnote"_s, u"--person"_s, u"Priya Sharma"_s, u"--day"_s, u"2"_s,
                        u"--text"_s, u"Late in"_s})
                 .code,
             0);
    QCOMPARE(
        ward.rota({u"row"_s, u"--person"_s, u"Priya Sharma"_s, u"--comment"_s, u"Swapped"_s}).code,
        0);
    // The state to keep is the one with the later changes in it, so the dump is taken now and
    // compared again once undo has been refused.
    const auto changed = dumpTables(ward.databaseFile());
    const auto refused = ward.journal("undo", journal);
    QCOMPARE(refused.code, 1);
    QCOMPARE(refused.err,
             QStringLiteral("error: \"rota allocate\" cannot be undone: a row of the rota has "
                            "been changed since, in another window or by another "
                            "program. Nothing was changed.\n"));
    // Exit code and message are not enough: the tables must show that no part of the undo was
    // carried out before it stopped.
    QCOMPARE(dumpTables(ward.databaseFile()), changed);
}

void JournalCliTest::plannerCommandsKeepAJournalToo()
{
    Ward ward;
    const QString journal = ward.file("planner.journal");
    const auto before = dumpTables(ward.databaseFile());
    // The planner works with a range of dates instead of a week, so the command is put together
    // here without the shared week options.
    QCOMPARE(ward.run({u"planner"_s, u"set"_s, u"--database"_s, ward.data, u"--department"_s,
                       u"Ward 7"_s, u"--person"_s, u"Priya Sharma"_s, u"--from"_s, u"2027-03-01"_s,
                       u"--to"_s, u"2027-03-05"_s, u"--standard-day"_s, u"Holiday"_s,
                       u"--journal"_s, journal})
                 .code,
             0);
    QVERIFY(dumpTables(ward.databaseFile()) != before);
    QCOMPARE(ward.journal("undo", journal).code, 0);
    QCOMPARE(dumpTables(ward.databaseFile()), before);
}

void JournalCliTest::badJournals_data()
{
    // The word FILE stands for a path that is known only when the test has built its ward. The
    // test replaces it in the list.
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QByteArray>("content"); // written to FILE first, when given
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");

    QTest::newRow("no file named")
        << QStringList{u"undo"_s} << QByteArray() << 2 << u"undo needs one journal file"_s;
    QTest::newRow("missing file") << QStringList{u"undo"_s, u"FILE"_s} << QByteArray() << 1
                                  << u"Cannot read"_s;
    QTest::newRow("not a journal") << QStringList{u"undo"_s, u"FILE"_s} << QByteArray("hello") << 1
                                   << u"is no change journal"_s;
    // A well-formed journal with an empty list of changes. It gets past the format check, so the
    // refusal comes from the rule that only something undone can be done again.
    QTest::newRow("redo before undo")
        << QStringList{u"redo"_s, u"FILE"_s}
        << QByteArray(R"({"format": "velstrom-change-journal", "version": 1, "changes": []})") << 1
        << u"has not been undone"_s;
}

void JournalCliTest::badJournals()
{
    QFETCH(QStringList, words);
    QFETCH(QByteArray, content);
    QFETCH(int, code);
    QFETCH(QString, error);
    Ward ward;
    const QString path = ward.file("bad.journal");
    // Empty content means that no file is written, which is what the missing file case needs. The
    // block also closes the file, so its text is on disk before the command reads it.
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Changes the test's own copy of the list. In the case without a file name there is nothing to
    // replace, and the command fails for its form with code 2.
    words.replaceInStrings(QStringLiteral("FILE"), path);
    const auto result = ward.run(words + QStringList{u"--database"_s, ward.data});
    QCOMPARE(result.code, code);
    QVERIFY2(result.err.contains(error), qPrintable(result.err));
}

QTEST_GUILESS_MAIN(JournalCliTest)
#include "tst_journal_cli.moc"
