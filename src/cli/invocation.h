#pragma once

#include "cliprompter.h"
#include "commandline.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QTextStream>

#include <functional>
#include <optional>

namespace Velstrom {
class AppContext;
class Database;
class RotaWeek;
class YearPlanner;
enum class RotaView;
class Clock;
struct ProgramPaths;
} // namespace Velstrom

namespace Velstrom::Cli {

enum Exit
{
    kDone = 0,
    kFailed = 1,
    kUsage = 2,
    kReported = 3 // a check found something to report
};

// One run of one command: its words, where it writes, and how it reaches the program's files.
struct Invocation
{
    const CommandLine& line;
    QTextStream& out;
    QTextStream& err;
    const ProgramPaths& paths;
    const Clock& clock;
    CliPrompter& prompter;
};

struct Command
{
    QString name;               // the first word
    QString usage;              // lines for --help, each "  words   what it does"
    QSet<QString> valueOptions; // "--name value" options the command takes
    QSet<QString> flags;        // "--flag" switches the command takes
    std::function<int(Invocation&)> run;
    // The second words it takes ("copy", "move"); a command without them takes the rest. One
    // noun's actions may so live in different groups.
    QStringList actions = {};
};

// Command groups, one file each.
QList<Command> databaseCommands();
QList<Command> rotaCommands();
QList<Command> departmentCommands();
QList<Command> plannerCommands();
QList<Command> reportCommands();
QList<Command> journalCommands(); // undo, redo
QList<Command> upgradeCommands(); // version, upgrade

QList<Command> recordCommands();
QList<Command> copyCommands();
// department edit, a command of the department group.
int departmentEdit(Invocation& call);
QSet<QString> departmentEditOptions();

// Writes the message and the hint to --help; returns kUsage.
int usageError(QTextStream& err, const QString& message);
// Writes the message; returns kFailed.
int failure(QTextStream& err, const QString& message);
// Opens the database of --database, or the one the desktop program would find. On failure the
// reason has been written.
bool openDatabase(Invocation& call, AppContext& app);
// The database file of --database, or the one the desktop program would find, without opening
// it; empty, with the reason written, when there is none.
QString databaseFileToInspect(Invocation& call, AppContext& app);
// A YYYY-MM-DD argument; a usage error is written when it is none.
std::optional<QDate> dateArgument(Invocation& call, const QString& text, const QString& what);
// --view hours|names|cover (hours when not given); a usage error is written for any other.
std::optional<RotaView> viewArgument(Invocation& call);

// Runs a command that changes data; with --journal FILE, what it changed is written to FILE
// (whole, after the command) for undo FILE to take back.
int withJournal(Invocation& call, AppContext& app, const QString& caption,
                const std::function<int()>& command);

// Printing to PDF, one file each.
int rotaPrintCommand(Invocation& call, RotaWeek& week);
int plannerPrintCommand(Invocation& call, YearPlanner& planner);

} // namespace Velstrom::Cli
