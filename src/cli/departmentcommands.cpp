// Commands on a department's configuration: departments, deletion, defaults and transfer files.
#include "invocation.h"

#include "app/appcontext.h"
#include "data/configtransfer.h"
#include "data/deletion.h"
#include "data/departmentdefaults.h"
#include "data/departmentrecords.h"
#include "data/namelinks.h"
#include "data/table.h"

#include <QFileInfo>
#include <QSet>

#include <optional>

namespace Velstrom::Cli {

namespace {

// One spelling for both the option registered in departmentCommands and the lookup in
// departmentOption.
const QString kDepartment = QStringLiteral("department");

// The department named by --department; a usage error is written when it is missing.
std::optional<QString> departmentOption(Invocation& call)
{
    // An option left out and one given with an empty value both arrive here as an empty text and
    // are treated alike. The caller returns kUsage and writes nothing more.
    const QString name = call.line.value(kDepartment);
    if (name.isEmpty()) {
        usageError(call.err,
                   QStringLiteral("%1 needs --department NAME").arg(call.line.positional(0)));
        return std::nullopt;
    }
    return name;
}

// Used where the command itself learns that the name is unknown: by "delete" after its lookup, and
// by "apply-defaults" from the result.
int noDepartment(Invocation& call, const QString& name)
{
    return failure(call.err, QStringLiteral("There is no department named \"%1\"").arg(name));
}

// What a deletion ended with. The user's No and an empty department are not errors.
int reportDeletion(Invocation& call, Deletion::Result result, const QString& what,
                   const QString& department, AppContext& app)
{
    // The switch has no default, so a compiler can warn when a new result is added without a case.
    // Failed leaves the switch for the shared return below, the only place where the database's
    // last error is read. The text in what has to fit each of these sentences, as in "Deleted the
    // rota of Ward" or "the rota of Ward has no rows".
    switch (result) {
    case Deletion::Result::Done:
        call.out << "Deleted " << what << Qt::endl;
        return kDone;
    case Deletion::Result::Declined:
        call.out << "Nothing deleted" << Qt::endl;
        return kDone;
    case Deletion::Result::Nothing:
        call.out << "Nothing to delete: " << what << " has no rows" << Qt::endl;
        return kDone;
    case Deletion::Result::NotFound:
        return failure(call.err, QStringLiteral("%1 not found in \"%2\"").arg(what, department));
    case Deletion::Result::Failed:
        break;
    }
    return failure(call.err,
                   QStringLiteral("Deleting %1 failed: %2").arg(what, app.database.lastError()));
}

// --- department -------------------------------------------------------------------------

const QStringList kDefaultFlags = {QStringLiteral("duties"), QStringLiteral("shifts"),
                                   QStringLiteral("standard-days"), QStringLiteral("year-planner")};

// Turns kinds into words for a sentence: Duties and Assignments give "duties, shifts". Assignments
// are called shifts toward the user, as in the --shifts flag. An empty list gives an empty text,
// so reportDefaults tests for that before calling.
QString kindWords(const QList<DepartmentDefaults::Kind>& kinds)
{
    QStringList words;
    for (DepartmentDefaults::Kind kind : kinds) {
        switch (kind) {
        case DepartmentDefaults::Kind::Duties:
            words.append(QStringLiteral("duties"));
            break;
        case DepartmentDefaults::Kind::Assignments:
            words.append(QStringLiteral("shifts"));
            break;
        case DepartmentDefaults::Kind::StandardDays:
            words.append(QStringLiteral("standard days"));
            break;
        case DepartmentDefaults::Kind::YearPlanner:
            words.append(QStringLiteral("year planner"));
            break;
        }
    }
    return words.join(QStringLiteral(", "));
}

// Says what was copied and what was not: a kind whose question was declined, or went without an
// answer, was not applied, and the output says so rather than claiming the whole.
int reportDefaults(Invocation& call, const DepartmentDefaults& defaults, const QString& name,
                   bool chosenKinds)
{
    // One run can print both lines. With --duties and --shifts, a yes to the first and a no to the
    // second give "Applied the <Default> duties to Ward" and then "Not applied to Ward: the
    // <Default> shifts (answered no)". Without chosen kinds the first line speaks of the settings
    // as a whole.
    if (!defaults.applied().isEmpty())
        call.out << (chosenKinds ? QStringLiteral("Applied the <Default> %1 to %2")
                                       .arg(kindWords(defaults.applied()), name)
                                 : QStringLiteral("Applied the <Default> settings to %1").arg(name))
                 << Qt::endl;
    // The texts go into one arg call, which fills all places in a single pass; a department name
    // that itself contains "%2" is then printed as it is.
    if (!defaults.declined().isEmpty())
        call.out << QStringLiteral("Not applied to %1: the <Default> %2 (%3)")
                        .arg(name, kindWords(defaults.declined()),
                             call.prompter.failed() ? QStringLiteral("the question needs --yes")
                                                    : QStringLiteral("answered no"))
                 << Qt::endl;
    // A question that went without an answer makes the command fail, so a script without --yes
    // notices it. A plain no is a valid outcome and ends with kDone.
    return call.prompter.failed() ? kFailed : kDone;
}

// The arguments are checked in full before the database is opened, so a wrong call never touches
// it. After that each action returns from its own block, and what is left at the end is
// "apply-defaults".
int departmentCommand(Invocation& call)
{
    const QString action = call.line.positional(1);
    const QString name = call.line.positional(2);
    const int words = int(call.line.positional().size());
    // True when at least one kind flag was given. It later decides three things: whether the
    // action may have flags at all, which kinds are applied, and whether they count as chosen
    // ones.
    bool kindFlags = false;
    for (const QString& flag : kDefaultFlags)
        kindFlags = kindFlags || call.line.flag(flag);
    // Comes first because the tests below would turn "edit" away: its options are refused there
    // and it is not among the known actions.
    if (action == QLatin1String("edit"))
        return departmentEdit(call);
    // The edit options are registered for the department command as a whole, so they can arrive
    // with any action. "department create Ward --phone 5" is stopped here with "--phone belongs to
    // department edit" instead of the phone number being dropped silently.
    for (const QString& option : departmentEditOptions())
        if (call.line.has(option))
            return usageError(call.err,
                              QStringLiteral("--%1 belongs to department edit").arg(option));
    // The count catches names that were not quoted: "department create Night Ward" has four words
    // and is refused, rather than making a department called Night.
    const bool known = (action == QLatin1String("list") && words == 2) ||
                       ((action == QLatin1String("create") || action == QLatin1String("delete") ||
                         action == QLatin1String("apply-defaults")) &&
                        words == 3 && !name.isEmpty());
    if (!known || (kindFlags && action != QLatin1String("apply-defaults")))
        return usageError(
            call.err, QStringLiteral("use: department create NAME | department delete NAME | "
                                     "department list | department apply-defaults NAME "
                                     "[--duties] [--shifts] [--standard-days] [--year-planner]"));
    AppContext app(call.paths, call.prompter, call.clock);
    if (!openDatabase(call, app))
        return kFailed;

    if (action == QLatin1String("list")) {
        // The <Default> department is the template of the others, not a department to plan.
        for (const Record& department : NameLinks::plannedDepartments(app.database))
            call.out << department.text(QStringLiteral("DEPARTMENT")) << Qt::endl;
        return kDone;
    }
    if (action == QLatin1String("create")) {
        DepartmentRecords records(app.database, app.lookups, app.terms, &app.prompter);
        // The result converts to false when the department was not made, and its message is then
        // the whole explanation.
        if (const SaveResult saved = records.createDepartment(name); !saved)
            return failure(call.err, saved.message);
        call.out << "Created department " << name << Qt::endl;
        return kDone;
    }
    if (action == QLatin1String("delete")) {
        const Deletion::Result result =
            Deletion(app.database, app.terms, app.prompter, app.clock).deleteDepartment(name);
        if (result == Deletion::Result::NotFound)
            return kFailed; // the operation has said so
        // Gets every result but NotFound, whose second message would repeat the first.
        return reportDeletion(call, result, QStringLiteral("department ") + name, name, app);
    }

    // Without a kind every kind is applied as a new department gets them; a chosen kind is
    // re-applied and asked for first.
    DepartmentDefaults::Kinds kinds;
    // All four fields are set from the flags, so a kind that was not named is switched off:
    // --shifts alone leaves only assignments on.
    if (kindFlags) {
        kinds.duties = call.line.flag(QStringLiteral("duties"));
        kinds.assignments = call.line.flag(QStringLiteral("shifts"));
        kinds.standardDays = call.line.flag(QStringLiteral("standard-days"));
        kinds.yearPlanner = call.line.flag(QStringLiteral("year-planner"));
    } else {
        kinds = DepartmentDefaults::Kinds::all();
    }
    DepartmentDefaults defaults(app.database, app.terms, app.prompter);
    // The last argument tells applyDefaults that the kinds were chosen one by one. The object is
    // passed on afterwards because it remembers which kinds were applied and which were declined.
    switch (defaults.applyDefaults(name, kinds, kindFlags)) {
    case DepartmentDefaults::Result::Done:
        return reportDefaults(call, defaults, name, kindFlags);
    case DepartmentDefaults::Result::NoDefault:
        return failure(call.err, QStringLiteral("The database has no <Default> department"));
    case DepartmentDefaults::Result::NotFound:
        return noDepartment(call, name);
    // These two end in the exit code alone; the two cases above are put into words here.
    case DepartmentDefaults::Result::Refused:
    case DepartmentDefaults::Result::Failed:
        break;
    }
    return kFailed;
}

// --- transfer ---------------------------------------------------------------------------

std::optional<TransferKind> transferKind(const QString& word)
{
    // The words are compared exactly, capitals included. Anything else gives no value, which
    // transferCommand answers with its usage text.
    if (word == QLatin1String("staff"))
        return TransferKind::Staff;
    if (word == QLatin1String("duties"))
        return TransferKind::Duties;
    if (word == QLatin1String("shifts"))
        return TransferKind::Assignments;
    if (word == QLatin1String("standard-days"))
        return TransferKind::StandardDays;
    return std::nullopt;
}

// ConfigTransfer is given the department by name and not by reference, so an unknown department
// shows up only in its result, after the database has been opened.
int transferCommand(Invocation& call)
{
    const QString direction = call.line.positional(1);
    const auto kind = transferKind(call.line.positional(2));
    const QString file = call.line.positional(3);
    // The four words are transfer, the direction, the kind and the file; the value of --department
    // is not one of them. A missing department gets its own message from departmentOption.
    if ((direction != QLatin1String("export") && direction != QLatin1String("import")) || !kind ||
        file.isEmpty() || call.line.positional().size() != 4)
        return usageError(call.err, QStringLiteral("use: transfer (export|import) "
                                                   "(staff|duties|shifts|standard-days) "
                                                   "--department NAME FILE"));
    const auto department = departmentOption(call);
    if (!department)
        return kUsage;
    AppContext app(call.paths, call.prompter, call.clock);
    if (!openDatabase(call, app))
        return kFailed;
    ConfigTransfer transfer(app.database, app.terms, app.prompter);
    const bool exporting = direction == QLatin1String("export");
    // Both directions share one result type, so the switch below serves both and looks at
    // exporting only where the wording differs.
    const ConfigTransfer::Result result = exporting ? transfer.exportRows(*kind, *department, file)
                                                    : transfer.importRows(*kind, *department, file);
    switch (result) {
    case ConfigTransfer::Result::Done:
        if (exporting)
            call.out << "Exported " << transfer.rowCount() << " rows to " << file << Qt::endl;
        else
            call.out << "Imported " << transfer.rowCount() << " rows into " << *department
                     << Qt::endl;
        return kDone;
    // Ends quietly with kDone, since calling the transfer off is not an error, just as a declined
    // deletion is not.
    case ConfigTransfer::Result::Cancelled:
        return kDone;
    case ConfigTransfer::Result::Nothing:
        // The kind is repeated in the word the user typed, so an export of assignments says "has
        // no shifts to export".
        call.out << *department << " has no " << call.line.positional(2)
                 << " to export; no file written" << Qt::endl;
        return kDone;
    case ConfigTransfer::Result::NotFound:
        return kFailed;
    case ConfigTransfer::Result::Failed:
        break;
    }
    // An import can fail partway, with rows already added. The count is written before the error
    // so the user knows the department is partly filled before trying the same file again.
    if (!exporting && transfer.rowCount() > 0)
        call.err << transfer.rowCount() << " rows were imported before the problem" << Qt::endl;
    return failure(call.err, transfer.detail());
}

// --- delete -----------------------------------------------------------------------------

int deleteCommand(Invocation& call)
{
    // These words need a name after them and those of kWhole must not have one. The check below
    // therefore refuses both "delete duty" and "delete rota Ward", so a leftover word cannot turn
    // into a deletion wider than was meant.
    static const QSet<QString> kNamed = {QStringLiteral("person"), QStringLiteral("duty"),
                                         QStringLiteral("shift"), QStringLiteral("standard-day")};
    static const QSet<QString> kWhole = {
        QStringLiteral("all-staff"),  QStringLiteral("all-duties"),
        QStringLiteral("all-shifts"), QStringLiteral("all-standard-days"),
        QStringLiteral("rota"),       QStringLiteral("year-planner")};
    const QString what = call.line.positional(1);
    const QString name = call.line.positional(2);
    const int words = int(call.line.positional().size());
    if (!((kNamed.contains(what) && words == 3 && !name.isEmpty()) ||
          (kWhole.contains(what) && words == 2)))
        return usageError(call.err,
                          QStringLiteral("use: delete (person \"FIRST LAST\"|duty NAME|shift NAME|"
                                         "standard-day NAME|all-staff|all-duties|all-shifts|"
                                         "all-standard-days|rota|year-planner) --department NAME"));
    const auto department = departmentOption(call);
    if (!department)
        return kUsage;
    AppContext app(call.paths, call.prompter, call.clock);
    if (!openDatabase(call, app))
        return kFailed;
    // Looked up before any deletion, so a mistyped department ends in one clear message. The
    // reference is also needed to find a person, duty, shift or standard day by name; the
    // whole-department deletions take the department's name instead.
    const QString departmentRef = NameLinks::departmentRef(app.database, *department);
    if (departmentRef.isEmpty())
        return noDepartment(call, *department);

    // One object serves all the branches below. Each of them runs a single deletion and returns
    // through reportDeletion, so no more than one is carried out per call.
    Deletion deletion(app.database, app.terms, app.prompter, app.clock);
    // The configuration tree marks people, duties and assignments deleted rather than removing
    // them, so that old rotas keep their names; so does the command line.
    const auto soft = Deletion::Mode::Soft;
    if (what == QLatin1String("all-staff"))
        return reportDeletion(call, deletion.deleteAllStaff(*department, true, soft),
                              QStringLiteral("the staff of ") + *department, *department, app);
    if (what == QLatin1String("all-duties"))
        return reportDeletion(call, deletion.deleteAllDuties(*department, true, soft),
                              QStringLiteral("the duties of ") + *department, *department, app);
    if (what == QLatin1String("all-shifts"))
        return reportDeletion(call, deletion.deleteAllAssignments(*department, true, soft),
                              QStringLiteral("the shifts of ") + *department, *department, app);
    // No mode is passed for standard days, the rota or the year planner: the marking described
    // above is for people, duties and assignments.
    if (what == QLatin1String("all-standard-days"))
        return reportDeletion(call, deletion.deleteAllStandardDays(*department, true),
                              QStringLiteral("the standard days of ") + *department, *department,
                              app);
    if (what == QLatin1String("rota"))
        return reportDeletion(call, deletion.deleteEntireRota(*department, true),
                              QStringLiteral("the rota of ") + *department, *department, app);
    if (what == QLatin1String("year-planner"))
        return reportDeletion(call, deletion.deleteDepartmentYearPlanner(*department, true),
                              QStringLiteral("the year planner of ") + *department, *department,
                              app);

    // From here on what is one of the four named words. The label quotes the name, so "duty" and
    // Night give: Deleted duty "Night".
    const QString label = what + QStringLiteral(" \"") + name + QLatin1Char('"');
    if (what == QLatin1String("person")) {
        // People of one department can share a name, so this lookup returns a list where the
        // others return one reference. With two or more matches nothing is deleted, because
        // picking one could remove the wrong person.
        const QStringList refs = NameLinks::peopleNamed(app.database, departmentRef, name);
        if (refs.size() > 1)
            return failure(call.err,
                           QStringLiteral("\"%1\" fits %2 people of \"%3\"; rename one first")
                               .arg(name)
                               .arg(refs.size())
                               .arg(*department));
        // value(0) gives an empty text when the list is empty, where at(0) would be out of range.
        // A name that fits nobody thus reaches deletePerson as an empty reference.
        return reportDeletion(call, deletion.deletePerson(refs.value(0)), label, *department, app);
    }
    if (what == QLatin1String("duty"))
        return reportDeletion(
            call, deletion.deleteDuty(NameLinks::dutyRef(app.database, departmentRef, name)), label,
            *department, app);
    if (what == QLatin1String("shift"))
        return reportDeletion(
            call,
            deletion.deleteAssignment(NameLinks::assignmentRef(app.database, departmentRef, name)),
            label, *department, app);
    // Reached without a test of its own, because "standard-day" is the only word left. A word
    // added to kNamed needs its own branch above, or it would be handled as a standard day.
    return reportDeletion(
        call,
        deletion.deleteStandardDay(NameLinks::standardDayRef(app.database, departmentRef, name)),
        label, *department, app);
}

} // namespace

// The flags listed for "department" must match kDefaultFlags, which departmentCommand goes through
// to see whether a kind was chosen. "transfer" and "delete" register only --department and take
// everything else as plain words.
QList<Command> departmentCommands()
{
    const QSet<QString> department = {kDepartment};
    return {
        {QStringLiteral("department"),
         QStringLiteral(
             "  department create NAME             make a department with the <Default> contents\n"
             "  department delete NAME             delete a department and everything in it\n"
             "  department list                    the departments, by name\n"
             "  department edit NAME [--name NEW] [--location T] [--address1 T] [--address2 T]\n"
             "      [--manager T] [--phone T] [--phone2 T] [--fax T] [--notes T]\n"
             "                                     change a department's details\n"
             "  department apply-defaults NAME     copy the <Default> contents; with --duties,\n"
             "                                     --shifts, --standard-days or --year-planner\n"
             "                                     again the kinds named, asking first\n"),
         departmentEditOptions(),
         {QStringLiteral("duties"), QStringLiteral("shifts"), QStringLiteral("standard-days"),
          QStringLiteral("year-planner")},
         departmentCommand},
        {QStringLiteral("transfer"),
         QStringLiteral(
             "  transfer export KIND --department NAME FILE\n"
             "                                     write the department's rows of KIND to a file\n"
             "  transfer import KIND --department NAME FILE\n"
             "                                     add the rows of a file to the department\n"
             "                                     (KIND: staff, duties, shifts, standard-days)\n"),
         department,
         {},
         transferCommand},
        {QStringLiteral("delete"),
         QStringLiteral(
             "  delete WHAT --department NAME      WHAT: person \"FIRST LAST\", duty NAME,\n"
             "                                     shift NAME, standard-day NAME, all-staff,\n"
             "                                     all-duties, all-shifts, all-standard-days,\n"
             "                                     rota, year-planner\n"),
         department,
         {},
         deleteCommand},
    };
}

} // namespace Velstrom::Cli
