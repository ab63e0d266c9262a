// Whole-row commands (default fill, clearing, deleting), hours worked, copy and paste of cells,
// and the duty cover of a week.
#include "rota/cellclipboard.h"
#include "rota/cellcommands.h"
#include "rota/celledits.h"
#include "rota/daycells.h"
#include "rota/dutycover.h"
#include "rota/hoursworked.h"
#include "rota/rotaannotations.h"
#include "rota/rowcommands.h"

#include "data/table.h"
#include "rotafixture.h"

#include <QTest>

using namespace Velstrom;
using namespace Qt::StringLiterals;
using Velstrom::Testing::RotaFixture;

namespace {

// Places a duty by hand on the days from and to, both included. Person and duty are names from the
// fixture, turned into references here. A failed check in a helper ends only the helper; the
// calling test is marked as failed but runs on.
void allocateDuty(RotaFixture& t, const char* person, const char* duty, int from, int to)
{
    QVERIFY(CellCommands(t.week()).allocateManually(
        CellSelection::days(t.key(QLatin1String(person)), from, to), CellCommands::PickKind::Duty,
        t.key(QLatin1String(duty))));
}

// Places a whole assignment. The selection names just day 1, yet the assignment fills every day it
// works: the early one gives five days from this single call.
void allocateShift(RotaFixture& t, const char* person, const char* shift)
{
    QVERIFY(CellCommands(t.week()).allocateManually(
        CellSelection::day(t.key(QLatin1String(person)), 1), CellCommands::PickKind::Assignment,
        t.key(QLatin1String(shift))));
}

} // namespace

// Each test sets up its own fixture, and those that need people on the rota call addStaff first,
// since the commands work on rows that are already there.
class RowCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void fillWithDefaultFillsOnlyBlankDays();
    void fillWithoutDefaultSaysHow();
    void clearWeekTakesEveryAssignmentOff();
    void deleteAllStaffKeepsTheNotes();
    void hoursWorked();
    void hoursTotalsFollowEveryChange_data();
    void hoursTotalsFollowEveryChange();
    void aDutyChangedBetweenCommandsIsReadAfresh();
    void copyAndPasteDays();
    void pasteRefusals();
    void dutyCover();
};

void RowCommandsTest::fillWithDefaultFillsOnlyBlankDays()
{
    RotaFixture t;
    t.addStaff();
    // The sample's default assignment puts Day Off on every day.
    QVERIFY(RotaAnnotations(t.week()).applyStandardDay(CellSelection::day(t.key(u"p_priya"_s), 3),
                                                       t.key(u"sd_holiday"_s).toLongLong()));
    // With the standard day on 3, this duty on 4 and the availability flag on 5, three days are
    // taken in three different ways. All must be in place before the fill, which may touch none of
    // them.
    allocateDuty(t, "p_priya", "d_late", 4, 4);
    t.setCells(u"p_priya"_s, {{u"FriAvailable"_s, u"T"_s}});
    RowCommands rows(t.week());
    QVERIFY(rows.fillWithDefault());
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"ShiftName"_s), QStringLiteral("Day Off"));
    QCOMPARE(t.cell(u"p_priya"_s, 3, u"AM"_s), QStringLiteral("Hol"));
    QCOMPARE(t.cell(u"p_priya"_s, 4, u"ShiftName"_s), QStringLiteral("Late"));
    QCOMPARE(t.cell(u"p_priya"_s, 5, u"AM"_s), QString()); // available and empty: left alone
    const PersonWeek who = t.week().personWeek(t.key(u"p_priya"_s));
    QCOMPARE(t.week().history().countAssignments(who), 0); // default fill holds no assignment
    // The fill does leave its trace in the history, but as single day duties.
    QVERIFY(t.week().history().hasDayDuty(who, 1, t.key(u"d_off"_s)));

    // A second fill must find nothing left to do. The rows are kept from before it and compared
    // field by field afterwards.
    const QList<Record> once = t.week().rows();
    QVERIFY(rows.fillWithDefault());
    // Checked before the loop, because a failure ends the test here and the loop may then use one
    // index for both lists.
    QCOMPARE(t.week().rows().size(), once.size());
    for (qsizetype i = 0; i < once.size(); ++i)
        QCOMPARE(t.week().rows().at(i).storageValues(), once.at(i).storageValues());
}

void RowCommandsTest::fillWithoutDefaultSaysHow()
{
    RotaFixture t;
    t.addStaff();
    Table shifts(t.app().database, Schema::shifts());
    Record daysOff = *shifts.findByRef(t.key(u"s_daysoff"_s));
    // Takes the mark off the sample's default assignment, which leaves the fill with nothing to
    // use.
    daysOff.setFlag(QStringLiteral("DefaultShift"), false);
    QVERIFY(shifts.update(daysOff));
    // The command reports the missing default in two ways: it returns false, and it tells the user
    // through the prompter.
    QVERIFY(!RowCommands(t.week()).fillWithDefault());
    QVERIFY(t.prompter().texts().last().startsWith(
        QStringLiteral("No default Shift has been defined.")));
}

void RowCommandsTest::clearWeekTakesEveryAssignmentOff()
{
    RotaFixture t;
    t.addStaff();
    // Two assignments are put on the same person so that the clearing has to take off more than
    // the one the row shows.
    allocateShift(t, "p_priya", "s_early");
    allocateShift(t, "p_priya", "s_weekend");
    QVERIFY(RotaAnnotations(t.week()).applyStandardDay(CellSelection::day(t.key(u"p_priya"_s), 2),
                                                       t.key(u"sd_holiday"_s).toLongLong()));
    QVERIFY(RowCommands(t.week()).clearPersonWeek(t.key(u"p_priya"_s)));
    const PersonWeek who = t.week().personWeek(t.key(u"p_priya"_s));
    QCOMPARE(t.week().history().countAssignments(who), 0);
    QCOMPARE(t.row(u"p_priya"_s).text(QStringLiteral("ShiftName")), QString());
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"AM"_s), QString());
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"ActualHours"_s), QStringLiteral("7.5")); // hours stay
    // The standard day was set over a day of the early assignment. Its text is an annotation and
    // survives, while the texts from the assignment go.
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"AM"_s), QStringLiteral("Hol"));
    // The duty count is written as 0 and not left empty.
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"Duties"_s), QStringLiteral("0"));
}

void RowCommandsTest::deleteAllStaffKeepsTheNotes()
{
    RotaFixture t;
    t.addStaff();
    allocateShift(t, "p_priya", "s_early");
    RotaAnnotations notes(t.week());
    // Set before anything is deleted, so that there is something to lose if the notes hung on the
    // rows.
    QVERIFY(notes.setWeeklyNotes(QStringLiteral("Fire drill Tuesday")));
    RowCommands rows(t.week());

    // The answer stays in force until it is set again, so it has to be No for the single deletion
    // and Yes before the deletion of all staff.
    t.prompter().setAnswer(Prompter::Answer::No);
    QVERIFY(!rows.deletePersonFromWeek(t.key(u"p_priya"_s), true));
    // After a No the person's row must still be there, not merely the return value be false.
    QVERIFY(t.week().row(t.key(u"p_priya"_s)));
    t.prompter().setAnswer(Prompter::Answer::Yes);
    QVERIFY(rows.deleteAllStaff());
    QCOMPARE(t.prompter().texts().last(),
             QStringLiteral("Delete all Staff and Shifts from this weeks Rota?"));
    QVERIFY(!t.week().hasRows());
    // The history is emptied along with the rows; otherwise the person would still count as
    // holding the early assignment.
    QCOMPARE(t.week().history().countAssignments(t.week().personWeek(t.key(u"p_priya"_s))), 0);
    QCOMPARE(notes.weeklyNotes(), QStringLiteral("Fire drill Tuesday"));
}

void RowCommandsTest::hoursWorked()
{
    RotaFixture t;
    t.setOption(u"ROT18"_s, u"F"_s); // the totals of the last calculation only
    t.addStaff();
    allocateShift(t, "p_priya", "s_early"); // 7.5 hours on five days
    allocateDuty(t, "p_david", "d_morning", 3, 3);
    allocateDuty(t, "p_david", "d_twilight", 3, 3);
    // With the option off, allocating leaves the total empty until the calculation is asked for.
    QCOMPARE(t.row(u"p_priya"_s).text(QStringLiteral("TotalActualHours")),
             QString()); // not calculated yet
    QVERIFY(calculateHoursWorked(t.week()));
    QCOMPARE(t.row(u"p_priya"_s).text(QStringLiteral("TotalActualHours")), QStringLiteral("37.5"));
    // The calculation writes 0 for a kind of hours that has none, so an empty total means that
    // nothing was calculated yet.
    QCOMPARE(t.row(u"p_priya"_s).text(QStringLiteral("TotalOvertime")), QStringLiteral("0"));
    // Both duties were placed on day 3, so the 10 hours are the sum of two duties on one day.
    QCOMPARE(t.row(u"p_david"_s).text(QStringLiteral("TotalActualHours")), QStringLiteral("10"));

    // Every day counts, Sunday too, each kind of hours into its own total: a dropped day or two
    // kinds crossed shows in the sums.
    QList<QPair<QString, QString>> cells;
    for (int p = 1; p <= 7; ++p) {
        // The hours double from day to day, 1, 2, 4 up to 64, and add up to 127. Each day dropped
        // gives a sum of its own: without Sunday it would be 63.
        cells.append({dayField(p, QLatin1String("ActualHours")), QString::number(1 << (p - 1))});
        // Only day 7 has overtime, so the total of 1.5 is right only if the last day is counted.
        cells.append({dayField(p, QLatin1String("Overtime")), p == 7 ? u"1.5"_s : u"0"_s});
        // Day 6 has 3 hours and the six others 0.25 each: 3 + 1.5 = 4.5. That sum matches neither
        // of the other two totals.
        cells.append({dayField(p, QLatin1String("OtherHours")), p == 6 ? u"3"_s : u"0.25"_s});
    }
    t.setCells(u"p_sophie"_s, cells);
    QVERIFY(calculateHoursWorked(t.week()));
    QCOMPARE(t.row(u"p_sophie"_s).text(QStringLiteral("TotalActualHours")), QStringLiteral("127"));
    QCOMPARE(t.row(u"p_sophie"_s).text(QStringLiteral("TotalOvertime")), QStringLiteral("1.5"));
    QCOMPARE(t.row(u"p_sophie"_s).text(QStringLiteral("TotalOtherHours")), QStringLiteral("4.5"));
}

void RowCommandsTest::hoursTotalsFollowEveryChange_data()
{
    // An empty text marks the case in which the option's row is missing; the test tells it apart
    // from the stored values T and F.
    QTest::addColumn<QString>("option"); // empty: a database made before the option
    QTest::addColumn<bool>("follow");
    QTest::newRow("on, as new databases have it") << u"T"_s << true;
    QTest::newRow("off") << u"F"_s << false;
    QTest::newRow("absent from an older database") << QString() << false;
}

// With the option on, each command that changes a row's day hours leaves its totals right: a
// shift allocated, a duty added beside it, a day deleted. A total typed by hand stays until a
// day changes.
void RowCommandsTest::hoursTotalsFollowEveryChange()
{
    QFETCH(QString, option);
    QFETCH(bool, follow);
    RotaFixture t;
    // A missing option cannot be had by setting it to an empty value, so its row is taken out of
    // the table. The size is checked first because the removal uses the first row found.
    if (option.isEmpty()) {
        Table options(t.app().database, Schema::options());
        const auto rows = options.select(Selection().where(u"ID"_s, u"ROT18"_s));
        QCOMPARE(rows.size(), 1);
        QVERIFY(options.remove(rows.first().ref()));
    } else {
        t.setOption(u"ROT18"_s, option);
    }
    t.addStaff();
    // Reads the row anew at each call, so every check sees what the command just before it stored.
    const auto total = [&t] { return t.row(u"p_priya"_s).text(u"TotalActualHours"_s); };
    // When the totals do not follow, none is ever calculated here, so the expected text is empty.
    const auto expect = [&](const QString& hours) { return follow ? hours : QString(); };

    allocateShift(t, "p_priya", "s_early"); // 7.5 hours on five days
    QCOMPARE(total(), expect(u"37.5"_s));
    allocateDuty(t, "p_priya", "d_twilight", 6, 6);
    const QString withTwilight = t.row(u"p_priya"_s).text(dayField(6, u"ActualHours"_s));
    // The twilight hours are read from the row and not written into the test. Were they empty they
    // would count as 0 below, and the sum would match without the duty having been added.
    QVERIFY(!withTwilight.isEmpty());
    QCOMPARE(total(), expect(QString::number(37.5 + withTwilight.toDouble())));
    CellSelection totalCell = CellSelection::day(t.key(u"p_priya"_s), 1);
    // Setting the column turns the day selection into one of the total cell, so the text typed
    // next goes into the week's total and not into day 1.
    totalCell.column = RotaColumn::kNormalHours;
    QVERIFY(editCellTexts(t.week(), totalCell, u"40"_s, QString()));
    // Holds with the option on or off: typing a total does not set off a calculation that would
    // overwrite it.
    QCOMPARE(total(), u"40"_s);
    QVERIFY(CellCommands(t.week()).deleteCells(CellSelection::day(t.key(u"p_priya"_s), 1)));
    // Day 1 carried 7.5 of the 37.5 hours, which leaves 30 and the twilight hours. The typed 40 is
    // replaced when totals follow and kept when they do not.
    QCOMPARE(total(), follow ? QString::number(30 + withTwilight.toDouble()) : u"40"_s);
}

// Another copy of the program changes a duty between two commands: the second command reads it
// afresh, nothing held over from the first.
void RowCommandsTest::aDutyChangedBetweenCommandsIsReadAfresh()
{
    RotaFixture t;
    t.addStaff();
    allocateDuty(t, "p_priya", "d_early", 1, 1);
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"AM"_s), QStringLiteral("07:00"));
    {
        // A second connection to the same file plays the other copy of the program. It lives only
        // in this block, so it is closed before the next command runs.
        Database other;
        QVERIFY(other.open(t.app().database.filePath()));
        Table duties(other, Schema::duties());
        Record early = *duties.findByRef(t.key(u"d_early"_s));
        early.setText(QStringLiteral("ShiftName"), QStringLiteral("Dawn"));
        early.setText(QStringLiteral("StartTime"), QStringLiteral("06:30"));
        QVERIFY(duties.update(early));
    }
    // Placed for another person on another day, so the cell has to be filled from the duty and
    // cannot have kept its earlier text.
    allocateDuty(t, "p_david", "d_early", 2, 2);
    QCOMPARE(t.cell(u"p_david"_s, 2, u"AM"_s), QStringLiteral("06:30"));
    // The lookups must give the new name too, not just the times that go into the cell.
    QCOMPARE(t.app().lookups.dutyName(t.key(u"d_early"_s)), QStringLiteral("Dawn"));
}

void RowCommandsTest::copyAndPasteDays()
{
    RotaFixture t;
    t.addStaff();
    allocateDuty(t, "p_priya", "d_early", 1, 1);
    allocateDuty(t, "p_priya", "d_late", 2, 2);
    t.setCells(u"p_priya"_s,
               {{u"BriefNote"_s, u"Back from leave, phased return"_s}}); // 30 characters
    CellCommands commands(t.week());

    commands.copyCells(CellSelection::days(t.key(u"p_priya"_s), 1, 2));
    // The clipboard is one object shared by the whole program, and it holds one entry for each day
    // copied.
    QCOMPARE(CellClipboard::instance().cells().size(), 2);
    // One target cell is enough for two copied days: the first lands on day 6 and the second on
    // the day after it.
    QVERIFY(commands.pasteCells(CellSelection::day(t.key(u"p_david"_s), 6)));
    QCOMPARE(t.cell(u"p_david"_s, 6, u"ShiftName"_s), QStringLiteral("Early"));
    QCOMPARE(t.cell(u"p_david"_s, 7, u"ShiftName"_s), QStringLiteral("Late"));
    // Pasting records the duty in the history as well, so a pasted day counts like one allocated
    // by hand.
    QVERIFY(t.week().history().hasDayDuty(t.week().personWeek(t.key(u"p_david"_s)), 7,
                                          t.key(u"d_late"_s)));

    // With the column set to the comment, the selection stands for the row's note, and the day in
    // it no longer matters.
    CellSelection comment = CellSelection::day(t.key(u"p_priya"_s), 1);
    comment.column = RotaColumn::kComment;
    commands.copyCells(comment);
    comment.personRef = t.key(u"p_david"_s);
    QVERIFY(commands.pasteCells(comment));
    // The pasted note holds the first 15 of the 30 characters copied.
    QCOMPARE(t.row(u"p_david"_s).text(QStringLiteral("BriefNote")),
             QStringLiteral("Back from leave"));
}

void RowCommandsTest::pasteRefusals()
{
    RotaFixture t;
    t.addStaff();
    CellCommands commands(t.week());
    // Three days are copied, since both refusals concern a paste of several cells.
    commands.copyCells(CellSelection::days(t.key(u"p_priya"_s), 1, 3));
    // A target of two days is refused even though it is also a range: several cells need one
    // starting cell.
    QVERIFY(!commands.pasteCells(CellSelection::days(t.key(u"p_david"_s), 1, 2)));
    CellSelection name = CellSelection::day(t.key(u"p_david"_s), 1);
    name.column = RotaColumn::kName;
    QVERIFY(!commands.pasteCells(name));
    // The whole list of messages is compared, so each refusal speaks once and the copying itself
    // says nothing.
    QCOMPARE(t.prompter().texts(),
             (QStringList{u"Select single target cell for pasting."_s,
                          u"Select day of the week to paste multiple cells."_s}));
}

void RowCommandsTest::dutyCover()
{
    RotaFixture t;
    t.addStaff();
    // Priya and David both work the early duty on day 3, so one line cannot hold them and Early
    // needs a second. The split duty is there to show how its parts are counted.
    allocateDuty(t, "p_priya", "d_early", 1, 3);
    allocateDuty(t, "p_david", "d_early", 3, 3);
    allocateDuty(t, "p_lucy", "d_split", 2, 2);
    const QList<DutyCoverRow> cover = buildDutyCover(t.week());
    QStringList names;
    // The name is shown on the first line of a duty only, which is why the second line of Early
    // gives an empty text.
    for (const DutyCoverRow& row : cover)
        names.append(row.shownDutyName());
    // Every duty shown on the rota, by name; Day Off and the split duty's shell stay off it.
    QCOMPARE(names, (QStringList{u"Early"_s, u""_s, u"Late"_s, u"Long Day"_s, u"Management"_s,
                                 u"Morning"_s, u"Night"_s, u"Twilight"_s}));
    const DutyCoverRow& early1 = cover.at(0);
    const DutyCoverRow& early2 = cover.at(1);
    // The people are counted from 0, so index 0 is day 1 and index 2 is day 3.
    QCOMPARE(early1.people[0], t.key(u"p_priya"_s));
    // Which of the two people gets which line on day 3 is left open; the test asks only that both
    // lines are filled.
    QCOMPARE(early1.people[2].isEmpty(), false);
    QCOMPARE(early2.people[2].isEmpty(), false);
    // On day 1 Priya is alone, so the second line has nobody.
    QVERIFY(early2.people[0].isEmpty());
    QVERIFY(!early1.lastDay);
    // The flag is set on the last line of a duty, here the second one of Early, and not on the
    // line before.
    QVERIFY(early2.lastDay);
    QCOMPARE(early1.shownHours(), QStringLiteral("07:00 - 15:00"));
    QCOMPARE(early2.shownHours(), QString());
    // The split duty's parts carry the person.
    QCOMPARE(cover.at(5).people[1], t.key(u"p_lucy"_s)); // Morning
    // Index 7 and not 6, because Early takes up two lines and moves each later duty down by one.
    QCOMPARE(cover.at(7).people[1], t.key(u"p_lucy"_s)); // Twilight
    // Built afresh: a change shows at once, nothing of the last build stays.
    QVERIFY(RowCommands(t.week()).deleteAllStaff());
    // Whatever lines are still listed for the empty rota, no day on them may name a person.
    for (const DutyCoverRow& row : buildDutyCover(t.week()))
        for (const QString& person : row.people)
            QVERIFY(person.isEmpty());
}

QTEST_GUILESS_MAIN(RowCommandsTest)
#include "tst_rowcommands.moc"
