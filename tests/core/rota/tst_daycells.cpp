// Day cells: what a cell shows, and the rules by which duties, assignments and standard days go
// on and off a day, always drawn from the shift history.
#include "rota/cellcommands.h"
#include "rota/celltext.h"
#include "rota/daycells.h"
#include "rota/rotaannotations.h"

#include "data/table.h"
#include "rotafixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

namespace {

// Records the duty for the day and places it, as manual allocation does.
void allocate(RotaFixture& t, const char* person, const char* duty, int position)
{
    const QString p = t.key(QLatin1String(person));
    QVERIFY(t.week().runCommand([&] {
        // The order matters: placeDuty draws on the history, and without the history row the duty
        // does not go on the cell. The sync comes last, so that it sees both the new history row
        // and the placed duty.
        t.week().history().recordDayDuty(t.week().personWeek(p), position,
                                         t.key(QLatin1String(duty)));
        DayCells(t.week()).placeDuty(p, t.key(QLatin1String(duty)), position);
        DayCells(t.week()).syncRowWithHistory(p);
    }));
}

// Puts the sample's holiday on the selected days, as the Standard Days menu does.
bool applyHoliday(RotaFixture& t, const CellSelection& selection)
{
    // The fixture hands out keys as text, while applyStandardDay takes the standard day as a
    // number.
    return RotaAnnotations(t.week()).applyStandardDay(
        selection, t.key(QStringLiteral("sd_holiday")).toLongLong());
}

} // namespace

// Follows duties, assignments and standard days on and off the day cells, and checks that the row,
// the shift history and the planner agree afterwards. The tests allocate through the helper above
// or through CellCommands, then read the cell by person, day position and field name, where
// position 1 is Monday. The sample week starts on Monday 1 March 2027, which is how positions turn
// into planner dates. The tests of display text and of combined names need no fixture, since they
// call plain functions on texts.
class DayCellsTest : public QObject
{
    Q_OBJECT

private slots:
    void displayText_data();
    void displayText();
    void placeDutyFillsTheCell();
    void dutyWithoutTimesOnlyTouchesAvailability();
    void availableDayWithTextStaysAsItWas();
    void dutyReplacesStandardDayAndClearsThePlanner();
    void splitDutyShowsItsFirstPart();
    void twoDutiesSumTheirHours();
    void secondAssignmentOnlyFillsEmptyDays();
    void unallocatingRemovesTheShownAbbreviation();
    void removingNamesFromCombinedText_data();
    void removingNamesFromCombinedText();
    void unallocateSeveralDutiesAsks();
    void clearRowAllocationsKeepsAvailabilityAndHours();
    void standardDayClearsDutiesAndReachesThePlanner();
};

// Two texts are normally joined by " - ". A "*" counts as empty, and a leading sign on the second
// text replaces the dash: "+" gives a space, "&" gives nothing and "|" gives " + ".
void DayCellsTest::displayText_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("shown");
    QTest::newRow("both") << "09:00"
                          << "17:00"
                          << "09:00 - 17:00";
    QTest::newRow("none") << ""
                          << ""
                          << "";
    QTest::newRow("first only") << "09:00"
                                << ""
                                << "09:00";
    // The dash stays when the first text is missing, so an end time alone does not read like a
    // start time.
    QTest::newRow("second only") << ""
                                 << "17:00"
                                 << "- 17:00";
    QTest::newRow("star first") << "*"
                                << "17:00"
                                << "- 17:00";
    QTest::newRow("star second") << "Hol"
                                 << "*"
                                 << "Hol";
    QTest::newRow("plus joins with a space") << "09:00"
                                             << "+late"
                                             << "09:00 late";
    QTest::newRow("ampersand joins") << "09:00"
                                     << "&h"
                                     << "09:00h";
    QTest::newRow("bar joins with plus") << "A"
                                         << "|B"
                                         << "A + B";
    // The signs work as joiners when text follows them. A "+" with nothing after it is shown like
    // other text, behind the usual dash.
    QTest::newRow("lone plus is text") << "A"
                                       << "+"
                                       << "A - +";
}

void DayCellsTest::displayText()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, shown);
    QCOMPARE(cellDisplayText(first, second), shown);
}

void DayCellsTest::placeDutyFillsTheCell()
{
    RotaFixture t;
    t.addStaff();
    // Without a history row the duty does not go on.
    DayCells(t.week()).placeDuty(t.key(u"p_priya"_s), t.key(u"d_early"_s), 2);
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"AM"_s), QString());

    allocate(t, "p_priya", "d_early", 2);
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"AM"_s), QStringLiteral("07:00"));
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"PM"_s), QStringLiteral("15:00"));
    // Shift holds the key of the duty and ShiftName the name to show, so both have to change
    // together.
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"Shift"_s), t.key(u"d_early"_s));
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"ShiftName"_s), QStringLiteral("Early"));
    // Eight hours lie between 07:00 and 15:00, yet 7.5 is expected: the hours are not the plain
    // difference of the two times shown.
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"ActualHours"_s), QStringLiteral("7.5"));
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"Duties"_s), QStringLiteral("1"));
    QVERIFY(t.cell(u"p_priya"_s, 2, u"Color"_s).toInt() != 0);
}

void DayCellsTest::dutyWithoutTimesOnlyTouchesAvailability()
{
    RotaFixture t;
    t.addStaff();
    // The early duty goes on first, so that there are times and a key which the second duty could
    // wrongly overwrite.
    allocate(t, "p_priya", "d_early", 1);
    // A duty with no times of its own: the split duty's shell is one; use a fresh one.
    Table duties(t.app().database, Schema::duties());
    // This is a copy of the record. The cleared times and the flag reach the database with the
    // update below, which therefore has to come before the second allocation.
    Record bare = *duties.findByRef(t.key(u"d_mgmt"_s));
    bare.clear(QStringLiteral("StartTime"));
    bare.clear(QStringLiteral("StopTime"));
    bare.setFlag(QStringLiteral("Available"), true);
    QVERIFY(duties.update(bare));
    allocate(t, "p_priya", "d_mgmt", 1);
    // Times and key are still those of the early duty; the duty without times has left nothing but
    // its availability flag, which is stored as "T".
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"AM"_s), QStringLiteral("07:00"));
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"Shift"_s), t.key(u"d_early"_s));
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"Available"_s), QStringLiteral("T"));
}

void DayCellsTest::availableDayWithTextStaysAsItWas()
{
    RotaFixture t;
    t.addStaff();
    // The fields of a day are named by its short name, so WedAM and WedAvailable belong to
    // position 3. It takes both here, a text and the availability flag, to keep the duty off the
    // cell.
    t.setCells(u"p_priya"_s, {{u"WedAM"_s, u"Hol"_s}, {u"WedAvailable"_s, u"T"_s}});
    allocate(t, "p_priya", "d_late", 3);
    QCOMPARE(t.cell(u"p_priya"_s, 3, u"AM"_s), QStringLiteral("Hol"));
    QCOMPARE(t.cell(u"p_priya"_s, 3, u"Shift"_s), QString());
    // The helper wrote the history row itself. Finding it still there shows that neither the
    // declined placement nor the sync removes it, so history and cell may differ on such a day.
    QVERIFY(t.week().history().hasDayDuty(t.week().personWeek(t.key(u"p_priya"_s)), 3,
                                          t.key(u"d_late"_s)));
}

void DayCellsTest::dutyReplacesStandardDayAndClearsThePlanner()
{
    RotaFixture t;
    t.addStaff();
    const CellSelection tuesday = CellSelection::day(t.key(u"p_priya"_s), 2);
    QVERIFY(applyHoliday(t, tuesday));
    // Position 2 is Tuesday 2 March 2027. The planner row is checked before the duty goes on,
    // since its absence afterwards would otherwise prove nothing.
    QVERIFY(t.week().planner().dayRow(t.key(u"p_priya"_s), QDate(2027, 3, 2)));
    allocate(t, "p_priya", "d_early", 2);
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"StandardDay"_s), QString());
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"AM"_s), QStringLiteral("07:00"));
    QVERIFY(!t.week().planner().dayRow(t.key(u"p_priya"_s), QDate(2027, 3, 2)));
}

void DayCellsTest::splitDutyShowsItsFirstPart()
{
    RotaFixture t;
    t.addStaff();
    allocate(t, "p_priya", "d_split", 4);
    // The cell holds the key of the part that starts first and not the key of the split duty, so
    // code that looks up Shift finds d_morning here.
    QCOMPARE(t.cell(u"p_priya"_s, 4, u"Shift"_s), t.key(u"d_morning"_s));
    QCOMPARE(t.cell(u"p_priya"_s, 4, u"AM"_s), QStringLiteral("07:30"));
    QCOMPARE(t.cell(u"p_priya"_s, 4, u"PM"_s), QStringLiteral("12:30"));
    QCOMPARE(t.cell(u"p_priya"_s, 4, u"Duties"_s), QStringLiteral("2"));
    QCOMPARE(t.cell(u"p_priya"_s, 4, u"ActualHours"_s),
             QStringLiteral("10")); // 5 + 5 from the history
    // The summary names both parts, the later one first, although the cell itself shows Morning.
    // Its order is therefore not the order of the start times.
    QCOMPARE(DayCells(t.week()).dayDutySummary(t.key(u"p_priya"_s), 4),
             QStringLiteral("Twilight (17:00 - 22:00)\nMorning (07:30 - 12:30)"));
}

void DayCellsTest::twoDutiesSumTheirHours()
{
    RotaFixture t;
    t.addStaff();
    allocate(t, "p_priya", "d_early", 5);
    allocate(t, "p_priya", "d_twilight", 5);
    // 7.5 hours for Early and 5 for Twilight make 12.5. The sum comes from the history, since the
    // cell has room for one key.
    QCOMPARE(t.cell(u"p_priya"_s, 5, u"ActualHours"_s), QStringLiteral("12.5"));
    QCOMPARE(t.cell(u"p_priya"_s, 5, u"Duties"_s), QStringLiteral("2"));
}

void DayCellsTest::secondAssignmentOnlyFillsEmptyDays()
{
    RotaFixture t;
    t.addStaff();
    CellCommands commands(t.week());
    const CellSelection priya = CellSelection::day(t.key(u"p_priya"_s), 1);
    QVERIFY(
        commands.allocateManually(priya, CellCommands::PickKind::Assignment, t.key(u"s_early"_s)));
    QCOMPARE(t.row(u"p_priya"_s).text(QStringLiteral("ShiftName")), QStringLiteral("Early Week"));
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"AM"_s), QStringLiteral("07:00"));
    // The command succeeds although Monday is already filled: the assignment is still recorded for
    // the row, and the filled day is passed over.
    QVERIFY(
        commands.allocateManually(priya, CellCommands::PickKind::Assignment, t.key(u"s_late"_s)));
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"AM"_s), QStringLiteral("07:00")); // not overwritten
    // The row shows the first assignment only (ROT12 "T").
    QCOMPARE(t.row(u"p_priya"_s).text(QStringLiteral("ShiftName")), QStringLiteral("Early Week"));
    // With ROT12 off the assignments are joined by a plus instead of showing the first alone, and
    // with ROT11 off they appear by abbreviation, hence EW+LW. The text is composed directly, so
    // no further allocation is needed to see the effect of the options.
    t.setOption(QStringLiteral("ROT12"), QStringLiteral("F"));
    t.setOption(QStringLiteral("ROT11"), QStringLiteral("F"));
    QCOMPARE(DayCells(t.week()).composeAssignmentText(t.key(u"p_priya"_s), t.key(u"s_late"_s)),
             QStringLiteral("EW+LW"));
}

// Shown by abbreviation, an assignment taken off leaves neither its abbreviation nor its days.
void DayCellsTest::unallocatingRemovesTheShownAbbreviation()
{
    RotaFixture t;
    // Set before the allocation, because the text for ShiftName is composed when the assignment
    // goes on. Removal then has to look for "EW" in the row and not for "Early Week".
    t.setOption(QStringLiteral("ROT11"), QStringLiteral("F"));
    t.addStaff();
    CellCommands commands(t.week());
    const CellSelection priya = CellSelection::day(t.key(u"p_priya"_s), 1);
    QVERIFY(
        commands.allocateManually(priya, CellCommands::PickKind::Assignment, t.key(u"s_early"_s)));
    QCOMPARE(t.row(u"p_priya"_s).text(QStringLiteral("ShiftName")), QStringLiteral("EW"));
    QVERIFY(commands.unallocateAssignments(priya));
    QCOMPARE(t.row(u"p_priya"_s).text(QStringLiteral("ShiftName")), QString());
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"AM"_s), QString());
}

// A name is taken out as a whole part between plus signs, without regard to case, and the plus
// next to it goes too. In "Early+Late+Night" without "Late" one plus must remain between the other
// two.
void DayCellsTest::removingNamesFromCombinedText_data()
{
    QTest::addColumn<QString>("combined");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("left");
    QTest::newRow("only one") << "Early"
                              << "Early"
                              << "";
    QTest::newRow("first of two") << "Early+Late"
                                  << "early"
                                  << "Late";
    QTest::newRow("last of two") << "Early+Late"
                                 << "Late"
                                 << "Early";
    QTest::newRow("middle of three") << "Early+Late+Night"
                                     << "Late"
                                     << "Early+Night";
    QTest::newRow("not there") << "Early"
                               << "Night"
                               << "Early";
    // Taking out "Early" would leave "L". A rest of a single character is not kept as a name, so
    // the result is empty.
    QTest::newRow("too short left") << "Early+L"
                                    << "Early"
                                    << "";
}

void DayCellsTest::removingNamesFromCombinedText()
{
    QFETCH(QString, combined);
    QFETCH(QString, name);
    QFETCH(QString, left);
    QCOMPARE(DayCells::withoutAssignmentName(combined, name), left);
}

void DayCellsTest::unallocateSeveralDutiesAsks()
{
    RotaFixture t;
    t.addStaff();
    allocate(t, "p_priya", "d_early", 3);
    allocate(t, "p_priya", "d_twilight", 3);
    QString openedFor;
    // The week calls this hook to open the allocation view. It records the row and day it was
    // given, and it captures openedFor by reference, so that variable has to outlive the calls
    // below.
    t.week().showAllocation = [&](const QString& row, const QString& day) {
        openedFor = row + QLatin1Char('/') + day;
    };
    CellCommands commands(t.week());
    const CellSelection wednesday = CellSelection::day(t.key(u"p_priya"_s), 3);

    t.prompter().setAnswer(Prompter::Answer::No);
    const Record before = t.row(u"p_priya"_s);
    // Answering No is not a failure: the command returns true, changes nothing in the row and
    // opens the allocation view for that day instead, so the user can choose single duties there.
    QVERIFY(commands.deleteCells(wednesday));
    // Comparing the whole record, and not just the day, also catches a change to the totals or to
    // another day.
    QCOMPARE(t.row(u"p_priya"_s).storageValues(), before.storageValues());
    QCOMPARE(openedFor, t.row(u"p_priya"_s).ref() + QStringLiteral("/3"));
    QCOMPARE(t.prompter().texts().last(),
             QStringLiteral("Priya Sharma has been allocated more than one Duty on "
                            "Wednesday.\nWould you like to un-allocate ALL Duties?"));

    // Yes takes both duties off, from the cell as well as from the history. A history row left
    // behind would bring the duty back when the row is next drawn from it.
    t.prompter().setAnswer(Prompter::Answer::Yes);
    QVERIFY(commands.unallocateDuties(wednesday));
    QCOMPARE(t.cell(u"p_priya"_s, 3, u"AM"_s), QString());
    QCOMPARE(t.week().history().countDayDuties(t.week().personWeek(t.key(u"p_priya"_s)), 3), 0);

    t.prompter().clear();
    // The same selection moved to a column that is no day. Un-allocating duties is then refused
    // with a message, before any question is asked.
    CellSelection nameColumn = wednesday;
    nameColumn.column = RotaColumn::kComment;
    QVERIFY(!commands.unallocateDuties(nameColumn));
    QCOMPARE(t.prompter().texts(),
             QStringList{QStringLiteral("Please select days of the week to un-allocate Duty.")});
}

void DayCellsTest::clearRowAllocationsKeepsAvailabilityAndHours()
{
    RotaFixture t;
    t.addStaff();
    allocate(t, "p_priya", "d_early", 1);
    // Tuesday carries a standard day and no duty, which gives the clearing something it has to
    // leave alone. Monday becomes available after its duty went on, so that the flag cannot
    // influence the placement.
    t.setCells(u"p_priya"_s, {{u"TueAM"_s, u"Trg"_s},
                              {u"TueStandardDay"_s, t.key(u"sd_training"_s)},
                              {u"MonAvailable"_s, u"T"_s}});
    DayCells(t.week()).clearRowAllocations(t.key(u"p_priya"_s));
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"AM"_s), QString());
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"Shift"_s), QString());
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"Available"_s), QStringLiteral("T"));
    // The hours stay at 7.5 although the duty is gone from the cell. Code that clears a row must
    // not expect this method to reset them.
    QCOMPARE(t.cell(u"p_priya"_s, 1, u"ActualHours"_s), QStringLiteral("7.5"));
    QCOMPARE(t.cell(u"p_priya"_s, 2, u"AM"_s), QStringLiteral("Trg"));
}

void DayCellsTest::standardDayClearsDutiesAndReachesThePlanner()
{
    RotaFixture t;
    t.addStaff();
    allocate(t, "p_priya", "d_early", 2);
    // Of the two days, Tuesday has a duty and Wednesday is empty, so the loop below covers both
    // replacing a duty and filling a free day.
    QVERIFY(applyHoliday(t, CellSelection::days(t.key(u"p_priya"_s), 2, 3)));
    for (int p : {2, 3}) {
        QCOMPARE(t.cell(u"p_priya"_s, p, u"AM"_s), QStringLiteral("Hol"));
        QCOMPARE(t.cell(u"p_priya"_s, p, u"StandardDay"_s), t.key(u"sd_holiday"_s));
        QCOMPARE(t.cell(u"p_priya"_s, p, u"Shift"_s), QString());
        // Compared as displayed, so PM may hold an empty text or a "*": either way "Hol" stands
        // alone.
        QCOMPARE(
            cellDisplayText(t.cell(u"p_priya"_s, p, u"AM"_s), t.cell(u"p_priya"_s, p, u"PM"_s)),
            QStringLiteral("Hol"));
    }
    QCOMPARE(t.week().history().countDayDuties(t.week().personWeek(t.key(u"p_priya"_s)), 2), 0);
    const auto planned = t.week().planner().dayRow(t.key(u"p_priya"_s), QDate(2027, 3, 3));
    QVERIFY(planned);
    QCOMPARE(planned->text(QStringLiteral("StandardDay")), t.key(u"sd_holiday"_s));

    // With ROT2 off the planner is left alone.
    t.setOption(QStringLiteral("ROT2"), QStringLiteral("F"));
    QVERIFY(applyHoliday(t, CellSelection::day(t.key(u"p_priya"_s), 5)));
    QVERIFY(!t.week().planner().dayRow(t.key(u"p_priya"_s), QDate(2027, 3, 5)));
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The class with
// Q_OBJECT stands in a .cpp file, which is why the moc output is included below; leaving it out
// breaks the link.
QTEST_GUILESS_MAIN(DayCellsTest)
#include "tst_daycells.moc"
