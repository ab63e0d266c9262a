// Copying single duties, shifts and standard days into a department (or duplicating them in
// their own), moving a person to another department, and the option categories.
#include "app/prompter.h"
#include "data/lookups.h"
#include "data/memberships.h"
#include "data/namelinks.h"
#include "data/optioncategories.h"
#include "data/optionsstore.h"
#include "data/recordcopies.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "data/terms.h"
#include "testdatabase.h"

#include <QTest>

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;

namespace {

using Fields = QList<QPair<QString, QString>>;

// Two departments. Ward has Early, Late, Night and a split duty of Early and Night; a shift
// worked Early, Late and Night with two members; a standard day; two people. Lab has a Late
// only, so the Early and Night links of a copy have no namesake there.
struct Site
{
    TestDatabase database;
    Database& db = database.db();
    Terms terms;
    OptionsStore options{db, QString()};
    Lookups lookups{db, options};
    RecordCopies copies{db, lookups, terms};
    QString ward = add(Schema::department(), {{"DEPARTMENT", "Ward"}});
    QString lab = add(Schema::department(), {{"DEPARTMENT", "Lab"}});
    QString early = duty(ward, "Early");
    QString late = duty(ward, "Late");
    QString night = duty(ward, "Night");
    QString labLate = duty(lab, "LATE");
    QString split = add(Schema::duties(), {{"DepartmentRef", ward},
                                           {"ShiftName", "Split"},
                                           {"SplitDuty", "T"},
                                           {"Duty1", early},
                                           {"Duty2", late},
                                           {"Duty3", night}});
    QString rounds = add(Schema::shifts(), {{"DepartmentRef", ward},
                                            {"ShiftName", "Rounds"},
                                            {"Priority", "3"},
                                            {"DefaultShift", "T"},
                                            {"MonShift", early},
                                            {"TueShift", late},
                                            {"WedShift", night}});
    QString ann = person(ward, "Ann", "Lee");
    QString bob = person(ward, "Bob", "Kay");
    QString holiday = add(Schema::standardDays(), {{"DepartmentRef", ward},
                                                   {"StandardDay", "Holiday"},
                                                   {"Index", "4"},
                                                   {"Color", "255"},
                                                   {"Abbr_AM", "H"},
                                                   {"Abbr_PM", "h"}});

    Site()
    {
        if (!Memberships(db, terms).add(ward, rounds, {bob, ann}))
            qFatal("members");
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
    QString duty(const QString& department, const QString& name)
    {
        return add(Schema::duties(), {{"DepartmentRef", department}, {"ShiftName", name}});
    }
    QString person(const QString& department, const QString& first, const QString& last)
    {
        return add(Schema::people(),
                   {{"DepartmentRef", department}, {"FirstName", first}, {"LastName", last}});
    }
    Record row(const TableDef& table, const QString& ref)
    {
        return Table(db, table).findByRef(ref).value_or(Record());
    }
};

} // namespace

class RecordCopiesTest : public QObject
{
    Q_OBJECT

private slots:
    void duplicatedDutiesAreNumbered_data();
    void duplicatedDutiesAreNumbered();
    void splitDutyComponentsFoundByName();
    void assignmentCopyRelinksDaysByName();
    void duplicateKeepsMembersInTurnOrder();
    void standardDayCopy();
    void movingDropsMembershipsAndKeepsRotaRows();
    void moveRefusals();
    void missingSourceOrTarget();
    void optionCategories();
    void storingOptionValues();
};

void RecordCopiesTest::duplicatedDutiesAreNumbered_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("copies");
    QTest::newRow("short") << "Early" << QStringList{"Early(2)", "Early(3)"};
    // A name at the field's full width gives up its end to the number.
    QTest::newRow("full width") << "Twenty Letters Exact"
                                << QStringList{"Twenty Letters Ex(2)", "Twenty Letters Ex(3)"};
}

void RecordCopiesTest::duplicatedDutiesAreNumbered()
{
    QFETCH(QString, name);
    QFETCH(QStringList, copies);
    Site site;
    const QString source = name == QLatin1String("Early") ? site.early : site.duty(site.ward, name);
    for (const QString& expected : copies) {
        const auto result = site.copies.copyDuty(source, site.ward);
        QVERIFY2(result, qPrintable(result.message));
        QCOMPARE(site.row(Schema::duties(), result.ref).text("ShiftName"), expected);
    }
    // Into a department without the name, the name stays.
    const auto other = site.copies.copyDuty(source, site.lab);
    QCOMPARE(site.row(Schema::duties(), other.ref).text("ShiftName"), name);
}

void RecordCopiesTest::splitDutyComponentsFoundByName()
{
    Site site;
    const auto result = site.copies.copyDuty(site.split, site.lab);
    QVERIFY(result);
    const Record copy = site.row(Schema::duties(), result.ref);
    QCOMPARE(copy.text("DepartmentRef"), site.lab);
    QVERIFY(copy.flag("SplitDuty"));
    QCOMPARE(copy.text("Duty1"), QString());    // the lab has no Early
    QCOMPARE(copy.text("Duty2"), site.labLate); // found without regard to case
    QCOMPARE(copy.text("Duty3"), QString());
    // The source is untouched.
    QCOMPARE(site.row(Schema::duties(), site.split).text("Duty1"), site.early);

    // Duplicated in its own department it keeps its components.
    const auto duplicate = site.copies.copyDuty(site.split, site.ward);
    const Record twin = site.row(Schema::duties(), duplicate.ref);
    QCOMPARE(twin.text("ShiftName"), QStringLiteral("Split(2)"));
    QCOMPARE(QStringList({twin.text("Duty1"), twin.text("Duty2"), twin.text("Duty3")}),
             QStringList({site.early, site.late, site.night}));
}

void RecordCopiesTest::assignmentCopyRelinksDaysByName()
{
    Site site;
    const auto result = site.copies.copyAssignment(site.rounds, site.lab, false);
    QVERIFY(result);
    const Record copy = site.row(Schema::shifts(), result.ref);
    QCOMPARE(copy.text("ShiftName"), QStringLiteral("Rounds"));
    QCOMPARE(copy.text("Priority"), QStringLiteral("3"));
    QCOMPARE(copy.text("MonShift"), QString());
    QCOMPARE(copy.text("TueShift"), site.labLate);
    QCOMPARE(copy.text("WedShift"), QString());
    // The lab had no default shift, so the copy becomes it.
    QVERIFY(copy.flag("DefaultShift"));
    QVERIFY(Memberships(site.db, site.terms).memberRefs(site.lab, result.ref).isEmpty());
}

void RecordCopiesTest::duplicateKeepsMembersInTurnOrder()
{
    Site site;
    const auto result = site.copies.copyAssignment(site.rounds, site.ward, true);
    QVERIFY(result);
    const Record copy = site.row(Schema::shifts(), result.ref);
    QCOMPARE(copy.text("ShiftName"), QStringLiteral("Rounds")); // shifts may share a name
    QCOMPARE(copy.text("MonShift"), site.early);
    // One default shift a department: the duplicate does not take the mark.
    QVERIFY(!copy.flag("DefaultShift"));
    Memberships members(site.db, site.terms);
    QCOMPARE(members.memberRefs(site.ward, result.ref), QStringList({site.bob, site.ann}));
    QCOMPARE(members.memberRefs(site.ward, site.rounds), QStringList({site.bob, site.ann}));
}

void RecordCopiesTest::standardDayCopy()
{
    Site site;
    const auto result = site.copies.copyStandardDay(site.holiday, site.lab);
    QVERIFY(result);
    const Record copy = site.row(Schema::standardDays(), result.ref);
    const Record source = site.row(Schema::standardDays(), site.holiday);
    QCOMPARE(copy.text("DepartmentRef"), site.lab);
    for (const char* field : {"StandardDay", "Index", "Color", "Abbr_AM", "Abbr_PM"})
        QCOMPARE(copy.text(field), source.text(field));

    // A department holds fifteen at most.
    for (int i = 1; i < 15; ++i)
        site.add(Schema::standardDays(), {{"DepartmentRef", site.lab}, {"StandardDay", "X"}});
    const auto refused = site.copies.copyStandardDay(site.holiday, site.lab);
    QCOMPARE(refused.status, RecordCopies::Result::Status::Refused);
    QCOMPARE(refused.message, QStringLiteral("Only up to 15 Standard Days can be defined."));
    QCOMPARE(
        Table(site.db, Schema::standardDays()).count(Selection().onOrder("DeptIndex", {site.lab})),
        15);
}

void RecordCopiesTest::movingDropsMembershipsAndKeepsRotaRows()
{
    Site site;
    const QString rotaRow = site.add(Schema::rotas(), {{"DepartmentRef", site.ward},
                                                       {"PeopleRef", site.ann},
                                                       {"WeekRef", "7"},
                                                       {"Year", "2026"}});
    const auto result = site.copies.movePerson(site.ann, site.lab);
    QVERIFY2(result, qPrintable(result.message));
    QCOMPARE(site.row(Schema::people(), site.ann).text("DepartmentRef"), site.lab);
    Memberships members(site.db, site.terms);
    QCOMPARE(members.memberRefs(site.ward, site.rounds), QStringList{site.bob});
    const Record kept = site.row(Schema::rotas(), rotaRow);
    QCOMPARE(kept.text("DepartmentRef"), site.ward);
    QCOMPARE(kept.text("PeopleRef"), site.ann);
}

void RecordCopiesTest::moveRefusals()
{
    Site site;
    site.person(site.lab, "bob", "KAY");
    const auto same = site.copies.movePerson(site.ann, site.ward);
    QCOMPARE(same.status, RecordCopies::Result::Status::Refused);
    const auto clash = site.copies.movePerson(site.bob, site.lab);
    QCOMPARE(clash.status, RecordCopies::Result::Status::Refused);
    QCOMPARE(clash.message, QStringLiteral("Name \"Bob Kay\" already exists. Choose a different "
                                           "name."));
    // Nothing changed: Bob is still in the ward and on his shift.
    QCOMPARE(site.row(Schema::people(), site.bob).text("DepartmentRef"), site.ward);
    QCOMPARE(Memberships(site.db, site.terms).memberRefs(site.ward, site.rounds).size(), 2);
}

void RecordCopiesTest::missingSourceOrTarget()
{
    Site site;
    const int duties = Table(site.db, Schema::duties()).count(Selection());
    using Status = RecordCopies::Result::Status;
    QCOMPARE(site.copies.copyDuty("999", site.lab).status, Status::NotFound);
    QCOMPARE(site.copies.copyDuty(site.early, "999").status, Status::NotFound);
    QCOMPARE(site.copies.copyAssignment(site.rounds, QString(), false).status, Status::NotFound);
    QCOMPARE(site.copies.movePerson(site.ann, "999").status, Status::NotFound);
    // A duty marked deleted is no longer a department's to copy.
    Record deleted = site.row(Schema::duties(), site.night);
    deleted.setText("DepartmentRef", "-1");
    QVERIFY(Table(site.db, Schema::duties()).update(deleted));
    QCOMPARE(site.copies.copyDuty(site.night, site.lab).status, Status::NotFound);
    QCOMPARE(Table(site.db, Schema::duties()).count(Selection()), duties);
}

void RecordCopiesTest::optionCategories()
{
    TestDatabase database;
    OptionsStore options(database.db(), QString());
    Terms terms;
    terms.rota = QStringLiteral("Roster");
    QCOMPARE(OptionCategories::codeForCaption("print roster options", terms), QString("PRRO"));
    QCOMPARE(OptionCategories::codeForCaption("Terminology Options", terms), QString("WDS"));
    QCOMPARE(OptionCategories::codeForCaption("All Options", terms), QString(""));
    QVERIFY(!OptionCategories::codeForCaption("Rota Options", terms)); // the word is Roster now
    QCOMPARE(OptionCategories::categories(terms).size(), 7);

    const QList<OptionRow> words = OptionCategories::rows(options, "WDS");
    QCOMPARE(words.size(), 12);
    QCOMPARE(words.first().id, QStringLiteral("DEPT"));
    QCOMPARE(words.first().width, 20);
    for (int i = 1; i < words.size(); ++i)
        QVERIFY(words.at(i - 1).displayOrder < words.at(i).displayOrder);
    QVERIFY(OptionCategories::rows(options, "NONE").isEmpty());
    const QList<OptionRow> all = OptionCategories::rows(options, QString());
    QVERIFY(all.size() > words.size());
    for (int i = 1; i < all.size(); ++i)
        QVERIFY(all.at(i - 1).category <= all.at(i).category);
}

void RecordCopiesTest::storingOptionValues()
{
    TestDatabase database;
    OptionsStore options(database.db(), QString());
    const QList<OptionRow> rota = OptionCategories::rows(options, "ROTA");
    auto refOf = [&](const QString& id) {
        for (const OptionRow& row : rota)
            if (row.id == id)
                return row.ref;
        return QString();
    };
    QCOMPARE(options.getOption("ROT3", "x"), QStringLiteral("T"));
    int written = -1;
    QList<OptionCategories::Change> meanwhile;
    QVERIFY(OptionCategories::storeValues(options,
                                          {{refOf("ROT3"), "T", "F"},
                                           {refOf("ROT9"), "Name", "Name"}, // unchanged
                                           {"no such row", "", "x"}},
                                          &written, &meanwhile));
    QCOMPARE(written, 1);
    QVERIFY(meanwhile.isEmpty());
    // A read after the save sees the new value.
    QCOMPARE(options.getOption("ROT3", "x"), QStringLiteral("F"));

    // Another copy stored values after the page read them: the one the user changed too is
    // written and reported with the value found; the one stored alike is not reported.
    QVERIFY(options.setOption("ROT3", "T"));
    QVERIFY(options.setOption("ROT14", "10"));
    QVERIFY(OptionCategories::storeValues(
        options, {{refOf("ROT3"), "F", "F"}, {refOf("ROT14"), "11", "10"}}, &written, &meanwhile));
    QCOMPARE(written, 1);
    QCOMPARE(meanwhile.size(), 1);
    QCOMPARE(meanwhile.first().ref, refOf("ROT3"));
    QCOMPARE(meanwhile.first().read, QStringLiteral("T"));
    QCOMPARE(options.getOption("ROT3", "x"), QStringLiteral("F"));
}

QTEST_GUILESS_MAIN(RecordCopiesTest)
#include "tst_recordcopies.moc"
