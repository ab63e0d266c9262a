// Deleting people, duties, assignments, standard days and whole departments: what is asked, what
// goes, what only leaves its department, and what stays.
#include "app/clock.h"
#include "app/prompter.h"
#include "data/deletion.h"
#include "data/lookups.h"
#include "data/optionsstore.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "data/terms.h"
#include "data/textdata.h"
#include "testdatabase.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;

namespace {

// FixedClock hands this date to Deletion, so the DeletedDate written for a removed person can be
// compared exactly, whatever day the test runs.
const QDate kToday(2026, 9, 14);

// The sample ward with a rota week for two of its people and their shift history.
struct Ward
{
    // The members are initialised in the order they are declared. The database, terms, prompter
    // and clock therefore have to stay above deletion, which is constructed from them.
    TestDatabase database;
    Database& db = database.db();
    QHash<QString, QString> keys;
    FixedClock clock{QDateTime(kToday, QTime(10, 0))};
    // The prompter answers Yes unless a test changes it with setAnswer, so by default a deletion
    // that asks goes ahead. It also records the texts it is given, and the tests compare those
    // with the expected wording.
    RecordingPrompter prompter{Prompter::Answer::Yes};
    Terms terms;
    Deletion deletion{db, terms, prompter, clock};

    Ward()
    {
        // The loader returns a map from the sample files' symbolic names, such as p_priya, to the
        // references the rows received. A failed load ends the program at once, because no test
        // could say anything useful about an empty ward.
        const auto loaded = TextData::loadFolder(db, TextData::sampleFolder());
        if (!loaded.ok)
            qFatal("%s", qPrintable(loaded.error));
        keys = loaded.keys;
        // The sample people get one rota row and one shift history row each. This is what later
        // shows that deleting a person leaves old rotas alone, while deleting the rota or the
        // department clears both tables.
        for (const char* person : {"p_priya", "p_david"}) {
            add(Schema::rotas(), {{u"DepartmentRef"_s, key("dept")},
                                  {u"WeekRef"_s, u"37"_s},
                                  {u"Year"_s, u"2026"_s},
                                  {u"PeopleRef"_s, key(person)},
                                  {u"PeopleName"_s, u"name of "_s + QString::fromLatin1(person)}});
            add(Schema::shiftHistory(), {{u"DepartmentRef"_s, key("dept")},
                                         {u"YEAR"_s, u"2026"_s},
                                         {u"WEEKREF"_s, u"37"_s},
                                         {u"SHIFTREF"_s, key("s_early")},
                                         {u"PeopleRef"_s, key(person)},
                                         {u"Day"_s, u"0"_s}});
        }
    }
    // An unknown name gives an empty string, not a failure, so a misspelt key shows up only when a
    // later check on that reference fails.
    QString key(const char* name) const { return keys.value(QLatin1String(name)); }
    QString dept() const { return key("dept"); }

    // The row gets a fresh reference before its fields are set. A failing check in here marks the
    // test as failed but by default returns only from this helper, so the caller carries on
    // without the row.
    void add(const TableDef& table, const QList<QPair<QString, QString>>& fields)
    {
        Table t(db, table);
        Record row = t.newRecord();
        row.setRef(newRef(db));
        for (const auto& [field, value] : fields)
            QVERIFY(row.setText(field, value));
        QVERIFY2(t.insert(row), qPrintable(t.lastError()));
    }
    int count(const TableDef& table, const QString& field, const QString& value)
    {
        return Table(db, table).count(Selection().where(field, value));
    }
    std::optional<Record> row(const TableDef& table, const QString& ref)
    {
        return Table(db, table).findByRef(ref);
    }
    // Every row of every table, to show that nothing changed.
    QStringList snapshot()
    {
        // Each row becomes one string, the table name followed by its stored values joined with
        // bars. Comparing two such lists catches added, removed and changed rows alike, and a
        // mismatch points at the table concerned.
        QStringList rows;
        for (const TableDef& table : Schema::tables())
            for (const Record& row : Table(db, table).select(Selection()))
                rows.append(
                    table.name + QLatin1Char(':') +
                    QVariant(row.storageValues().toList()).toStringList().join(QLatin1Char('|')));
        return rows;
    }
};

} // namespace

// Each test function builds its own Ward, so no deletion carries over into another test and the
// functions can run in any order. Qt Test feeds the rows of questionsAndNo_data to questionsAndNo
// because of the shared name.
class DeletionTest : public QObject
{
    Q_OBJECT

private slots:
    void deletedPersonKeepsNameOnOldRota();
    void questionsAndNo_data();
    void questionsAndNo();
    void wholeDepartmentOperations();
    void deletingDepartment();
    void missingTargets();
};

void DeletionTest::deletedPersonKeepsNameOnOldRota()
{
    Ward ward;
    const QString priya = ward.key("p_priya");
    // These two checks come before the deletion on purpose: without them, the zero counts further
    // down would also pass if Priya had had no assignments or planner days to begin with.
    QVERIFY(ward.count(Schema::members(), u"PeopleRef"_s, priya) > 0);
    QVERIFY(ward.count(Schema::yearChart(), u"PeopleRef"_s, priya) > 0);

    QCOMPARE(ward.deletion.deletePerson(priya), Deletion::Result::Done);
    QCOMPARE(ward.prompter.texts(), QStringList{u"Delete Priya Sharma from database?"_s});
    const auto person = ward.row(Schema::people(), priya);
    QVERIFY(person);
    // A deleted person's row is kept. It is moved to department -1 and stamped with the clock's
    // date, which takes her out of the ward's lists while her reference stays valid.
    QCOMPARE(person->text(u"DepartmentRef"_s), QStringLiteral("-1"));
    QCOMPARE(person->date(u"DeletedDate"_s), kToday);
    QCOMPARE(ward.count(Schema::members(), u"PeopleRef"_s, priya), 0);
    QCOMPARE(ward.count(Schema::yearChart(), u"PeopleRef"_s, priya), 0);
    // The rota row added by the Ward constructor survives and still points at her, so the name
    // lookup below has to work for someone who is in no department.
    QCOMPARE(ward.count(Schema::rotas(), u"PeopleRef"_s, priya), 1);
    OptionsStore options(ward.db, QString());
    QCOMPARE(Lookups(ward.db, options).personFullName(priya), QStringLiteral("Priya Sharma"));
    // This looks her up by department and first name, the leading keys of the DEPT_FIRST order, to
    // show that she can no longer be reached through the ward.
    QCOMPARE(Table(ward.db, Schema::people())
                 .count(Selection().onOrder(u"DEPT_FIRST"_s, {ward.dept(), u"Priya"_s})),
             0);
}

void DeletionTest::questionsAndNo_data()
{
    using Op = std::function<Deletion::Result(Ward&)>;
    // The operation is stored as a function taking the Ward because the data rows are built before
    // any Ward exists. The test creates one and passes it in.
    QTest::addColumn<Op>("operation");
    QTest::addColumn<QString>("question");
    QTest::newRow("person") << Op([](Ward& w) { return w.deletion.deletePerson(w.key("p_david")); })
                            << "Delete David Okafor from database?";
    QTest::newRow("assignment") << Op([](Ward& w) {
        return w.deletion.deleteAssignment(w.key("s_early"));
    }) << "Delete Early Week from database?";
    QTest::newRow("duty") << Op([](Ward& w) { return w.deletion.deleteDuty(w.key("d_late")); })
                          << "Delete Late from database?";
    QTest::newRow("standard day") << Op([](Ward& w) {
        return w.deletion.deleteStandardDay(w.key("sd_toil"));
    }) << u"Delete \"Time Off In Lieu\" from Standard Day list?"_s;
    QTest::newRow("department") << Op([](Ward& w) {
        // The name is in small letters here while other calls use "Ward 7" for the same
        // department, so the match must ignore case. The question repeats the spelling that was
        // passed in.
        return w.deletion.deleteDepartment(u"ward 7"_s);
    }) << u"Delete Unit \"ward 7\" from database?"_s;
    QTest::newRow("all staff") << Op([](Ward& w) {
        // The flag is true in these rows because the test needs the question to appear;
        // wholeDepartmentOperations passes false. Soft and Hard rows use the same form of
        // question, so the wording does not reveal the mode.
        return w.deletion.deleteAllStaff(u"Ward 7"_s, true, Deletion::Mode::Soft);
    }) << u"Delete ALL Crew for Ward 7 from database?"_s;
    QTest::newRow("all duties") << Op([](Ward& w) {
        return w.deletion.deleteAllDuties(u"Ward 7"_s, true, Deletion::Mode::Hard);
    }) << u"Delete ALL Tasks for Ward 7 from database?"_s;
    QTest::newRow("all assignments") << Op([](Ward& w) {
        return w.deletion.deleteAllAssignments(u"Ward 7"_s, true, Deletion::Mode::Soft);
    }) << u"Delete ALL Rounds for Ward 7 from database?"_s;
    QTest::newRow("all standard days")
        << Op([](Ward& w) { return w.deletion.deleteAllStandardDays(u"Ward 7"_s, true); })
        << u"Delete ALL Standard Days for Ward 7 from database?"_s;
    QTest::newRow("entire rota") << Op([](Ward& w) {
        return w.deletion.deleteEntireRota(u"Ward 7"_s, true);
    }) << u"Delete Entire Plan for Ward 7 from database?"_s;
    QTest::newRow("year planner") << Op([](Ward& w) {
        return w.deletion.deleteDepartmentYearPlanner(u"Ward 7"_s, true);
    }) << "Delete Leave Chart for all Crew in Ward 7 from database?";
}

void DeletionTest::questionsAndNo()
{
    QFETCH(std::function<Deletion::Result(Ward&)>, operation);
    QFETCH(QString, question);
    Ward ward;
    // The words are replaced after Deletion was constructed, and the expected questions contain
    // them. Deletion therefore has to read the terms when it asks, not copy them when it is built.
    ward.terms.department = u"Unit"_s;
    ward.terms.staff = u"Crew"_s;
    ward.terms.duties = u"Tasks"_s;
    ward.terms.shifts = u"Rounds"_s;
    ward.terms.rota = u"Plan"_s;
    ward.terms.yearPlanner = u"Leave Chart"_s;
    ward.prompter.setAnswer(Prompter::Answer::No);
    // The snapshot is taken just before the call, so the comparison at the end covers side effects
    // in any table, not merely the one the operation is aimed at.
    const QStringList before = ward.snapshot();
    QCOMPARE(operation(ward), Deletion::Result::Declined);
    QCOMPARE(ward.prompter.texts(), QStringList{question});
    QCOMPARE(ward.snapshot(), before);
}

void DeletionTest::wholeDepartmentOperations()
{
    Ward ward;
    const QString dept = ward.dept();
    // The head count has to be taken now, since soft deletion moves these people to department -1.
    // Comparing it with the count there afterwards also relies on the sample having nobody under
    // -1 at the start.
    const int staff = ward.count(Schema::people(), u"DepartmentRef"_s, dept);

    // Soft, as the configuration tree asks for: the people stay, out of the department.
    QCOMPARE(ward.deletion.deleteAllStaff(u"Ward 7"_s, false, Deletion::Mode::Soft),
             Deletion::Result::Done);
    QCOMPARE(ward.count(Schema::people(), u"DepartmentRef"_s, u"-1"_s), staff);
    // PeopleRef in the year chart holds either a person's or a department's reference. Deleting
    // the staff clears the rows of the people, while the 18 rows under the ward's reference wait
    // for deleteDepartmentYearPlanner below.
    QCOMPARE(ward.count(Schema::yearChart(), u"PeopleRef"_s, ward.key("p_thomas")), 0);
    QCOMPARE(ward.count(Schema::yearChart(), u"PeopleRef"_s, dept), 18); // the ward's own rows

    QCOMPARE(ward.deletion.deleteAllAssignments(u"Ward 7"_s, false, Deletion::Mode::Soft),
             Deletion::Result::Done);
    QCOMPARE(ward.count(Schema::members(), u"DepartmentRef"_s, dept), 0);
    // Soft deletion removes the memberships but keeps the assignment's own row, so its reference
    // can still be resolved. The hard deletion of duties below removes the rows themselves.
    QVERIFY(ward.row(Schema::shifts(), ward.key("s_early")));

    QCOMPARE(ward.deletion.deleteAllStandardDays(u"Ward 7"_s, false), Deletion::Result::Done);
    QVERIFY(!ward.row(Schema::standardDays(), ward.key("sd_holiday")));

    QCOMPARE(ward.deletion.deleteAllDuties(u"Ward 7"_s, false, Deletion::Mode::Hard),
             Deletion::Result::Done);
    QVERIFY(!ward.row(Schema::duties(), ward.key("d_early")));

    QCOMPARE(ward.deletion.deleteDepartmentYearPlanner(u"Ward 7"_s, false), Deletion::Result::Done);
    QCOMPARE(ward.count(Schema::yearChart(), u"PeopleRef"_s, dept), 0);

    QCOMPARE(ward.deletion.deleteEntireRota(u"Ward 7"_s, false), Deletion::Result::Done);
    QCOMPARE(ward.count(Schema::rotas(), u"DepartmentRef"_s, dept), 0);
    QCOMPARE(ward.count(Schema::shiftHistory(), u"DepartmentRef"_s, dept), 0);

    // Nothing left: nothing is asked, nothing done.
    ward.prompter.clear();
    // Asking is switched on here, so an empty prompter shows that the check for something to
    // delete comes before the question. Nothing means that the department exists but is empty,
    // whereas a missing department gives NotFound.
    QCOMPARE(ward.deletion.deleteAllStaff(u"Ward 7"_s, true, Deletion::Mode::Soft),
             Deletion::Result::Nothing);
    QCOMPARE(ward.deletion.deleteEntireRota(u"Ward 7"_s, true), Deletion::Result::Nothing);
    QVERIFY(ward.prompter.texts().isEmpty());
}

void DeletionTest::deletingDepartment()
{
    Ward ward;
    const QString dept = ward.dept();
    // This plants one planner day under reference 0, the <Default> department, so that the count
    // of 1 near the end can show that it was left alone.
    ward.add(Schema::yearChart(), {{u"PeopleRef"_s, u"0"_s},
                                   {u"Year"_s, u"2026"_s},
                                   {u"Month"_s, u"1"_s},
                                   {u"Day"_s, u"1"_s}});
    QCOMPARE(ward.deletion.deleteDepartment(u"Ward 7"_s), Deletion::Result::Done);
    QVERIFY(!ward.row(Schema::department(), dept));
    // The list holds pointers because an initializer list cannot hold references. The table's name
    // is passed as the failure message, as the loop would otherwise not tell which table still has
    // rows.
    for (const TableDef* table :
         {&Schema::people(), &Schema::duties(), &Schema::shifts(), &Schema::members(),
          &Schema::standardDays(), &Schema::rotas(), &Schema::shiftHistory()})
        QVERIFY2(ward.count(*table, u"DepartmentRef"_s, dept) == 0, qPrintable(table->name));
    // A soft deletion would have left the staff under -1, as deleteAllStaff does in the test
    // above. Zero here shows that deleting the department removes its people's rows entirely.
    QCOMPARE(ward.count(Schema::people(), u"DepartmentRef"_s, u"-1"_s), 0); // removed for good
    QCOMPARE(ward.count(Schema::yearChart(), u"PeopleRef"_s, ward.key("p_priya")), 0);
    // Week notes and the department's own year planner rows stay, and nothing of <Default>.
    QCOMPARE(ward.count(Schema::rotaNotes(), u"DepartmentRef"_s, dept), 2);
    QCOMPARE(ward.count(Schema::yearChart(), u"PeopleRef"_s, dept), 18);
    QCOMPARE(ward.count(Schema::yearChart(), u"PeopleRef"_s, u"0"_s), 1);
    QCOMPARE(ward.count(Schema::duties(), u"DepartmentRef"_s, u"0"_s), 7);
}

void DeletionTest::missingTargets()
{
    Ward ward;
    // A missing department is reported to the user as exactly one error message, in addition to
    // the NotFound result.
    QCOMPARE(ward.deletion.deleteDepartment(u"Ward 9"_s), Deletion::Result::NotFound);
    QCOMPARE(ward.prompter.messages().size(), 1);
    QCOMPARE(ward.prompter.messages().first().kind, QStringLiteral("error"));
    QCOMPARE(ward.prompter.messages().first().text, QStringLiteral("Ward 9 not found."));
    ward.prompter.clear();
    // These three report the missing target through their result alone. The prompter is cleared
    // first so that the final check would notice any text they produced, even with asking switched
    // on.
    QCOMPARE(ward.deletion.deletePerson(u"999999"_s), Deletion::Result::NotFound);
    QCOMPARE(ward.deletion.deleteAllDuties(u"Ward 9"_s, true, Deletion::Mode::Soft),
             Deletion::Result::NotFound);
    QCOMPARE(ward.deletion.deleteStandardDay(QString()), Deletion::Result::NotFound);
    QVERIFY(ward.prompter.texts().isEmpty());
}

// The test needs no windows, so this main function sets up only a core application, and prompts go
// to the RecordingPrompter.
QTEST_GUILESS_MAIN(DeletionTest)
#include "tst_deletion.moc"
