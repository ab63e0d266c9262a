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

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;

namespace {

using Fields = QList<QPair<QString, QString>>;

// The template's <Default> department, plus a split duty (Early sorts before it, Twilight after),
// an assignment worked Late and Night, and year planner days in two years.
struct Site
{
    // Declaration order is initialisation order: the database comes first, and lookups follows
    // options because it is constructed from it. Rearranging these members would hand
    // unconstructed objects to the later ones.
    TestDatabase database;
    Database& db = database.db();
    RecordingPrompter prompter{Prompter::Answer::Yes};
    Terms terms;
    DepartmentDefaults defaults{db, terms, prompter};
    OptionsStore options{db, database.directory()};
    Lookups lookups{db, options};

    // Creating a department this way also copies the <Default> contents into it, unlike
    // department() below, which inserts a bare row. Pick the one that matches the state a test has
    // to start from.
    bool create(const QString& name)
    {
        return bool(DepartmentRecords(db, lookups, terms, &prompter).createDepartment(name));
    }

    Site()
    {
        // The split duty's components are references, looked up by name in department 0. A copy
        // has to swap them for the new department's own duties, and Twilight is the hard case: in
        // name order it has not been copied yet when Split is.
        add(Schema::duties(), {{u"DepartmentRef"_s, u"0"_s},
                               {u"ShiftName"_s, u"Split"_s},
                               {u"SplitDuty"_s, u"T"_s},
                               {u"Duty1"_s, duty(u"0"_s, u"Early"_s)},
                               {u"Duty2"_s, duty(u"0"_s, u"Twilight"_s)}});
        // Only Monday and Tuesday are filled in. The other days stay empty, which lets a test tell
        // a day that was blank in the source from one whose duty could not be found.
        add(Schema::shifts(), {{u"DepartmentRef"_s, u"0"_s},
                               {u"ShiftName"_s, u"Evening"_s},
                               {u"Priority"_s, u"1"_s},
                               {u"MonShift"_s, duty(u"0"_s, u"Late"_s)},
                               {u"TueShift"_s, duty(u"0"_s, u"Night"_s)}});
        // December comes before January here so that insertion order differs from date order. The
        // year 2027 is present to show that days of a later year are left out.
        for (const auto& [year, month, day] :
             {std::tuple{u"2026"_s, u"12"_s, u"25"_s}, std::tuple{u"2026"_s, u"1"_s, u"1"_s},
              std::tuple{u"2027"_s, u"1"_s, u"1"_s}})
            add(Schema::yearChart(), {{u"PeopleRef"_s, u"0"_s},
                                      {u"Year"_s, year},
                                      {u"Month"_s, month},
                                      {u"Day"_s, day}});
    }
    // The helper returns the new reference, so it cannot use QVERIFY, which expands to a plain
    // return. A failed insert stops the program with the table's error instead.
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
    // Inserts the department row and nothing else, so the department starts without duties,
    // assignments or standard days and a test can choose exactly what is there before defaults are
    // applied.
    QString department(const QString& name)
    {
        return add(Schema::department(), {{u"DEPARTMENT"_s, name}});
    }
    QString duty(const QString& departmentRef, const QString& name)
    {
        return NameLinks::dutyRef(db, departmentRef, name);
    }
    // Finds the first row with that name in one department, or nothing. Names can occur twice
    // after defaults have been applied again, so use it only where the first match is enough.
    std::optional<Record> row(const TableDef& table, const QString& departmentRef,
                              const QString& nameField, const QString& name)
    {
        return Table(db, table).first(
            Selection().where(u"DepartmentRef"_s, departmentRef).where(nameField, name));
    }
    int count(const TableDef& table, const QString& field, const QString& value)
    {
        return Table(db, table).count(Selection().where(field, value));
    }
};

} // namespace

// Every test starts from a fresh Site, whose constructor extends the <Default> department.
// Expected counts such as 8 duties and 2 assignments include those extra rows, so a change to the
// constructor shifts them.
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
    QVERIFY(site.create(u"Theatre"_s));
    // Creation copies the defaults without asking. The questions belong to applyDefaults when its
    // last argument is true, as the reapplying test shows.
    QVERIFY(site.prompter.texts().isEmpty());
    const QString theatre = NameLinks::departmentRef(site.db, u"Theatre"_s);

    // Eight is the template's own duties plus Split, and two is Days Off plus Evening. These are
    // also the base figures for the doubled counts in reapplying_data.
    QCOMPARE(site.count(Schema::duties(), u"DepartmentRef"_s, theatre), 8);
    QCOMPARE(site.count(Schema::shifts(), u"DepartmentRef"_s, theatre), 2);
    QCOMPARE(site.count(Schema::standardDays(), u"DepartmentRef"_s, theatre), 9);
    const auto sickness =
        site.row(Schema::standardDays(), theatre, u"StandardDay"_s, u"Sickness"_s);
    QVERIFY(sickness);
    // Index is the field in which a standard day's position is kept, so this shows that the copy
    // has its place in the list as well as its name.
    QCOMPARE(sickness->text(u"Index"_s), QStringLiteral("1"));

    const auto daysOff = site.row(Schema::shifts(), theatre, u"ShiftName"_s, u"Days Off"_s);
    QVERIFY(daysOff);
    // dayField builds the name of each weekday's field, such as MonShift. All seven have to hold
    // the reference of Theatre's own Day Off; the <Default> duty of the same name has a different
    // reference and would fail.
    for (int position = 1; position <= 7; ++position)
        QCOMPARE(daysOff->text(dayField(position, u"Shift"_s)), site.duty(theatre, u"Day Off"_s));
    // Components link to the department's own duties, those that sort after the split duty too.
    const auto split = site.row(Schema::duties(), theatre, u"ShiftName"_s, u"Split"_s);
    QVERIFY(split);
    QCOMPARE(split->text(u"Duty1"_s), site.duty(theatre, u"Early"_s));
    QCOMPARE(split->text(u"Duty2"_s), site.duty(theatre, u"Twilight"_s));
    // If the lookup by name found no Twilight, both sides of the comparison above would be empty
    // and it would pass. This check rules that out.
    QVERIFY(!split->text(u"Duty2"_s).isEmpty());

    // Only the earliest year of the default year planner.
    const QList<Record> days = Table(site.db, Schema::yearChart())
                                   .select(Selection().onOrder(u"PEOREF_Y_M_D"_s, {theatre}));
    // The two days are 1 January and 25 December 2026. Reading them in year, month, day order puts
    // January first although it was inserted second, and the day in 2027 is absent.
    QCOMPARE(days.size(), 2);
    QCOMPARE(days.at(0).text(u"Year"_s), QStringLiteral("2026"));
    QCOMPARE(days.at(0).text(u"Month"_s), QStringLiteral("1"));
}

void DepartmentDefaultsTest::reapplying_data()
{
    // The number selects one flag in reapplying: 0 for duties, 1 for assignments, 2 for standard
    // days, and anything else for the year planner.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("afterYes");
    // Creation has already given Theatre 8 duties and a Yes adds the same 8 again, making 16.
    // Assignments go from 2 to 4 and standard days from 9 to 18 in the same way, so existing names
    // do not hold back a copy.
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
    // The words are changed after the Site was built and before anything is asked, so the expected
    // questions prove that the current terms are used.
    site.terms.department = u"Unit"_s;
    site.terms.duties = u"Tasks"_s;
    site.terms.shifts = u"Rounds"_s;
    site.terms.yearPlanner = u"Leave Chart"_s;
    QVERIFY(site.create(u"Theatre"_s));
    const QString theatre = NameLinks::departmentRef(site.db, u"Theatre"_s);
    const TableDef& def = *Schema::table(table);
    // The year chart has no DepartmentRef field; a department's own planner days carry its
    // reference in PeopleRef. Picking the field from the table definition lets one count serve all
    // four tables.
    const QString owner = def.hasField(u"DepartmentRef"_s) ? u"DepartmentRef"_s : u"PeopleRef"_s;
    const int before = site.count(def, owner, theatre);

    DepartmentDefaults::Kinds kinds;
    (kind == 0   ? kinds.duties
     : kind == 1 ? kinds.assignments
     : kind == 2 ? kinds.standardDays
                 : kinds.yearPlanner) = true;
    site.prompter.setAnswer(Prompter::Answer::No);
    // Answering No still gives Done, unlike Deletion, which returns Declined. Only the unchanged
    // row count shows that the answer was respected.
    QCOMPARE(site.defaults.applyDefaults(u"Theatre"_s, kinds, true),
             DepartmentDefaults::Result::Done);
    QCOMPARE(site.prompter.texts(), QStringList{question});
    QCOMPARE(site.count(def, owner, theatre), before);

    site.prompter.setAnswer(Prompter::Answer::Yes);
    QCOMPARE(site.defaults.applyDefaults(u"Theatre"_s, kinds, true),
             DepartmentDefaults::Result::Done);
    QCOMPARE(site.count(def, owner, theatre), afterYes);
}

void DepartmentDefaultsTest::linksByNameInTheTarget()
{
    Site site;
    const QString lab = site.department(u"Lab"_s);
    // The lab's duty is spelt LATE while <Default> has Late. Finding it for Evening's Monday shows
    // that duties are matched by name without regard to case.
    const QString late =
        site.add(Schema::duties(), {{u"DepartmentRef"_s, lab}, {u"ShiftName"_s, u"LATE"_s}});
    site.add(Schema::duties(),
             {{u"DepartmentRef"_s, lab}, {u"ShiftName"_s, u"Early"_s}, {u"SplitDuty"_s, u"T"_s}});

    DepartmentDefaults::Kinds assignments;
    assignments.assignments = true;
    // Assignments are applied first, while the lab still has only its two own duties. Copying the
    // duties beforehand would bring in a Night, and the empty Tuesday below could no longer be
    // shown.
    QCOMPARE(site.defaults.applyDefaults(u"lab"_s, assignments, false),
             DepartmentDefaults::Result::Done);
    const auto evening = site.row(Schema::shifts(), lab, u"ShiftName"_s, u"Evening"_s);
    QVERIFY(evening);
    QCOMPARE(evening->text(u"MonShift"_s), late);
    // A duty without a namesake in the target leaves the day blank. Keeping the old reference
    // would tie the lab's assignment to a duty of <Default>.
    QCOMPARE(evening->text(u"TueShift"_s), QString()); // the lab has no Night
    QCOMPARE(evening->text(u"WedShift"_s), QString());

    // The lab's own Early is a split duty, which a split duty never holds: the component is the
    // Early copied beside it.
    DepartmentDefaults::Kinds duties;
    duties.duties = true;
    QCOMPARE(site.defaults.applyDefaults(u"Lab"_s, duties, false),
             DepartmentDefaults::Result::Done);
    const auto split = site.row(Schema::duties(), lab, u"ShiftName"_s, u"Split"_s);
    QVERIFY(split);
    // The lab now has two duties called Early, one split and one copied. A search by name could
    // return either, so the component is fetched by the reference that Split holds and then
    // checked for name, department and kind.
    const auto component = Table(site.db, Schema::duties()).findByRef(split->text(u"Duty1"_s));
    QVERIFY(component);
    QCOMPARE(component->text(u"ShiftName"_s), QStringLiteral("Early"));
    QCOMPARE(component->text(u"DepartmentRef"_s), lab);
    QVERIFY(!component->flag(u"SplitDuty"_s));
}

// An assignment's rule names another assignment (or, comparing a day's duty, a duty) of its own
// department: a copy names the target's row of that name, or nothing, never <Default>'s.
void DepartmentDefaultsTest::rulesFollowTheTargetsOwnRows_data()
{
    QTest::addColumn<QString>("match");     // IfOption
    QTest::addColumn<QString>("operation"); // OperatorOption
    // The value before the colon says where the named row lives: shift or duty for a row in
    // <Default>, gone for an assignment in department -1. The part after it is the row's name.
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
    // Retired exists only under -1, so Theatre gets no assignment of that name. The copied rule
    // must then have an empty link instead of one to the deleted row.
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
    // "shift:Nights" splits into the kind "shift" and the name "Nights".
    const QString kind = names.section(QLatin1Char(':'), 0, 0);
    const QString name = names.section(QLatin1Char(':'), 1);
    // Priority 9 places Nights behind Follower, which has 2, whereas Evening has 1 and comes
    // before it. Between them the rows cover a target copied later and a target copied earlier
    // than the rule that names it.
    site.add(
        Schema::shifts(),
        {{u"DepartmentRef"_s, u"0"_s}, {u"ShiftName"_s, u"Nights"_s}, {u"Priority"_s, u"9"_s}});
    site.add(Schema::shifts(), {{u"DepartmentRef"_s, u"-1"_s}, {u"ShiftName"_s, u"Retired"_s}});
    // This is the reference the original rule holds. It has to be resolved after the two inserts
    // above, since Nights and Retired do not exist until then.
    const QString named = kind == u"duty"_s ? site.duty(u"0"_s, name)
                          : kind == u"gone"_s
                              ? site.row(Schema::shifts(), u"-1"_s, u"ShiftName"_s, name)->ref()
                              : site.row(Schema::shifts(), u"0"_s, u"ShiftName"_s, name)->ref();
    site.add(Schema::shifts(), {{u"DepartmentRef"_s, u"0"_s},
                                {u"ShiftName"_s, u"Follower"_s},
                                {u"Priority"_s, u"2"_s},
                                {u"RuleEnabled"_s, u"T"_s},
                                {u"IfOption"_s, match},
                                {u"OperatorOption"_s, operation},
                                {u"ActionOption"_s, u"0"_s},
                                {u"AutoAllocatePrevShift"_s, named}});

    // Creating the department does the copying, so everything the rule needs must already be in
    // <Default> by this point.
    QVERIFY(site.create(u"Theatre"_s));
    const QString theatre = NameLinks::departmentRef(site.db, u"Theatre"_s);
    const auto follower = site.row(Schema::shifts(), theatre, u"ShiftName"_s, u"Follower"_s);
    QVERIFY(follower);
    const QString link = follower->text(u"AutoAllocatePrevShift"_s);
    // With no namesake there is no row to fetch, so the empty link is the whole expectation and
    // the checks below do not apply.
    if (expected.isEmpty()) {
        QCOMPARE(link, QString());
        return;
    }
    // AutoAllocatePrevShift can hold the reference of a duty or of an assignment, depending on the
    // rule's options, so the table to search follows from the kind.
    const auto target =
        Table(site.db, kind == u"duty"_s ? Schema::duties() : Schema::shifts()).findByRef(link);
    QVERIFY2(target, qPrintable(u"the rule names no row: "_s + link));
    // The department is the decisive check: a link left pointing at <Default> would still lead to
    // a row with the right name.
    QCOMPARE(target->text(u"DepartmentRef"_s), theatre);
    QCOMPARE(target->text(u"ShiftName"_s), expected);
}

void DepartmentDefaultsTest::defaultCannotReceiveItself()
{
    Site site;
    const int duties = site.count(Schema::duties(), u"DepartmentRef"_s, u"0"_s);
    // The name Default stands for department 0, which is the source of the copy. Without the
    // refusal its contents would be duplicated into itself, which the unchanged duty count below
    // excludes.
    QCOMPARE(site.defaults.applyDefaults(u"Default"_s, DepartmentDefaults::Kinds::all(), false),
             DepartmentDefaults::Result::Refused);
    QCOMPARE(site.prompter.texts(),
             QStringList{u"Can not re-apply default settings to default Department"_s});
    QCOMPARE(site.count(Schema::duties(), u"DepartmentRef"_s, u"0"_s), duties);
    QCOMPARE(site.defaults.applyDefaults(u"Nowhere"_s, DepartmentDefaults::Kinds::all(), false),
             DepartmentDefaults::Result::NotFound);
}

QTEST_GUILESS_MAIN(DepartmentDefaultsTest)
#include "tst_departmentdefaults.moc"
