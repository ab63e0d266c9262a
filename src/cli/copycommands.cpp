// Moving people between departments, copying duties, shifts and standard days into a department
// (into their own for a duplicate), and listing the options: what the configuration window
// does by dragging, by Duplicate and on its options pages.
#include "invocation.h"

#include "app/appcontext.h"
#include "data/namelinks.h"
#include "data/optioncategories.h"
#include "data/recordcopies.h"
#include "data/table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Velstrom::Cli {

namespace {

// The handlers read their options by these names and copyCommands declares them as taking a value,
// so both sides must use the same spelling.
const QString kDepartment = QStringLiteral("department");
const QString kTo = QStringLiteral("to");

// The source and target departments of --department and --to.
struct Departments
{
    // The names are kept as typed, for messages; the refs are what the lookups and copies work
    // with. Neither ref is empty once departments() has returned a result.
    QString sourceRef;
    QString sourceName;
    QString targetRef;
    QString targetName;
};

// Tests the values rather than has(), so "--to=" is refused just like a missing --to, before the
// database is opened.
bool namesBoth(Invocation& call)
{
    return !call.line.value(kDepartment).isEmpty() && !call.line.value(kTo).isEmpty();
}

// The departments of --department and --to; what is wrong has been written.
std::optional<Departments> departments(Invocation& call, AppContext& app)
{
    Departments found;
    found.sourceName = call.line.value(kDepartment);
    found.targetName = call.line.value(kTo);
    if (!openDatabase(call, app))
        return std::nullopt;
    // The pairs point into found, so one loop fills both refs. The source comes first: when
    // neither name is known, only the source is reported.
    for (auto [name, ref] : {std::pair{&found.sourceName, &found.sourceRef},
                             std::pair{&found.targetName, &found.targetRef}}) {
        *ref = NameLinks::departmentRef(app.database, *name);
        if (ref->isEmpty()) {
            failure(call.err, QStringLiteral("%1 not found.").arg(*name));
            return std::nullopt;
        }
    }
    return found;
}

// The common ending of the three copy commands: a refused copy becomes a failure with its own
// message, a finished one is reported.
int copied(Invocation& call, AppContext& app, const RecordCopies::Result& result,
           const TableDef& table, const QString& nameField, const QString& what,
           const Departments& where)
{
    if (!result)
        return failure(call.err, result.message);
    // The name is read back from the new row instead of being repeated from the command line, so
    // the user sees what the copy is called in the database. The caller passes the table and name
    // field that belong to the kind of record.
    const auto copy = Table(app.database, table).findByRef(result.ref);
    call.out << "Copied " << what << " to " << where.targetName << " as \""
             << (copy ? copy->text(nameField) : QString()) << "\"" << Qt::endl;
    return kDone;
}

// --- person move --------------------------------------------------------------------------

const QString kPersonMoveUse =
    QStringLiteral("person move --department NAME --person \"FIRST LAST\" --to NAME");

// Checks the command line, then resolves both departments and the person, and moves only when the
// name fits exactly one person of the source department.
int personMove(Invocation& call)
{
    // Exactly two positional words are allowed, which also catches a name without quotes: --person
    // FIRST LAST takes FIRST as the value and leaves LAST as a third word.
    if (call.line.positional().size() != 2 || !call.line.has(QStringLiteral("person")) ||
        !namesBoth(call))
        return usageError(call.err, QStringLiteral("use: ") + kPersonMoveUse);
    AppContext app(call.paths, call.prompter, call.clock);
    const auto where = departments(call, app);
    if (!where)
        return kFailed;
    // Trims the ends and reduces inner runs of spaces to one, so "FIRST   LAST" is looked up as
    // "FIRST LAST".
    const QString fullName = call.line.value(QStringLiteral("person")).simplified();
    const QStringList refs = NameLinks::peopleNamed(app.database, where->sourceRef, fullName);
    // With several matches, taking the first could move the wrong person, so the command stops and
    // gives the number found.
    if (refs.size() != 1)
        return failure(call.err, refs.isEmpty()
                                     ? QStringLiteral("%1 not found.").arg(fullName)
                                     : QStringLiteral("\"%1\" fits %2 people of \"%3\"; use the "
                                                      "exact first and last name")
                                           .arg(fullName)
                                           .arg(refs.size())
                                           .arg(where->sourceName));
    const RecordCopies::Result result = RecordCopies(app.database, app.lookups, app.terms)
                                            .movePerson(refs.first(), where->targetRef);
    if (!result)
        return failure(call.err, result.message);
    call.out << "Moved " << fullName << " to " << where->targetName << Qt::endl;
    return kDone;
}

// --- duty|shift|standard-day copy -----------------------------------------------------------

int copyCommand(Invocation& call)
{
    // One handler serves all three nouns. The first word is also the name of the option that holds
    // the record's name, so "duty copy" needs --duty and "shift copy" needs --shift.
    const QString noun = call.line.positional(0);
    const QString use = QStringLiteral("%1 copy --department NAME --%1 NAME --to NAME").arg(noun);
    if (call.line.positional().size() != 2 || !call.line.has(noun) || !namesBoth(call))
        return usageError(call.err, QStringLiteral("use: ") + use);
    AppContext app(call.paths, call.prompter, call.clock);
    const auto where = departments(call, app);
    if (!where)
        return kFailed;
    const QString name = call.line.value(noun);
    RecordCopies copies(app.database, app.lookups, app.terms);
    if (noun == QLatin1String("duty")) {
        // The name is looked up in the source department, so a duty of the same name in the target
        // does not get in the way.
        const QString ref = NameLinks::dutyRef(app.database, where->sourceRef, name);
        if (ref.isEmpty())
            return failure(call.err, QStringLiteral("%1 not found.").arg(name));
        return copied(call, app, copies.copyDuty(ref, where->targetRef), Schema::duties(),
                      QStringLiteral("ShiftName"), QStringLiteral("\"%1\"").arg(name), *where);
    }
    if (noun == QLatin1String("shift")) {
        const QString ref = NameLinks::assignmentRef(app.database, where->sourceRef, name);
        if (ref.isEmpty())
            return failure(call.err, QStringLiteral("%1 not found.").arg(name));
        // A copy into its own department is the Duplicate of the configuration window, which
        // keeps the members.
        const bool duplicate = where->sourceRef == where->targetRef;
        // With the same department in --department and --to the refs are equal and duplicate is
        // true; between two departments it is false.
        return copied(call, app, copies.copyAssignment(ref, where->targetRef, duplicate),
                      Schema::shifts(), QStringLiteral("ShiftName"),
                      QStringLiteral("\"%1\"").arg(name), *where);
    }
    // Only "standard-day" gets this far: copyCommands registers this handler for three nouns, and
    // the other two have returned above.
    const QString ref = NameLinks::standardDayRef(app.database, where->sourceRef, name);
    if (ref.isEmpty())
        return failure(call.err, QStringLiteral("Standard Day not found."));
    return copied(call, app, copies.copyStandardDay(ref, where->targetRef), Schema::standardDays(),
                  QStringLiteral("StandardDay"), QStringLiteral("\"%1\"").arg(name), *where);
}

// --- option list --------------------------------------------------------------------------

int optionList(Invocation& call)
{
    if (call.line.positional().size() != 2)
        return usageError(call.err, QStringLiteral("use: option list [--category CODE] [--json]"));
    AppContext app(call.paths, call.prompter, call.clock);
    if (!openDatabase(call, app))
        return kFailed;
    // Without --category this is an empty string, which asks for the options of all categories.
    const QString code = call.line.value(QStringLiteral("category"));
    const QList<OptionRow> rows = OptionCategories::rows(app.options, code);
    // Finding nothing is a failure with --json too, so a script gets an error and exit code
    // instead of an empty array.
    if (rows.isEmpty())
        return failure(call.err, OptionCategories::noOptionsMessage());
    if (call.line.flag(QStringLiteral("json"))) {
        // QJsonObject keeps its keys sorted, so each object is written as Category, ID, Property,
        // Type, Value, Width, whatever the order in the list below.
        QJsonArray array;
        for (const OptionRow& row : rows)
            array.append(QJsonObject{{QStringLiteral("ID"), row.id},
                                     {QStringLiteral("Category"), row.category},
                                     {QStringLiteral("Type"), row.type},
                                     {QStringLiteral("Width"), row.width},
                                     {QStringLiteral("Property"), row.property},
                                     {QStringLiteral("Value"), row.value}});
        // toJson returns UTF-8 bytes, which are decoded because the stream takes text. The
        // indented form already ends with a line break, so none is added.
        call.out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
        return kDone;
    }
    // The header and the loop below must keep the same column order, since nothing else ties a
    // value to its heading.
    call.out << "ID\tCategory\tType\tWidth\tProperty\tValue" << Qt::endl;
    for (const OptionRow& row : rows)
        call.out << row.id << '\t' << row.category << '\t' << row.type << '\t' << row.width << '\t'
                 << row.property << '\t' << row.value << Qt::endl;
    return kDone;
}

} // namespace

// Builds the entries that run() chooses from and usage() prints. Each holds the name, help text,
// value options, flags, handler and accepted second words, in that order. An option left out of
// both sets is refused by run() before the handler is called.
QList<Command> copyCommands()
{
    const QSet<QString> copyOptions = {kDepartment, kTo};
    QList<Command> commands;
    commands.append({QStringLiteral("person"),
                     QStringLiteral("  person move --department NAME --person \"FIRST LAST\" --to "
                                    "NAME\n"
                                    "                                     move a person to "
                                    "another department\n"
                                    "                                     (their shift "
                                    "memberships are dropped)\n"),
                     copyOptions + QSet<QString>{QStringLiteral("person")},
                     {},
                     personMove,
                     {QStringLiteral("move")}});
    // The noun is both the command's name and one of its value options, so --duty is accepted by
    // "duty copy" but refused by "shift copy".
    for (const char* noun : {"duty", "shift", "standard-day"}) {
        const QString name = QLatin1String(noun);
        commands.append(
            {name,
             QStringLiteral("  %1 copy --department NAME --%1 NAME --to NAME\n"
                            "                                     copy into a department (the "
                            "same one: duplicate)\n")
                 .arg(name),
             copyOptions + QSet<QString>{name},
             {},
             copyCommand,
             {QStringLiteral("copy")}});
    }
    // json stands in the set of flags, not among the value options, so "--json" does not swallow
    // the word after it.
    commands.append({QStringLiteral("option"),
                     QStringLiteral("  option list [--category CODE] [--json]\n"
                                    "                                     the options of a "
                                    "category (WDS, ROTA, YP,\n"
                                    "                                     PRRO, PRYP, EXP), or "
                                    "all of them\n"),
                     {QStringLiteral("category")},
                     {QStringLiteral("json")},
                     optionList,
                     {QStringLiteral("list")}});
    return commands;
}

} // namespace Velstrom::Cli
