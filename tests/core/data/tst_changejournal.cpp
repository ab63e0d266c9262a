// The change journal: every kind of rota command taken back and done again, every table left
// exactly as it was, and no undo over somebody else's later change.
#include "data/changejournal.h"

#include "app/progresssink.h"
#include "data/table.h"
#include "rota/autoallocator.h"
#include "rota/cellclipboard.h"
#include "rota/cellcommands.h"
#include "rota/rotaannotations.h"
#include "rota/rowcommands.h"
#include "rotafixture.h"
#include "tabledump.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::dumpTables;
using Velstrom::Testing::RotaFixture;

namespace {

// Gives each table once, however many of its rows changed, in sorted order, so a test can ask
// whether a command reached a table.
QStringList touchedTables(const ChangeJournal& journal)
{
    QStringList names;
    for (const RowChange& change : journal.changes)
        if (!names.contains(change.table->name))
            names.append(change.table->name);
    names.sort();
    return names;
}

// A failing QVERIFY returns from this helper only. The failure is recorded, but the calling test
// carries on, so later messages may be mere consequences of the first.
void allocateShift(RotaFixture& t, const char* person, const char* shift, int position = 1)
{
    QVERIFY(CellCommands(t.week()).allocateManually(
        CellSelection::day(t.key(QLatin1String(person)), position),
        CellCommands::PickKind::Assignment, t.key(QLatin1String(shift))));
}

// Differs from allocateShift() in the kind of pick: the key is that of a duty and not of an
// assignment.
void allocateDuty(RotaFixture& t, const char* person, const char* duty, int position)
{
    QVERIFY(CellCommands(t.week()).allocateManually(
        CellSelection::day(t.key(QLatin1String(person)), position), CellCommands::PickKind::Duty,
        t.key(QLatin1String(duty))));
}

// A command under test in two halves. What prepare() does is outside the journal and must survive
// an undo; what act() does is captured and must be taken back. act() returns whether the command
// succeeded.
struct CommandCase
{
    std::function<void(RotaFixture&)> prepare;
    std::function<bool(RotaFixture&)> act;
};

const QHash<QString, CommandCase>& commandCases()
{
    // The test rows carry just the name of a case, so each name used there must be a key here. For
    // an unknown name value() would return empty functions, and calling one throws.
    static const QHash<QString, CommandCase> cases = {
        {QStringLiteral("add staff"),
         {[](RotaFixture&) {}, [](RotaFixture& t) { return t.week().addStaff(); }}},
        {QStringLiteral("allocate"),
         {[](RotaFixture& t) { t.addStaff(); },
          [](RotaFixture& t) {
              return CellCommands(t.week()).allocateManually(
                  CellSelection::days(t.key(u"p_priya"_s), 1, 3), CellCommands::PickKind::Duty,
                  t.key(u"d_late"_s));
          }}},
        {QStringLiteral("un-allocate"),
         {[](RotaFixture& t) {
              t.addStaff();
              allocateShift(t, "p_priya", "s_early");
          },
          [](RotaFixture& t) {
              // A day selection narrowed to the assignment column, so that the command works on
              // the assignment and not on the day's other cells.
              CellSelection shifts = CellSelection::day(t.key(u"p_priya"_s), 1);
              shifts.column = RotaColumn::kAssignment;
              return CellCommands(t.week()).unallocateAssignments(shifts);
          }}},
        {QStringLiteral("paste"),
         {[](RotaFixture& t) {
              t.addStaff();
              allocateDuty(t, "p_priya", "d_early", 1);
              allocateDuty(t, "p_priya", "d_late", 2);
              allocateDuty(t, "p_david", "d_late", 6);
              // The copy is part of the preparation and the paste uses a new CellCommands, so the
              // copied cells have to outlive the object that copied them. David already has a duty
              // at position 6, which gives undo an old value to bring back.
              CellCommands(t.week()).copyCells(CellSelection::days(t.key(u"p_priya"_s), 1, 2));
          },
          [](RotaFixture& t) {
              return CellCommands(t.week()).pasteCells(CellSelection::day(t.key(u"p_david"_s), 6));
          }}},
        {QStringLiteral("clear week"),
         {[](RotaFixture& t) {
              t.addStaff();
              // An assignment and a separate duty on another day give the command two kinds of
              // entry to clear, and undo both to restore.
              allocateShift(t, "p_priya", "s_early");
              allocateDuty(t, "p_priya", "d_late", 4);
          },
          [](RotaFixture& t) {
              return RowCommands(t.week()).clearPersonWeek(t.key(u"p_priya"_s));
          }}},
        {QStringLiteral("delete staff"),
         {[](RotaFixture& t) {
              t.addStaff();
              // Without this allocation there would be no shift history for the deletion to touch,
              // and the row for this case expects that table in the journal.
              allocateShift(t, "p_priya", "s_early");
          },
          [](RotaFixture& t) {
              return RowCommands(t.week()).deletePersonFromWeek(t.key(u"p_priya"_s), false);
          }}},
        {QStringLiteral("auto allocate"),
         {[](RotaFixture& t) { t.addStaff(); },
          [](RotaFixture& t) {
              // The progress object is set up to answer Continue, so the allocator can run with
              // nobody at the screen.
              HeadlessProgress progress(ProgressSink::Answer::Continue);
              AutoAllocator allocator(t.week(), progress);
              // An outcome other than Finished counts as a failed command, so a run that was
              // broken off is not tested as if it were complete.
              return allocator.run() == AutoAllocator::Outcome::Finished;
          }}},
        {QStringLiteral("standard day"),
         {[](RotaFixture& t) { t.addStaff(); },
          [](RotaFixture& t) {
              // The fixture hands out keys as text, while applyStandardDay() wants a number.
              return RotaAnnotations(t.week()).applyStandardDay(
                  CellSelection::days(t.key(u"p_priya"_s), 2, 3),
                  t.key(u"sd_holiday"_s).toLongLong());
          }}},
        {QStringLiteral("footnote"),
         {[](RotaFixture& t) { t.addStaff(); },
          [](RotaFixture& t) {
              return RotaAnnotations(t.week()).setFootnote(
                  CellSelection::days(t.key(u"p_priya"_s), 2, 3),
                  QStringLiteral("Dentist at three"));
          }}},
        {QStringLiteral("notes"),
         {[](RotaFixture& t) {
              t.addStaff();
              // Notes exist before the command, so undo has to bring back "Fire drill" and not
              // merely empty the notes.
              QVERIFY(RotaAnnotations(t.week()).setWeeklyNotes(QStringLiteral("Fire drill")));
          },
          [](RotaFixture& t) {
              return RotaAnnotations(t.week()).setWeeklyNotes(QStringLiteral("Fire drill moved"));
          }}},
    };
    return cases;
}

} // namespace

// The tests compare dumps of the database before and after, so a change the journal missed shows
// up even in a table no test names. Commands run inside a JournalCapture, and the journal it hands
// over is then undone or redone on the same database.
class ChangeJournalTest : public QObject
{
    Q_OBJECT

private slots:
    void undoAndRedoRestoreEveryTable_data();
    void undoAndRedoRestoreEveryTable();
    void stepsCommittedApartAreOneJournal();
    void refusesOverSomebodyElsesChange();
    void unreadableFilesAreRefused_data();
    void unreadableFilesAreRefused();
};

void ChangeJournalTest::undoAndRedoRestoreEveryTable_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("tables"); // what the command must have touched at least

    QTest::newRow("add staff") << u"add staff"_s << QStringList{u"Rotas"_s};
    QTest::newRow("allocate") << u"allocate"_s << QStringList{u"Rotas"_s, u"ShiftHistory"_s};
    QTest::newRow("un-allocate") << u"un-allocate"_s << QStringList{u"Rotas"_s, u"ShiftHistory"_s};
    QTest::newRow("paste") << u"paste"_s << QStringList{u"Rotas"_s, u"ShiftHistory"_s};
    QTest::newRow("clear week") << u"clear week"_s << QStringList{u"Rotas"_s, u"ShiftHistory"_s};
    QTest::newRow("delete staff") << u"delete staff"_s
                                  << QStringList{u"Rotas"_s, u"ShiftHistory"_s};
    QTest::newRow("auto allocate")
        << u"auto allocate"_s << QStringList{u"Rotas"_s, u"ShiftHistory"_s};
    // A standard day reaches the rota rows as well as the year chart, while for a footnote only
    // the year chart is required.
    QTest::newRow("standard day") << u"standard day"_s << QStringList{u"Rotas"_s, u"YearChart"_s};
    QTest::newRow("footnote") << u"footnote"_s << QStringList{u"YearChart"_s};
    QTest::newRow("notes") << u"notes"_s << QStringList{u"RotaNotes"_s};
}

void ChangeJournalTest::undoAndRedoRestoreEveryTable()
{
    QFETCH(QString, command);
    QFETCH(QStringList, tables);
    // value() returns a copy; binding it to a const reference keeps that copy alive to the end of
    // the test.
    const CommandCase& test = commandCases().value(command);
    RotaFixture t;
    // Runs before the first dump and outside the capture, so undo has to lead back to the prepared
    // week and not to an empty one.
    test.prepare(t);
    Database& db = t.app().database;
    const auto before = dumpTables(db);

    ChangeJournal journal;
    {
        // The inner block ends the capture before undo and redo write to the same database.
        JournalCapture capture(db);
        QVERIFY(test.act(t));
        journal = capture.take();
    }
    const auto after = dumpTables(db);
    // Guards the checks that follow: if the command changed nothing, an undo that did nothing
    // would pass them.
    QVERIFY(after != before);
    for (const QString& table : tables)
        QVERIFY2(touchedTables(journal).contains(table), qPrintable(table));

    // Undone from the file a command line would write, so the file keeps every value exactly.
    const std::optional<ChangeJournal> read = ChangeJournal::fromJson(journal.toJson());
    QVERIFY(read);
    QString problem;
    QVERIFY2(read->undo(db, &problem), qPrintable(problem));
    QCOMPARE(dumpTables(db), before);
    // Redo starts from the undone state, the one in which the rows hold what the journal recorded
    // as their values before the step.
    QVERIFY2(read->redo(db, &problem), qPrintable(problem));
    QCOMPARE(dumpTables(db), after);
    // The third pass uses the journal in memory, which must give the same result as the copy read
    // back from JSON.
    QVERIFY2(journal.undo(db, &problem), qPrintable(problem));
    QCOMPARE(dumpTables(db), before);
    // The week reads what storage holds again, whatever it kept.
    const auto shown = t.week().row(t.key(u"p_priya"_s));
    // Goes to the table itself by person and week, past whatever the week object holds, so the two
    // can be compared.
    const auto stored = Table(db, Schema::rotas())
                            .first(Selection()
                                       .where(QStringLiteral("PeopleRef"), t.key(u"p_priya"_s))
                                       .where(QStringLiteral("WeekRef"), t.week().weekRef()));
    // No row on either side is agreement too; the values are compared only where a row exists.
    QCOMPARE(shown.has_value(), stored.has_value());
    if (shown)
        QCOMPARE(shown->storageValues(), stored->storageValues());
}

void ChangeJournalTest::stepsCommittedApartAreOneJournal()
{
    RotaFixture t;
    t.addStaff();
    Database& db = t.app().database;
    const auto before = dumpTables(db);
    ChangeJournal journal;
    {
        JournalCapture capture(db);
        allocateShift(t, "p_priya", "s_early");
        {
            // A step that rolls back leaves nothing in the journal.
            TransactionGuard abandoned(db);
            // The allocation itself succeeds, as the QVERIFY in the helper demands. It is undone
            // because the guard goes out of scope without a commit.
            allocateShift(t, "p_david", "s_early");
        }
        {
            JournalCapture inner(db); // joins the outer capture
            QVERIFY(!inner.isOutermost());
            allocateDuty(t, "p_priya", "d_late", 4);
            // The inner capture has nothing of its own to hand over: its changes belong to the
            // outer one, whose take() returns them together with the first step.
            QVERIFY(inner.take().isEmpty());
        }
        journal = capture.take();
    }
    // Passes for changes in other tables and for other people's rows; only a change to David's
    // rota row, which was rolled back, would fail.
    for (const RowChange& change : journal.changes)
        QVERIFY(change.table->name != QLatin1String("Rotas") ||
                change.ref != t.row(u"p_david"_s).ref());
    // The loop above would accept an empty journal, so this makes sure that the committed steps
    // were recorded.
    QVERIFY(!journal.changes.isEmpty());
    // One undo takes back both of Priya's allocations, although they were made in separate steps.
    QVERIFY(journal.undo(db));
    QCOMPARE(dumpTables(db), before);
}

void ChangeJournalTest::refusesOverSomebodyElsesChange()
{
    RotaFixture t;
    t.addStaff();
    Database& db = t.app().database;
    ChangeJournal journal;
    {
        JournalCapture capture(db);
        allocateShift(t, "p_priya", "s_early");
        journal = capture.take();
    }
    // The caption is what the refusal quotes to the user, as in the message expected below.
    journal.caption = QStringLiteral("Allocate Shift");

    // Another copy of the program changes a row that the step wrote.
    Database other;
    // A second connection to the same database file, so the change does not pass through the
    // connection on which the journal was captured.
    QVERIFY(other.open(db.filePath()));
    Table otherRotas(other, Schema::rotas());
    Record row = *otherRotas.findByRef(t.row(u"p_priya"_s).ref());
    // A single altered text is enough for the refusal, and undoing regardless would wipe out the
    // other user's note.
    row.setText(QStringLiteral("BriefNote"), QStringLiteral("Swapped with David"));
    QVERIFY(otherRotas.update(row));

    // Dumped after the foreign change, so the later comparison shows that the refused undo wrote
    // nothing at all, not even to rows that were still as the step left them.
    const auto changedElsewhere = dumpTables(db);
    QString problem;
    QVERIFY(!journal.undo(db, &problem));
    QCOMPARE(problem, QStringLiteral("\"Allocate Shift\" cannot be undone: a row of the rota has "
                                     "been changed since, in another window or by another "
                                     "program. Nothing was changed."));
    QCOMPARE(dumpTables(db), changedElsewhere);

    // Put back as the step left it, the row may be undone; then a change elsewhere stops redo.
    row.setText(QStringLiteral("BriefNote"), QString());
    // What counts is what the row holds now, not that it was written in between: with the old text
    // back, undo goes ahead.
    QVERIFY(otherRotas.update(row));
    QVERIFY2(journal.undo(db, &problem), qPrintable(problem));
    // The row is read afresh because undo has rewritten it. Updating from the earlier copy would
    // also put the step's own values back.
    Record again = *otherRotas.findByRef(row.ref());
    again.setText(QStringLiteral("BriefNote"), QStringLiteral("Off sick"));
    QVERIFY(otherRotas.update(again));
    const auto beforeRedo = dumpTables(db);
    QVERIFY(!journal.redo(db, &problem));
    QVERIFY(problem.contains(QStringLiteral("cannot be redone")));
    QCOMPARE(dumpTables(db), beforeRedo);
}

void ChangeJournalTest::unreadableFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not json") << QByteArray("undo me");
    QTest::newRow("another format") << QByteArray(R"({"format": "something-else"})");
    // The format name is right here, so the version alone has to cause the refusal.
    QTest::newRow("newer release")
        << QByteArray(R"({"format": "velstrom-change-journal", "version": 99})");
    QTest::newRow("unknown table") << QByteArray(
        R"({"format": "velstrom-change-journal", "version": 1, "changes": [{"table": "Nope", "ref": "1"}]})");
    // REF holds the key counter. A journal that could change it might lead to keys being given out
    // twice, so it is refused although the table exists.
    QTest::newRow("key counter") << QByteArray(
        R"({"format": "velstrom-change-journal", "version": 1, "changes": [{"table": "REF", "ref": "1"}]})");
    // The table is known, so the reader has to look as far as the names of the fields inside a
    // row.
    QTest::newRow("unknown field") << QByteArray(
        R"({"format": "velstrom-change-journal", "version": 1, "changes": [{"table": "Rotas", "ref": "1", "before": null, "after": {"fields": {"Nope": "x"}}}]})");
}

void ChangeJournalTest::unreadableFilesAreRefused()
{
    QFETCH(QByteArray, json);
    QString error;
    QVERIFY(!ChangeJournal::fromJson(json, &error));
    // A refusal without a reason would leave the caller with nothing to show.
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(ChangeJournalTest)
#include "tst_changejournal.moc"
