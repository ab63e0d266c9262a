// Commands on the database as a whole: making it, checking it, its options, and the calendar and
// templates that need nothing but the options.
#include "invocation.h"

#include "app/appcontext.h"
#include "app/startup.h"
#include "data/calendarnames.h"
#include "data/namelinks.h"
#include "data/databasecopy.h"
#include "data/databasefiles.h"
#include "data/databaselocation.h"
#include "data/formats.h"
#include "data/templateexpander.h"
#include "data/textdata.h"
#include "rota/calendar.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace Velstrom::Cli {

namespace {

// The word count includes the command itself, so "create DIR" is two words; a third, such as the
// rest of an unquoted path with a space, is refused. The target is examined before a template is
// built or anything is written.
int createCommand(Invocation& call)
{
    const QString directory = call.line.positional(1);
    if (directory.isEmpty() || call.line.positional().size() > 2)
        return usageError(call.err, QStringLiteral("create needs one directory"));
    // The two folder checks below do not apply to a server location, which is no path to probe or
    // make. What createFromTemplate finds wrong with such a target comes back through error.
    const bool server = DatabaseLocation::isServer(directory);
    if (!server && !Database::fileIn(directory).isEmpty())
        return failure(call.err,
                       QStringLiteral("%1 holds a Velstrom database already").arg(directory));
    if (!server && !QDir().mkpath(directory))
        return failure(call.err, QStringLiteral("Cannot make the directory %1").arg(directory));
    QString templateFile = Database::fileIn(call.paths.templateDirectory);
    // Declared out here and not inside the if, because QTemporaryDir removes its folder when it
    // goes out of scope and createFromTemplate still has to read the template built there.
    QTemporaryDir scratch;
    QString error;
    if (templateFile.isEmpty()) {
        // No template beside the program: make one from the built-in text sources.
        templateFile = scratch.filePath(Database::fileName());
        if (!TextData::buildTemplate(templateFile, &error))
            return failure(call.err, error);
    }
    // A server location is the target as it stands, while a folder gets the database's file name
    // added to it.
    const QString target = server ? directory : QDir(directory).filePath(Database::fileName());
    if (!DatabaseFiles::createFromTemplate(templateFile, target, &error))
        return failure(call.err, QStringLiteral("Error Creating New Database: %1").arg(error));
    // A folder is printed as an absolute, cleaned path, so that a relative argument such as
    // "../new" still tells the user where the file went.
    call.out << "Created "
             << (server ? DatabaseLocation::displayed(target)
                        : QDir::cleanPath(QFileInfo(target).absoluteFilePath()))
             << Qt::endl;
    return kDone;
}

// Both ends come from the words FROM and TO, so no AppContext is made and --database plays no
// part.
int copyDatabaseCommand(Invocation& call)
{
    if (call.line.positional().size() != 3)
        return usageError(call.err, QStringLiteral("copy-database needs FROM and TO"));
    const QString from = call.line.positional(1);
    const QString to = call.line.positional(2);
    const DatabaseCopy::Result result =
        DatabaseCopy::copyDatabase(from, to, call.line.has(QStringLiteral("replace")));
    if (!result.ok)
        return failure(call.err, result.error);
    // The progress lines were gathered during the copy and appear only once it has succeeded; a
    // failed copy prints its error alone.
    for (const QString& line : result.copied)
        call.out << line << Qt::endl;
    call.out << "Copied " << result.rows << " rows from " << DatabaseLocation::displayed(from)
             << " to " << DatabaseLocation::displayed(to) << Qt::endl;
    return kDone;
}

// Success is silent and shows in the exit code only.
int buildTemplateCommand(Invocation& call)
{
    const QString target = call.line.positional(1);
    if (target.isEmpty())
        return usageError(call.err, QStringLiteral("build-template needs the file to write"));
    QString error;
    if (!TextData::buildTemplate(target, &error))
        return failure(call.err, error);
    return kDone;
}

int demoCommand(Invocation& call)
{
    AppContext app(call.paths, call.prompter, call.clock);
    if (!openDatabase(call, app))
        return kFailed;
    // Every sample name is looked up before the first row is loaded, so a clash leaves the
    // database untouched. Running the command again while the sample department is still there
    // ends here.
    for (const QString& name : TextData::departmentNames(TextData::sampleFolder()))
        if (NameLinks::department(app.database, name))
            return failure(
                call.err,
                QStringLiteral("The database has a department named %1 already").arg(name));
    const TextData::LoadResult loaded =
        TextData::loadFolder(app.database, TextData::sampleFolder());
    if (!loaded.ok)
        return failure(
            call.err,
            QStringLiteral("The sample department could not be added: %1").arg(loaded.error));
    call.out << "Added the sample department "
             << TextData::departmentNames(TextData::sampleFolder()).join(QStringLiteral(", "))
             << " (" << loaded.rows << " rows)" << Qt::endl;
    return kDone;
}

// The AppContext serves only to find the file. The database is not started through openDatabase,
// since checkAndRepair works on the file by its location.
int checkCommand(Invocation& call)
{
    AppContext app(call.paths, call.prompter, call.clock);
    const QString file = databaseFileToInspect(call, app);
    if (file.isEmpty())
        return kFailed;
    const auto report = DatabaseFiles::checkAndRepair(file, Schema::checkedTableOrder());
    // A busy database and a newer layout end the command before any finding is printed; the order
    // of these tests decides which message the user gets.
    if (report.busy)
        return failure(call.err, Database::busyText());
    if (report.newerLayout)
        return failure(call.err, QStringLiteral("The database was written by a newer release "
                                                "(table layout %1): it was left as it is")
                                     .arg(report.layoutVersion));
    // An older layout is a notice and not an error, so the check goes on to its findings. A
    // negative version, for example -1, prints nothing here.
    if (report.layoutVersion >= 0 && report.layoutVersion < Schema::kLayoutVersion)
        call.out << "The tables are at layout " << report.layoutVersion << " of "
                 << Schema::kLayoutVersion << ": velstrom-cli upgrade brings them forward"
                 << Qt::endl;
    for (const QString& finding : report.findings)
        call.out << "found: " << finding << Qt::endl;
    for (const QString& repair : report.repairs)
        call.out << "repaired: " << repair << Qt::endl;
    const QString shown = DatabaseLocation::isServer(file)
                              ? DatabaseLocation::displayed(file)
                              : QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    // Tested after the findings and repairs have been printed, so the user sees what was wrong
    // even when the database stays unusable.
    if (!report.usable)
        return failure(call.err,
                       QStringLiteral("The database %1 could not be repaired").arg(shown));
    // Findings do not change the exit code: a database that had problems but is usable now also
    // ends with kDone, just without this line.
    if (report.findings.isEmpty())
        call.out << "No problems found in " << shown << Qt::endl;
    return kDone;
}

// The words counted are option, the action, the ID and the last argument. "get" therefore takes
// three or four, and "set" exactly four. "set" goes by the count and does not test VALUE for
// emptiness, so an option can be set to an empty text.
int optionCommand(Invocation& call)
{
    const QString action = call.line.positional(1);
    const QString id = call.line.positional(2);
    const int words = int(call.line.positional().size());
    if (action == QLatin1String("get") && !id.isEmpty() && words <= 4) {
        AppContext app(call.paths, call.prompter, call.clock);
        if (!openDatabase(call, app))
            return kFailed;
        // There is no hasOption test as in "set": the DEFAULT word goes to getOption, and when it
        // was left out an empty text goes in its place.
        call.out << app.options.getOption(id, call.line.positional(3)) << Qt::endl;
        return kDone;
    }
    if (action == QLatin1String("set") && !id.isEmpty() && words == 4) {
        AppContext app(call.paths, call.prompter, call.clock);
        if (!openDatabase(call, app))
            return kFailed;
        // Stops a mistyped ID before it reaches setOption, so the user hears of the typing error
        // instead of a database one.
        if (!app.options.hasOption(id))
            return failure(call.err, QStringLiteral("There is no option %1").arg(id));
        if (!app.options.setOption(id, call.line.positional(3)))
            return failure(call.err, app.database.lastError());
        return kDone;
    }
    return usageError(call.err,
                      QStringLiteral("use: option get ID [DEFAULT] | option set ID VALUE"));
}

int weekCommand(Invocation& call)
{
    if (call.line.positional().size() != 2)
        return usageError(call.err, QStringLiteral("week needs one date"));
    const auto date = dateArgument(call, call.line.positional(1), QStringLiteral("The date"));
    // dateArgument has written the error already, so only the exit code is left to return.
    if (!date)
        return kUsage;
    // With --week-start the database is never opened, so the command then works where there is
    // none. Without it the week start comes from app.state, which is read only after openDatabase
    // has succeeded.
    int weekStart = 1;
    if (call.line.has(QStringLiteral("week-start"))) {
        // Text that is not a number becomes 0, which lies outside 1 to 7, so "abc" and "8" end in
        // the same message.
        weekStart = Formats::integerOr(call.line.value(QStringLiteral("week-start")), 0);
        if (weekStart < 1 || weekStart > 7)
            return usageError(call.err, QStringLiteral("--week-start is 1 (Monday) to 7 (Sunday)"));
    } else {
        AppContext app(call.paths, call.prompter, call.clock);
        if (!openDatabase(call, app))
            return kFailed;
        weekStart = app.state.weekStartDay;
    }
    const Calendar::WeekIdentity week = Calendar::weekOf(*date, weekStart);
    call.out << "week=" << week.week << " year=" << week.year
             << " first=" << Formats::isoDate(week.firstDay)
             << " last=" << Formats::isoDate(week.lastDay) << Qt::endl;
    return kDone;
}

int expandCommand(Invocation& call)
{
    const QString templ = call.line.positional(1);
    if (call.line.positional().size() != 2)
        return usageError(call.err, QStringLiteral("expand needs one template"));
    // Looks only at whether the options are present and names the first one missing in this order:
    // with --week alone, the message asks for --department. The values are checked further down.
    for (const char* required : {"department", "start", "end", "week"})
        if (!call.line.has(QLatin1String(required)))
            return usageError(call.err,
                              QStringLiteral("expand needs --%1").arg(QLatin1String(required)));
    // Both dates are parsed before either result is tested, so two bad dates give two messages in
    // one run.
    const auto start =
        dateArgument(call, call.line.value(QStringLiteral("start")), QStringLiteral("--start"));
    const auto end =
        dateArgument(call, call.line.value(QStringLiteral("end")), QStringLiteral("--end"));
    if (!start || !end)
        return kUsage;
    // The number is checked against 1 to 53 while still in its parsed type, so the int(*week)
    // below cannot lose anything. It is used as given and not worked out from the dates.
    const auto week = Formats::parseInteger(call.line.value(QStringLiteral("week")));
    if (!week || *week < 1 || *week > 53)
        return usageError(call.err, QStringLiteral("--week is a week number from 1 to 53"));
    AppContext app(call.paths, call.prompter, call.clock);
    if (!openDatabase(call, app))
        return kFailed;
    // names is given the address of app.options, so app has to be declared before it and outlive
    // it.
    const CalendarNames names(&app.options);
    const TemplateExpander expander(app.terms, names, app.state.dateOrder, app.state.weekStartDay,
                                    call.clock);
    call.out << expander.expand(templ, {call.line.value(QStringLiteral("department")), *start, *end,
                                        int(*week)})
             << Qt::endl;
    return kDone;
}

} // namespace

// Each entry holds the command word, its help text, the options that take a value, the flags that
// take none, and the function to run. The option names must be spelled as the functions above ask
// for them: "week-start" carries a value and stands in the first set, "replace" carries none and
// stands in the second. The help text of build-template is empty.
QList<Command> databaseCommands()
{
    return {
        {QStringLiteral("create"),
         QStringLiteral(
             "  create DIR|postgresql://...        make a new database from the template, in DIR\n"
             "                                     or in an empty PostgreSQL database\n"),
         {},
         {},
         createCommand},
        {QStringLiteral("copy-database"),
         QStringLiteral("  copy-database FROM TO [--replace]  copy every row between two databases "
                        "(folders\n"
                        "                                     or postgresql:// locations); TO must "
                        "be empty\n"
                        "                                     unless --replace\n"),
         {},
         {QStringLiteral("replace")},
         copyDatabaseCommand},
        {QStringLiteral("build-template"), QString(), {}, {}, buildTemplateCommand},
        {QStringLiteral("demo"),
         QStringLiteral(
             "  demo                               add the sample department to the database\n"),
         {},
         {},
         demoCommand},
        {QStringLiteral("check"),
         QStringLiteral(
             "  check                              check the tables, repair what is damaged\n"),
         {},
         {},
         checkCommand},
        {QStringLiteral("option"),
         QStringLiteral("  option get ID [DEFAULT]            print an option's value\n"
                        "  option set ID VALUE                change an option's value\n"),
         {},
         {},
         optionCommand},
        {QStringLiteral("week"),
         QStringLiteral("  week DATE [--week-start N]         the rota week of a date (N: 1 Monday "
                        ".. 7 Sunday)\n"),
         {QStringLiteral("week-start")},
         {},
         weekCommand},
        {QStringLiteral("expand"),
         QStringLiteral("  expand TEMPLATE --department NAME --start DATE --end DATE --week N\n"
                        "                                     expand a text template such as "
                        "\"Week [WEEKNO]\"\n"),
         {QStringLiteral("department"), QStringLiteral("start"), QStringLiteral("end"),
          QStringLiteral("week")},
         {},
         expandCommand},
    };
}

} // namespace Velstrom::Cli
