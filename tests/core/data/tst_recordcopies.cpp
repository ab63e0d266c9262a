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

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;

namespace {

using Fields = QList<QPair<QString, QString>>;

// Two departments. Ward has Early, Late, Night and a split duty of Early and Night; a shift
// worked Early, Late and Night with two members; a standard day; two people. Lab has a Late
// only, so the Early and Night links of a copy have no namesake there.
struct Site
{
    // Members are initialised in the order they are declared, and the later ones use the earlier
    // ones: db refers to database, copies takes db, lookups and terms, and the refs below are made
    // by inserting rows. Moving a line up past something it uses would read an object not yet
    // built.
    TestDatabase database;
    Database& db = database.db();
    Terms terms;
    OptionsStore options{db, QString()};
    Lookups lookups{db, options};
    RecordCopies copies{db, lookups, terms};
    // From here on each initialiser inserts a row and keeps its ref, so the departments must come
    // before the duties, people and days that point to them.
    QString ward = add(Schema::department(), {{u"DEPARTMENT"_s, u"Ward"_s}});
    QString lab = add(Schema::department(), {{u"DEPARTMENT"_s, u"Lab"_s}});
    QString early = duty(ward, u"Early"_s);
    QString late = duty(ward, u"Late"_s);
    QString night = duty(ward, u"Night"_s);
    // Spelt in capitals on purpose: it matches the ward's "Late" only if names are compared
    // without regard to case.
    QString labLate = duty(lab, u"LATE"_s);
    // Each component is a different duty, so a link put in the wrong field shows up. Of the three
    // only Duty2 has a namesake in the lab.
    QString split = add(Schema::duties(), {{u"DepartmentRef"_s, ward},
                                           {u"ShiftName"_s, u"Split"_s},
                                           {u"SplitDuty"_s, u"T"_s},
                                           {u"Duty1"_s, early},
                                           {u"Duty2"_s, late},
                                           {u"Duty3"_s, night}});
    // Carries the default mark, which lets the tests see when a copy takes the mark and when it
    // does not.
    QString rounds = add(Schema::shifts(), {{u"DepartmentRef"_s, ward},
                                            {u"ShiftName"_s, u"Rounds"_s},
                                            {u"Priority"_s, u"3"_s},
                                            {u"DefaultShift"_s, u"T"_s},
                                            {u"MonShift"_s, early},
                                            {u"TueShift"_s, late},
                                            {u"WedShift"_s, night}});
    // Ann is inserted before Bob, the reverse of their order as members, so a list that merely
    // followed insertion would be noticed.
    QString ann = person(ward, u"Ann"_s, u"Lee"_s);
    QString bob = person(ward, u"Bob"_s, u"Kay"_s);
    QString holiday = add(Schema::standardDays(), {{u"DepartmentRef"_s, ward},
                                                   {u"StandardDay"_s, u"Holiday"_s},
                                                   {u"Index"_s, u"4"_s},
                                                   {u"Color"_s, u"255"_s},
                                                   {u"Abbr_AM"_s, u"H"_s},
                                                   {u"Abbr_PM"_s, u"h"_s}});

    // Runs after all the rows above exist. Bob is put before Ann, and the tests rely on that turn
    // order.
    Site()
    {
        if (!Memberships(db, terms).add(ward, rounds, {bob, ann}))
            qFatal("members");
    }
    // Inserts one row under a fresh ref and returns the ref. It stops the whole run with qFatal on
    // failure, because the QVERIFY macros only return from the function they stand in and could
    // not end the test from a helper that returns a value.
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
        return add(Schema::duties(), {{u"DepartmentRef"_s, department}, {u"ShiftName"_s, name}});
    }
    QString person(const QString& department, const QString& first, const QString& last)
    {
        return add(
            Schema::people(),
            {{u"DepartmentRef"_s, department}, {u"FirstName"_s, first}, {u"LastName"_s, last}});
    }
    // Reads the row from the table at each call, so a Record taken earlier does not show later
    // changes. A ref without a row gives a default Record, and the comparison that follows fails
    // instead of the test crashing.
    Record row(const TableDef& table, const QString& ref)
    {
        return Table(db, table).findByRef(ref).value_or(Record());
    }
};

} // namespace

// Checks the copying of duties, shifts and standard days, the moving of people, and the option
// categories with the storing of their values. The copy and move tests each build a Site, call one
// of its RecordCopies methods, and then read the rows back from the tables instead of relying on
// the returned result alone. References between records are followed by name when a copy goes to
// another department, so the expected links depend on which names Site gives the lab. The last two
// tests need only a TestDatabase and an OptionsStore.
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
    // The source counts as the first of its name, so numbering begins at 2.
    QTest::newRow("short") << u"Early"_s << QStringList{u"Early(2)"_s, u"Early(3)"_s};
    // A name at the field's full width gives up its end to the number.
    QTest::newRow("full width") << u"Twenty Letters Exact"_s
                                << QStringList{u"Twenty Letters Ex(2)"_s,
                                               u"Twenty Letters Ex(3)"_s};
}

// Copies the same source repeatedly. The second copy meets both the source and "(2)" and has to
// take "(3)". At full width the length stays at twenty: "Twenty Letters Exact" loses its last
// three characters to make room for the three of "(2)".
void RecordCopiesTest::duplicatedDutiesAreNumbered()
{
    QFETCH(QString, name);
    QFETCH(QStringList, copies);
    Site site;
    // The ward already has an Early, so that one is used; adding another would put a second duty
    // of the same name beside it and disturb the numbering.
    const QString source = name == QLatin1String("Early") ? site.early : site.duty(site.ward, name);
    for (const QString& expected : copies) {
        const auto result = site.copies.copyDuty(source, site.ward);
        QVERIFY2(result, qPrintable(result.message));
        QCOMPARE(site.row(Schema::duties(), result.ref).text(u"ShiftName"_s), expected);
    }
    // Into a department without the name, the name stays.
    const auto other = site.copies.copyDuty(source, site.lab);
    QCOMPARE(site.row(Schema::duties(), other.ref).text(u"ShiftName"_s), name);
}

// A component is stored as the ref of a duty in the same department. A copy in the lab that kept
// the ward's refs would point into the wrong department, so each link is looked up again by the
// duty's name and left empty where there is none.
void RecordCopiesTest::splitDutyComponentsFoundByName()
{
    Site site;
    const auto result = site.copies.copyDuty(site.split, site.lab);
    QVERIFY(result);
    const Record copy = site.row(Schema::duties(), result.ref);
    QCOMPARE(copy.text(u"DepartmentRef"_s), site.lab);
    QVERIFY(copy.flag(u"SplitDuty"_s));
    QCOMPARE(copy.text(u"Duty1"_s), QString());    // the lab has no Early
    QCOMPARE(copy.text(u"Duty2"_s), site.labLate); // found without regard to case
    QCOMPARE(copy.text(u"Duty3"_s), QString());
    // The source is untouched.
    QCOMPARE(site.row(Schema::duties(), site.split).text(u"Duty1"_s), site.early);

    // Duplicated in its own department it keeps its components.
    const auto duplicate = site.copies.copyDuty(site.split, site.ward);
    const Record twin = site.row(Schema::duties(), duplicate.ref);
    QCOMPARE(twin.text(u"ShiftName"_s), QStringLiteral("Split(2)"));
    // Within the ward each name leads back to the duty it came from, so all three refs equal the
    // source's.
    QCOMPARE(QStringList({twin.text(u"Duty1"_s), twin.text(u"Duty2"_s), twin.text(u"Duty3"_s)}),
             QStringList({site.early, site.late, site.night}));
}

void RecordCopiesTest::assignmentCopyRelinksDaysByName()
{
    Site site;
    // The last argument decides whether members are copied as well; here it is false, and the
    // member list checked at the end is empty.
    const auto result = site.copies.copyAssignment(site.rounds, site.lab, false);
    QVERIFY(result);
    const Record copy = site.row(Schema::shifts(), result.ref);
    QCOMPARE(copy.text(u"ShiftName"_s), QStringLiteral("Rounds"));
    QCOMPARE(copy.text(u"Priority"_s), QStringLiteral("3"));
    QCOMPARE(copy.text(u"MonShift"_s), QString());
    // Tuesday's link points to the lab's own duty and not to the ward's Late, while Monday and
    // Wednesday stay empty for want of a namesake.
    QCOMPARE(copy.text(u"TueShift"_s), site.labLate);
    QCOMPARE(copy.text(u"WedShift"_s), QString());
    // The lab had no default shift, so the copy becomes it.
    QVERIFY(copy.flag(u"DefaultShift"_s));
    QVERIFY(Memberships(site.db, site.terms).memberRefs(site.lab, result.ref).isEmpty());
}

void RecordCopiesTest::duplicateKeepsMembersInTurnOrder()
{
    Site site;
    // Same department, with members: the day links can stay as they are, and the members are
    // people of that department already.
    const auto result = site.copies.copyAssignment(site.rounds, site.ward, true);
    QVERIFY(result);
    const Record copy = site.row(Schema::shifts(), result.ref);
    QCOMPARE(copy.text(u"ShiftName"_s), QStringLiteral("Rounds")); // shifts may share a name
    QCOMPARE(copy.text(u"MonShift"_s), site.early);
    // One default shift a department: the duplicate does not take the mark.
    QVERIFY(!copy.flag(u"DefaultShift"_s));
    Memberships members(site.db, site.terms);
    QCOMPARE(members.memberRefs(site.ward, result.ref), QStringList({site.bob, site.ann}));
    // The source must still have both members in the same order, which shows that they were copied
    // and not moved across.
    QCOMPARE(members.memberRefs(site.ward, site.rounds), QStringList({site.bob, site.ann}));
}

void RecordCopiesTest::standardDayCopy()
{
    Site site;
    const auto result = site.copies.copyStandardDay(site.holiday, site.lab);
    QVERIFY(result);
    const Record copy = site.row(Schema::standardDays(), result.ref);
    // Read back from the table, so the copy is compared with what is really stored and not with
    // the values Site was given.
    const Record source = site.row(Schema::standardDays(), site.holiday);
    QCOMPARE(copy.text(u"DepartmentRef"_s), site.lab);
    for (const QString& field :
         {u"StandardDay"_s, u"Index"_s, u"Color"_s, u"Abbr_AM"_s, u"Abbr_PM"_s})
        QCOMPARE(copy.text(field), source.text(field));

    // A department holds fifteen at most.
    for (int i = 1; i < 15; ++i)
        site.add(Schema::standardDays(),
                 {{u"DepartmentRef"_s, site.lab}, {u"StandardDay"_s, u"X"_s}});
    // The first copy and the fourteen rows just added make fifteen, so this one would be the
    // sixteenth. The count that follows shows the refusal inserted nothing.
    const auto refused = site.copies.copyStandardDay(site.holiday, site.lab);
    QCOMPARE(refused.status, RecordCopies::Result::Status::Refused);
    QCOMPARE(refused.message, QStringLiteral("Only up to 15 Standard Days can be defined."));
    QCOMPARE(Table(site.db, Schema::standardDays())
                 .count(Selection().onOrder(u"DeptIndex"_s, {site.lab})),
             15);
}

// A membership ties a person to a shift of one department, so it cannot follow a move and is
// removed. A rota row records a week in the department where it was made, and keeps both its
// department and its person.
void RecordCopiesTest::movingDropsMembershipsAndKeepsRotaRows()
{
    Site site;
    const QString rotaRow = site.add(Schema::rotas(), {{u"DepartmentRef"_s, site.ward},
                                                       {u"PeopleRef"_s, site.ann},
                                                       {u"WeekRef"_s, u"7"_s},
                                                       {u"Year"_s, u"2026"_s}});
    const auto result = site.copies.movePerson(site.ann, site.lab);
    QVERIFY2(result, qPrintable(result.message));
    QCOMPARE(site.row(Schema::people(), site.ann).text(u"DepartmentRef"_s), site.lab);
    Memberships members(site.db, site.terms);
    // Ann is gone from the shift, and Bob's membership must survive her removal.
    QCOMPARE(members.memberRefs(site.ward, site.rounds), QStringList{site.bob});
    const Record kept = site.row(Schema::rotas(), rotaRow);
    QCOMPARE(kept.text(u"DepartmentRef"_s), site.ward);
    QCOMPARE(kept.text(u"PeopleRef"_s), site.ann);
}

void RecordCopiesTest::moveRefusals()
{
    Site site;
    // Same name as Bob Kay in different capitals, so the clash is found only if case is ignored.
    site.person(site.lab, u"bob"_s, u"KAY"_s);
    // A move to the department the person is already in is refused, not treated as a success that
    // changes nothing.
    const auto same = site.copies.movePerson(site.ann, site.ward);
    QCOMPARE(same.status, RecordCopies::Result::Status::Refused);
    const auto clash = site.copies.movePerson(site.bob, site.lab);
    QCOMPARE(clash.status, RecordCopies::Result::Status::Refused);
    // The message gives the name as the person being moved has it, not in the spelling found in
    // the lab.
    QCOMPARE(clash.message, QStringLiteral("Name \"Bob Kay\" already exists. Choose a different "
                                           "name."));
    // Nothing changed: Bob is still in the ward and on his shift.
    QCOMPARE(site.row(Schema::people(), site.bob).text(u"DepartmentRef"_s), site.ward);
    QCOMPARE(Memberships(site.db, site.terms).memberRefs(site.ward, site.rounds).size(), 2);
}

void RecordCopiesTest::missingSourceOrTarget()
{
    Site site;
    // Taken before any attempt and compared at the end, so a copy that reported NotFound but still
    // left a duty behind would be caught.
    const int duties = Table(site.db, Schema::duties()).count(Selection());
    using Status = RecordCopies::Result::Status;
    QCOMPARE(site.copies.copyDuty(u"999"_s, site.lab).status, Status::NotFound);
    // A missing target gives the same status as a missing source, so a caller cannot tell from the
    // status which of the two was absent.
    QCOMPARE(site.copies.copyDuty(site.early, u"999"_s).status, Status::NotFound);
    QCOMPARE(site.copies.copyAssignment(site.rounds, QString(), false).status, Status::NotFound);
    QCOMPARE(site.copies.movePerson(site.ann, u"999"_s).status, Status::NotFound);
    // A duty marked deleted is no longer a department's to copy.
    Record deleted = site.row(Schema::duties(), site.night);
    // The mark is a department of -1; the row itself stays in the table and is still counted at
    // the end.
    deleted.setText(u"DepartmentRef"_s, u"-1"_s);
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
    // Captions are matched without regard to case and with the configured word in place, so they
    // have to be looked up with the same terms they were shown with.
    QCOMPARE(OptionCategories::codeForCaption(u"print roster options"_s, terms),
             QString(u"PRRO"_s));
    QCOMPARE(OptionCategories::codeForCaption(u"Terminology Options"_s, terms), QString(u"WDS"_s));
    QCOMPARE(OptionCategories::codeForCaption(u"All Options"_s, terms), QString(u""_s));
    // An unknown caption gives no result at all, so callers must test for one before using the
    // code.
    QVERIFY(!OptionCategories::codeForCaption(u"Rota Options"_s, terms)); // the word is Roster now
    QCOMPARE(OptionCategories::categories(terms).size(), 7);

    const QList<OptionRow> words = OptionCategories::rows(options, u"WDS"_s);
    QCOMPARE(words.size(), 12);
    QCOMPARE(words.first().id, QStringLiteral("DEPT"));
    QCOMPARE(words.first().width, 20);
    // Neighbours are compared from the second row on. The order must rise strictly, so no two rows
    // of a category may share a place.
    for (int i = 1; i < words.size(); ++i)
        QVERIFY(words.at(i - 1).displayOrder < words.at(i).displayOrder);
    QVERIFY(OptionCategories::rows(options, u"NONE"_s).isEmpty());
    // Asking with no category returns the rows of all categories together.
    const QList<OptionRow> all = OptionCategories::rows(options, QString());
    QVERIFY(all.size() > words.size());
    // Equal neighbours are allowed here, since rows of one category follow each other.
    for (int i = 1; i < all.size(); ++i)
        QVERIFY(all.at(i - 1).category <= all.at(i).category);
}

void RecordCopiesTest::storingOptionValues()
{
    TestDatabase database;
    OptionsStore options(database.db(), QString());
    const QList<OptionRow> rota = OptionCategories::rows(options, u"ROTA"_s);
    // Finds a row's ref by its option id in the list read above, as changes are addressed by ref
    // and not by id. The refs stay valid through the saves below, which alter values only.
    auto refOf = [&](const QString& id) {
        for (const OptionRow& row : rota)
            if (row.id == id)
                return row.ref;
        return QString();
    };
    QCOMPARE(options.getOption(u"ROT3"_s, u"x"_s), QStringLiteral("T"));
    // Starts at a value no count can have, so a call that never set it would be noticed.
    int written = -1;
    QList<OptionCategories::Change> meanwhile;
    // Each change holds the ref, the value the page read and the value wanted. ROT3 goes from "T"
    // to "F" and is the one row written; ROT9 already holds what is wanted; a ref without a row is
    // passed over and does not make the save fail.
    QVERIFY(OptionCategories::storeValues(options,
                                          {{refOf(u"ROT3"_s), u"T"_s, u"F"_s},
                                           {refOf(u"ROT9"_s), u"Name"_s, u"Name"_s}, // unchanged
                                           {u"no such row"_s, u""_s, u"x"_s}},
                                          &written, &meanwhile));
    QCOMPARE(written, 1);
    QVERIFY(meanwhile.isEmpty());
    // A read after the save sees the new value.
    QCOMPARE(options.getOption(u"ROT3"_s, u"x"_s), QStringLiteral("F"));

    // Another copy stored values after the page read them: the one the user changed too is
    // written and reported with the value found; the one stored alike is not reported.
    QVERIFY(options.setOption(u"ROT3"_s, u"T"_s));
    QVERIFY(options.setOption(u"ROT14"_s, u"10"_s));
    QVERIFY(OptionCategories::storeValues(
        options, {{refOf(u"ROT3"_s), u"F"_s, u"F"_s}, {refOf(u"ROT14"_s), u"11"_s, u"10"_s}},
        &written, &meanwhile));
    // What counts is the value stored now. ROT3 holds "T" but "F" is wanted, so it is written, and
    // it is reported because "T" is not the "F" that was read. ROT14 already holds the wanted
    // "10", so it is neither written nor reported, although the page had read "11".
    QCOMPARE(written, 1);
    QCOMPARE(meanwhile.size(), 1);
    QCOMPARE(meanwhile.first().ref, refOf(u"ROT3"_s));
    // In the report this field carries the value found in the table, not the one the page passed
    // in, so the overwritten value can be shown to the user.
    QCOMPARE(meanwhile.first().read, QStringLiteral("T"));
    QCOMPARE(options.getOption(u"ROT3"_s, u"x"_s), QStringLiteral("F"));
}

// These tests use no widgets, so a main function with a QCoreApplication is enough. The moc
// include below has to stay, as the class with Q_OBJECT is defined here and not in a header.
QTEST_GUILESS_MAIN(RecordCopiesTest)
#include "tst_recordcopies.moc"
