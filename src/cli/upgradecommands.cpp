// The database's versions, and bringing a database of an older release forward.
#include "invocation.h"

#include "app/appcontext.h"
#include "app/databaseupgrade.h"
#include "app/progresssink.h"
#include "app/startup.h"
#include "data/refcounter.h"
#include "data/schemamigrations.h"

#include <QDir>

namespace Velstrom::Cli {

namespace {

// Reads the versions at the moment of the call, so after an upgrade it shows the new state.
void printVersions(Invocation& call, Database& db)
{
    call.out << "database=" << databaseVersion(db)
             << " program=" << DatabaseUpgrade::programVersion()
             << " schema=" << SchemaMigrations::layoutVersion(db) << Qt::endl;
}

// Opens the file directly, without startDatabase or the version check that upgradeCommand goes
// through.
int versionCommand(Invocation& call)
{
    // The command word itself is counted, so exactly one positional means nothing follows it.
    if (call.line.positional().size() != 1)
        return usageError(call.err, QStringLiteral("version takes no words"));
    AppContext app(call.paths, call.prompter, call.clock);
    const QString file = databaseFileToInspect(call, app);
    if (file.isEmpty())
        return kFailed;
    // Only read: a database of any release can be asked its versions.
    OpenOptions options;
    options.readOnly = true;
    if (!app.database.open(file, options))
        return failure(call.err, app.database.failureText());
    printVersions(call, app.database);
    return kDone;
}

// Opens the database through startDatabase, lets DatabaseUpgrade check and convert it, then prints
// the resulting versions. Bad option combinations are refused before the context is built.
int upgradeCommand(Invocation& call)
{
    if (call.line.positional().size() != 1)
        return usageError(call.err, QStringLiteral("upgrade takes no words"));
    const bool rebuild = call.line.has(QStringLiteral("rebuild"));
    const bool emptyOnly = call.line.has(QStringLiteral("empty"));
    // The --empty switch only changes how a rebuild fills the tables, so alone it is a usage
    // error.
    if (emptyOnly && !rebuild)
        return usageError(call.err, QStringLiteral("--empty goes with --rebuild"));
    AppContext app(call.paths, call.prompter, call.clock);
    HeadlessProgress progress(ProgressSink::Answer::Cancel, &call.out);
    const QString directory = call.line.value(QStringLiteral("database"));
    // Tested before startDatabase, so a named folder with no database in it gets this message.
    // Without --database the test is skipped and startDatabase receives whatever value the absent
    // option gives.
    if (call.line.has(QStringLiteral("database")) && Database::fileIn(directory).isEmpty())
        return failure(call.err,
                       QStringLiteral("There is no Velstrom database in %1").arg(directory));
    if (!startDatabase(app, directory, &progress))
        return kFailed;
    // With --database the named folder is the one to convert in place.
    const QString defaultDirectory = call.line.has(QStringLiteral("database"))
                                         ? app.state.databaseDirectory
                                         : app.paths.dataDirectory();
    // Without a version the check does nothing more, the rebuild included: say so, not done.
    if (rebuild && databaseVersion(app.database).isNull())
        return failure(call.err, QStringLiteral("The database version cannot be read: the "
                                                "database was not rebuilt"));
    // Shares the progress object with startDatabase, so both stages report through the same
    // output.
    DatabaseUpgrade upgrade(app, defaultDirectory, &progress);
    DatabaseUpgrade::Arguments arguments;
    arguments.rebuild = rebuild;
    arguments.emptyOnly = emptyOnly;
    const bool carriedOn = upgrade.checkDatabaseVersion(arguments);
    // Comes before the result is tested: the backup folder is still named when the check did not
    // carry on, provided the upgrade itself did not fail.
    if (!upgrade.backupDirectory().isEmpty() && !upgrade.failed())
        call.out << "The previous database is kept in "
                 << QDir::toNativeSeparators(upgrade.backupDirectory()) << Qt::endl;
    // Three separate signs of failure; any one gives kFailed, and the versions are not printed.
    if (!carriedOn || upgrade.failed() || call.prompter.failed())
        return kFailed;
    printVersions(call, app.database);
    return kDone;
}

} // namespace

// Each entry pairs a command word and its help text with the function that runs it. The switches
// upgradeCommand reads, rebuild and empty, must be listed in its entry.
QList<Command> upgradeCommands()
{
    return {
        {QStringLiteral("version"),
         QStringLiteral("  version                            print the database's version, the "
                        "program's and the table layout's\n"),
         {},
         {},
         versionCommand},
        {QStringLiteral("upgrade"),
         QStringLiteral("  upgrade [--rebuild [--empty]]      bring a database of an older release "
                        "forward; --rebuild\n"
                        "                                     makes it again from the template "
                        "(--empty: tables left empty)\n"),
         {},
         {QStringLiteral("rebuild"), QStringLiteral("empty")},
         upgradeCommand},
    };
}

} // namespace Velstrom::Cli
