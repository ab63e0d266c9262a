// The keyed lookups on a small department: people, duties, assignments, departments and
// standard days by key, and the name tests of the configuration pages.
#include "data/lookups.h"
#include "data/namelinks.h"
#include "data/optionsstore.h"
#include "data/table.h"
#include "testdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;

namespace {

// Callers give REF themselves, so the tests can refer to rows by fixed numbers such as 20 for Ann
// Lee. The references within one table must therefore stay distinct when rows are added.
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
    insert(db, Schema::department(), {{u"REF"_s, u"10"_s}, {u"DEPARTMENT"_s, u"Ward 7"_s}});
    // Theatre stays empty. It serves as the other department: a target for moving a person, a
    // place where names are still free, and one without a default assignment.
    insert(db, Schema::department(), {{u"REF"_s, u"11"_s}, {u"DEPARTMENT"_s, u"Theatre"_s}});
    insert(db, Schema::people(),
           {{u"REF"_s, u"20"_s},
            {u"FirstName"_s, u"Ann"_s},
            {u"LastName"_s, u"Lee"_s},
            {u"Title"_s, u"Dr"_s},
            {u"DepartmentRef"_s, u"10"_s}});
    // Bob has the form of a softly deleted person: department -1 and a deletion date. His name can
    // be looked up by reference, but he belongs to no ward.
    insert(db, Schema::people(),
           {{u"REF"_s, u"21"_s},
            {u"FirstName"_s, u"Bob"_s},
            {u"LastName"_s, u"Kay"_s},
            {u"DepartmentRef"_s, u"-1"_s},
            {u"DeletedDate"_s, u"2009-01-05"_s}});
    insert(db, Schema::duties(),
           {{u"REF"_s, u"30"_s},
            {u"ShiftName"_s, u"Early"_s},
            {u"DepartmentRef"_s, u"10"_s},
            {u"StartTime"_s, u"07:00"_s},
            {u"StopTime"_s, u"15:00"_s},
            {u"NormalHours"_s, u"7.5"_s},
            {u"Color"_s, u"255"_s},
            {u"Bold"_s, u"T"_s}});
    // Duty2 names reference 32, which makeWard does not insert. Reading the parts of a split duty
    // therefore returns what is stored, without requiring that the component exists.
    insert(db, Schema::duties(),
           {{u"REF"_s, u"31"_s},
            {u"ShiftName"_s, u"Split"_s},
            {u"DepartmentRef"_s, u"10"_s},
            {u"SplitDuty"_s, u"T"_s},
            {u"Duty1"_s, u"30"_s},
            {u"Duty2"_s, u"32"_s}});
    // NoNameOnRota is stored in the negative, so T here means that showAssignmentNameOnRota has to
    // answer false for this assignment.
    insert(db, Schema::shifts(),
           {{u"REF"_s, u"40"_s},
            {u"ShiftName"_s, u"Days Off"_s},
            {u"ShiftABBR"_s, u"DO"_s},
            {u"DepartmentRef"_s, u"10"_s},
            {u"DefaultShift"_s, u"T"_s},
            {u"NoNameOnRota"_s, u"T"_s}});
    // This membership ties Ann to Days Off in Ward 7. It is the single row that moving her to
    // another department is expected to remove.
    insert(db, Schema::members(),
           {{u"REF"_s, u"50"_s},
            {u"DepartmentRef"_s, u"10"_s},
            {u"ShiftRef"_s, u"40"_s},
            {u"PeopleRef"_s, u"20"_s}});
    // The morning and afternoon abbreviations differ so that a lookup reading the wrong field
    // would be noticed.
    insert(db, Schema::standardDays(),
           {{u"REF"_s, u"60"_s},
            {u"DepartmentRef"_s, u"10"_s},
            {u"StandardDay"_s, u"Holiday"_s},
            {u"Abbr_AM"_s, u"Hol"_s},
            {u"Abbr_PM"_s, u"H"_s},
            {u"Color"_s, u"65280"_s}});
}

} // namespace

// The tests share no state: each opens its own TestDatabase, fills it with makeWard and builds the
// lookups on top, so one may change rows without upsetting the others.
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
    // An empty template means that the test leaves the option unset, which gives first name and
    // last name.
    QTest::newRow("default") << ""
                             << "Ann Lee";
    QTest::newRow("last, first") << "[LASTNAME], [FIRSTNAME]"
                                 << "Lee, Ann";
    QTest::newRow("title and last, small letters") << "[title] [lastname]"
                                                   << "Dr Lee";
    // A template without a known placeholder would produce no usable name, so the plain full name
    // is used instead of an empty or literal text.
    QTest::newRow("nothing known falls back") << "[NICKNAME]"
                                              << "Ann Lee";
}

void LookupsTest::personNames()
{
    QFETCH(QString, nameTemplate);
    QFETCH(QString, expected);
    TestDatabase t;
    makeWard(t.db());
    // The option is written before the store and the lookups are built, so the first name lookup
    // already sees it.
    if (!nameTemplate.isEmpty())
        t.setOption(QStringLiteral("ROT8"), nameTemplate);
    OptionsStore options(t.db(), QString());
    Lookups lookups(t.db(), options);
    QCOMPARE(lookups.personDisplayName(QStringLiteral("20")), expected);
    // A reference without a row gives an empty name, not an error, so callers need no check of
    // their own beforehand.
    QCOMPARE(lookups.personDisplayName(QStringLiteral("999")), QString());
    // The template is kept until cleared, as rota drawing relies on.
    t.setOption(QStringLiteral("ROT8"), QStringLiteral("[FIRSTNAME]"));
    // The first lookup has already fixed the template, so changing the option has no effect yet.
    // After clearNameTemplate the next lookup reads "[FIRSTNAME]" and gives "Ann". Code that
    // changes the option has to clear the template as well.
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
    // The last argument is the person to leave out of the search. With Ann's own reference her
    // name counts as free, which lets her be saved unchanged; without it, as in the next check,
    // the name is taken.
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
    // An empty target is refused, and the membership count right after it shows that the refusal
    // comes before anything is removed.
    QVERIFY(!lookups.movePersonToDepartment(QStringLiteral("20"), QString()));
    Table members(t.db(), Schema::members());
    QCOMPARE(members.count(Selection()), 1);

    QVERIFY(lookups.movePersonToDepartment(QStringLiteral("20"), QStringLiteral("11")));
    // Memberships belong to the assignments of the old department, so they go when the person
    // moves. The same Table object sees the change because count queries the database again.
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
    // The result has four places however many parts are used: references 30 and 32, then two empty
    // strings. Callers can index it without checking its length.
    QCOMPARE(*lookups.splitDutyParts(QStringLiteral("31")),
             (QStringList{u"30"_s, u"32"_s, u""_s, u""_s}));
    const auto early = lookups.dutyAttributes(QStringLiteral("30"));
    QVERIFY(early);
    QCOMPARE(early->startTime, QStringLiteral("07:00"));
    QCOMPARE(early->color, 255);
    QCOMPARE(lookups.dutyHours(QStringLiteral("30"))->normal, QStringLiteral("7.5"));
    // The duty was stored without overtime, which comes back as an empty string and not as a zero.
    QCOMPARE(lookups.dutyHours(QStringLiteral("30"))->overtime, QString());
    QVERIFY(!lookups.dutyAttributes(QStringLiteral("999")));
    QVERIFY(lookups.dutyInDepartment(QStringLiteral("30"), QStringLiteral("10")));
    QVERIFY(!lookups.dutyInDepartment(QStringLiteral("30"), QStringLiteral("11")));
    QVERIFY(lookups.dutyNameIsFree(QStringLiteral("10"), QStringLiteral("Early"),
                                   QStringLiteral("30")));
    // Here the row being edited is 31, so Early on row 30 is a real clash, and the different case
    // does not avoid it. Names need to be unique only within a department, as the next check
    // shows.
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
    // An unknown assignment counts as showing its name; only a stored NoNameOnRota hides it.
    QVERIFY(lookups.showAssignmentNameOnRota(QStringLiteral("999")));
    QCOMPARE(lookups.defaultAssignment(QStringLiteral("10")), QStringLiteral("40"));
    QVERIFY(lookups.defaultAssignment(QStringLiteral("11")).isEmpty());

    QVERIFY(lookups.departmentNameIsFree(QStringLiteral("Ward 7"), QStringLiteral("10")));
    // Row 10 already has this name, so it is taken for row 11 but free for row 10 itself, the same
    // rule as for people and duties.
    QVERIFY(!lookups.departmentNameIsFree(QStringLiteral("Ward 7"), QStringLiteral("11")));

    QCOMPARE(lookups.standardDayName(60), QStringLiteral("Holiday"));
    QCOMPARE(lookups.standardDayAbbrAM(60), QStringLiteral("Hol"));
    QCOMPARE(lookups.standardDayAbbrPM(60), QStringLiteral("H"));
    QCOMPARE(lookups.standardDayColor(60), 65280);
    // There is no standard day with reference 0, and its colour is given as 0 rather than as a
    // failure.
    QCOMPARE(lookups.standardDayColor(0), 0);
    QVERIFY(lookups.setStandardDayPosition(QStringLiteral("60"), 4));
    // The position is read back through a new Table, which shows that it was written to the Index
    // field and not merely remembered by the lookups.
    QCOMPARE(Table(t.db(), Schema::standardDays())
                 .findByRef(QStringLiteral("60"))
                 ->integer(QStringLiteral("Index")),
             4);
}

void LookupsTest::peopleByFullName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("as stored") << u"Ann Lee"_s << QStringList{u"20"_s};
    // Blanks at the ends are dropped, runs of blanks count as one, and case is ignored, so this
    // becomes the same name as "Ann Lee".
    QTest::newRow("case and blanks do not count") << u"  ann   LEE "_s << QStringList{u"20"_s};
    QTest::newRow("a first name with a blank") << u"mary ann smith"_s << QStringList{u"22"_s};
    QTest::newRow("a first name alone") << u"Cher"_s << QStringList{u"23"_s};
    // "jo ng" fits row 24, whose first name is "Jo Ng" with no last name, and also row 25, with Jo
    // and Ng in separate fields. Both are returned, so a caller has to be ready for more than one
    // match.
    QTest::newRow("either split of the words") << u"jo ng"_s << QStringList{u"24"_s, u"25"_s};
    // A first name alone matches only a person stored without a last name, such as Cher. Ann has
    // one, so she is not found.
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
    // The first name is stored with two blanks, while the test types one. Blanks must therefore be
    // evened out on the stored side as well as in the typed text.
    insert(t.db(), Schema::people(),
           {{u"REF"_s, u"22"_s},
            {u"FirstName"_s, u"Mary  Ann"_s},
            {u"LastName"_s, u"Smith"_s},
            {u"DepartmentRef"_s, u"10"_s}});
    insert(t.db(), Schema::people(),
           {{u"REF"_s, u"23"_s}, {u"FirstName"_s, u"Cher"_s}, {u"DepartmentRef"_s, u"10"_s}});
    insert(t.db(), Schema::people(),
           {{u"REF"_s, u"24"_s}, {u"FirstName"_s, u"Jo Ng"_s}, {u"DepartmentRef"_s, u"10"_s}});
    insert(t.db(), Schema::people(),
           {{u"REF"_s, u"25"_s},
            {u"FirstName"_s, u"Jo"_s},
            {u"LastName"_s, u"Ng"_s},
            {u"DepartmentRef"_s, u"10"_s}});
    insert(t.db(), Schema::people(),
           {{u"REF"_s, u"26"_s},
            {u"FirstName"_s, u"Tom"_s},
            {u"LastName"_s, u"Reed"_s},
            {u"DepartmentRef"_s, u"11"_s}});
    QStringList found = NameLinks::peopleNamed(t.db(), QStringLiteral("10"), typed);
    // Sorting makes the comparison independent of the order in which the matches are found. The
    // expected lists must be in string order too.
    found.sort();
    QCOMPARE(found, expected);
}

void LookupsTest::departmentsByName()
{
    TestDatabase t;
    makeWard(t.db());
    QCOMPARE(NameLinks::departmentRef(t.db(), QStringLiteral("WARD 7")), QStringLiteral("10"));
    // makeWard inserts no such department. The name Default leads to reference 0, the department
    // that holds the template.
    QCOMPARE(NameLinks::departmentRef(t.db(), QStringLiteral("Default")), QStringLiteral("0"));
    QVERIFY(!NameLinks::department(t.db(), QStringLiteral("Ward 8")));
    QVERIFY(!NameLinks::department(t.db(), QString()));
    // Every department but the template, by name.
    QStringList planned;
    for (const Record& department : NameLinks::plannedDepartments(t.db()))
        planned.append(department.text(QStringLiteral("DEPARTMENT")));
    // Ward 7 was inserted first but Theatre is listed first, which shows the order by name. The
    // <Default> department is absent because nobody is planned in it.
    QCOMPARE(planned, (QStringList{u"Theatre"_s, u"Ward 7"_s}));
}

QTEST_GUILESS_MAIN(LookupsTest)
#include "tst_lookups.moc"
