// The allocation page's choices on one person's week, carried out by the cell and history
// operations, read back from the rota row and the shift history; and the rota row's own edits:
// the flags its opening fills in, day colours over standard days, and what saving a colour does.
#include "rota/hoursworked.h"
#include "rota/rotarowedit.h"
#include "rota/rowallocation.h"

#include "data/table.h"
#include "unitfixture.h"

#include <QTest>

using namespace Velstrom;
using Velstrom::Testing::Fields;
using Velstrom::Testing::UnitFixture;

namespace {

// Keeps the order of the entries, so a comparison with its result checks the order of the list as
// well as what is in it.
QStringList refsOf(const QList<RowAllocation::Entry>& entries)
{
    QStringList refs;
    for (const RowAllocation::Entry& entry : entries)
        refs.append(entry.ref);
    return refs;
}

// A unit fixture with two shifts added, built so that they meet on one day: Earlies works days 1
// to 3 and Lates days 3 to 5. The tests lean on that layout: day 1 belongs to Earlies alone, day 5
// to Lates alone, and day 3 to both.
class Site : public UnitFixture
{
public:
    Site()
    {
        m_earlies = shift(QStringLiteral("Earlies"), early(), {1, 2, 3});
        m_lates = shift(QStringLiteral("Lates"), late(), {3, 4, 5});
    }

    // Stores a shift that places one duty on the given day positions and hands back the reference
    // of the new row. Positions count from 1, as dayField takes them.
    QString shift(const QString& name, const QString& duty, const QList<int>& positions)
    {
        Fields fields = {{QStringLiteral("ShiftName"), name}};
        // Each position needs two fields: the WD_ flag that marks the day as worked and the day's
        // Shift field that says with which duty. Days not listed get neither.
        for (int p : positions)
            fields += {{QStringLiteral("WD_") + dayFieldPrefix(p), QStringLiteral("T")},
                       {dayField(p, QStringLiteral("Shift")), duty}};
        return insert(Schema::shifts(), fields);
    }

    QString earlies() const { return m_earlies; }
    QString lates() const { return m_lates; }
    // Looks up Ann's row in the week shown at the time of the call, so it must not be used for a
    // row of some other week.
    RowAllocation allocation() { return RowAllocation(week(), row(QStringLiteral("Ann")).ref()); }
    // The key under which the shift history is asked about Ann. The tests read the history through
    // it to see that row and history agree.
    PersonWeek ann() { return week().personWeek(person(QStringLiteral("Ann"))); }

private:
    QString m_earlies, m_lates;
};

} // namespace

// Qt Test runs the private slots in the order they are declared. Each test builds its own Site, so
// none depends on what an earlier one allocated.
class RowAllocationTest : public QObject
{
    Q_OBJECT

private slots:
    void shiftsAcrossTheWeek();
    void takingOffThePrimaryShiftMakesTheOtherPrimary();
    void dutiesOfOneDay();
    void choosingThePrimary();
    void aRowOfAnotherWeekIsRefused();
    void openingFillsEmptyFlags();
    void dayColoursAndStandardDays();
    // Paired with the next slot by name: it fills the table of cases, and the test then runs once
    // for each case.
    void standardDayFromTheMenu_data();
    void standardDayFromTheMenu();
    void savingChecksEveryField();
};

// Follows one shift on and off again. Each step is checked in three places: the lists the page
// shows, the rota row and the shift history.
void RowAllocationTest::shiftsAcrossTheWeek()
{
    Site site;
    RowAllocation allocation = site.allocation();
    // Choice 0 stands for the whole week and offers shifts; choices from 1 upwards are single days
    // and offer duties. With nothing allocated yet, both shifts are on offer.
    QCOMPARE(refsOf(allocation.notAllocated(0)), (QStringList{site.earlies(), site.lates()}));
    QVERIFY(allocation.allocate(0, {site.earlies()}));
    QCOMPARE(refsOf(allocation.allocated(0)), QStringList{site.earlies()});
    QCOMPARE(refsOf(allocation.notAllocated(0)), QStringList{site.lates()});
    // Day 2 lies within the days of Earlies, so allocating the shift must also have recorded its
    // duty for that day in the history.
    QCOMPARE(site.week().history().dayDutyRefs(site.ann(), 2), QStringList{site.early()});
    Record row = site.row(QStringLiteral("Ann"));
    QCOMPARE(row.text(QStringLiteral("ShiftRef")), site.earlies());
    QCOMPARE(row.text(QStringLiteral("ShiftName")), QStringLiteral("Earlies"));
    // The start time comes from the early duty, which shows that the day cells are filled and not
    // just the shift's own columns.
    QCOMPARE(row.text(dayField(1, QStringLiteral("AM"))), QStringLiteral("07:00"));

    QVERIFY(allocation.unallocate(0, {site.earlies()}));
    QVERIFY(allocation.allocated(0).isEmpty());
    QVERIFY(site.week().history().dayDutyRefs(site.ann(), 2).isEmpty());
    // Fetched anew after the removal, so that the checks read the stored row and not the record
    // taken while the shift was still on.
    row = site.row(QStringLiteral("Ann"));
    QVERIFY(row.isEmpty(QStringLiteral("ShiftRef")));
    QVERIFY(row.isEmpty(dayField(1, QStringLiteral("AM"))));
    // With no shift left there is no primary either: the answer is an empty reference.
    QVERIFY(allocation.primary(0).isEmpty());
}

void RowAllocationTest::takingOffThePrimaryShiftMakesTheOtherPrimary()
{
    Site site;
    RowAllocation allocation = site.allocation();
    // Both shifts go on in one call, and the order given counts: Earlies comes first and so is the
    // one the row shows.
    QVERIFY(allocation.allocate(0, {site.earlies(), site.lates()}));
    QCOMPARE(refsOf(allocation.allocated(0)), (QStringList{site.earlies(), site.lates()}));
    // The shift column shows the first one only (option ROT12, as the sample has it).
    QCOMPARE(site.row(QStringLiteral("Ann")).text(QStringLiteral("ShiftName")),
             QStringLiteral("Earlies"));
    // Day 3 is in both: the first shift's duty stays, the second's history row is there too.
    QCOMPARE(site.row(QStringLiteral("Ann")).text(dayField(3, QStringLiteral("Shift"))),
             site.early());

    // Names Earlies as the primary outright, so that the removal below surely takes off the
    // primary shift and not the other one.
    QVERIFY(allocation.makePrimary(0, site.earlies()));
    QVERIFY(allocation.unallocate(0, {site.earlies()}));
    QCOMPARE(allocation.primary(0), site.lates());
    const Record row = site.row(QStringLiteral("Ann"));
    QCOMPARE(row.text(QStringLiteral("ShiftName")), QStringLiteral("Lates"));
    // Day 3 showed the early duty while both shifts were on. With Earlies gone, the duty from
    // Lates takes its place instead of leaving the day blank.
    QCOMPARE(row.text(dayField(3, QStringLiteral("Shift"))), site.late());
    QCOMPARE(row.text(dayField(5, QStringLiteral("AM"))), QStringLiteral("13:00"));
    // Day 1 was worked by Earlies alone, so nothing steps in and the cell must be empty.
    QVERIFY(row.isEmpty(dayField(1, QStringLiteral("Shift"))));
}

void RowAllocationTest::dutiesOfOneDay()
{
    Site site;
    RowAllocation allocation = site.allocation();
    // For a single day the choices are duties, not shifts.
    QCOMPARE(refsOf(allocation.notAllocated(2)), (QStringList{site.early(), site.late()}));
    QVERIFY(allocation.allocate(2, {site.early(), site.late()}));
    QCOMPARE(site.week().history().dayDutyRefs(site.ann(), 2),
             (QStringList{site.early(), site.late()}));
    // The duty placed last is the one the day shows.
    Record row = site.row(QStringLiteral("Ann"));
    QCOMPARE(row.text(dayField(2, QStringLiteral("Shift"))), site.late());
    QCOMPARE(row.text(dayField(2, QStringLiteral("Duties"))), QStringLiteral("2"));
    // The count and the hours are for the day as a whole, with two duties on it, while the Shift
    // field can name only one of them.
    QCOMPARE(row.text(dayField(2, QStringLiteral("ActualHours"))), QStringLiteral("14.5"));
    // The neighbouring day stays empty: allocating to day 2 must not spill over into day 3.
    QVERIFY(allocation.allocated(3).isEmpty());

    // Taking off the primary makes the other duty the day's.
    QVERIFY(allocation.unallocate(2, {site.late()}));
    QCOMPARE(allocation.primary(2), site.early());
    row = site.row(QStringLiteral("Ann"));
    // The times follow the new primary: 07:00 is the start of the early duty that remains.
    QCOMPARE(row.text(dayField(2, QStringLiteral("AM"))), QStringLiteral("07:00"));
    QCOMPARE(site.week().history().dayDutyRefs(site.ann(), 2), QStringList{site.early()});

    // The last one leaves the day empty.
    QVERIFY(allocation.unallocate(2, {site.early()}));
    QVERIFY(allocation.primary(2).isEmpty());
    QVERIFY(allocation.allocated(2).isEmpty());
    QVERIFY(site.row(QStringLiteral("Ann")).isEmpty(dayField(2, QStringLiteral("AM"))));
}

void RowAllocationTest::choosingThePrimary()
{
    Site site;
    RowAllocation allocation = site.allocation();
    QVERIFY(allocation.allocate(4, {site.early(), site.late()}));
    // Late was placed last and is therefore primary, which makes the switch to early below a real
    // change.
    QCOMPARE(allocation.primary(4), site.late());
    QVERIFY(allocation.makePrimary(4, site.early()));
    QCOMPARE(allocation.primary(4), site.early());
    // 15:00 is the end of the early duty, so choosing a primary rewrites the times shown in the
    // day and does more than move a mark.
    QCOMPARE(site.row(QStringLiteral("Ann")).text(dayField(4, QStringLiteral("PM"))),
             QStringLiteral("15:00"));
}

void RowAllocationTest::aRowOfAnotherWeekIsRefused()
{
    Site site;
    // Taken before the week moves on, because the test needs a reference that exists but belongs
    // to the week left behind.
    const QString ref = site.row(QStringLiteral("Ann")).ref();
    QVERIFY(site.week().nextWeek());
    // Built by hand from the old reference, as the fixture's own helper would look for Ann in the
    // week now shown.
    RowAllocation allocation(site.week(), ref);
    QVERIFY(!allocation.isValid());
    // An allocation that is not valid still takes calls, but answers them with false.
    QVERIFY(!allocation.allocate(0, {site.earlies()}));
}

void RowAllocationTest::openingFillsEmptyFlags()
{
    Site site;
    const QString ref = site.row(QStringLiteral("Ann")).ref();
    const auto row = RotaRowEdit(site.week()).open(ref);
    QVERIFY(row);
    // Reads the row back from the store instead of looking at the one just opened, which proves
    // that opening writes the flags it fills in.
    const Record stored = site.row(QStringLiteral("Ann"));
    // A sample of the flags: three that belong to the whole row, and one each from the first and
    // last day of the week.
    for (const QString& field :
         {QStringLiteral("NameBold"), QStringLiteral("ShiftBold"), QStringLiteral("BriefNoteBold"),
          QStringLiteral("MonAvailable"), QStringLiteral("SunBold")})
        QCOMPARE(stored.text(field), QStringLiteral("F"));
    // A reference that matches no row gives an empty result, which callers must test before using
    // it.
    QVERIFY(!RotaRowEdit(site.week()).open(QStringLiteral("999999")));
}

void RowAllocationTest::dayColoursAndStandardDays()
{
    Site site;
    RotaRowEdit edit(site.week());
    Record row = *edit.open(site.row(QStringLiteral("Ann")).ref());
    // Day 2 gets both a colour of its own and a standard day, day 3 a colour only, so the two days
    // differ in nothing but the standard day.
    row.setText(dayField(2, QStringLiteral("Color")), QStringLiteral("255"));
    row.setText(dayField(2, QStringLiteral("StandardDay")), site.holiday());
    row.setText(dayField(3, QStringLiteral("Color")), QStringLiteral("255"));
    QVERIFY(site.week().saveRow(row));
    // The button shows the standard day's colour over the day's own.
    QCOMPARE(edit.dayColour(row, 2), 65280);
    // Without a standard day the stored colour comes through unchanged.
    QCOMPARE(edit.dayColour(row, 3), 255);

    // Saving the colours the buttons show changes nothing; another colour on a standard day
    // replaces it with a plain colour.
    QVERIFY(edit.save(row, {{dayField(2, QStringLiteral("Color")), QStringLiteral("65280")},
                            {dayField(3, QStringLiteral("Color")), QStringLiteral("255")}}));
    // The stored colour of day 2 was 255, yet saving 65280 counts as no change, since the
    // comparison is with the colour shown.
    QCOMPARE(site.row(QStringLiteral("Ann")).text(dayField(2, QStringLiteral("StandardDay"))),
             site.holiday());
    // 16711680 differs from the 65280 shown for day 2, so this save drops the standard day and
    // stores the plain colour. The name colour goes along in the same call.
    QVERIFY(edit.save(row, {{dayField(2, QStringLiteral("Color")), QStringLiteral("16711680")},
                            {QStringLiteral("NameColor"), QStringLiteral("255")}}));
    const Record stored = site.row(QStringLiteral("Ann"));
    QVERIFY(stored.isEmpty(dayField(2, QStringLiteral("StandardDay"))));
    QCOMPARE(stored.text(dayField(2, QStringLiteral("Color"))), QStringLiteral("16711680"));
    QCOMPARE(stored.text(QStringLiteral("NameColor")), QStringLiteral("255"));
}

void RowAllocationTest::standardDayFromTheMenu_data()
{
    QTest::addColumn<QString>("colours"); // option ROT3
    QTest::addColumn<bool>("takesTheDay");
    QTest::newRow("standard-day colours") << "T" << true;
    QTest::newRow("texts only") << "F" << false;
}

void RowAllocationTest::standardDayFromTheMenu()
{
    QFETCH(QString, colours);
    QFETCH(bool, takesTheDay);
    Site site;
    // The option is set before the week below is built, so that week and the row edit on it work
    // under the chosen value from the start.
    QVERIFY(site.app().options.setOption(QStringLiteral("ROT3"), colours));
    RotaWeek week(site.app(), QStringLiteral("Unit"));
    // The new week object has to be brought to the fixture's week, or Ann's row could not be
    // opened through it.
    week.showWeek(site.week().firstDay());
    RotaRowEdit edit(week);
    Record row = *edit.open(site.row(QStringLiteral("Ann")).ref());
    // Works on the record in hand, and the checks below read that record and not the stored row.
    edit.applyStandardDay(row, 4, site.holiday().toLongLong());
    // The texts of the standard day arrive with either setting of the option; just the link to the
    // standard day and its colour depend on it.
    QCOMPARE(row.text(dayField(4, QStringLiteral("AM"))), QStringLiteral("Hol"));
    QCOMPARE(row.text(dayField(4, QStringLiteral("PM"))), QStringLiteral("*"));
    QCOMPARE(row.text(dayField(4, QStringLiteral("StandardDay"))),
             takesTheDay ? site.holiday() : QString());
    QCOMPARE(row.text(dayField(4, QStringLiteral("Color"))),
             takesTheDay ? QStringLiteral("65280") : QString());
}

void RowAllocationTest::savingChecksEveryField()
{
    Site site;
    RotaRowEdit edit(site.week());
    Record row = *edit.open(site.row(QStringLiteral("Ann")).ref());
    // One good field and one bad one in the same save: 25 hours lies above the limit of 24. The
    // refusal must hold for the whole set, so the name, which is fine by itself, may not be stored
    // either.
    const SaveResult refused =
        edit.save(row, {{QStringLiteral("PeopleName"), QStringLiteral("Ann T")},
                        {dayField(1, QStringLiteral("ActualHours")), QStringLiteral("25")}});
    QVERIFY(!refused);
    QCOMPARE(refused.message,
             QStringLiteral("Normal hours must be a number from 0 to 24, not \"25\"."));
    QCOMPARE(site.row(QStringLiteral("Ann")).text(QStringLiteral("PeopleName")),
             QStringLiteral("Ann Test"));

    QVERIFY(edit.save(row, {{dayField(1, QStringLiteral("ActualHours")), QStringLiteral("7.5")},
                            {dayField(2, QStringLiteral("Overtime")), QStringLiteral("2")}}));
    // Adds up the days of the record that was handed to the save, so the right totals also show
    // that the save put the new values into that record.
    totalHours(row);
    QCOMPARE(row.text(QStringLiteral("TotalActualHours")), QStringLiteral("7.5"));
    QCOMPARE(row.text(QStringLiteral("TotalOvertime")), QStringLiteral("2"));
}

QTEST_GUILESS_MAIN(RowAllocationTest)
#include "tst_rowallocation.moc"
