// The configuration tree's nodes: departments by name, <Default> after them (and made when it
// is missing), the "<No Department Defined>" case, the option branch, and the lists of a
// department's records.
#include "data/configurationtree.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "data/terms.h"
#include "testdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;
using Kind = ConfigurationTree::Kind;

namespace {

// Builds the configuration tree from small databases and checks the captions, kinds and order of
// its nodes, then the rows and columns listed for a department. The first test is driven by a
// table that varies which departments exist and which branches are shown, and also looks at
// whether the build leaves a default department row behind. The second goes into the children of
// each top node and adds assignments to check their sorting. Each run starts from a fresh
// TestDatabase, whose template already holds the default department under reference 0.
QStringList topCaptions(const QList<ConfigurationTree::Node>& nodes)
{
    QStringList captions;
    for (const ConfigurationTree::Node& node : nodes)
        captions.append(node.caption);
    return captions;
}

// Returns the new row's reference for linking other rows to it. A failed insert ends the program
// through qFatal, because QVERIFY returns without a value and cannot be used in a function that
// returns one.
QString addDepartment(Database& db, const QString& name)
{
    Table departments(db, Schema::department());
    Record row = departments.newRecord();
    row.setRef(newRef(db));
    row.setText(u"DEPARTMENT"_s, name);
    if (!departments.insert(row))
        qFatal("department");
    return row.ref();
}

} // namespace

class ConfigurationTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void building_data();
    void building();
    void contentNodesAndLists();
};

void ConfigurationTreeTest::building_data()
{
    QTest::addColumn<QStringList>("departments"); // besides the template's <Default>
    QTest::addColumn<bool>("withDefault");        // the template's <Default> row stays
    QTest::addColumn<bool>("showDefault");
    QTest::addColumn<bool>("showOptions");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("defaultAfter"); // a <Default> row exists afterwards

    // Names sort as text, not by number: "Ward 10" comes before "ward 9" because 1 sorts before 9.
    QTest::newRow("by name, default last, options")
        << QStringList{u"ward 9"_s, u"Theatre"_s, u"Ward 10"_s} << true << true << true
        << QStringList{u"<Theatre>"_s, u"<Ward 10>"_s, u"<ward 9>"_s, u"<Default>"_s,
                       u"Application Options"_s}
        << true;
    // Hiding affects the node only; the row must still be in the database.
    QTest::newRow("default hidden but kept")
        << QStringList{u"Ward"_s} << true << false << true
        << QStringList{u"<Ward>"_s, u"Application Options"_s} << true;
    QTest::newRow("options hidden") << QStringList{u"Ward"_s} << true << true << false
                                    << QStringList{u"<Ward>"_s, u"<Default>"_s} << true;
    // The placeholder takes its word from the terms, set to Unit in the test. No default row is
    // made here, even though showing it was asked for.
    QTest::newRow("no departments at all")
        << QStringList{} << false << true << true
        << QStringList{u"<No Unit Defined>"_s, u"Application Options"_s} << false;
    // With one department present, the build itself adds the missing default row, so building a
    // tree can write to the database.
    QTest::newRow("missing default is made") << QStringList{u"Ward"_s} << false << true << false
                                             << QStringList{u"<Ward>"_s, u"<Default>"_s} << true;
}

void ConfigurationTreeTest::building()
{
    QFETCH(QStringList, departments);
    QFETCH(bool, withDefault);
    QFETCH(bool, showDefault);
    QFETCH(bool, showOptions);
    QFETCH(QStringList, expected);
    QFETCH(bool, defaultAfter);
    TestDatabase database;
    Database& db = database.db();
    // Reference 0 is the template's default department. Removing it sets up the cases where the
    // build finds none.
    if (!withDefault)
        QVERIFY(Table(db, Schema::department()).remove(u"0"_s));
    for (const QString& name : departments)
        addDepartment(db, name);
    Terms terms;
    terms.department = u"Unit"_s;
    const auto built = ConfigurationTree::build(db, terms, showDefault, showOptions);
    QCOMPARE(topCaptions(built.nodes), expected);
    // Must be false in each case, also where the row was missing and had to be made, or where
    // there are no departments.
    QVERIFY(!built.defaultMissing);
    const auto made = Table(db, Schema::department()).findByRef(u"0"_s);
    QCOMPARE(bool(made), defaultAfter);
    // Only a row made by the build is checked here; one kept from the template is left alone.
    if (made && !withDefault) {
        QCOMPARE(made->text(u"DEPARTMENT"_s), QStringLiteral("Default"));
        QVERIFY(made->flag(u"YP_UpdateRota"_s));
    }
}

void ConfigurationTreeTest::contentNodesAndLists()
{
    TestDatabase database;
    Database& db = database.db();
    const QString ward = addDepartment(db, u"Ward"_s);
    Terms terms;
    terms.shifts = u"Rounds"_s;
    const auto built = ConfigurationTree::build(db, terms, true, true);
    // Top nodes come in a fixed order: the named department at 0, the default at 1 and the options
    // at 2. These are references into built, which has to outlive them.
    const ConfigurationTree::Node& node = built.nodes.at(0);
    QCOMPARE(node.children.size(), 4);
    // The caption follows the changed term, while the kind stays the same, so code should tell
    // nodes apart by kind.
    QCOMPARE(node.children.at(2).caption, QStringLiteral("Rounds"));
    QCOMPARE(node.children.at(2).kind, Kind::Assignments);
    QCOMPARE(node.children.at(0).department, QStringLiteral("Ward"));
    const ConfigurationTree::Node& defaults = built.nodes.at(1);
    QCOMPARE(defaults.kind, Kind::DefaultDepartment);
    QCOMPARE(defaults.children.first().kind, Kind::Duties); // no staff node
    const ConfigurationTree::Node& options = built.nodes.at(2);
    QCOMPARE(options.children.size(), 7);
    QCOMPARE(options.children.at(5).category, QStringLiteral("WDS"));

    // Shifts by priority, then name; duties with their times.
    Table shifts(db, Schema::shifts());
    // Late goes in before Early with the same priority, so insertion order would give the wrong
    // result. Nights has priority 1 and must come first: Nights, Early, Late.
    for (const auto& [name, priority] :
         {std::pair{u"Late"_s, u"2"_s}, std::pair{u"Early"_s, u"2"_s},
          std::pair{u"Nights"_s, u"1"_s}}) {
        Record row = shifts.newRecord();
        row.setRef(newRef(db));
        row.setText(u"DepartmentRef"_s, ward);
        row.setText(u"ShiftName"_s, name);
        row.setText(u"Priority"_s, priority);
        QVERIFY(shifts.insert(row));
    }
    QStringList names;
    for (const auto& row : ConfigurationTree::rows(db, Kind::Assignments, ward))
        names.append(row.captions.first());
    QCOMPARE(names, QStringList({u"Nights"_s, u"Early"_s, u"Late"_s}));
    const auto duties = ConfigurationTree::rows(db, Kind::Duties, u"0"_s);
    // Stops the test before first() is called on an empty list. These duties come from the
    // template, as the test adds none.
    QVERIFY(!duties.isEmpty());
    QCOMPARE(duties.first().captions.at(0), QStringLiteral("Day"));
    QCOMPARE(duties.first().captions.at(1), QStringLiteral("09:00 - 17:00"));
    // Although terms.shifts is now Rounds, this heading stays Shift, so it does not follow the
    // term used for the node's caption.
    QCOMPARE(ConfigurationTree::columns(Kind::Assignments, terms).first().caption,
             QStringLiteral("Shift"));
    QCOMPARE(ConfigurationTree::columns(Kind::Duties, terms).first().width, 150);
}

QTEST_GUILESS_MAIN(ConfigurationTreeTest)
#include "tst_configurationtree.moc"
