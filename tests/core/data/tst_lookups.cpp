// The keyed lookups on a small department: people, duties, assignments, departments and
// standard days by key, and the name tests of the configuration pages.
#include "data/lookups.h"
#include "data/namelinks.h"
#include "data/optionsstore.h"
#include "data/table.h"
#include "testdatabase.h"

#include <QTest>

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;

namespace {

void insert(Database& db, const TableDef& table, const QList<QPair<QString, QString>>& fields)
{
    Table t(db, table);
    Record row = t.newRecord();
    for (const auto& [field, value] : fields)
        QVERIFY(row.setText(field, value));
    QVERIFY2(t.insert(row), qPrintable(t.lastError()));
}

// Ward 7 (REF 10) with two people, two duties, one default assignment and a standard day.
void makeWard(Database& db)
{
    insert(db, Schema::department(), {{"REF", "10"}, {"DEPARTMENT", "Ward 7"}});
    insert(db, Schema::department(), {{"REF", "11"}, {"DEPARTMENT", "Theatre"}});
    insert(db, Schema::people(),
           {{"REF", "20"},
            {"FirstName", "Ann"},
            {"LastName", "Lee"},
            {"Title", "Dr"},
            {"DepartmentRef", "10"}});
    insert(db, Schema::people(),
           {{"REF", "21"},
            {"FirstName", "Bob"},
            {"LastName", "Kay"},
            {"DepartmentRef", "-1"},
            {"DeletedDate", "2009-01-05"}});
    insert(db, Schema::duties(),
           {{"REF", "30"},
            {"ShiftName", "Early"},
            {"DepartmentRef", "10"},
            {"StartTime", "07:00"},
            {"StopTime", "15:00"},
            {"NormalHours", "7.5"},
            {"Color", "255"},
            {"Bold", "T"}});
    insert(db, Schema::duties(),
           {{"REF", "31"},
            {"ShiftName", "Split"},
            {"DepartmentRef", "10"},
            {"SplitDuty", "T"},
            {"Duty1", "30"},
            {"Duty2", "32"}});
    insert(db, Schema::shifts(),
           {{"REF", "40"},
            {"ShiftName", "Days Off"},
            {"ShiftABBR", "DO"},
            {"DepartmentRef", "10"},
            {"DefaultShift", "T"},
            {"NoNameOnRota", "T"}});
    insert(db, Schema::members(),
           {{"REF", "50"}, {"DepartmentRef", "10"}, {"ShiftRef", "40"}, {"PeopleRef", "20"}});
    insert(db, Schema::standardDays(),
           {{"REF", "60"},
            {"DepartmentRef", "10"},
            {"StandardDay", "Holiday"},
            {"Abbr_AM", "Hol"},
            {"Abbr_PM", "H"},
            {"Color", "65280"}});
}

} // namespace

class LookupsTest : public QObject
{
    Q_OBJECT

private slots:
    void personNames_data();
    void personNames();
    void softDeletedPeopleKeepTheirNames();
    void moveToDepartment();
    void duties();
    void assignmentsDepartmentsAndStandardDays();
    void peopleByFullName_data();
    void peopleByFullName();
    void departmentsByName();
};

void LookupsTest::personNames_data()
{
    QTest::addColumn<QString>("nameTemplate");
    QTest::addColumn<QString>("expected");
    QTest::newRow("default") << ""
                             << "Ann Lee";
    QTest::newRow("last, first") << "[LASTNAME], [FIRSTNAME]"
                                 << "Lee, Ann";
    QTest::newRow("title and last, small letters") << "[title] [lastname]"
                                                   << "Dr Lee";
    QTest::newRow("nothing known falls back") << "[NICKNAME]"
                                              << "Ann Lee";
}

void LookupsTest::personNames()
{
    QFETCH(QString, nameTemplate);
    QFETCH(QString, expected);
    TestDatabase t;
    makeWard(t.db());
    if (!nameTemplate.isEmpty())
        t.setOption(QStringLiteral("ROT8"), nameTemplate);
    OptionsStore options(t.db(), QString());
    Lookups lookups(t.db(), options);
    QCOMPARE(lookups.personDisplayName(QStringLiteral("20")), expected);
    QCOMPARE(lookups.personDisplayName(QStringLiteral("999")), QString());
    // The template is kept until cleared, as rota drawing relies on.
    t.setOption(QStringLiteral("ROT8"), QStringLiteral("[FIRSTNAME]"));
    QCOMPARE(lookups.personDisplayName(QStringLiteral("20")), expected);
    lookups.clearNameTemplate();
    QCOMPARE(lookups.personDisplayName(QStringLiteral("20")), QStringLiteral("Ann"));
}

void LookupsTest::softDeletedPeopleKeepTheirNames()
{
    TestDatabase t;
    makeWard(t.db());
    OptionsStore options(t.db(), QString());
    Lookups lookups(t.db(), options);
    QCOMPARE(lookups.personFullName(QStringLiteral("21")), QStringLiteral("Bob Kay"));
    QVERIFY(lookups.personNameIsFree(QStringLiteral("10"), QStringLiteral("Ann"),
                                     QStringLiteral("Lee"), QStringLiteral("20")));
    QVERIFY(!lookups.personNameIsFree(QStringLiteral("10"), QStringLiteral("Ann"),
                                      QStringLiteral("Lee"), QString()));
}

void LookupsTest::moveToDepartment()
{
    TestDatabase t;
    makeWard(t.db());
    OptionsStore options(t.db(), QString());
    Lookups lookups(t.db(), options);
    QVERIFY(!lookups.movePersonToDepartment(QStringLiteral("20"), QString()));
    Table members(t.db(), Schema::members());
    QCOMPARE(members.count(Selection()), 1);

    QVERIFY(lookups.movePersonToDepartment(QStringLiteral("20"), QStringLiteral("11")));
    QCOMPARE(members.count(Selection()), 0);
    QCOMPARE(Table(t.db(), Schema::people())
                 .findByRef(QStringLiteral("20"))
                 ->text(QStringLiteral("DepartmentRef")),
             QStringLiteral("11"));
}

void LookupsTest::duties()
{
    TestDatabase t;
    makeWard(t.db());
    OptionsStore options(t.db(), QString());
    Lookups lookups(t.db(), options);
    QCOMPARE(lookups.dutyName(QStringLiteral("30")), QStringLiteral("Early"));
    QVERIFY(lookups.isSplitDuty(QStringLiteral("31")));
    QVERIFY(!lookups.isSplitDuty(QStringLiteral("999")));
    QCOMPARE(*lookups.splitDutyParts(QStringLiteral("31")), (QStringList{"30", "32", "", ""}));
    const auto early = lookups.dutyAttributes(QStringLiteral("30"));
    QVERIFY(early);
    QCOMPARE(early->startTime, QStringLiteral("07:00"));
    QCOMPARE(early->color, 255);
    QCOMPARE(lookups.dutyHours(QStringLiteral("30"))->normal, QStringLiteral("7.5"));
    QCOMPARE(lookups.dutyHours(QStringLiteral("30"))->overtime, QString());
    QVERIFY(!lookups.dutyAttributes(QStringLiteral("999")));
    QVERIFY(lookups.dutyInDepartment(QStringLiteral("30"), QStringLiteral("10")));
    QVERIFY(!lookups.dutyInDepartment(QStringLiteral("30"), QStringLiteral("11")));
    QVERIFY(lookups.dutyNameIsFree(QStringLiteral("10"), QStringLiteral("Early"),
                                   QStringLiteral("30")));
    QVERIFY(!lookups.dutyNameIsFree(QStringLiteral("10"), QStringLiteral("early"),
                                    QStringLiteral("31")));
    QVERIFY(lookups.dutyNameIsFree(QStringLiteral("11"), QStringLiteral("Early"), QString()));
}

void LookupsTest::assignmentsDepartmentsAndStandardDays()
{
    TestDatabase t;
    makeWard(t.db());
    OptionsStore options(t.db(), QString());
    Lookups lookups(t.db(), options);
    QCOMPARE(lookups.assignmentName(QStringLiteral("40")), QStringLiteral("Days Off"));
    QCOMPARE(lookups.assignmentAbbreviation(QStringLiteral("40")), QStringLiteral("DO"));
    QVERIFY(!lookups.showAssignmentNameOnRota(QStringLiteral("40")));
    QVERIFY(lookups.showAssignmentNameOnRota(QStringLiteral("999")));
    QCOMPARE(lookups.defaultAssignment(QStringLiteral("10")), QStringLiteral("40"));
    QVERIFY(lookups.defaultAssignment(QStringLiteral("11")).isEmpty());

    QVERIFY(lookups.departmentNameIsFree(QStringLiteral("Ward 7"), QStringLiteral("10")));
    QVERIFY(!lookups.departmentNameIsFree(QStringLiteral("Ward 7"), QStringLiteral("11")));

    QCOMPARE(lookups.standardDayName(60), QStringLiteral("Holiday"));
    QCOMPARE(lookups.standardDayAbbrAM(60), QStringLiteral("Hol"));
    QCOMPARE(lookups.standardDayAbbrPM(60), QStringLiteral("H"));
    QCOMPARE(lookups.standardDayColor(60), 65280);
    QCOMPARE(lookups.standardDayColor(0), 0);
    QVERIFY(lookups.setStandardDayPosition(QStringLiteral("60"), 4));
    QCOMPARE(Table(t.db(), Schema::standardDays())
                 .findByRef(QStringLiteral("60"))
                 ->integer(QStringLiteral("Index")),
             4);
}

void LookupsTest::peopleByFullName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("as stored") << "Ann Lee" << QStringList{"20"};
    QTest::newRow("case and blanks do not count") << "  ann   LEE " << QStringList{"20"};
    QTest::newRow("a first name with a blank") << "mary ann smith" << QStringList{"22"};
    QTest::newRow("a first name alone") << "Cher" << QStringList{"23"};
    QTest::newRow("either split of the words") << "jo ng" << QStringList{"24", "25"};
    QTest::newRow("half a name") << "Ann" << QStringList{};
    QTest::newRow("deleted people are nobody's") << "Bob Kay" << QStringList{};
    QTest::newRow("another department's people") << "Tom Reed" << QStringList{};
    QTest::newRow("nothing typed") << "  " << QStringList{};
}

// The command line and the windows find a person by "FIRST LAST" through one rule.
void LookupsTest::peopleByFullName()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    TestDatabase t;
    makeWard(t.db());
    insert(t.db(), Schema::people(),
           {{"REF", "22"},
            {"FirstName", "Mary  Ann"},
            {"LastName", "Smith"},
            {"DepartmentRef", "10"}});
    insert(t.db(), Schema::people(),
           {{"REF", "23"}, {"FirstName", "Cher"}, {"DepartmentRef", "10"}});
    insert(t.db(), Schema::people(),
           {{"REF", "24"}, {"FirstName", "Jo Ng"}, {"DepartmentRef", "10"}});
    insert(t.db(), Schema::people(),
           {{"REF", "25"}, {"FirstName", "Jo"}, {"LastName", "Ng"}, {"DepartmentRef", "10"}});
    insert(t.db(), Schema::people(),
           {{"REF", "26"}, {"FirstName", "Tom"}, {"LastName", "Reed"}, {"DepartmentRef", "11"}});
    QStringList found = NameLinks::peopleNamed(t.db(), QStringLiteral("10"), typed);
    found.sort();
    QCOMPARE(found, expected);
}

void LookupsTest::departmentsByName()
{
    TestDatabase t;
    makeWard(t.db());
    QCOMPARE(NameLinks::departmentRef(t.db(), QStringLiteral("WARD 7")), QStringLiteral("10"));
    QCOMPARE(NameLinks::departmentRef(t.db(), QStringLiteral("Default")), QStringLiteral("0"));
    QVERIFY(!NameLinks::department(t.db(), QStringLiteral("Ward 8")));
    QVERIFY(!NameLinks::department(t.db(), QString()));
    // Every department but the template, by name.
    QStringList planned;
    for (const Record& department : NameLinks::plannedDepartments(t.db()))
        planned.append(department.text(QStringLiteral("DEPARTMENT")));
    QCOMPARE(planned, (QStringList{"Theatre", "Ward 7"}));
}

QTEST_GUILESS_MAIN(LookupsTest)
#include "tst_lookups.moc"
