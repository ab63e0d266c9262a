// Creating and editing departments, people, duties, standard days and assignments: the checks
// the configuration pages make on saving, and the values new records start with.
#include "app/prompter.h"
#include "data/assignmentrecords.h"
#include "data/departmentrecords.h"
#include "data/dutyrecords.h"
#include "data/namelinks.h"
#include "data/standarddayrecords.h"
#include "data/table.h"
#include "data/terms.h"
#include "testdatabase.h"

#include <QTest>

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;

namespace {

struct Site
{
    TestDatabase database;
    Database& db = database.db();
    RecordingPrompter prompter{Prompter::Answer::Yes};
    Terms terms;
    DepartmentRecords departments{db, terms, prompter};
    QString ward;

    Site()
    {
        terms.department = "Unit";
        terms.duty = "Task";
        terms.shift = "Round";
        Record row = departments.newDepartment();
        row.setText("DEPARTMENT", "Ward 7");
        departments.saveDepartment(row);
        ward = row.ref();
        Record ann = departments.newPerson(ward);
        ann.setText("FirstName", "Ann");
        ann.setText("LastName", "Lee");
        departments.savePerson(ann);
        prompter.clear();
    }
    int count(const TableDef& table, const QString& departmentRef)
    {
        return Table(db, table).count(Selection().where("DepartmentRef", departmentRef));
    }
    QString duty(const QString& name) { return NameLinks::dutyRef(db, ward, name); }
};

} // namespace

class ConfigRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void departmentNames_data();
    void departmentNames();
    void personNames_data();
    void personNames();
    void duties();
    void standardDays();
    void assignmentRules();
    void assignmentHelpers();
};

void ConfigRecordsTest::departmentNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("blank") << ""
                           << "Can not have blank Unit name. Choose a name before saving.";
    QTest::newRow("another's name in other letters")
        << "WARD 7"
        << "Unit name \"WARD 7\" already exists. Choose a different name.";
    QTest::newRow("free") << "Theatre"
                          << "";
}

void ConfigRecordsTest::departmentNames()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    Site site;
    QCOMPARE(site.count(Schema::duties(), site.ward), 7); // the new ward got the defaults
    Record department = site.departments.newDepartment();
    department.setText("DEPARTMENT", name);
    QCOMPARE(site.departments.saveDepartment(department), refusal.isEmpty());
    QCOMPARE(site.prompter.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(site.count(Schema::duties(), department.ref()), refusal.isEmpty() ? 7 : 0);

    // Editing a department, its own name in other letters included, copies nothing again.
    auto ward = site.departments.department("Ward 7");
    ward->setText("DEPARTMENT", "WARD 7");
    QVERIFY(site.departments.saveDepartment(*ward));
    QCOMPARE(site.count(Schema::duties(), site.ward), 7);
}

void ConfigRecordsTest::personNames_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("otherDepartment");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("first name only") << "Ann"
                                     << "" << false << "";
    QTest::newRow("last name only") << ""
                                    << "Lee" << false << "";
    QTest::newRow("no name") << ""
                             << "" << false
                             << "Can not have blank name. Firstname or Lastname required.";
    QTest::newRow("namesake") << "ANN"
                              << "lee" << false
                              << "Name \"ANN lee\" already exists. Choose a different name.";
    QTest::newRow("namesake elsewhere") << "Ann"
                                        << "Lee" << true << "";
}

void ConfigRecordsTest::personNames()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, otherDepartment);
    QFETCH(QString, refusal);
    Site site;
    Record person = site.departments.newPerson(otherDepartment ? QStringLiteral("0") : site.ward);
    QCOMPARE(person.text("DoNotRota"), QStringLiteral("F"));
    person.setText("FirstName", first);
    person.setText("LastName", last);
    QCOMPARE(site.departments.savePerson(person), refusal.isEmpty());
    QCOMPARE(site.prompter.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(bool(Table(site.db, Schema::people()).findByRef(person.ref())), refusal.isEmpty());
}

void ConfigRecordsTest::duties()
{
    Site site;
    DutyRecords duties(site.db, site.terms, site.prompter);
    Record split = duties.newDuty(site.ward);
    QCOMPARE(split.text("WorkingDay"), QStringLiteral("T"));
    QCOMPARE(split.text("Color"), QStringLiteral("0"));
    split.setText("ShiftName", "Split");
    DutyRecords::setSplitDuty(split, true);
    QCOMPARE(split.text("NoNameOnRota"), QStringLiteral("T"));
    QVERIFY(duties.setComponent(split, 1, site.duty("Early")));
    QVERIFY(duties.saveDuty(split));

    // Neither the duty itself nor another split duty can be a component.
    Record other = duties.newDuty(site.ward);
    other.setText("ShiftName", "Other");
    DutyRecords::setSplitDuty(other, true);
    const QString nesting = "You can not nest a Split Task in another Split Task";
    QVERIFY(duties.setComponent(other, 2, site.duty("Late")));
    QVERIFY(!duties.setComponent(other, 2, split.ref()));
    QVERIFY(!duties.setComponent(other, 3, other.ref()));
    QCOMPARE(site.prompter.texts(), (QStringList{nesting, nesting}));
    QVERIFY(other.isEmpty("Duty2") && other.isEmpty("Duty3"));
    DutyRecords::setSplitDuty(other, false);
    QCOMPARE(other.text("NoNameOnRota"), QStringLiteral("F"));

    site.prompter.clear();
    other.setText("ShiftName", "EARLY");
    QVERIFY(!duties.saveDuty(other));
    QCOMPARE(site.prompter.texts(),
             QStringList{"Name \"EARLY\" already exists. Choose a different name."});
    // A duty keeps its own name.
    auto early = Table(site.db, Schema::duties()).findByRef(site.duty("Early"));
    early->setText("ShiftName", "early");
    QVERIFY(duties.saveDuty(*early));
}

void ConfigRecordsTest::standardDays()
{
    Site site;
    StandardDayRecords days(site.db, site.prompter);
    QCOMPARE(site.count(Schema::standardDays(), site.ward), 9);
    QStringList refs;
    for (const Record& day : Table(site.db, Schema::standardDays())
                                 .select(Selection().onOrder("DeptIndex", {site.ward})))
        refs.append(day.ref());
    for (int i = 9; i < StandardDayRecords::kMaxPerDepartment; ++i) {
        auto day = days.newStandardDay(site.ward);
        QVERIFY(day);
        day->setText("StandardDay", QStringLiteral("Extra %1").arg(i));
        QVERIFY(days.saveStandardDay(*day));
        refs.prepend(day->ref());
        // Saved untouched, a new standard day is blue and goes after the others.
        QCOMPARE(day->integer("Color"), 0xFF0000);
        QCOMPARE(day->integer("Index"), 15);
    }
    QVERIFY(!days.newStandardDay(site.ward));
    QCOMPARE(site.prompter.texts(), QStringList{"Only up to 15 Standard Days can be defined."});

    auto blank = Table(site.db, Schema::standardDays()).findByRef(refs.first());
    blank->setText("StandardDay", "");
    QVERIFY(!days.saveStandardDay(*blank));
    QCOMPARE(site.prompter.texts().last(), QStringLiteral("Can not have blank Standard Day name."));

    // The added days move to the top of the list, last added first.
    QVERIFY(days.storeOrder(refs));
    const QList<Record> ordered = Table(site.db, Schema::standardDays())
                                      .select(Selection().onOrder("DeptIndex", {site.ward}));
    for (int i = 0; i < refs.size(); ++i) {
        QCOMPARE(ordered.at(i).ref(), refs.at(i));
        QCOMPARE(ordered.at(i).integer("Index"), i);
    }
}

void ConfigRecordsTest::assignmentRules()
{
    Site site;
    AssignmentRecords assignments(site.db, site.terms, site.prompter);
    Record always = assignments.newAssignment(site.ward);
    QCOMPARE(always.text("MinimumMembers"), QStringLiteral("1"));
    QCOMPARE(always.text("PatternMemberUnavailable"), QStringLiteral("1"));
    always.setText("ShiftName", "Always");
    always.setText("AllocateMethod", "1");
    always.setFlag("RuleEnabled", true);
    always.setText("IfOption", "3");
    always.setText("OperatorOption", "1");
    always.setText("ContainsOption", "Late");
    always.setText("AutoAllocatePrevShift", site.duty("Late"));
    always.setFlag("DefaultShift", true);
    QVERIFY(assignments.saveAssignment(always));
    QCOMPARE(site.prompter.texts(), QStringList{"Note: This Round currently has no members."});
    const auto stored = Table(site.db, Schema::shifts()).findByRef(always.ref());
    QCOMPARE(stored->text("RuleEnabled"), QStringLiteral("F"));
    for (const char* field :
         {"IfOption", "OperatorOption", "ActionOption", "AutoAllocatePrevShift"})
        QVERIFY2(stored->isEmpty(field), field);
    QCOMPARE(stored->text("ContainsOption"), QStringLiteral("Late"));
    // The template's Days Off was the default; only one assignment of a department is.
    const auto daysOff = Table(site.db, Schema::shifts())
                             .first(Selection().onOrder("DEPT_NAME", {site.ward, "Days Off"}));
    QCOMPARE(daysOff->text("DefaultShift"), QStringLiteral("F"));

    // Members chosen before the first save spare the note; a week-level rule of a take-turns
    // assignment has one criterion and the action "do not allocate".
    site.prompter.clear();
    Record turns = assignments.newAssignment(site.ward);
    const QString ann = Table(site.db, Schema::people())
                            .first(Selection().onOrder("DEPT_FIRST", {site.ward, "Ann"}))
                            ->ref();
    QVERIFY(assignments.addMember(site.ward, turns.ref(), ann));
    QVERIFY(assignments.addMember(site.ward, turns.ref(), ann));
    turns.setFlag("RuleEnabled", true);
    turns.setText("IfOption", "8");
    turns.setText("OperatorOption", "2");
    turns.setText("AutoAllocatePrevShift", always.ref());
    QVERIFY(assignments.saveAssignment(turns));
    QVERIFY(site.prompter.texts().isEmpty());
    QCOMPARE(turns.text("OperatorOption"), QStringLiteral("0"));
    QCOMPARE(turns.text("ActionOption"), QStringLiteral("1"));
    QCOMPARE(turns.text("AutoAllocatePrevShift"), always.ref());
    QCOMPARE(assignments.members(site.ward, turns.ref()).size(), 1);
    QCOMPARE(assignments.memberOf(site.ward, ann).size(), 1);
    QVERIFY(assignments.removeMember(site.ward, turns.ref(), ann));
    QCOMPARE(assignments.nonMembers(site.ward, turns.ref()).size(), 1);
}

void ConfigRecordsTest::assignmentHelpers()
{
    Site site;
    AssignmentRecords assignments(site.db, site.terms, site.prompter);
    DutyRecords duties(site.db, site.terms, site.prompter);
    Record split = duties.newDuty(site.ward);
    split.setText("ShiftName", "Split");
    split.setText("NormalHours", "40"); // a split duty's own hours do not count
    DutyRecords::setSplitDuty(split, true);
    duties.setComponent(split, 1, site.duty("Early"));    // 7.5
    duties.setComponent(split, 3, site.duty("Twilight")); // 5
    QVERIFY(duties.saveDuty(split));

    Record shift = assignments.newAssignment(site.ward);
    QVERIFY(!assignments.useSameDutyForWorkingDays(shift));
    QCOMPARE(site.prompter.texts(),
             QStringList{"Indicate all working days and fill in start and finish time for first "
                         "working day."});
    shift.setFlag("WD_Tue", true);
    shift.setFlag("WD_Fri", true);
    shift.setText("TueShift", split.ref());
    shift.setText("MonShift", site.duty("Night")); // 11.5, counted though Monday is not ticked
    QVERIFY(assignments.useSameDutyForWorkingDays(shift));
    QCOMPARE(shift.text("FriShift"), split.ref());
    QCOMPARE(shift.text("MonShift"), site.duty("Night"));
    QCOMPARE(assignments.totalHours(shift), 11.5 + 2 * 12.5);
}

QTEST_GUILESS_MAIN(ConfigRecordsTest)
#include "tst_configrecords.moc"
