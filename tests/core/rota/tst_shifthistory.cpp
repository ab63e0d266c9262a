// The shift history: assignment rows with their duty rows, split duties as their parts, the
// counts and hour sums the cells are drawn from, and writers that never duplicate.
#include "rota/shifthistory.h"

#include "data/database.h"
#include "data/table.h"
#include "rotafixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

// Works on the history directly. Most tests here never call addStaff, as the history can be
// written for a person who has no row on the rota.
class ShiftHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void recordingTwiceWritesOnce();
    void splitDutyIsRecordedAsItsParts();
    void sumDayHours_data();
    void sumDayHours();
    void eraseAllAssignmentsKeepsSingleDuties();
    void lastHistoryWeekAndHolders();
    void latestRotaWeek();
    void personWeekIsReadOnceAndFollowsEveryChange();
};

void ShiftHistoryTest::recordingTwiceWritesOnce()
{
    RotaFixture t;
    ShiftHistory& history = t.week().history();
    const PersonWeek who = t.week().personWeek(t.key(u"p_priya"_s));
    // Recording an assignment also writes the duties of the days it works, which the counts below
    // rely on.
    QVERIFY(history.recordAssignment(who, t.key(u"s_early"_s), true));
    // False means here that the assignment was already there and nothing was written.
    QVERIFY(!history.recordAssignment(who, t.key(u"s_early"_s), true));
    QCOMPARE(history.countAssignments(who), 1);
    for (int day = 1; day <= 5; ++day) // Early Week works Monday to Friday
        QCOMPARE(history.countDayDuties(who, day), 1);
    // Day 6 is not worked by this assignment and must not get a duty row.
    QCOMPARE(history.countDayDuties(who, 6), 0);
    QVERIFY(history.hasAssignment(who, t.key(u"s_early"_s)));
    QCOMPARE(history.assignmentNames(who), QStringLiteral("Early Week"));
}

void ShiftHistoryTest::splitDutyIsRecordedAsItsParts()
{
    RotaFixture t;
    ShiftHistory& history = t.week().history();
    const PersonWeek who = t.week().personWeek(t.key(u"p_priya"_s));
    QVERIFY(!history.recordDayDuty(who, 3, t.key(u"d_split"_s))); // no row of its own
    // One call has written two rows, one for each part of the split duty.
    QCOMPARE(history.countDayDuties(who, 3), 2);
    QVERIFY(history.hasDayDuty(who, 3, t.key(u"d_morning"_s)));
    QVERIFY(history.hasDayDuty(who, 3, t.key(u"d_twilight"_s)));
    QVERIFY(!history.hasDayDuty(who, 3, t.key(u"d_split"_s)));
    // The last part is recorded first, so the first part is the day's first duty.
    QCOMPARE(history.nthDayDuty(who, 1, 3), t.key(u"d_twilight"_s));
    // Erasing takes the split duty's own reference, although no row carries it. It has to be
    // resolved into its parts just as in recording, or both rows would stay behind.
    history.eraseDayDuty(who, 3, t.key(u"d_split"_s));
    QCOMPARE(history.countDayDuties(who, 3), 0);
}

void ShiftHistoryTest::sumDayHours_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("sum");
    QTest::newRow("7.5 and 0.5") << "7.5"
                                 << "0.5"
                                 << "8";
    QTest::newRow("empty counts nought") << ""
                                         << "3.25"
                                         << "3.25";
    // A sum of nought comes back as an empty text, not as 0.
    QTest::newRow("nought is empty") << "0"
                                     << ""
                                     << "";
    QTest::newRow("not a number counts nought") << "x"
                                                << "4"
                                                << "4";
}

void ShiftHistoryTest::sumDayHours()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, sum);
    // Called on the class and not on an object, so this test needs neither a fixture nor a
    // database.
    QCOMPARE(ShiftHistory::addHours(a, b), sum);
}

void ShiftHistoryTest::eraseAllAssignmentsKeepsSingleDuties()
{
    RotaFixture t;
    ShiftHistory& history = t.week().history();
    const PersonWeek who = t.week().personWeek(t.key(u"p_priya"_s));
    // Three assignments at once, so that erasing has to remove every one with its day duties and
    // not stop after the first.
    for (const QString& shift : {u"s_early"_s, u"s_late"_s, u"s_nights"_s})
        QVERIFY(history.recordAssignment(who, t.key(shift), true));
    // A duty recorded by itself belongs to no assignment. That difference is what the erasing must
    // respect.
    QVERIFY(history.recordDayDuty(who, 7, t.key(u"d_mgmt"_s)));
    QCOMPARE(history.countAssignments(who), 3);
    history.eraseAllAssignments(who);
    QCOMPARE(history.countAssignments(who), 0);
    // The list must hold this one duty exactly, so a duty left over from an assignment on day 7
    // would show up here.
    QCOMPARE(history.dayDutyRefs(who, 7), QStringList{t.key(u"d_mgmt"_s)});
    for (int day = 1; day <= 6; ++day)
        QCOMPARE(history.countDayDuties(who, day), 0);
}

void ShiftHistoryTest::lastHistoryWeekAndHolders()
{
    RotaFixture t;
    ShiftHistory& history = t.week().history();
    // A year without history answers 0, which is no week number.
    QCOMPARE(history.lastHistoryWeek(t.week().departmentRef(), QStringLiteral("2027")), 0);
    // Written out of order on purpose: 12 is neither the first nor the last one recorded, so the
    // answer must be the highest week and not the latest row.
    for (int week : {3, 12, 7}) {
        // The key is put together by hand, as department, year, week and person, to reach weeks
        // that the rota is not showing.
        const PersonWeek who{t.week().departmentRef(), QStringLiteral("2027"), week,
                             t.key(u"p_priya"_s)};
        QVERIFY(history.recordAssignment(who, t.key(u"s_late"_s), false));
    }
    QCOMPARE(history.lastHistoryWeek(t.week().departmentRef(), QStringLiteral("2027")), 12);
    QCOMPARE(history.assignmentHolder(t.week().departmentRef(), t.key(u"s_late"_s),
                                      QStringLiteral("2027"), 7),
             t.key(u"p_priya"_s));
    // Week 8 lies between weeks 7 and 12, which both have a holder. The empty answer shows that
    // the week must match exactly.
    QVERIFY(history
                .assignmentHolder(t.week().departmentRef(), t.key(u"s_late"_s),
                                  QStringLiteral("2027"), 8)
                .isEmpty());
    QVERIFY(history.personHoldsAssignment(t.week().departmentRef(), t.key(u"s_late"_s),
                                          t.key(u"p_priya"_s), QStringLiteral("2027"), 3));
}

void ShiftHistoryTest::latestRotaWeek()
{
    RotaFixture t(QDate(2008, 12, 24)); // week 52 of 2008
    ShiftHistory& history = t.week().history();
    const QString ward = t.week().departmentRef();
    // The fixture shows a week of 2008, but showing it creates no rows. With nothing found, the
    // answer is the year asked for and week 0.
    QCOMPARE(history.latestRotaWeek(ward, 2008), std::make_pair(2008, 0));
    t.addStaff();
    t.week().showWeek(QDate(2009, 1, 7)); // week 2 of 2009
    t.addStaff();
    // The search runs from the given year onwards: 2008 has rows in week 52, yet the later week 2
    // of 2009 wins.
    QCOMPARE(history.latestRotaWeek(ward, 2008), std::make_pair(2009, 2));
    // Rows of earlier years do not count, so asking from 2010 falls back to week 0 of that year.
    QCOMPARE(history.latestRotaWeek(ward, 2010), std::make_pair(2010, 0));
    // The allocation rules look at who held an assignment the week before.
    QVERIFY(history.recordAssignment({ward, QStringLiteral("2009"), 1, t.key(u"p_priya"_s)},
                                     t.key(u"s_late"_s), false));
    // The week shown is 2 and the assignment was recorded for week 1, so passing true finds the
    // holder in the week before.
    QCOMPARE(t.week().whoHeldAssignment(t.key(u"s_late"_s), true), t.key(u"p_priya"_s));
    // Passing false asks about the week shown itself, where nobody holds it.
    QVERIFY(t.week().whoHeldAssignment(t.key(u"s_late"_s), false).isEmpty());
}

// The questions about one person-week are answered from one read, and the answers follow what
// this object writes, what another copy of the program commits, a rollback, and a row written
// by other means.
void ShiftHistoryTest::personWeekIsReadOnceAndFollowsEveryChange()
{
    RotaFixture t;
    Database& db = t.app().database;
    ShiftHistory& history = t.week().history();
    const PersonWeek who = t.week().personWeek(t.key(u"p_priya"_s));
    const QString early = t.key(u"d_early"_s);
    const QString late = t.key(u"d_late"_s);
    QVERIFY(db.begin());
    // This first question does the one read of the person-week, even though the answer is nothing.
    QCOMPARE(history.countDayDuties(who, 1), 0);
    // Taken after the first question, so that its read is not counted among the statements below.
    const int before = db.statementCount();
    for (int day = 1; day <= 7; ++day) {
        QVERIFY(!history.hasDayDuty(who, day, early));
        QCOMPARE(history.dayDutyRefs(who, day), QStringList());
    }
    QCOMPARE(history.countAssignments(who), 0);
    // Fifteen further questions have been asked without a single statement. An empty person-week
    // must be remembered as well, or each of them would read again.
    QCOMPARE(db.statementCount() - before, 0);
    // Late goes in before early, against the order of their hours, so that the list below can show
    // that the order of writing is kept.
    QVERIFY(history.recordDayDuty(who, 2, late));
    QVERIFY(history.recordDayDuty(who, 2, early));
    QVERIFY(history.recordDayDuty(who, 1, early));
    QVERIFY(!history.recordDayDuty(who, 2, late));                     // no second row
    QCOMPARE(history.dayDutyRefs(who, 2), (QStringList{late, early})); // as written
    // The list is indexed by the day number itself: index 1 holds day 1, with its single early
    // duty. Day 2 has two.
    QCOMPARE(history.weekDuties(who).at(1), QStringList{early});
    QVERIFY(db.commit());

    // Another copy adds a duty.
    Database other;
    QVERIFY(other.open(db.filePath()));
    // Has its own connection and history object, so nothing it writes passes through the object
    // under test.
    ShiftHistory theirs(other, t.app().lookups);
    // Each step runs only if the one before it succeeded, so a duty is never committed that was
    // not recorded.
    QVERIFY(other.begin() && theirs.recordDayDuty(who, 3, early) && other.commit());
    QVERIFY(history.hasDayDuty(who, 3, early));
    // A rolled-back write is gone.
    QVERIFY(db.begin());
    QVERIFY(history.recordDayDuty(who, 4, early));
    // Inside the transaction the new duty is visible at once, so the answer after the rollback is
    // a real change back.
    QVERIFY(history.hasDayDuty(who, 4, early));
    db.rollback();
    QVERIFY(!history.hasDayDuty(who, 4, early));
    // A row removed by other means.
    QVERIFY(db.begin());
    // Deletes through the table and so goes round the history object, which has to notice the
    // change by itself.
    Table(db, Schema::shiftHistory())
        .removeWhere(Selection().where(u"Day"_s, 2).where(u"SHIFTREF"_s, late));
    // Asked before the commit: the remembered answers must already be out of date at this point,
    // not just once the transaction has ended.
    QCOMPARE(history.dayDutyRefs(who, 2), QStringList{early});
    QVERIFY(db.commit());
}

QTEST_GUILESS_MAIN(ShiftHistoryTest)
#include "tst_shifthistory.moc"
