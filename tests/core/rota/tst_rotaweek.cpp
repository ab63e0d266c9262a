// The week of a department: its identity, moving between weeks, adding staff with their planner
// days, and commands that are written whole or not at all.
#include "rota/rotaweek.h"

#include "data/table.h"
#include "data/refcounter.h"
#include "rota/allocationtests.h"
#include "rota/cellcommands.h"
#include "rota/daycells.h"
#include "rota/weekload.h"
#include "rotafixture.h"
#include "testdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

namespace {

QString newRefFor(RotaFixture& t)
{
    return newRef(t.app().database);
}

// Inserts a planner row straight into the year chart table. The owner may be a person's key or a
// department's ref, as the callers pass both. A failed QVERIFY here returns only from this helper:
// the test is marked as failed, but its remaining lines still run.
void plannerDay(RotaFixture& t, const QString& owner, const QDate& date, const QString& standardDay,
                const QList<QPair<QString, QString>>& fields = {})
{
    Table planner(t.app().database, Schema::yearChart());
    Record row = t.week().planner().newDayRow(owner, date);
    row.setRef(newRefFor(t));
    row.setText(QStringLiteral("StandardDay"), standardDay);
    // Written after StandardDay, so a pair naming that field would replace the value set above.
    for (const auto& [field, value] : fields)
        row.setText(field, value);
    QVERIFY(planner.insert(row));
}

} // namespace

// Each slot builds its own RotaFixture, so no test relies on rows, options or messages left by an
// earlier one.
class RotaWeekTest : public QObject
{
    Q_OBJECT

private slots:
    void navigationWrapsAtYearEnds();
    void sundayWeeksStartOnSunday();
    void finalWeekFollowsTheHistory();
    void addStaffTwiceAddsNobodyTwice();
    void noPeopleAsksToConfigure();
    void personalPlannerDaysFillOnlyEmptyTexts();
    void cascadedDepartmentDaysReachEveryRow();
    void plannerTakeOverSwitchedOff();
    void failedCommandLeavesTheWeekAsItWas();
    void loadingAWeekTakesAFixedNumberOfQueries();
    void heldRowsAreReadOnceAndFollowEveryChange();
    void aCommandWritesEachChangedRowOnce();
};

// 2009 has 53 ISO weeks, so week 53 starts on Monday 28 December and the next step must reach week
// 1 of 2010, not week 54. Two steps back from there pass week 53 and end on week 52.
void RotaWeekTest::navigationWrapsAtYearEnds()
{
    RotaFixture t(QDate(2009, 12, 30));
    RotaWeek& week = t.week();
    QCOMPARE(week.week(), 53);
    QCOMPARE(week.year(), 2009);
    QCOMPARE(week.firstDay(), QDate(2009, 12, 28));
    QVERIFY(week.nextWeek());
    QCOMPARE(week.week(), 1);
    QCOMPARE(week.year(), 2010);
    QCOMPARE(week.firstDay(), QDate(2010, 1, 4));
    QVERIFY(week.priorWeek());
    QVERIFY(week.priorWeek());
    QCOMPARE(week.week(), 52);
    // While printing, a step must return false, leave the week number alone and tell the user why.
    week.setPrinting(true);
    QVERIFY(!week.nextWeek());
    QCOMPARE(week.week(), 52);
    QCOMPARE(t.prompter().texts().last(),
             QStringLiteral("Wait until printing has finished before changing Rota."));
    week.goToThisWeek(); // allowed while printing
    // The fixture was opened on a date in 2009, yet "this week" is expected to start on 1 March
    // 2027. The expected value is a literal, so it holds only while the fixture's idea of today
    // lies in that week.
    QCOMPARE(week.firstDay(), QDate(2027, 3, 1));
}

void RotaWeekTest::sundayWeeksStartOnSunday()
{
    RotaFixture t;
    // Set before showWeek, so that the week is worked out with the new start day. 7 is Sunday in
    // Qt's numbering: Wednesday 7 January 2009 then belongs to the week starting on Sunday 4
    // January.
    t.app().state.weekStartDay = 7;
    t.week().showWeek(QDate(2009, 1, 7));
    QCOMPARE(t.week().firstDay(), QDate(2009, 1, 4));
    // Day positions count from the start of the week, so position 1 is now weekday 7. In the
    // titles the first day is at index 2, after two other columns.
    QCOMPARE(t.week().weekdayOf(1), 7);
    QVERIFY(t.week().columnTitles().at(2).startsWith(QStringLiteral("Sun 04 Jan")));
    t.addStaff();
    // New rows must store the Sunday as their start date too, not the Monday of that week.
    QCOMPARE(t.row(u"p_priya"_s).date(QStringLiteral("WeekStartDate")), QDate(2009, 1, 4));
}

void RotaWeekTest::finalWeekFollowsTheHistory()
{
    RotaFixture t;
    QVERIFY(!t.week().goToFinalWeek()); // no history this year: the week stays
    QCOMPARE(t.week().week(), 9);
    // Built by hand for week 20 because the week on show is still 9. One history entry is enough
    // to make 20 the final week of 2027, which starts on 17 May.
    const PersonWeek who{t.week().departmentRef(), QStringLiteral("2027"), 20, t.key(u"p_priya"_s)};
    QVERIFY(t.week().history().recordAssignment(who, t.key(u"s_late"_s), false));
    QVERIFY(t.week().goToFinalWeek());
    QCOMPARE(t.week().week(), 20);
    QCOMPARE(t.week().firstDay(), QDate(2027, 5, 17));
}

void RotaWeekTest::addStaffTwiceAddsNobodyTwice()
{
    RotaFixture t;
    t.addStaff();
    QCOMPARE(t.week().rows().size(), 19); // the ward clerk is never on the rota
    QCOMPARE(t.week().rows().first().text(QStringLiteral("PeopleName")),
             QStringLiteral("Aisha Begum"));
    QCOMPARE(t.week().rows().first().text(QStringLiteral("WeekRef")), QStringLiteral("9"));
    // False means that nobody was added. The second call must neither repeat the 19 rows nor bring
    // in the person left out the first time.
    QVERIFY(!t.week().addStaff());
    QCOMPARE(t.week().rows().size(), 19);
    QVERIFY(!t.week().row(t.key(u"p_janet"_s)));
}

void RotaWeekTest::noPeopleAsksToConfigure()
{
    RotaFixture t;
    // A second week on the same application, for a department without people. Its messages arrive
    // at the fixture's prompter.
    RotaWeek empty(t.app(), QStringLiteral("Default"));
    bool opened = false;
    // Setting this callback is what turns the message into an offer to open the configuration.
    // addStaff still returns false after opening it, since no row was added.
    empty.openConfiguration = [&] { opened = true; };
    QVERIFY(!empty.addStaff());
    QVERIFY(opened);
    QCOMPARE(t.prompter().texts().last(),
             QStringLiteral("There are no people in this Department.\n\nWould you like to open "
                            "Velstrom Configuration to add some?"));
    QVERIFY(!empty.hasRows());

    // Where no configuration window can be opened, the week offers none: it says what works.
    RotaWeek unconfigurable(t.app(), QStringLiteral("Default"));
    // Cleared so that the count and the first message below belong to the second week alone.
    t.prompter().clear();
    QVERIFY(!unconfigurable.addStaff());
    QCOMPARE(t.prompter().messages().size(), 1);
    QCOMPARE(t.prompter().messages().first().kind, QStringLiteral("inform"));
    QVERIFY2(t.prompter().texts().first().contains(u"velstrom-cli person add"),
             qPrintable(t.prompter().texts().first()));
}

void RotaWeekTest::personalPlannerDaysFillOnlyEmptyTexts()
{
    RotaFixture t;
    const QString priya = t.key(u"p_priya"_s);
    // Planner days have to exist before addStaff, which takes them over as it creates the rows. 2
    // March 2027 is a Tuesday, day 2, and 4 March is day 4. This row sets no AM text, so the "Hol"
    // expected below comes from the standard day.
    plannerDay(t, priya, QDate(2027, 3, 2), t.key(u"sd_holiday"_s), {{u"Available"_s, u"T"_s}});
    plannerDay(t, priya, QDate(2027, 3, 4), t.key(u"sd_training"_s),
               {{u"AM"_s, u"T"_s}, {u"PM"_s, u"F"_s}});
    t.addStaff();
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"AM"_s), QStringLiteral("Hol"));
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"Available"_s), QStringLiteral("T"));
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"StandardDay"_s), t.key(u"sd_holiday"_s));
    QCOMPARE(t.cell(u"p_priya"_s, 4, u"AM"_s), QStringLiteral("Trg"));

    // Taken over again onto a day that already shows a start time: the texts stay, the rest
    // follows.
    t.setCells(u"p_priya"_s, {{u"TueAM"_s, u"07:00"_s},
                              {u"TuePM"_s, u""_s},
                              {u"TueAvailable"_s, u"F"_s},
                              {u"TueStandardDay"_s, u""_s}});
    t.week().takeOverYearPlanner(2027);
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"AM"_s), QStringLiteral("07:00"));
    // TuePM was emptied by hand and has to stay empty beside the kept start time, while Available
    // goes back from F to T and StandardDay is filled in again.
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"PM"_s), QString());
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"Available"_s), QStringLiteral("T"));
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"StandardDay"_s), t.key(u"sd_holiday"_s));
}

void RotaWeekTest::cascadedDepartmentDaysReachEveryRow()
{
    // The week of 27 December 2027 runs into 2028 and holds the sample's Christmas bank holidays.
    RotaFixture t(QDate(2027, 12, 29));
    const QString ward = t.week().departmentRef();
    plannerDay(t, ward, QDate(2027, 12, 29), t.key(u"sd_training"_s), {{u"Cascade"_s, u"F"_s}});
    // Saturday of the same week but in the next calendar year, so taking over the week has to
    // cover the planner days of both 2027 and 2028.
    plannerDay(t, ward, QDate(2028, 1, 1), t.key(u"sd_national"_s), {{u"Cascade"_s, u"T"_s}});
    t.addStaff();
    for (const Record& row : t.week().rows()) {
        QCOMPARE(row.text(QStringLiteral("MonAM")), QStringLiteral("BH")); // 27 December 2027
        QCOMPARE(row.text(QStringLiteral("WedAM")), QString());            // not cascaded
        QCOMPARE(row.text(QStringLiteral("SatAM")), QStringLiteral("BH")); // 1 January 2028
    }
}

void RotaWeekTest::plannerTakeOverSwitchedOff()
{
    // The same week as in the cascade test, where MonAM shows "BH" for everyone. An empty cell
    // here is therefore the effect of the option, which has to be set before addStaff.
    RotaFixture t(QDate(2027, 12, 29));
    t.setOption(QStringLiteral("YP2"), QStringLiteral("F"));
    t.addStaff();
    for (const Record& row : t.week().rows())
        QCOMPARE(row.text(QStringLiteral("MonAM")), QString());
}

void RotaWeekTest::failedCommandLeavesTheWeekAsItWas()
{
    RotaFixture t;
    t.addStaff();
    // The second duty row of the command cannot be written.
    QVERIFY(Testing::refuseInserts(t.app().database, QStringLiteral("ShiftHistory"),
                                   QStringLiteral("disk full"), QStringLiteral("NEW.\"Day\" = 2")));
    const Record before = t.row(u"p_priya"_s);
    CellCommands commands(t.week());
    // The command covers days 1 to 3. The insert for day 1 goes through and the one for day 2 is
    // refused, so the work already done for day 1 has to be undone.
    QVERIFY(!commands.allocateManually(CellSelection::days(t.key(u"p_priya"_s), 1, 3),
                                       CellCommands::PickKind::Duty, t.key(u"d_early"_s)));
    QCOMPARE(t.row(u"p_priya"_s).storageValues(), before.storageValues());
    // The row could look right while a history entry stayed behind, so the duties of day 1 are
    // counted separately.
    QCOMPARE(t.week().history().countDayDuties(t.week().personWeek(t.key(u"p_priya"_s)), 1), 0);
    QVERIFY(t.prompter().messages().last().kind == QLatin1String("error"));
    QVERIFY(t.prompter().texts().last().contains(QStringLiteral("nothing was changed")));
}

void RotaWeekTest::loadingAWeekTakesAFixedNumberOfQueries()
{
    RotaFixture t(QDate(2027, 3, 31)); // a week across two months
    t.addStaff();
    QVERIFY(t.week().runCommand([&] {
        t.week().history().recordAssignment(t.week().personWeek(t.key(u"p_priya"_s)),
                                            t.key(u"s_early"_s), true);
        t.week().history().recordAssignment(t.week().personWeek(t.key(u"p_priya"_s)),
                                            t.key(u"s_late"_s), true);
        t.week().planner().setPlannerFootnote(t.key(u"p_lucy"_s), 2027, 4, 2,
                                              QStringLiteral("Dentist"));
        t.week().planner().setPlannerFootnote(t.key(u"p_lucy"_s), 2027, 3, 29,
                                              QStringLiteral("Late start"));
    }));
    // The counter is a running total, so only the difference counts. With 19 rows loaded, even one
    // query per person would go far beyond the limit of 4.
    const int before = t.app().database.statementCount();
    const LoadedWeek loaded = loadWeek(t.week());
    QVERIFY(t.app().database.statementCount() - before <= 4);
    QCOMPARE(loaded.rows.size(), 19);
    QCOMPARE(loaded.assignmentCount(t.key(u"p_priya"_s)), 2);
    QCOMPARE(loaded.assignmentCount(t.key(u"p_david"_s)), 0);
    QVERIFY(loaded.hasFootnote(t.key(u"p_lucy"_s), 1)); // Monday 29 March
    // Days count from Monday 29 March, so 2 April is day 5 although it lies in another month.
    QVERIFY(loaded.hasFootnote(t.key(u"p_lucy"_s), 5)); // Friday 2 April
    QVERIFY(!loaded.hasFootnote(t.key(u"p_lucy"_s), 2));
    // Two days were given footnotes but the size is 1: entries are counted by person, not by day.
    QCOMPARE(loaded.footnoteDays.size(), 1); // nobody else
}

void RotaWeekTest::heldRowsAreReadOnceAndFollowEveryChange()
{
    RotaFixture t;
    t.setOption(QStringLiteral("LOG1"), QStringLiteral("F")); // no names looked up for the log
    t.addStaff();
    // Fills the week before as well, then returns, so that both weeks have rows to read.
    t.week().priorWeek();
    t.week().addStaff();
    t.week().nextWeek();
    Database& db = t.app().database;
    const QStringList people = {t.key(u"p_priya"_s), t.key(u"p_lucy"_s), t.key(u"p_david"_s),
                                QStringLiteral("99999")};
    const QString note = QStringLiteral("BriefNote");

    // A command, and the allocator's tests of every candidate, read each week once.
    QVERIFY(t.week().runCommand([&] {
        AllocationTests tests(t.week());
        const int before = db.statementCount();
        for (int round = 0; round < 3; ++round) {
            for (const QString& person : people) {
                t.week().row(person);
                tests.isAvailable(person, QStringLiteral("1111100"));
                tests.dayValue(person, true, 2, false);
            }
        }
        // Three rounds of four people and three calls make 36 lookups for at most 2 statements.
        // The key "99999" is under the same limit, so repeating its lookup must cost nothing more
        // either. A failed check in here leaves only the lambda, not the test.
        QVERIFY(db.statementCount() - before <= 2);
        auto row = t.week().row(t.key(u"p_priya"_s));
        row->setText(note, QStringLiteral("Ward round"));
        QVERIFY(t.week().saveRow(*row));
        QCOMPARE(t.week().row(t.key(u"p_priya"_s))->text(note), QStringLiteral("Ward round"));
    }));

    // Kept rows follow what another copy of the program writes, and a rolled-back command.
    const RotaWeek::RowHold hold(t.week());
    QCOMPARE(t.week().row(t.key(u"p_priya"_s))->text(note), QStringLiteral("Ward round"));
    Database other;
    QVERIFY(other.open(db.filePath()));
    Table otherRotas(other, Schema::rotas());
    auto theirs = otherRotas.findByRef(t.week().row(t.key(u"p_priya"_s))->ref());
    theirs->setText(note, QStringLiteral("Clinic"));
    QVERIFY(other.begin() && otherRotas.update(*theirs) && other.commit());
    QCOMPARE(t.week().row(t.key(u"p_priya"_s))->text(note), QStringLiteral("Clinic"));
    // The save itself works, but the noted failure makes runCommand return false. "Lost" must then
    // vanish from the kept row as well as from the database.
    QVERIFY(!t.week().runCommand([&] {
        auto row = t.week().row(t.key(u"p_priya"_s));
        row->setText(note, QStringLiteral("Lost"));
        t.week().saveRow(*row);
        db.noteFailure(); // something later in the command failed
    }));
    QCOMPARE(t.week().row(t.key(u"p_priya"_s))->text(note), QStringLiteral("Clinic"));
}

void RotaWeekTest::aCommandWritesEachChangedRowOnce()
{
    RotaFixture t;
    t.addStaff();
    Database& db = t.app().database;
    const QString priya = t.key(u"p_priya"_s);
    const QString lucy = t.key(u"p_lucy"_s);
    const QString note = QStringLiteral("BriefNote");
    QVERIFY(t.week().runCommand([&] {
        t.week().row(priya); // the command's first read of the week and its options
        t.app().options.getOption(QStringLiteral("ROT6"), QString());
        // Taken after the reads above, so that the difference shows only what the three saves
        // cost.
        const int before = db.statementCount();
        for (const QString& field : {note, u"MonAM"_s, u"TueAM"_s}) {
            auto row = t.week().row(priya);
            row->setText(field, QStringLiteral("07:00"));
            QVERIFY(t.week().saveRow(*row));
        }
        // Three saves of one row cause no statement yet, and reading the row back must already
        // show the unsaved texts.
        QCOMPARE(db.statementCount() - before, 0); // written once, when the command ends
        QCOMPARE(t.week().row(priya)->text(u"TueAM"_s), QStringLiteral("07:00"));
        // A write to the rota table by other means makes the week read its rows again: what it
        // was given to save is written first, not lost.
        Table rotas(db, Schema::rotas());
        auto theirs = rotas.findByRef(t.week().row(lucy)->ref());
        theirs->setText(note, QStringLiteral("Clinic"));
        QVERIFY(rotas.update(*theirs));
        QCOMPARE(t.week().row(priya)->text(note), QStringLiteral("07:00"));
        QCOMPARE(t.week().row(lucy)->text(note), QStringLiteral("Clinic"));
        // A save made after the rows were read again must still reach the database when the
        // command ends.
        auto row = t.week().row(priya);
        row->setText(u"WedAM"_s, QStringLiteral("08:00"));
        QVERIFY(t.week().saveRow(*row));
    }));
    // A separate connection sees only committed data, so this checks the file itself and not the
    // rows held by the week.
    Database other;
    QVERIFY(other.open(db.filePath()));
    const auto stored = Table(other, Schema::rotas()).findByRef(t.week().row(priya)->ref());
    QVERIFY(stored);
    for (const QString& field : {note, u"MonAM"_s, u"TueAM"_s})
        QCOMPARE(stored->text(field), QStringLiteral("07:00"));
    // This came from the later save; finding it beside the three earlier texts shows that neither
    // write undid the other.
    QCOMPARE(stored->text(u"WedAM"_s), QStringLiteral("08:00"));
}

// Runs the slots with a QCoreApplication, so tests added here cannot use widgets. The moc include
// has to follow because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(RotaWeekTest)
#include "tst_rotaweek.moc"
