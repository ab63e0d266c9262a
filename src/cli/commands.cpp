/*
 * Parses the arguments, picks the command they name and turns its outcome into an exit code. The
 * command lists come first, because the parser must know which options take a value before it can
 * tell a value from a positional word. Unknown options are refused before the chosen command
 * starts, so a mistyped one changes nothing. paintsPages parses in the same way but runs nothing.
 */
#include "commands.h"

#include "invocation.h"

#include "data/formats.h"

namespace Velstrom::Cli {

namespace {

const QSet<QString> kGlobalValueOptions = {QStringLiteral("database")};
const QSet<QString> kGlobalFlags = {QStringLiteral("yes"), QStringLiteral("no"),
                                    QStringLiteral("help")};

QList<Command> allCommands()
{
    return databaseCommands() + rotaCommands() + departmentCommands() + recordCommands() +
           plannerCommands() + reportCommands() + copyCommands() + journalCommands() +
           upgradeCommands();
}

} // namespace

QString usage()
{
    QString text = QStringLiteral(
        "velstrom-cli - the Velstrom rota planner from the command line\n"
        "\n"
        "Every command takes --database DIR (otherwise the database is found as the desktop\n"
        "program finds it), and --yes or --no to answer questions. Dates are YYYY-MM-DD.\n"
        "\n");
    for (const Command& command : allCommands())
        text += command.usage;
    return text;
}

bool paintsPages(const QStringList& arguments)
{
    QSet<QString> valueOptions = kGlobalValueOptions;
    for (const Command& command : allCommands())
        valueOptions += command.valueOptions;
    const CommandLine line(arguments, valueOptions);
    return line.isValid() && line.positional(1) == QLatin1String("print");
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err, const ProgramPaths& paths,
        const Clock& clock)
{
    // A named object, so the scope lasts until run returns and covers the command itself.
    const Formats::ClockScope today(clock);
    const QList<Command> commands = allCommands();
    // The command is not known until the line is parsed, so the value options of all commands are
    // joined. A name that takes a value in one command therefore takes one in every command and
    // cannot serve as a flag elsewhere.
    QSet<QString> valueOptions = kGlobalValueOptions;
    for (const Command& command : commands)
        valueOptions += command.valueOptions;
    const CommandLine line(arguments, valueOptions);
    if (!line.isValid())
        return usageError(err, line.error());
    if (line.flag(QStringLiteral("help")) || line.positional().isEmpty()) {
        out << usage();
        // Asking for help succeeds; giving no command prints the same text but counts as a wrong
        // command line.
        return line.positional().isEmpty() && !line.flag(QStringLiteral("help")) ? kUsage : kDone;
    }
    if (line.flag(QStringLiteral("yes")) && line.flag(QStringLiteral("no")))
        return usageError(err, QStringLiteral("--yes and --no exclude each other"));
    const CliPrompter::Policy policy =
        line.flag(QStringLiteral("yes"))  ? CliPrompter::Policy::AnswerYes
        : line.flag(QStringLiteral("no")) ? CliPrompter::Policy::AnswerNo
                                          : CliPrompter::Policy::Refuse;
    CliPrompter prompter(err, policy);
    const QString name = line.positional(0);
    // A command that names the second word goes before the one that takes the rest.
    const Command* chosen = nullptr;
    // A matching action ends the search at once. A command without actions is only remembered,
    // since a later entry may still match the second word.
    for (const Command& command : commands) {
        if (name != command.name)
            continue;
        if (command.actions.contains(line.positional(1))) {
            chosen = &command;
            break;
        }
        if (!chosen && command.actions.isEmpty())
            chosen = &command;
    }
    if (chosen) {
        const Command& command = *chosen;
        const QStringList unknown =
            line.unknown(kGlobalValueOptions + kGlobalFlags + command.valueOptions + command.flags);
        if (!unknown.isEmpty())
            return usageError(err, QStringLiteral("%1 does not take %2")
                                       .arg(name, unknown.join(QStringLiteral(", "))));
        Invocation call{line, out, err, paths, clock, prompter};
        const int code = command.run(call);
        // A command can return kDone although a warning was given or a question refused. Only
        // kDone is replaced; other codes pass through.
        return (code == kDone && prompter.failed()) ? kFailed : code;
    }
    return usageError(err, QStringLiteral("unknown command \"%1\"").arg(name));
}

} // namespace Velstrom::Cli
