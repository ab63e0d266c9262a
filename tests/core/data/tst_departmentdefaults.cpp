// Copying the <Default> department's contents into a department: what is copied, how day
// duties and split-duty components are found again by name, and what re-applying adds.
#include "app/prompter.h"
#include "data/departmentdefaults.h"
#include "data/departmentrecords.h"
#include "data/lookups.h"
#include "data/namelinks.h"
#include "data/optionsstore.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "data/terms.h"
#include "testdatabase.h"

#include <QTest>

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;

namespace {

using Fields = QList<QPair<QString, QString>>;

// The template's <Default> department, plus a split duty (Early sorts before it, Twilight after),
// an assignment worked Late and Night, and year planner days in two years.
struct Site
{
    TestDatabase database;
    Database& db = database.db();
    RecordingPrompter prompter{Prompter::Answer::Yes};
    Terms terms;
    DepartmentDefaults defaults{db, terms, prompter};
    OptionsStore options{db, database.directory()};
    Lookups lookups{db, options};

    bool create(const QString& name)
    {
        return bool(DepartmentRecords(db, lookups, terms, &prompter).createDepartment(name));
    }

    Site()
    {
        add(Schema::duties(), {{"DepartmentRef", "0"},
                               {"ShiftName", "Split"},
                               {"SplitDuty", "T"},
                               {"Duty1", duty("0", "Early")},
                               {"Duty2", duty("0", "Twilight")}});
        add(Schema::shifts(), {{"DepartmentRef", "0"},
                               {"ShiftName", "Evening"},
                               {"Priority", "1"},
                               {"MonShift", duty("0", "Late")},
                               {"TueShift", duty("0", "Night")}});
        for (const auto& [year, month, day] :
             {std::tuple{"2026", "12", "25"}, std::tuple{"2026", "1", "1"},
              std::tuple{"2027", "1", "1"}})
            add(Schema::yearChart(),
                {{"PeopleRef", "0"}, {"Year", year}, {"Month", month}, {"Day", day}});
    }
    QString add(const TableDef& table, const Fields& fields)
    {
        Table t(db, table);
        Record row = t.newRecord();
        row.setRef(newRef(db));
        for (const auto& [field, value] : fields)
            row.setText(field, value);
        if (!t.insert(row))
            qFatal("%s", qPrintable(t.lastError()));
        return row.ref();
    }
    QString department(const QString& name)
    {
        return add(Schema::department(), {{"DEPARTMENT", name}});
    }
    QString duty(const QString& departmentRef, const QString& name)
    {
        return NameLinks::dutyRef(db, departmentRef, name);
    }
    std::optional<Record> row(const TableDef& table, const QString& departmentRef,
                              const QString& nameField, const QString& name)
    {
        return Table(db, table).first(
            Selection().where("DepartmentRef", departmentRef).where(nameField, name));
    }
    int count(const TableDef& table, const QString& field, const QString& value)
    {
        return Table(db, table).count(Selection().where(field, value));
    }
};

} // namespace

class DepartmentDefaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void newDepartmentReceivesDefaults();
    void reapplying_data();
    void reapplying();
    void linksByNameInTheTarget();
    void rulesFollowTheTargetsOwnRows_data();
    void rulesFollowTheTargetsOwnRows();
    void defaultCannotReceiveItself();
};

void DepartmentDefaultsTest::newDepartmentReceivesDefaults()
{
    Site site;
    QVERIFY(site.create("Theatre"));
    QVERIFY(site.prompter.texts().isEmpty());
    const QString theatre = NameLinks::departmentRef(site.db, "Theatre");

    QCOMPARE(site.count(Schema::duties(), "DepartmentRef", theatre), 8);
    QCOMPARE(site.count(Schema::shifts(), "DepartmentRef", theatre), 2);
    QCOMPARE(site.count(Schema::standardDays(), "DepartmentRef", theatre), 9);
    const auto sickness = site.row(Schema::standardDays(), theatre, "StandardDay", "Sickness");
    QVERIFY(sickness);
    QCOMPARE(sickness->text("Index"), QStringLiteral("1"));

    const auto daysOff = site.row(Schema::shifts(), theatre, "ShiftName", "Days Off");
    QVERIFY(daysOff);
    for (int position = 1; position <= 7; ++position)
        QCOMPARE(daysOff->text(dayField(position, "Shift")), site.duty(theatre, "Day Off"));
    // Components link to the department's own duties, those that sort after the split duty too.
    const auto split = site.row(Schema::duties(), theatre, "ShiftName", "Split");
    QVERIFY(split);
    QCOMPARE(split->text("Duty1"), site.duty(theatre, "Early"));
    QCOMPARE(split->text("Duty2"), site.duty(theatre, "Twilight"));
    QVERIFY(!split->text("Duty2").isEmpty());

    // Only the earliest year of the default year planner.
    const QList<Record> days =
        Table(site.db, Schema::yearChart()).select(Selection().onOrder("PEOREF_Y_M_D", {theatre}));
    QCOMPARE(days.size(), 2);
    QCOMPARE(days.at(0).text("Year"), QStringLiteral("2026"));
    QCOMPARE(days.at(0).text("Month"), QStringLiteral("1"));
}

void DepartmentDefaultsTest::reapplying_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("afterYes");
    QTest::newRow("duties") << 0 << "Add Default Tasks to this Unit?"
                            << "Duties" << 16;
    QTest::newRow("assignments") << 1 << "Add default Rounds to this Unit?"
                                 << "Shifts" << 4;
    QTest::newRow("standard days") << 2 << "Add Default Standard Days to this Unit?"
                                   << "StandardDays" << 18;
    // Year planner days the department has already are not added again.
    QTest::newRow("year planner") << 3 << "Add Default Leave Chart to this Unit?"
                                  << "YearChart" << 2;
}

void DepartmentDefaultsTest::reapplying()
{
    QFETCH(int, kind);
    QFETCH(QString, question);
    QFETCH(QString, table);
    QFETCH(int, afterYes);
    Site site;
    site.terms.department = "Unit";
    site.terms.duties = "Tasks";
    site.terms.shifts = "Rounds";
    site.terms.yearPlanner = "Leave Chart";
    QVERIFY(site.create("Theatre"));
    const QString theatre = NameLinks::departmentRef(site.db, "Theatre");
    const TableDef& def = *Schema::table(table);
    const QString owner = def.hasField("DepartmentRef") ? "DepartmentRef" : "PeopleRef";
    const int before = site.count(def, owner, theatre);

    DepartmentDefaults::Kinds kinds;
    (kind == 0   ? kinds.duties
     : kind == 1 ? kinds.assignments
     : kind == 2 ? kinds.standardDays
                 : kinds.yearPlanner) = true;
    site.prompter.setAnswer(Prompter::Answer::No);
    QCOMPARE(site.defaults.applyDefaults("Theatre", kinds, true), DepartmentDefaults::Result::Done);
    QCOMPARE(site.prompter.texts(), QStringList{question});
    QCOMPARE(site.count(def, owner, theatre), before);

    site.prompter.setAnswer(Prompter::Answer::Yes);
    QCOMPARE(site.defaults.applyDefaults("Theatre", kinds, true), DepartmentDefaults::Result::Done);
    QCOMPARE(site.count(def, owner, theatre), afterYes);
}

void DepartmentDefaultsTest::linksByNameInTheTarget()
{
    Site site;
    const QString lab = site.department("Lab");
    const QString late =
        site.add(Schema::duties(), {{"DepartmentRef", lab}, {"ShiftName", "LATE"}});
    site.add(Schema::duties(),
             {{"DepartmentRef", lab}, {"ShiftName", "Early"}, {"SplitDuty", "T"}});

    DepartmentDefaults::Kinds assignments;
    assignments.assignments = true;
    QCOMPARE(site.defaults.applyDefaults("lab", assignments, false),
             DepartmentDefaults::Result::Done);
    const auto evening = site.row(Schema::shifts(), lab, "ShiftName", "Evening");
    QVERIFY(evening);
    QCOMPARE(evening->text("MonShift"), late);
    QCOMPARE(evening->text("TueShift"), QString()); // the lab has no Night
    QCOMPARE(evening->text("WedShift"), QString());

    // The lab's own Early is a split duty, which a split duty never holds: the component is the
    // Early copied beside it.
    DepartmentDefaults::Kinds duties;
    duties.duties = true;
    QCOMPARE(site.defaults.applyDefaults("Lab", duties, false), DepartmentDefaults::Result::Done);
    const auto split = site.row(Schema::duties(), lab, "ShiftName", "Split");
    QVERIFY(split);
    const auto component = Table(site.db, Schema::duties()).findByRef(split->text("Duty1"));
    QVERIFY(component);
    QCOMPARE(component->text("ShiftName"), QStringLiteral("Early"));
    QCOMPARE(component->text("DepartmentRef"), lab);
    QVERIFY(!component->flag("SplitDuty"));
}

// An assignment's rule names another assignment (or, comparing a day's duty, a duty) of its own
// department: a copy names the target's row of that name, or nothing, never <Default>'s.
void DepartmentDefaultsTest::rulesFollowTheTargetsOwnRows_data()
{
    QTest::addColumn<QString>("match");     // IfOption
    QTest::addColumn<QString>("operation"); // OperatorOption
    QTest::addColumn<QString>("names");     // what the <Default> rule names
    QTest::addColumn<QString>("expected");  // the name the copy's rule names, empty for none
    // Nights has a lower priority: it is copied after the assignment that follows it.
    QTest::newRow("previous week's assignment") << "0"
                                                << "0"
                                                << "shift:Nights"
                                                << "Nights";
    QTest::newRow("this week's assignment") << "8"
                                            << "0"
                                            << "shift:Evening"
                                            << "Evening";
    QTest::newRow("a day's duty") << "3"
                                  << "2"
                                  << "duty:Late"
                                  << "Late";
    QTest::newRow("a deleted assignment") << "0"
                                          << "0"
                                          << "gone:Retired"
                                          << "";
}

void DepartmentDefaultsTest::rulesFollowTheTargetsOwnRows()
{
    QFETCH(QString, match);
    QFETCH(QString, operation);
    QFETCH(QString, names);
    QFETCH(QString, expected);
    Site site;
    const QString kind = names.section(':', 0, 0);
    const QString name = names.section(':', 1);
    site.add(Schema::shifts(),
             {{"DepartmentRef", "0"}, {"ShiftName", "Nights"}, {"Priority", "9"}});
    site.add(Schema::shifts(), {{"DepartmentRef", "-1"}, {"ShiftName", "Retired"}});
    const QString named = kind == "duty" ? site.duty("0", name)
                          : kind == "gone"
                              ? site.row(Schema::shifts(), "-1", "ShiftName", name)->ref()
                              : site.row(Schema::shifts(), "0", "ShiftName", name)->ref();
    site.add(Schema::shifts(), {{"DepartmentRef", "0"},
                                {"ShiftName", "Follower"},
                                {"Priority", "2"},
                                {"RuleEnabled", "T"},
                                {"IfOption", match},
                                {"OperatorOption", operation},
                                {"ActionOption", "0"},
                                {"AutoAllocatePrevShift", named}});

    QVERIFY(site.create("Theatre"));
    const QString theatre = NameLinks::departmentRef(site.db, "Theatre");
    const auto follower = site.row(Schema::shifts(), theatre, "ShiftName", "Follower");
    QVERIFY(follower);
    const QString link = follower->text("AutoAllocatePrevShift");
    if (expected.isEmpty()) {
        QCOMPARE(link, QString());
        return;
    }
    const auto target =
        Table(site.db, kind == "duty" ? Schema::duties() : Schema::shifts()).findByRef(link);
    QVERIFY2(target, qPrintable("the rule names no row: " + link));
    QCOMPARE(target->text("DepartmentRef"), theatre);
    QCOMPARE(target->text("ShiftName"), expected);
}

void DepartmentDefaultsTest::defaultCannotReceiveItself()
{
    Site site;
    const int duties = site.count(Schema::duties(), "DepartmentRef", "0");
    QCOMPARE(site.defaults.applyDefaults("Default", DepartmentDefaults::Kinds::all(), false),
             DepartmentDefaults::Result::Refused);
    QCOMPARE(site.prompter.texts(),
             QStringList{"Can not re-apply default settings to default Department"});
    QCOMPARE(site.count(Schema::duties(), "DepartmentRef", "0"), duties);
    QCOMPARE(site.defaults.applyDefaults("Nowhere", DepartmentDefaults::Kinds::all(), false),
             DepartmentDefaults::Result::NotFound);
}

QTEST_GUILESS_MAIN(DepartmentDefaultsTest)
#include "tst_departmentdefaults.moc"
