#include "commands.h"

#include "cliprompter.h"
#include "commandline.h"

#include "app/appcontext.h"
#include "app/startup.h"
#include "data/calendarnames.h"
#include "data/databasefiles.h"
#include "data/formats.h"
#include "data/templateexpander.h"
#include "data/textdata.h"
#include "rota/calendar.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace Velstrom::Cli {

namespace {

enum Exit
{
    kDone = 0,
    kFailed = 1,
    kUsage = 2
};

const QSet<QString> kValueOptions = {QStringLiteral("database"),   QStringLiteral("week-start"),
                                     QStringLiteral("department"), QStringLiteral("start"),
                                     QStringLiteral("end"),        QStringLiteral("week")};
const QSet<QString> kGlobalOptions = {QStringLiteral("database"), QStringLiteral("yes"),
                                      QStringLiteral("no"), QStringLiteral("help")};

struct Invocation
{
    const CommandLine& line;
    QTextStream& out;
    QTextStream& err;
    const ProgramPaths& paths;
    const Clock& clock;
    CliPrompter& prompter;
};

int usageError(QTextStream& err, const QString& message)
{
    err << "error: " << message << Qt::endl
        << "Run velstrom-cli --help for the commands." << Qt::endl;
    return kUsage;
}

int failure(QTextStream& err, const QString& message)
{
    err << "error: " << message << Qt::endl;
    return kFailed;
}

// Opens the database of --database, or the one the desktop program would find.
bool openDatabase(Invocation& call, AppContext& app)
{
    QString directory;
    if (call.line.has(QStringLiteral("database"))) {
        directory = call.line.value(QStringLiteral("database"));
        if (Database::fileIn(directory).isEmpty()) {
            failure(call.err, QStringLiteral("There is no Velstrom database in %1").arg(directory));
            return false;
        }
    }
    return startDatabase(app, directory);
}

std::optional<QDate> dateArgument(Invocation& call, const QString& text, const QString& what)
{
    const auto date = Formats::parseIsoDate(text);
    if (!date)
        usageError(call.err,
                   QStringLiteral("%1 \"%2\" is not a date (YYYY-MM-DD)").arg(what, text));
    return date;
}

int createCommand(Invocation& call)
{
    const QString directory = call.line.positional(1);
    if (directory.isEmpty() || call.line.positional().size() > 2)
        return usageError(call.err, QStringLiteral("create needs one directory"));
    if (!Database::fileIn(directory).isEmpty())
        return failure(call.err,
                       QStringLiteral("%1 holds a Velstrom database already").arg(directory));
    if (!QDir().mkpath(directory))
        return failure(call.err, QStringLiteral("Cannot make the directory %1").arg(directory));
    QString templateFile = Database::fileIn(call.paths.templateDirectory);
    QTemporaryDir scratch;
    QString error;
    if (templateFile.isEmpty()) {
        // No template beside the program: make one from the built-in text sources.
        templateFile = scratch.filePath(Database::fileName());
        if (!TextData::buildTemplate(templateFile, &error))
            return failure(call.err, error);
    }
    const QString target = QDir(directory).filePath(Database::fileName());
    if (!DatabaseFiles::createFromTemplate(templateFile, target, &error))
        return failure(call.err, QStringLiteral("Error Creating New Database: %1").arg(error));
    call.out << "Created " << QDir::cleanPath(QFileInfo(target).absoluteFilePath()) << Qt::endl;
    return kDone;
}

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
    for (const QString& name : TextData::departmentNames(TextData::sampleFolder()))
        if (app.lookups.departmentExists(name))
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

int checkCommand(Invocation& call)
{
    AppContext app(call.paths, call.prompter, call.clock);
    readSettingsFile(app);
    QString directory = call.line.value(QStringLiteral("database"));
    if (directory.isEmpty()) {
        locateDatabase(app);
        directory = app.state.databaseDirectory;
    }
    const QString file = Database::fileIn(directory);
    if (file.isEmpty())
        return failure(call.err, QStringLiteral("Can Not Locate Velstrom Database!"));
    const auto report = DatabaseFiles::checkAndRepair(file, Schema::checkedTableOrder());
    for (const QString& finding : report.findings)
        call.out << "found: " << finding << Qt::endl;
    for (const QString& repair : report.repairs)
        call.out << "repaired: " << repair << Qt::endl;
    if (!report.usable)
        return failure(call.err,
                       QStringLiteral("The database in %1 could not be repaired").arg(directory));
    if (report.findings.isEmpty())
        call.out << "No problems found in " << QDir::cleanPath(QFileInfo(file).absoluteFilePath())
                 << Qt::endl;
    return kDone;
}

int optionCommand(Invocation& call)
{
    const QString action = call.line.positional(1);
    const QString id = call.line.positional(2);
    const int words = int(call.line.positional().size());
    if (action == QLatin1String("get") && !id.isEmpty() && words <= 4) {
        AppContext app(call.paths, call.prompter, call.clock);
        if (!openDatabase(call, app))
            return kFailed;
        call.out << app.options.getOption(id, call.line.positional(3)) << Qt::endl;
        return kDone;
    }
    if (action == QLatin1String("set") && !id.isEmpty() && words == 4) {
        AppContext app(call.paths, call.prompter, call.clock);
        if (!openDatabase(call, app))
            return kFailed;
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
    if (!date)
        return kUsage;
    int weekStart = 1;
    if (call.line.has(QStringLiteral("week-start"))) {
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
    for (const char* required : {"department", "start", "end", "week"})
        if (!call.line.has(QLatin1String(required)))
            return usageError(call.err,
                              QStringLiteral("expand needs --%1").arg(QLatin1String(required)));
    const auto start =
        dateArgument(call, call.line.value(QStringLiteral("start")), QStringLiteral("--start"));
    const auto end =
        dateArgument(call, call.line.value(QStringLiteral("end")), QStringLiteral("--end"));
    if (!start || !end)
        return kUsage;
    const auto week = Formats::parseInteger(call.line.value(QStringLiteral("week")));
    if (!week || *week < 1 || *week > 53)
        return usageError(call.err, QStringLiteral("--week is a week number from 1 to 53"));
    AppContext app(call.paths, call.prompter, call.clock);
    if (!openDatabase(call, app))
        return kFailed;
    const CalendarNames names(&app.options);
    const TemplateExpander expander(app.terms, names, app.state.dateOrder, app.state.weekStartDay,
                                    call.clock);
    call.out << expander.expand(templ, {call.line.value(QStringLiteral("department")), *start, *end,
                                        int(*week)})
             << Qt::endl;
    return kDone;
}

struct Command
{
    const char* name;
    std::function<int(Invocation&)> run;
    QSet<QString> options;
};

} // namespace

QString usage()
{
    return QStringLiteral(
        "velstrom-cli - the Velstrom rota planner from the command line\n"
        "\n"
        "Every command takes --database DIR (otherwise the database is found as the desktop\n"
        "program finds it), and --yes or --no to answer questions. Dates are YYYY-MM-DD.\n"
        "\n"
        "  create DIR                         make a new database in DIR from the template\n"
        "  demo                               add the sample department to the database\n"
        "  check                              check the tables, repair what is damaged\n"
        "  option get ID [DEFAULT]            print an option's value\n"
        "  option set ID VALUE                change an option's value\n"
        "  week DATE [--week-start N]         the rota week of a date (N: 1 Monday .. 7 Sunday)\n"
        "  expand TEMPLATE --department NAME --start DATE --end DATE --week N\n"
        "                                     expand a text template such as \"Week [WEEKNO]\"\n");
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err, const ProgramPaths& paths,
        const Clock& clock)
{
    const CommandLine line(arguments, kValueOptions);
    if (!line.isValid())
        return usageError(err, line.error());
    if (line.flag(QStringLiteral("help")) || line.positional().isEmpty()) {
        out << usage();
        return line.positional().isEmpty() && !line.flag(QStringLiteral("help")) ? kUsage : kDone;
    }
    if (line.flag(QStringLiteral("yes")) && line.flag(QStringLiteral("no")))
        return usageError(err, QStringLiteral("--yes and --no exclude each other"));
    const CliPrompter::Policy policy =
        line.flag(QStringLiteral("yes"))  ? CliPrompter::Policy::AnswerYes
        : line.flag(QStringLiteral("no")) ? CliPrompter::Policy::AnswerNo
                                          : CliPrompter::Policy::Refuse;
    CliPrompter prompter(err, policy);
    const QList<Command> commands = {
        {"create", createCommand, {}},
        {"build-template", buildTemplateCommand, {}},
        {"demo", demoCommand, {}},
        {"check", checkCommand, {}},
        {"option", optionCommand, {}},
        {"week", weekCommand, {QStringLiteral("week-start")}},
        {"expand",
         expandCommand,
         {QStringLiteral("department"), QStringLiteral("start"), QStringLiteral("end"),
          QStringLiteral("week")}},
    };
    const QString name = line.positional(0);
    for (const Command& command : commands) {
        if (name != QLatin1String(command.name))
            continue;
        const QStringList unknown = line.unknown(kGlobalOptions + command.options);
        if (!unknown.isEmpty())
            return usageError(err, QStringLiteral("%1 does not take %2")
                                       .arg(name, unknown.join(QStringLiteral(", "))));
        Invocation call{line, out, err, paths, clock, prompter};
        const int code = command.run(call);
        return (code == kDone && prompter.failed()) ? kFailed : code;
    }
    return usageError(err, QStringLiteral("unknown command \"%1\"").arg(name));
}

} // namespace Velstrom::Cli
