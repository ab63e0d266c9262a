// Members of an assignment: adding, removing and ordering them, and the allocator taking their
// turns in the order the members page shows.
#include "data/memberships.h"
#include "data/table.h"
#include "rota/allocationtests.h"
#include "rotafixture.h"

#include <QTest>

using namespace Velstrom;
using namespace Qt::StringLiterals;
using Velstrom::Testing::RotaFixture;

class MembershipsTest : public QObject
{
    Q_OBJECT

private slots:
    void orderIsTheAllocatorsTurnOrder();
    void refusals();
};

void MembershipsTest::orderIsTheAllocatorsTurnOrder()
{
    RotaFixture fixture;
    Database& db = fixture.app().database;
    Memberships members(db, fixture.app().terms);
    const QString ward = fixture.week().departmentRef();
    const QString early = fixture.key(u"s_early"_s);
    auto key = [&](const char* name) { return fixture.key(QLatin1String(name)); };
    auto turnOrder = [&] {
        const Record assignment = *Table(db, Schema::shifts()).findByRef(early);
        QStringList order;
        for (const auto& entry : AllocationTests(fixture.week()).rankMembers(assignment))
            order.append(entry.personRef);
        return order;
    };
    QCOMPARE(members.memberRefs(ward, early),
             (QStringList{key("p_david"), key("p_priya"), key("p_thomas"), key("p_aisha"),
                          key("p_oliver"), key("p_chloe"), key("p_nadia")}));

    QVERIFY(members.move(ward, early, key("p_aisha"), -2));
    QVERIFY(members.add(ward, early, {key("p_lucy"), key("p_fiona")}, 2));
    QVERIFY(members.add(ward, early, {key("p_lucy")}));      // a member already: stays where she is
    QVERIFY(members.add(ward, early, {key("p_thomas")}, 1)); // with a place: moves there
    QVERIFY(members.remove(ward, early, {key("p_priya"), key("p_kwame")}));
    QVERIFY(members.move(ward, early, key("p_david"), 9)); // past the end: last
    const QStringList expected = {key("p_thomas"), key("p_lucy"),  key("p_fiona"), key("p_aisha"),
                                  key("p_oliver"), key("p_chloe"), key("p_nadia"), key("p_david")};
    QCOMPARE(members.memberRefs(ward, early), expected);
    QCOMPARE(turnOrder(), expected);
    // With nobody's turn recorded yet, the first member is the first candidate.
    const Record assignment = *Table(db, Schema::shifts()).findByRef(early);
    const auto ranked = AllocationTests(fixture.week()).rankMembers(assignment);
    QCOMPARE(AllocationTests::nextCandidate(ranked, ranked.first().rank, 1), key("p_thomas"));
    // The other assignments keep their members.
    QCOMPARE(members.memberRefs(ward, fixture.key(u"s_late"_s)).size(), 7);
    QCOMPARE(Table(db, Schema::members())
                 .count(Selection().onOrder(u"DEPT_SHIFT_PEOPLE"_s, {ward, early, key("p_lucy")})),
             1);
}

void MembershipsTest::refusals()
{
    RotaFixture fixture;
    Database& db = fixture.app().database;
    fixture.app().terms.shift = u"Round"_s;
    Memberships members(db, fixture.app().terms);
    const QString ward = fixture.week().departmentRef();
    const QString early = fixture.key(u"s_early"_s);
    // Someone of another department, and an assignment of another department.
    Table people(db, Schema::people());
    Record stranger = people.newRecord();
    stranger.setRef(u"999999"_s);
    stranger.setText(u"DepartmentRef"_s, u"0"_s);
    QVERIFY(people.insert(stranger));
    const int rows = Table(db, Schema::members()).count(Selection());
    QCOMPARE(members.add(ward, early, {fixture.key(u"p_david"_s), u"999999"_s}).message,
             u"That person is not one of this Department's Staff."_s);
    QCOMPARE(members.add(u"0"_s, early, {fixture.key(u"p_david"_s)}).message,
             u"That Round is not one of this Department's Shifts."_s);
    QCOMPARE(members.move(ward, early, fixture.key(u"p_gareth"_s), 1).message,
             u"That person is not a member of this Round."_s);
    QCOMPARE(Table(db, Schema::members()).count(Selection()), rows);
    // A new shift's members, and a new person's shifts, can be chosen before the first save.
    QVERIFY(members.add(ward, u"888888"_s, {fixture.key(u"p_david"_s)}));
    QVERIFY(members.add(ward, early, {u"777777"_s}));
}

QTEST_GUILESS_MAIN(MembershipsTest)
#include "tst_memberships.moc"
