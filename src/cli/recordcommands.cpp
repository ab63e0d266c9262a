// Editing a department's records from the command line: department details, people, duties,
// standard days and members. Each command makes the same save as the property window's page,
// with the same checks and messages, in one transaction: a refused save exits 1 and writes
// nothing.
#include "invocation.h"

#include "app/appcontext.h"
#include "data/allocationrule.h"
#include "data/assignmentrecords.h"
#include "data/departmentrecords.h"
#include "data/dutyrecords.h"
#include "data/editfields.h"
#include "data/formats.h"
#include "data/memberships.h"
#include "data/namelinks.h"
#include "data/standarddayrecords.h"
#include "data/table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace Velstrom::Cli {

namespace {

// A command-line option and the field it sets; a yes|no option sets a flag.
struct OptionField
{
    // The command line's spelling, without the leading dashes; messages put them back with "--%1".
    const char* option;
    // The field name handed on to the save or read from a record exactly as written here, so its
    // spelling is data rather than wording to tidy up.
    const char* field;
    // Set for fields stored as the letters T and F. typedValues then accepts just the words yes
    // and no and translates them, while other fields take their text as typed.
    bool yesNo = false;
};

// departmentEdit names the department by its third word, so "name" here is the new name and not a
// way to find the record.
const QList<OptionField> kDepartmentFields = {
    {"name", "DEPARTMENT"},   {"location", "LOCATION"}, {"address1", "ADDRESS1"},
    {"address2", "ADDRESS2"}, {"manager", "MANAGER"},   {"phone", "PHONE"},
    {"phone2", "PHONE2"},     {"fax", "PHONE3"},        {"notes", "Notes"}};
// A yes for not-on-rota stores T in DoNotRota: option and field point the same way, which is why a
// plain yes|no entry is enough here.
const QList<OptionField> kPersonFields = {
    {"first", "FirstName"},     {"last", "LastName"},
    {"job-title", "JobTitle"},  {"title", "Title"},
    {"extension", "Extention"}, {"staff-number", "StaffNumber"},
    {"notes", "Notes"},         {"not-on-rota", "DoNotRota", true}};
// The split option is missing from this list because it fills several fields at once; splitValues
// turns it into typed values after the database is open. Here not-on-cover stores T in
// NoNameOnRota for yes, without the inversion that the shift command's name-on-rota needs for the
// same field name.
const QList<OptionField> kDutyFields = {{"name", "ShiftName"},
                                        {"abbreviation", "ShiftABBR"},
                                        {"start", "StartTime"},
                                        {"stop", "StopTime"},
                                        {"hours", "NormalHours"},
                                        {"overtime", "OvertimeHours"},
                                        {"other-hours", "OtherHours"},
                                        {"color", "Color"},
                                        {"notes", "Notes"},
                                        {"working-day", "WorkingDay", true},
                                        {"bold", "Bold", true},
                                        {"not-on-cover", "NoNameOnRota", true}};
// "name" sets the stored name, while the record to edit is found by --standard-day, so giving both
// on an edit renames the day.
const QList<OptionField> kStandardDayFields = {{"name", "StandardDay"},
                                               {"am", "Abbr_AM"},
                                               {"pm", "Abbr_PM"},
                                               {"color", "Color"},
                                               {"not-on-legend", "NoDayOnLegend", true}};

// The tables hold plain character pointers, and the line parser and the option sets work with
// QString, so lookups go through this conversion.
QString option(const OptionField& field)
{
    return QLatin1String(field.option);
}

// Builds a set of option names from a field table plus any names that have no single field behind
// them. It serves both to declare what a command accepts and to list what "list" must refuse, so a
// new table entry reaches both places.
QSet<QString> optionsOf(const QList<OptionField>& fields, const QStringList& more = {})
{
    QSet<QString> options(more.cbegin(), more.cend());
    for (const OptionField& field : fields)
        options.insert(option(field));
    return options;
}

// The typed values of the options given; a yes|no option with another word is a usage error.
std::optional<TypedValues> typedValues(Invocation& call, const QList<OptionField>& fields)
{
    // The values follow the order of the field table, not the order on the command line. An empty
    // list is a valid result, meaning no field option was given; nullopt means the error has
    // already been reported.
    TypedValues values;
    for (const OptionField& field : fields) {
        // An option that was not given adds no entry at all, which keeps it distinct from one
        // given with an empty text, whose empty value is passed on.
        if (!call.line.has(option(field)))
            continue;
        QString text = call.line.value(option(field));
        if (field.yesNo) {
            // The match is exact and case-sensitive, so "Yes" or "y" is refused instead of being
            // read as no.
            if (text != QLatin1String("yes") && text != QLatin1String("no")) {
                usageError(call.err, QStringLiteral("--%1 is yes or no").arg(option(field)));
                return std::nullopt;
            }
            // For example, --bold yes becomes the pair Bold and T, and --bold no becomes Bold and
            // F.
            text = text == QLatin1String("yes") ? QStringLiteral("T") : QStringLiteral("F");
        }
        values.append({QLatin1String(field.field), text});
    }
    return values;
}

// The database and the department of --department.
struct Opened
{
    // Held by pointer because an Opened is created before the command line has been checked, and
    // the context is built only once openDepartment runs. The records and lookups used later work
    // on this context's database, so the Opened must stay alive until the command ends.
    std::unique_ptr<AppContext> app;
    // The key that the name lookups and record lists take; it is not empty once openDepartment has
    // returned true.
    QString departmentRef;
    // The name as typed, kept for messages.
    QString departmentName;
};

// Fills open and returns true, or returns false, after which the caller has to stop. The
// department option is checked before the context is built, so a missing name does not cause the
// database to be opened.
bool openDepartment(Invocation& call, Opened& open)
{
    const QString name = call.line.value(QStringLiteral("department"));
    if (name.isEmpty()) {
        usageError(call.err,
                   QStringLiteral("%1 needs --department NAME").arg(call.line.positional(0)));
        return false;
    }
    // On a later failure the context stays in open and is released with it when the command
    // returns.
    open.app = std::make_unique<AppContext>(call.paths, call.prompter, call.clock);
    if (!openDatabase(call, *open.app))
        return false;
    // An empty ref is the lookup's sign that no department has this name, so it has to be tested
    // before the ref is used as a key.
    open.departmentRef = NameLinks::departmentRef(open.app->database, name);
    open.departmentName = name;
    if (open.departmentRef.isEmpty()) {
        failure(call.err, QStringLiteral("%1 not found.").arg(name));
        return false;
    }
    return true;
}

// Turns a save's result into the exit code: a refused save reports its own message and gives the
// failure code, a good one prints what was saved. Callers build the text of what after the save
// has run, reading the name from the record instead of from the options.
int saved(Invocation& call, const SaveResult& result, const QString& what)
{
    if (!result)
        return failure(call.err, result.message);
    call.out << "Saved " << what << Qt::endl;
    return kDone;
}

// Tabs and line breaks in a value would break the line a record is printed on.
QString escaped(QString text)
{
    // The backslash has to be doubled first. Done last, it would also double the backslashes the
    // other replacements put in, and a tab would come out as two backslashes and a t. In this
    // order a tab becomes \t, and a typed backslash followed by t becomes \\t, so a reader can
    // tell them apart.
    return text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

// One record a line with its fields by name: a line of field names first, then the values,
// tab-separated; or with --json an array of objects.
void printRecords(Invocation& call, const QStringList& fields, const QList<QStringList>& rows)
{
    // JSON does its own quoting of tabs, line breaks and backslashes, so the values go in without
    // escaped; running it as well would escape them twice.
    if (call.line.flag(QStringLiteral("json"))) {
        QJsonArray array;
        for (const QStringList& row : rows) {
            QJsonObject object;
            // All values are written as JSON strings, numbers and flags included. A row shorter
            // than the field list gives empty strings for the rest, since value(i) does not fail
            // past the end. QJsonObject keeps its keys sorted, so the order of fields is not the
            // order in the output.
            for (int i = 0; i < fields.size(); ++i)
                object.insert(fields.at(i), row.value(i));
            array.append(object);
        }
        // The indented form already ends with a line break, so none is added. With no rows this
        // prints an empty array, which a calling script can still parse.
        call.out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
        return;
    }
    // The header is written even when there are no rows; printTable returns early for that case,
    // while the member list comes here directly and prints its header alone.
    call.out << fields.join(QLatin1Char('\t')) << Qt::endl;
    for (const QStringList& row : rows) {
        QStringList texts;
        for (const QString& value : row)
            texts.append(escaped(value));
        call.out << texts.join(QLatin1Char('\t')) << Qt::endl;
    }
}

// Works out the columns from the table definition, so a field added to the schema shows up in the
// list without a change here unless it is named in leftOut.
void printTable(Invocation& call, const QList<Record>& records, const QStringList& leftOut = {})
{
    // An empty list prints nothing as text, not even the header, but with --json it must go on so
    // that an empty array is written.
    if (records.isEmpty() && !call.line.flag(QStringLiteral("json")))
        return;
    QStringList fields;
    // The definition is taken from the first record, so the records passed in must share one
    // table. With no records there is nothing to ask, and any table will do: the fields are not
    // printed, because the JSON array gets no objects.
    const TableDef& table = records.isEmpty() ? Schema::people() : *records.first().table();
    for (const FieldDef& field : table.fields)
        if (!leftOut.contains(field.name))
            fields.append(field.name);
    QList<QStringList> rows;
    for (const Record& record : records) {
        QStringList row;
        // Values are taken in the order of the filtered field names, which keeps each one under
        // its own heading.
        for (const QString& field : std::as_const(fields))
            row.append(record.text(field));
        rows.append(row);
    }
    printRecords(call, fields, rows);
}

// Returns true when the command must stop, the usage line having been printed. Position 0 is the
// command word and position 1 the action, so exactly two words are expected; a name with a blank
// typed without quotes makes a third word and is caught here.
bool wrongWords(Invocation& call, const QStringList& actions, const QString& use)
{
    if (call.line.positional().size() == 2 && actions.contains(call.line.positional(1)))
        return false;
    usageError(call.err, QStringLiteral("use: ") + use);
    return true;
}

// Options of one action given to another (a field to list, a name to add to) are refused
// rather than ignored.
bool onlyFor(Invocation& call, const QSet<QString>& options, const QString& action)
{
    // The set has no fixed order, so when several options do not fit, the one named in the message
    // may vary. One is enough to refuse the command.
    for (const QString& name : options)
        if (call.line.has(name)) {
            usageError(call.err, QStringLiteral("--%1 does not go with %2").arg(name, action));
            return false;
        }
    return true;
}

// What the add|edit|list commands of one kind of record share: the command word, which is also
// the option naming the record to edit, the options that set its fields, the options only add and
// edit take, and how it is listed, made anew and found by name.
struct RecordKind
{
    // Used three ways: as the option that names a record, in the usage messages, and as part of
    // the accepted options.
    QString word;
    // What follows the option in the message for an edit without a name, as in: duty edit needs
    // --duty NAME.
    QString nameHint;
    // A reference to one of the tables in this file, not a copy, so the table has to be defined
    // above the kind that uses it and outlive it. The kinds are filled by position, so a member
    // inserted in the middle shifts the values in all of them.
    const QList<OptionField>& fields;
    // Options without a plain one-to-one field. Listing them here gets them accepted on the
    // command line and refused with list; the command's own code still has to read them.
    QStringList moreOptions;
    // A function and not the definition itself, so the schema is asked for when a command runs and
    // not while these constants are being set up.
    const TableDef& (*table)();
    // The name of the table order used for the list, looked up with the department's ref as its
    // key.
    QString listOrder;
    // Fields that printTable leaves out in both the text and the JSON form.
    QStringList unlisted;
    // Makes the starting record for an add; nothing in this step saves it.
    Record (*unsaved)(const QString& departmentRef);
    // The field an add fills from the name option when --name is not given.
    QString nameField;
    // Empty when the kind is found another way (people, by "FIRST LAST").
    QString (*refByName)(Database&, const QString& departmentRef, const QString& name);
    // Standard days keep the wording of the property window, which names no day.
    QString notFound = QStringLiteral("%1 not found.");

    QSet<QString> options() const
    {
        // Adds --department and the kind's own word to the field options. The json option is left
        // out because recordCommands passes it separately, as a flag without a value.
        return optionsOf(fields, QStringList{QStringLiteral("department"), word} + moreOptions);
    }
};

// An add or edit once its words and options are checked and its department is open.
struct RecordCall
{
    // One of add, edit or list, checked by wrongWords before it is stored.
    QString action;
    // The value of the kind's own option with blanks trimmed and runs of them reduced to one. It
    // may be empty on an add; an edit is refused without it.
    QString name;
    // The changes to make, kept apart from the record until the save. The commands add their own
    // entries, such as the parts of a split or the days of a shift, after startRecordCommand has
    // filled in the plain fields.
    TypedValues typed;
    Opened open;
    Record record;

    // Once startRecordCommand has returned nothing, a false here means an edit, since a list has
    // already been printed and ended.
    bool adding() const { return action == QLatin1String("add"); }
    // Valid only after openDepartment has filled open; before that there is no context to point
    // to.
    AppContext& app() { return *open.app; }
};

// The steps every add|edit|list command takes first: the action word, the options that go with
// it, the typed values, the department, and then either the list (printed here) or the record
// to change. Returns the exit code when the command is over, nothing when it goes on.
std::optional<int> startRecordCommand(Invocation& call, const RecordKind& kind, const QString& use,
                                      RecordCall& rc)
{
    // Words and options are checked before the database is opened, so a mistyped command ends with
    // the usage code and without touching any data.
    if (wrongWords(call, {QStringLiteral("add"), QStringLiteral("edit"), QStringLiteral("list")},
                   use))
        return kUsage;
    rc.action = call.line.positional(1);
    // Reducing runs of blanks to one matters to personCommand, which splits the name at single
    // blanks: a doubled blank between the two names would otherwise leave one at the start of the
    // last name.
    rc.name = call.line.value(kind.word).simplified();
    if (rc.action == QLatin1String("list")) {
        // --department is absent from this set because a list needs it; the other value options of
        // the kind are refused.
        if (!onlyFor(call, optionsOf(kind.fields, QStringList{kind.word} + kind.moreOptions),
                     rc.action))
            return kUsage;
    } else if (call.line.flag(QStringLiteral("json"))) {
        return usageError(call.err, QStringLiteral("--json goes with %1 list").arg(kind.word));
    } else if (rc.action == QLatin1String("edit") && rc.name.isEmpty()) {
        return usageError(call.err,
                          QStringLiteral("%1 edit needs --%1 %2").arg(kind.word, kind.nameHint));
    }
    // For a list this comes back empty, since onlyFor has refused the field options by now.
    auto typed = typedValues(call, kind.fields);
    if (!typed)
        return kUsage;
    rc.typed = *typed;
    if (!openDepartment(call, rc.open))
        return kFailed;
    Database& db = rc.app().database;
    // The list ends the command here with the success code, so the code after startRecordCommand
    // in each command deals with add and edit alone.
    if (rc.action == QLatin1String("list")) {
        printTable(call,
                   Table(db, kind.table())
                       .select(Selection().onOrder(kind.listOrder, {rc.open.departmentRef})),
                   kind.unlisted);
        return kDone;
    }
    if (rc.adding()) {
        rc.record = kind.unsaved(rc.open.departmentRef);
        // With "duty add --duty Early" the pair ShiftName and Early goes in front of the other
        // values. With "duty add --duty Early --name Late" the name from --duty is dropped and
        // Late is stored. With neither option an empty name goes to the save. On an edit the
        // option serves to find the record, so nothing is added.
        if (!call.line.has(QStringLiteral("name")) && !kind.nameField.isEmpty())
            rc.typed.prepend({kind.nameField, rc.name});
    } else if (kind.refByName) {
        const QString ref = kind.refByName(db, rc.open.departmentRef, rc.name);
        if (ref.isEmpty())
            return failure(call.err, kind.notFound.contains(QLatin1String("%1"))
                                         ? kind.notFound.arg(rc.name)
                                         : kind.notFound);
        rc.record = *Table(db, kind.table()).findByRef(ref);
    }
    // The command goes on with rc.record filled, except when a person is edited: that kind has no
    // refByName, and personCommand finds the record itself.
    return std::nullopt;
}

// --- person -----------------------------------------------------------------------------

const QString kPersonUse =
    QStringLiteral("person (add|edit) --department NAME [--person \"FIRST LAST\"] [--first T] "
                   "[--last T] [--job-title T] [--staff-number T] [--title T] [--extension T] "
                   "[--not-on-rota yes|no] [--notes T] | person list --department NAME [--json]");

// The empty nameField and the null refByName go together: a person's name fills two fields and may
// fit several people, so both adding by name and finding by name are done in personCommand.
const RecordKind kPersonKind{QStringLiteral("person"),
                             QStringLiteral("\"FIRST LAST\""),
                             kPersonFields,
                             {},
                             Schema::people,
                             QStringLiteral("DEPT_FIRST"),
                             // Passwords are never shown.
                             {QStringLiteral("Password")},
                             DepartmentRecords::unsavedPerson,
                             {},
                             nullptr};

int personCommand(Invocation& call)
{
    // Owns the database context through its Opened, so it has to live to the end of the command.
    RecordCall rc;
    if (const auto exit = startRecordCommand(call, kPersonKind, kPersonUse, rc))
        return *exit;
    AppContext& app = rc.app();
    // A name of one word gives a first name and an empty last name. Without --person nothing is
    // put in front, and the names come from --first and --last alone.
    if (rc.adding()) {
        // "FIRST LAST" gives the first name up to the first blank and the rest as the last;
        // --first and --last, which come after, say it exactly.
        if (!rc.name.isEmpty())
            rc.typed =
                TypedValues{{QStringLiteral("FirstName"), rc.name.section(QLatin1Char(' '), 0, 0)},
                            {QStringLiteral("LastName"), rc.name.section(QLatin1Char(' '), 1)}} +
                rc.typed;
    } else {
        // The lookup gives a list because names need not be unique in a department. The name is
        // not empty at this point, as startRecordCommand refuses an edit without one.
        const QStringList refs =
            NameLinks::peopleNamed(app.database, rc.open.departmentRef, rc.name);
        // Both no match and several matches stop the edit, so the change cannot land on whichever
        // person happened to come first.
        if (refs.size() != 1)
            return failure(call.err,
                           refs.isEmpty()
                               ? QStringLiteral("%1 not found.").arg(rc.name)
                               : QStringLiteral("\"%1\" fits %2 people of \"%3\"; use the exact "
                                                "first and last name")
                                     .arg(rc.name)
                                     .arg(refs.size())
                                     .arg(rc.open.departmentName));
        rc.record = *Table(app.database, Schema::people()).findByRef(refs.first());
    }
    const SaveResult result =
        DepartmentRecords(app.database, app.lookups, app.terms).savePerson(rc.record, rc.typed);
    // Reads the names from the record and not from --person, so a person renamed with --first or
    // --last is not reported by the words used to find them.
    return saved(call, result,
                 QStringLiteral("person \"%1 %2\"")
                     .arg(rc.record.text(QStringLiteral("FirstName")),
                          rc.record.text(QStringLiteral("LastName"))));
}

// --- duty -------------------------------------------------------------------------------

const QString kDutyUse =
    QStringLiteral("duty (add|edit) --department NAME [--duty NAME] [--name T] "
                   "[--abbreviation T] [--start HH:MM] [--stop HH:MM] [--hours N] "
                   "[--overtime N] [--other-hours N] [--working-day yes|no] [--color N] "
                   "[--bold yes|no] [--not-on-cover yes|no] [--split \"D1,D2,...\"] [--notes T] "
                   "| duty list --department NAME [--json]");

// --split "D1,D2,...": the parts by name, as ticking "Split Duty" and choosing the parts does;
// an empty list makes the duty a plain one again.
bool splitValues(Invocation& call, AppContext& app, const Opened& open, TypedValues& typed)
{
    // Without the option nothing is added to typed, so an edit that does not mention the split
    // passes no change to the split fields.
    if (!call.line.has(QStringLiteral("split")))
        return true;
    QStringList names;
    // Blanks around a name are dropped and empty items skipped, so "Early, ,Late," gives the two
    // parts Early and Late. The order is kept, and it decides which component field a part goes
    // to.
    for (const QString& name : call.line.value(QStringLiteral("split")).split(QLatin1Char(',')))
        if (!name.trimmed().isEmpty())
            names.append(name.trimmed());
    // Checked before the loop below, which runs to kComponents and would otherwise leave out the
    // extra names without a word.
    if (names.size() > DutyRecords::kComponents) {
        failure(call.err, QStringLiteral("A Split %1 is made of at most %2 %3.")
                              .arg(app.terms.duty)
                              .arg(DutyRecords::kComponents)
                              .arg(app.terms.duties));
        return false;
    }
    // No names means the option was given with an empty list, which switches the split off.
    const QString split = names.isEmpty() ? QStringLiteral("F") : QStringLiteral("T");
    typed.append({QStringLiteral("SplitDuty"), split});
    // Making a duty split also sets NoNameOnRota, and undoing the split clears it, unless
    // --not-on-cover was given; in that case typedValues has already added the user's own choice
    // and a second entry would compete with it.
    if (!call.line.has(QStringLiteral("not-on-cover")))
        typed.append({QStringLiteral("NoNameOnRota"), split});
    // All component fields are written, not just those with a name. With two names, fields 1 and 2
    // get refs and the rest get an empty ref, so a duty that had more parts before does not keep
    // the old ones. An empty list clears them all.
    for (int k = 1; k <= DutyRecords::kComponents; ++k) {
        QString ref;
        if (k <= names.size()) {
            // Components are numbered from 1 and the list from 0, hence k - 1. Parts are looked up
            // in the same department as the duty.
            ref = NameLinks::dutyRef(app.database, open.departmentRef, names.at(k - 1));
            if (ref.isEmpty()) {
                failure(call.err, QStringLiteral("%1 not found.").arg(names.at(k - 1)));
                // typed already holds some of the split's values here, which does no harm because
                // the caller ends the command without saving.
                return false;
            }
        }
        typed.append({DutyRecords::componentField(k), ref});
    }
    return true;
}

// The last member, notFound, is left to its default, so an unknown duty is reported by the name
// that was typed.
const RecordKind kDutyKind{QStringLiteral("duty"),
                           QStringLiteral("NAME"),
                           kDutyFields,
                           {QStringLiteral("split")},
                           Schema::duties,
                           QStringLiteral("SHIFTNAME"),
                           {},
                           DutyRecords::unsavedDuty,
                           QStringLiteral("ShiftName"),
                           NameLinks::dutyRef};

int dutyCommand(Invocation& call)
{
    RecordCall rc;
    if (const auto exit = startRecordCommand(call, kDutyKind, kDutyUse, rc))
        return *exit;
    AppContext& app = rc.app();
    // Has to wait until startRecordCommand has opened the database, because the parts are found by
    // name there. Its values go to the save together with the plain fields, not in a save of their
    // own.
    if (!splitValues(call, app, rc.open, rc.typed))
        return kFailed;
    const SaveResult result =
        DutyRecords(app.database, app.lookups, app.terms).saveDuty(rc.record, rc.typed);
    // The word for a duty comes from the terms of the open database's context, so the message may
    // use another word than the command does.
    return saved(call, result,
                 QStringLiteral("%1 \"%2\"")
                     .arg(app.terms.duty.toLower(), rc.record.text(QStringLiteral("ShiftName"))));
}

// --- standard-day -----------------------------------------------------------------------

const QString kStandardDayUse = QStringLiteral(
    "standard-day (add|edit) --department NAME [--standard-day NAME] [--name T] [--am T] "
    "[--pm T] [--color N] [--not-on-legend yes|no] | standard-day list --department NAME "
    "[--json]");

// The last value replaces the default notFound text and has no place for a name, which is the case
// startRecordCommand tests for.
const RecordKind kStandardDayKind{QStringLiteral("standard-day"),
                                  QStringLiteral("NAME"),
                                  kStandardDayFields,
                                  {},
                                  Schema::standardDays,
                                  QStringLiteral("DeptIndex"),
                                  {},
                                  StandardDayRecords::unsavedStandardDay,
                                  QStringLiteral("StandardDay"),
                                  NameLinks::standardDayRef,
                                  QStringLiteral("Standard Day not found.")};

// Needs nothing beyond the shared steps: every option is a plain field, so the typed values go
// straight to the save.
int standardDayCommand(Invocation& call)
{
    RecordCall rc;
    if (const auto exit = startRecordCommand(call, kStandardDayKind, kStandardDayUse, rc))
        return *exit;
    AppContext& app = rc.app();
    const SaveResult result =
        StandardDayRecords(app.database, app.terms).saveStandardDay(rc.record, rc.typed);
    return saved(
        call, result,
        QStringLiteral("standard day \"%1\"").arg(rc.record.text(QStringLiteral("StandardDay"))));
}

// --- member -----------------------------------------------------------------------------

const QString kMemberUse =
    QStringLiteral("member (add|remove) --department NAME --shift NAME --person \"FIRST LAST\" "
                   "[--position N] | member list --department NAME --shift NAME [--json]");

// Does not go through startRecordCommand because a membership is not a record with fields: it ties
// a person to a shift, has remove instead of edit, and needs a shift for a list too. The checks
// are made in the same order, though, with words and options before the database.
int memberCommand(Invocation& call)
{
    if (wrongWords(call, {QStringLiteral("add"), QStringLiteral("remove"), QStringLiteral("list")},
                   kMemberUse))
        return kUsage;
    const QString action = call.line.positional(1);
    const bool listing = action == QLatin1String("list");
    const QString shiftName = call.line.value(QStringLiteral("shift"));
    // The same clean-up of blanks as for the person command, so the same spelling finds the same
    // person in both.
    const QString fullName = call.line.value(QStringLiteral("person")).simplified();
    if (shiftName.isEmpty() || (!listing && fullName.isEmpty()))
        return usageError(call.err, QStringLiteral("use: ") + kMemberUse);
    // Options that do not fit the action are refused instead of ignored: a person with list, a
    // position with list or remove, and --json with add or remove.
    if ((listing && call.line.has(QStringLiteral("person"))) ||
        (action != QLatin1String("add") && call.line.has(QStringLiteral("position"))) ||
        (!listing && call.line.flag(QStringLiteral("json"))))
        return usageError(call.err, QStringLiteral("use: ") + kMemberUse);
    // Zero stands for no position given. It cannot clash with a typed one, since those start at 1,
    // and it is passed to the add as it is.
    int position = 0;
    if (call.line.has(QStringLiteral("position"))) {
        bool ok = false;
        position = call.line.value(QStringLiteral("position")).toInt(&ok);
        // Catches text that is not a whole number or does not fit an int, as well as 0 and
        // negative numbers, so a typed 0 is not mistaken for the option being absent.
        if (!ok || position < 1)
            return usageError(call.err, QStringLiteral("--position is 1 or more"));
    }
    Opened open;
    if (!openDepartment(call, open))
        return kFailed;
    AppContext& app = *open.app;
    // The shift is looked up within the department, and for list, add and remove alike it must
    // exist.
    const QString shiftRef = NameLinks::assignmentRef(app.database, open.departmentRef, shiftName);
    if (shiftRef.isEmpty())
        return failure(call.err, QStringLiteral("%1 not found.").arg(shiftName));
    Memberships members(app.database, app.terms);

    if (listing) {
        QList<QStringList> rows;
        // The refs come in turn order, and the printed position is the place in this list.
        const QStringList refs = members.memberRefs(open.departmentRef, shiftRef);
        for (int i = 0; i < refs.size(); ++i) {
            const auto [first, last] = app.lookups.personNames(refs.at(i));
            // Counted from 1 to match --position, so a number read from the list can be used in an
            // add.
            rows.append({QString::number(i + 1), refs.at(i), first, last});
        }
        // Called directly and not through printTable because the rows are put together from two
        // sources and have no single table definition behind them.
        printRecords(call,
                     {QStringLiteral("Position"), QStringLiteral("PeopleRef"),
                      QStringLiteral("FirstName"), QStringLiteral("LastName")},
                     rows);
        return kDone;
    }
    // Exactly one match is required, as when editing a person; the one-entry list is then passed
    // on as it is, since add and remove both take a list of refs.
    const QStringList refs = NameLinks::peopleNamed(app.database, open.departmentRef, fullName);
    if (refs.size() != 1)
        return failure(call.err, refs.isEmpty() ? QStringLiteral("%1 not found.").arg(fullName)
                                                : QStringLiteral("\"%1\" fits %2 people of \"%3\"")
                                                      .arg(fullName)
                                                      .arg(refs.size())
                                                      .arg(open.departmentName));
    const SaveResult result = action == QLatin1String("add")
                                  ? members.add(open.departmentRef, shiftRef, refs, position)
                                  : members.remove(open.departmentRef, shiftRef, refs);
    if (!result)
        return failure(call.err, result.message);
    // Names the person and shift as they were typed, after the clean-up of blanks in the person's
    // name, and not as they are stored.
    call.out << (action == QLatin1String("add") ? "Added " : "Removed ") << fullName
             << (action == QLatin1String("add") ? " to " : " from ") << shiftName << Qt::endl;
    return kDone;
}

// --- shift ------------------------------------------------------------------------------

// Yes means the shift is auto-allocated and named on the rota: the stored flags say the
// opposite ("ShiftDisabled", "NoNameOnRota"), so these two options store the other letter.
const QList<OptionField> kShiftFields = {{"name", "ShiftName"},
                                         {"abbreviation", "ShiftABBR"},
                                         {"notes", "Notes"},
                                         {"priority", "Priority"},
                                         {"default", "DefaultShift", true}};
// None of these can be a plain entry of kShiftFields: the first two store the opposite letter,
// days fills two fields for each day it names, and the others go into the rule's choices. An
// option added here also needs code in shiftCommand or its helpers, or it would be accepted and
// have no effect.
const QStringList kShiftOptions = {
    QStringLiteral("auto-allocate"), QStringLiteral("name-on-rota"),  QStringLiteral("days"),
    QStringLiteral("method"),        QStringLiteral("if-unable"),     QStringLiteral("rule"),
    QStringLiteral("rule-match"),    QStringLiteral("rule-criteria"), QStringLiteral("rule-with")};

const QString kShiftUse = QStringLiteral(
    "shift (add|edit) --department NAME [--shift NAME] [--name T] [--abbreviation T] "
    "[--default yes|no] [--auto-allocate yes|no] [--name-on-rota yes|no] "
    "[--days \"1=DUTY,2=DUTY,...\"] [--priority N] [--method even-turns|always|pattern] "
    "[--if-unable try-others-notify|stop-notify|skip-if-no-match|try-others-ignore] "
    "[--rule off | --rule-match previous-week|previous-day-N|this-week|this-day-N "
    "--rule-criteria shift-equals|text-equals|text-contains|duty-equals "
    "--rule-with NAME-OR-TEXT] [--notes T] | shift list --department NAME [--json]");

// A yes|no option that stores the opposite flag.
bool invertedFlag(Invocation& call, const QString& name, const QString& field, TypedValues& typed)
{
    // True means the command may go on, whether or not the option was given; false means the usage
    // error has been printed.
    if (!call.line.has(name))
        return true;
    const QString word = call.line.value(name);
    if (word != QLatin1String("yes") && word != QLatin1String("no")) {
        usageError(call.err, QStringLiteral("--%1 is yes or no").arg(name));
        return false;
    }
    // For example, --auto-allocate no stores T in ShiftDisabled, and --name-on-rota yes stores F
    // in NoNameOnRota.
    typed.append({field, word == QLatin1String("yes") ? QStringLiteral("F") : QStringLiteral("T")});
    return true;
}

// --days "1=Early,3=Late,5=": a duty ticks its day and goes into it, as choosing it in the
// day's list and ticking the box does; an empty duty clears the day as its clear button does.
int dayValues(Invocation& call, AppContext& app, const Opened& open, TypedValues& typed)
{
    // The result is an exit code: kDone here means go on, and any other value is what the command
    // should exit with. That lets a badly written list end with the usage code and an unknown duty
    // with the failure code.
    if (!call.line.has(QStringLiteral("days")))
        return kDone;
    // The commas are split before the duty names are read, so a name containing a comma cannot be
    // given here.
    for (const QString& item : call.line.value(QStringLiteral("days")).split(QLatin1Char(','))) {
        if (item.trimmed().isEmpty())
            continue;
        bool ok = false;
        const int position = item.section(QLatin1Char('='), 0, 0).trimmed().toInt(&ok);
        // The test for "=" keeps a bare "3" from being read as "3=", which would clear the day. A
        // text that is not a number, or a position outside 1 to 7, is refused as well.
        if (!ok || position < 1 || position > 7 || !item.contains(QLatin1Char('='))) {
            return usageError(
                call.err, QStringLiteral("--days is a list of POSITION=DUTY, positions 1 to 7"));
        }
        // Takes everything after the first "=", so "2=A=B" looks for a duty named A=B.
        const QString name = item.section(QLatin1Char('='), 1).trimmed();
        QString ref;
        if (!name.isEmpty()) {
            ref = NameLinks::dutyRef(app.database, open.departmentRef, name);
            if (ref.isEmpty())
                return failure(call.err, QStringLiteral("%1 not found.").arg(name));
        }
        // Both fields of the day are written together so that the tick and the duty agree.
        // "1=Early,5=" gives day 1 a T and the ref of Early, and day 5 an F and an empty ref; days
        // that are not in the list get no entries.
        typed.append({QStringLiteral("WD_") + dayFieldPrefix(position),
                      ref.isEmpty() ? QStringLiteral("F") : QStringLiteral("T")});
        typed.append({dayField(position, QStringLiteral("Shift")), ref});
    }
    return kDone;
}

// The rule's choices as the page would leave them after the choices the options name, in the
// page's order: the method first (which sets the rule and "If Unable"), then "If Unable", then
// the rule's match, criteria and "With".
int ruleChoices(Invocation& call, AppContext& app, const Opened& open, const Record& shift,
                AllocationRule::Choices& choices)
{
    using Rule = AllocationRule;
    // Starts from what the record holds, so a choice no option touches stays as it was. On an add
    // the record is the new, unsaved one and gives its starting choices.
    choices = Rule::fromRecord(shift);
    auto word = [&call](const char* name) { return call.line.value(QLatin1String(name)); };
    if (call.line.has(QStringLiteral("method"))) {
        const auto method = Rule::methodFromWord(word("method"));
        if (!method) {
            return usageError(call.err,
                              QStringLiteral("--method is even-turns, always or pattern"));
        }
        // May replace the rule and "If Unable" set so far, so it has to come before the options
        // for those; run later, it would overwrite what the user asked for.
        Rule::chooseMethod(choices, *method);
    }
    if (call.line.has(QStringLiteral("if-unable"))) {
        const auto value = Rule::ifUnableFromWord(word("if-unable"));
        if (!value) {
            return usageError(call.err,
                              QStringLiteral("--if-unable is try-others-notify, stop-notify, "
                                             "skip-if-no-match or try-others-ignore"));
        }
        // Set after the method, so an explicit --if-unable wins over the one that came with
        // --method, whatever their order on the command line.
        choices.ifUnable = *value;
    }
    // Gathered once because two decisions depend on it: --rule off may not be combined with a
    // rule's parts, and any one part is enough to switch the rule on.
    const bool ruleParts = call.line.has(QStringLiteral("rule-match")) ||
                           call.line.has(QStringLiteral("rule-criteria")) ||
                           call.line.has(QStringLiteral("rule-with"));
    if (call.line.has(QStringLiteral("rule"))) {
        if (word("rule") != QLatin1String("off") || ruleParts)
            return usageError(call.err,
                              QStringLiteral("--rule takes only \"off\"; a rule is given by "
                                             "--rule-match, --rule-criteria and --rule-with"));
        // Only the switch changes here; the match, criteria and "With" in choices are left as they
        // were.
        choices.ruleOn = false;
        return kDone;
    }
    if (!ruleParts)
        return kDone;
    // Naming a single part switches the rule on, and the parts not named keep the values from the
    // record or from the method chosen above.
    choices.ruleOn = true;
    if (call.line.has(QStringLiteral("rule-match"))) {
        const auto match = Rule::matchFromWord(word("rule-match"));
        if (!match) {
            return usageError(call.err,
                              QStringLiteral("--rule-match is previous-week, previous-day-N, "
                                             "this-week or this-day-N (N from 1 to 7)"));
        }
        // Comes before --rule-criteria is applied, so criteria given on the command line are set
        // on top of whatever choosing the match leaves.
        Rule::chooseMatch(choices, *match);
    }
    if (call.line.has(QStringLiteral("rule-criteria"))) {
        const auto criteria = Rule::criteriaFromWord(word("rule-criteria"));
        if (!criteria) {
            return usageError(call.err,
                              QStringLiteral("--rule-criteria is shift-equals, text-equals, "
                                             "text-contains or duty-equals"));
        }
        // Must be settled before "With" is read, because the criteria decide whether that value is
        // a text, a shift or a duty.
        choices.criteria = *criteria;
    }
    // What "With" names depends on the match and criteria: a shift for a whole week, a duty
    // for "duty-equals", else the text the day's display text is compared with.
    if (call.line.has(QStringLiteral("rule-with"))) {
        const QString with = word("rule-with");
        // Uses the criteria now in force, which need not come from this command line. With
        // --rule-with alone, the criteria already in the choices decide how the value is read.
        if (Rule::comparesText(choices.criteria)) {
            choices.withText = with;
        } else {
            // "Shift equals" is what marks a rule on a whole week, so the name is looked up among
            // the shifts; the criteria left over compare with a duty.
            const bool week = choices.criteria == Rule::Criteria::ShiftEquals;
            const QString ref =
                with.isEmpty() ? QString()
                : week         ? NameLinks::assignmentRef(app.database, open.departmentRef, with)
                               : NameLinks::dutyRef(app.database, open.departmentRef, with);
            // An empty value is allowed and clears the ref; a name that was typed but not found is
            // an error, so a misspelling does not quietly clear the rule's "With".
            if (ref.isEmpty() && !with.isEmpty()) {
                return failure(call.err, QStringLiteral("%1 not found.").arg(with));
            }
            choices.withRef = ref;
        }
    }
    return kDone;
}

// The nine options of kShiftOptions go in as moreOptions, which makes shift list refuse them along
// with the plain fields.
const RecordKind kShiftKind{QStringLiteral("shift"),
                            QStringLiteral("NAME"),
                            kShiftFields,
                            kShiftOptions,
                            Schema::shifts,
                            QStringLiteral("DEPT_PRIORITY"),
                            {},
                            AssignmentRecords::unsavedAssignment,
                            QStringLiteral("ShiftName"),
                            NameLinks::assignmentRef};

int shiftCommand(Invocation& call)
{
    RecordCall rc;
    if (const auto exit = startRecordCommand(call, kShiftKind, kShiftUse, rc))
        return *exit;
    // The first failure stops the second check, so one message is printed. Both add to typed, next
    // to the plain fields from startRecordCommand.
    if (!invertedFlag(call, QStringLiteral("auto-allocate"), QStringLiteral("ShiftDisabled"),
                      rc.typed) ||
        !invertedFlag(call, QStringLiteral("name-on-rota"), QStringLiteral("NoNameOnRota"),
                      rc.typed))
        return kUsage;
    AppContext& app = rc.app();
    TypedValues& typed = rc.typed;
    Record& shift = rc.record;
    // Has to run before the total is worked out below, which picks the typed days out of typed.
    if (const int exit = dayValues(call, app, rc.open, typed); exit != kDone)
        return exit;
    AllocationRule::Choices rule;
    // Reads the record before any typed value is applied to it, so the choices start from the
    // stored rule. They travel to the save as an argument of their own and not through typed.
    if (const int exit = ruleChoices(call, app, rc.open, shift, rule); exit != kDone)
        return exit;
    AssignmentRecords records(app.database, app.terms);
    // "Total Hours" is worked out from the days as the page's button does.
    Record withDays = shift;
    // The typed days go into the copy, and shift itself is left alone for the save. With
    // "1=Early,5=" the copy gets Early on day 1 and nothing on day 5, and keeps the record's
    // duties on the others. If a day is listed twice, the later entry overwrites the earlier one.
    for (const TypedValue& value : std::as_const(typed))
        for (int position = 1; position <= 7; ++position)
            if (value.field == dayField(position, QStringLiteral("Shift")))
                withDays.setText(value.field, value.text);
    // Added on every add and edit, even without --days, so the total is worked out again whenever
    // a shift is saved here.
    typed.append({QStringLiteral("TotalHours"), Formats::numberText(records.totalHours(withDays))});
    const SaveResult result = records.saveAssignment(shift, typed, rule);
    const int exit =
        saved(call, result,
              QStringLiteral("%1 \"%2\"")
                  .arg(app.terms.shift.toLower(), shift.text(QStringLiteral("ShiftName"))));
    // A save that went through can still carry a message, which is printed after the "Saved" line
    // and does not change the exit code. On a refused save, saved has already reported the
    // message, hence the test of result.
    if (result && !result.message.isEmpty())
        call.out << result.message << Qt::endl;
    return exit;
}

} // namespace

// --- department edit ----------------------------------------------------------------------

QSet<QString> departmentEditOptions()
{
    // The department's present name is not among these, as it is given as a word and not as an
    // option.
    return optionsOf(kDepartmentFields);
}

int departmentEdit(Invocation& call)
{
    // Positions 0 and 1 are the words "department" and "edit". A name of several words has to be
    // quoted, or the count of three fails and the usage is shown.
    const QString name = call.line.positional(2);
    if (name.isEmpty() || call.line.positional().size() != 3)
        return usageError(call.err, QStringLiteral("use: department edit NAME [--name NEW] "
                                                   "[--location T] [--address1 T] "
                                                   "[--address2 T] [--manager T] [--phone T] "
                                                   "[--phone2 T] [--fax T] [--notes T]"));
    // Done before the context is built, so a wrong option value ends the command without opening
    // the database.
    const auto typed = typedValues(call, kDepartmentFields);
    if (!typed)
        return kUsage;
    AppContext app(call.paths, call.prompter, call.clock);
    if (!openDatabase(call, app))
        return kFailed;
    DepartmentRecords records(app.database, app.lookups, app.terms);
    // Looks the department up as a whole record, unlike openDepartment, which needs just the ref
    // for commands that work on things inside a department.
    auto department = records.department(name);
    if (!department)
        return failure(call.err, QStringLiteral("%1 not found.").arg(name));
    // An edit without any options still gets here, with an empty list of typed values.
    const SaveResult result = records.saveDepartment(*department, *typed);
    return saved(
        call, result,
        QStringLiteral("%1 \"%2\"")
            .arg(app.terms.department.toLower(), department->text(QStringLiteral("DEPARTMENT"))));
}

// The table the command line is matched against: the command word, its help text, the options that
// take a value, the flags that do not, and the function to run. The help texts repeat the options
// by hand, so a new option has to be added there and in the usage string of its command as well.
QList<Command> recordCommands()
{
    // Shared by all five commands, so --json is accepted with any action at first; the commands
    // themselves refuse it for anything but list.
    const QSet<QString> json = {QStringLiteral("json")};
    return {
        {QStringLiteral("person"),
         QStringLiteral(
             "  person add|edit --department NAME [--person \"FIRST LAST\"] [--first T]\n"
             "      [--last T] [--job-title T] [--staff-number T] [--title T]\n"
             "      [--extension T] [--not-on-rota yes|no] [--notes T]\n"
             "                                     add a person, or change one\n"
             "  person list --department NAME [--json]\n"
             "                                     the department's people\n"),
         kPersonKind.options(), json, personCommand},
        {QStringLiteral("duty"),
         QStringLiteral("  duty add|edit --department NAME [--duty NAME] [--name T]\n"
                        "      [--abbreviation T] [--start HH:MM] [--stop HH:MM] [--hours N]\n"
                        "      [--overtime N] [--other-hours N] [--working-day yes|no]\n"
                        "      [--color N] [--bold yes|no] [--not-on-cover yes|no]\n"
                        "      [--split \"D1,D2,...\"] [--notes T]\n"
                        "                                     add a duty, or change one\n"
                        "  duty list --department NAME [--json]\n"
                        "                                     the department's duties\n"),
         kDutyKind.options(), json, dutyCommand},
        {QStringLiteral("standard-day"),
         QStringLiteral("  standard-day add|edit --department NAME [--standard-day NAME]\n"
                        "      [--name T] [--am T] [--pm T] [--color N] [--not-on-legend yes|no]\n"
                        "                                     add a standard day, or change one\n"
                        "  standard-day list --department NAME [--json]\n"
                        "                                     the department's standard days\n"),
         kStandardDayKind.options(), json, standardDayCommand},
        {QStringLiteral("member"),
         QStringLiteral("  member add|remove --department NAME --shift NAME --person \"FIRST "
                        "LAST\"\n"
                        "      [--position N]                 put a person on a shift (at a\n"
                        "                                     place of its turn order), or off\n"
                        "  member list --department NAME --shift NAME [--json]\n"
                        "                                     the shift's members in turn order\n"),
         {QStringLiteral("department"), QStringLiteral("shift"), QStringLiteral("person"),
          QStringLiteral("position")},
         json,
         memberCommand},
        {QStringLiteral("shift"),
         QStringLiteral(
             "  shift add|edit --department NAME [--shift NAME] [--name T]\n"
             "      [--abbreviation T] [--default yes|no] [--auto-allocate yes|no]\n"
             "      [--name-on-rota yes|no] [--days \"1=DUTY,2=DUTY,...\"] [--priority N]\n"
             "      [--method even-turns|always|pattern]\n"
             "      [--if-unable try-others-notify|stop-notify|skip-if-no-match|\n"
             "                   try-others-ignore]\n"
             "      [--rule off | --rule-match previous-week|previous-day-N|this-week|\n"
             "                                 this-day-N\n"
             "       --rule-criteria shift-equals|text-equals|text-contains|duty-equals\n"
             "       --rule-with NAME-OR-TEXT] [--notes T]\n"
             "                                     add a shift, or change one\n"
             "  shift list --department NAME [--json]\n"
             "                                     the department's shifts, every field\n"),
         kShiftKind.options(), json, shiftCommand},
    };
}

} // namespace Velstrom::Cli
