/*
 * Builds the node tree of the configuration window, and the column headings and list rows behind
 * its content nodes. build() reads the departments once, makes a node with content children for
 * each, and can also write to the database, since it inserts the default department when other
 * departments exist without it. Nodes carry a department's name, while rows() wants its key, so a
 * caller has to look the key up in between. columns() and rows() are matched by position only: a
 * change to the fields of one kind has to be made in both.
 */
#include "configurationtree.h"

#include "optioncategories.h"
#include "table.h"
#include "terms.h"

namespace Velstrom {

namespace {

const QString kDefaultRef = QStringLiteral("0");

using Kind = ConfigurationTree::Kind;
using Node = ConfigurationTree::Node;

Node contentNode(Kind kind, const QString& caption, const QString& department)
{
    Node node;
    node.kind = kind;
    node.caption = caption;
    node.department = department;
    return node;
}

// The caption gets the angle brackets, the department field keeps the bare name: "Sales" is shown
// as "<Sales>" but is still looked up as "Sales". The children inherit the bare name too.
Node departmentNode(Kind kind, const QString& name, const Terms& terms)
{
    Node node;
    node.kind = kind;
    node.caption = ConfigurationTree::departmentCaption(name);
    node.department = name;
    // The default department gets no staff node, so it has three children where an ordinary one
    // has four.
    if (kind == Kind::Department)
        node.children.append(contentNode(Kind::Staff, terms.staff, name));
    node.children.append(contentNode(Kind::Duties, terms.duties, name));
    node.children.append(contentNode(Kind::Assignments, terms.shifts, name));
    node.children.append(
        contentNode(Kind::StandardDays, ConfigurationTree::tr("Standard Days"), name));
    return node;
}

} // namespace

QString ConfigurationTree::departmentCaption(const QString& name)
{
    return QLatin1Char('<') + name + QLatin1Char('>');
}

QString ConfigurationTree::noDepartmentCaption(const Terms& terms)
{
    return tr("<No %1 Defined>").arg(terms.department);
}

ConfigurationTree::Built ConfigurationTree::build(Database& db, const Terms& terms,
                                                  bool showDefault, bool showOptions)
{
    Built built;
    Table departments(db, Schema::department());
    // An empty result looks the same whether the table is empty or the read failed; only a failure
    // count that moved during the select tells them apart.
    const int failuresBefore = db.failureCount();
    const QList<Record> rows =
        departments.select(Selection().onOrder(QStringLiteral("DEPARTMENT")));
    // A list that could not be read is not "none defined": no department node is made of it.
    built.unreadable = db.failureCount() != failuresBefore;
    if (built.unreadable) {
        built.nodes.clear();
    } else if (rows.isEmpty()) {
        Node none;
        none.kind = Kind::NoDepartment;
        none.caption = noDepartmentCaption(terms);
        built.nodes.append(none);
    } else {
        QString defaultName;
        bool haveDefault = false;
        for (const Record& row : rows) {
            const QString name = row.text(QStringLiteral("DEPARTMENT"));
            // The default department is known by its key, not its name, so it is still found after
            // being renamed. It is held back here because its node goes after the loop, whatever
            // its place in the sorted list.
            if (row.ref() == kDefaultRef) {
                haveDefault = true;
                defaultName = name;
                continue;
            }
            built.nodes.append(departmentNode(Kind::Department, name, terms));
        }
        // Reached only when at least one other department exists, and regardless of showDefault:
        // hiding the node does not stop the record from being made.
        if (!haveDefault) {
            Record made = departments.newRecord();
            // The key has to be the one the loop tests for. Under another key the next build would
            // list this record as an ordinary department and insert one more.
            made.setRef(kDefaultRef);
            made.setText(QStringLiteral("DEPARTMENT"), QStringLiteral("Default"));
            made.setFlag(QStringLiteral("YP_UpdateRota"), true);
            made.setFlag(QStringLiteral("YP_ColorsOnRota"), true);
            TransactionGuard guard(db);
            // The chain stops at the first step that fails; the guard then rolls back when it
            // leaves this block, and haveDefault stays false, so no node is made for a record that
            // was not stored.
            haveDefault = guard.isActive() && departments.insert(made) && guard.commit();
            defaultName = made.text(QStringLiteral("DEPARTMENT"));
            built.defaultMissing = !haveDefault;
        }
        if (haveDefault && showDefault)
            built.nodes.append(departmentNode(Kind::DefaultDepartment, defaultName, terms));
    }
    // Independent of the department read, so the options stay reachable when that read failed.
    if (showOptions) {
        Node options;
        options.kind = Kind::Options;
        options.caption = tr("Application Options");
        for (const OptionCategories::Category& category : OptionCategories::categories(terms)) {
            Node node;
            node.kind = Kind::OptionCategory;
            node.caption = category.caption;
            node.category = category.code;
            options.children.append(node);
        }
        built.nodes.append(options);
    }
    return built;
}

QList<ConfigurationTree::Column> ConfigurationTree::columns(Kind kind, const Terms& terms)
{
    switch (kind) {
    case Kind::Staff:
        return {{tr("First Name"), 150}, {tr("Last Name"), 150}, {tr("Job Title"), 200}};
    case Kind::Duties:
        return {{terms.duties, 150}, {tr("Time or Text"), 150}, {tr("Description"), 200}};
    case Kind::Assignments:
        return {{terms.shift, 150}, {tr("Priority"), 50}, {tr("Description"), 200}};
    case Kind::StandardDays:
        // The second and third columns have no heading, yet rows() fills them with the morning and
        // afternoon abbreviations.
        return {{tr("Standard Days"), 150}, {QString(), 75}, {QString(), 75}};
    default:
        return {};
    }
}

QList<ConfigurationTree::Row> ConfigurationTree::rows(Database& db, Kind kind,
                                                      const QString& departmentRef)
{
    QList<Row> rows;
    if (departmentRef.isEmpty())
        return rows;
    auto texts = [](const Record& record, const QStringList& fields) {
        QStringList captions;
        for (const QString& field : fields)
            captions.append(record.text(field));
        return captions;
    };
    switch (kind) {
    case Kind::Staff:
        for (const Record& person :
             Table(db, Schema::people())
                 .select(Selection().onOrder(QStringLiteral("DEPT_FIRST"), {departmentRef})))
            rows.append({texts(person, {QStringLiteral("FirstName"), QStringLiteral("LastName"),
                                        QStringLiteral("JobTitle")}),
                         person.ref()});
        break;
    case Kind::Duties:
        // Start and stop share the second column: "08:00" and "16:00" become "08:00 - 16:00", and
        // a duty with neither shows just the dash.
        for (const Record& duty :
             Table(db, Schema::duties())
                 .select(Selection().onOrder(QStringLiteral("SHIFTNAME"), {departmentRef})))
            rows.append({{duty.text(QStringLiteral("ShiftName")),
                          duty.text(QStringLiteral("StartTime")) + QStringLiteral(" - ") +
                              duty.text(QStringLiteral("StopTime")),
                          duty.text(QStringLiteral("Notes"))},
                         duty.ref()});
        break;
    case Kind::Assignments:
        for (const Record& shift :
             Table(db, Schema::shifts())
                 .select(Selection().onOrder(QStringLiteral("DEPT_PRIORITY"), {departmentRef})))
            rows.append({texts(shift, {QStringLiteral("ShiftName"), QStringLiteral("Priority"),
                                       QStringLiteral("Notes")}),
                         shift.ref()});
        break;
    case Kind::StandardDays:
        for (const Record& day :
             Table(db, Schema::standardDays())
                 .select(Selection().onOrder(QStringLiteral("DeptIndex"), {departmentRef})))
            rows.append({texts(day, {QStringLiteral("StandardDay"), QStringLiteral("Abbr_AM"),
                                     QStringLiteral("Abbr_PM")}),
                         day.ref()});
        break;
    default:
        break;
    }
    return rows;
}

} // namespace Velstrom
