/*
 * Takes the program from its settings to an open, checked database, and closes it again at exit.
 * startDatabase fixes the order: defaults, settings file, database location, checks and opening,
 * then the configured words. The steps share no return values beyond success or failure; each
 * leaves its results in the AppContext, mostly in its state, where the next one reads them. Later
 * steps therefore rely on earlier ones having run, above all on databaseDirectory being set.
 */
#include "startup.h"
#include "data/serverengine.h"

#include "appcontext.h"
#include "storageformat.h"
#include "data/databasefiles.h"
#include "data/databaselocation.h"
#include "data/formats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace Velstrom {

namespace {

bool holdsDatabase(const QString& directory)
{
    return !Database::fileIn(directory).isEmpty();
}

} // namespace

void readSettingsFile(AppContext& app)
{
    StartupState& state = app.state;
    // Set before the file is read, so a second start in the same process does not inherit values
    // from the first when the file is missing.
    state.forceFlushBuffers = QStringLiteral("0");
    state.displayAppOptions = QStringLiteral("1");
    state.defaultDepartmentFlag.clear();
    state.colorStyle = QStringLiteral("FONT");
    state.dataChanged = false;
    state.bulkOperationRunning = false;
    // fileIn gives an empty path when the directory has no settings file, and the settings then
    // report that they do not exist.
    app.settings = SettingsFile(SettingsFile::fileIn(app.paths.settingsDirectory));
    if (!app.settings.exists())
        return;
    state.forceFlushBuffers = app.settings.value(
        QStringLiteral("DEFAULT"), QStringLiteral("FORCEFLUSHBUFFERS"), QStringLiteral("0"));
    state.displayAppOptions = app.settings.value(
        QStringLiteral("CONFIGURE"), QStringLiteral("DISPLAYAPPOPTIONS"), QStringLiteral("1"));
    state.defaultDepartmentFlag =
        app.settings.value(QStringLiteral("ROTA"), QStringLiteral("DEFAULTDEPARTMENT"));
    state.colorStyle = app.settings.value(QStringLiteral("ROTA"), QStringLiteral("ColorStyle"),
                                          QStringLiteral("Font"));
}

QString readDatabaseLocation(const AppContext& app)
{
    return app.settings.value(QStringLiteral("Default"), QStringLiteral("DatabaseLocation"));
}

// A configured location is tried first, then DATA, then the program directory. Without a
// configured location the template is the last resort. When no candidate fits, databaseDirectory
// is left as it was, and startupChecks stops the start if it is empty.
void locateDatabase(AppContext& app)
{
    const QString location = readDatabaseLocation(app);
    const QString program = app.paths.programDirectory;
    const QString dataDir = app.paths.dataDirectory();
    auto take = [&app](const QString& directory) {
        app.state.databaseDirectory = DatabaseLocation::normalised(directory);
    };
    if (!location.isEmpty()) {
        // A server location is not a file path, so it must not go through resolve, which would
        // treat its separators and a leading "." as parts of one.
        const QString configured =
            DatabaseLocation::isServer(location) ? location : app.paths.resolve(location);
        // A server that cannot be reached is reported when it is opened, never exchanged for a
        // file on this PC.
        if (DatabaseLocation::isServer(configured)) {
            take(configured);
            return;
        }
        if (holdsDatabase(configured))
            take(configured);
        else if (holdsDatabase(dataDir))
            take(dataDir);
        else if (holdsDatabase(program))
            take(program);
        return; // a configured location that leads nowhere never makes a new database
    }
    if (holdsDatabase(dataDir)) {
        take(dataDir);
    } else if (holdsDatabase(program)) {
        take(program);
    } else if (holdsDatabase(app.paths.templateDirectory)) {
        // The directory is looked at again after the copy, so it is taken only once a database can
        // really be found there.
        if (createDatabaseFromTemplate(app) && holdsDatabase(app.paths.dataDirectory())) {
            take(app.paths.dataDirectory());
            app.state.newDatabaseCreated = true;
        }
    }
}

bool createDatabaseFromTemplate(AppContext& app)
{
    app.state.newDatabaseCreated = true;
    const QString dataDir = app.paths.dataDirectory();
    QString error;
    bool ok = QDir().mkpath(dataDir);
    if (ok) {
        // The program's own database is closed before the new file is made, so no connection stays
        // open across the change.
        app.database.close();
        ok =
            DatabaseFiles::createFromTemplate(Database::fileIn(app.paths.templateDirectory),
                                              QDir(dataDir).filePath(Database::fileName()), &error);
    }
    if (!ok) {
        app.prompter.inform(QStringLiteral("Error Creating New Database"));
        return false;
    }
    return true;
}

// The result is false for a busy database alone. Findings and repairs are logged and do not stop
// the start, so the caller learns of a repair just by layoutVersion staying -1.
bool checkTables(AppContext& app, const QString& directory, int* layoutVersion)
{
    if (layoutVersion)
        *layoutVersion = -1;
    const QString file = Database::fileIn(directory);
    // A directory without a database file has nothing to check and counts as passed.
    if (file.isEmpty())
        return true;
    const DatabaseFiles::CheckReport report = DatabaseFiles::checkAndRepair(
        file, Schema::checkedTableOrder(), [&app](const QString& text) { app.setStatus(text); },
        DatabaseFiles::CheckDepth::AtStart);
    for (const QString& finding : report.findings)
        app.writeLog(QStringLiteral("Check: ") + finding);
    for (const QString& repair : report.repairs)
        app.writeLog(QStringLiteral("Repair: ") + repair);
    // A repair may have changed the file after its version was read, so the number is withheld and
    // startupChecks passes -1 on to the storage format check.
    if (layoutVersion && report.repairs.isEmpty())
        *layoutVersion = report.layoutVersion;
    return !report.busy;
}

QChar userDateOrder()
{
    // The first letter decides: "dd/MM/yyyy" gives 'D', while "M/d/yy" and "yyyy-MM-dd" both give
    // 'M', as does an empty format.
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    return (!format.isEmpty() && format.at(0).toUpper() == QLatin1Char('D')) ? QLatin1Char('D')
                                                                             : QLatin1Char('M');
}

// The order matters: the tables are checked and the format is settled while app.database is
// closed, and the format result then decides how it is opened. Each failure in this function shows
// its own message before returning false, except End, which comes from the format check.
bool startupChecks(AppContext& app, ProgressSink* progress)
{
    app.setStatus(QStringLiteral("Setting Defaults..."));
    app.state.dateOrder = userDateOrder();
    // The fixed formats need no switching here: every conversion goes through Formats.
    app.database.close();
    if (app.state.databaseDirectory.isEmpty()) {
        app.prompter.warn(QStringLiteral("Can Not Locate Velstrom Database!"));
        return false;
    }
    app.setStatus(QStringLiteral("Checking Data..."));
    int layoutVersion = -1;
    if (!checkTables(app, app.state.databaseDirectory, &layoutVersion)) {
        app.prompter.error(Database::busyText());
        return false;
    }
    app.setStatus(QStringLiteral("Checking Data...Ok"));
    const StorageFormat::Result format = StorageFormat::check(app, progress, layoutVersion);
    if (format == StorageFormat::Result::End)
        return false;

    OpenOptions options;
    // Compared as text: just "1" turns full sync on; "yes" or "true" leaves it off.
    options.fullSync = app.state.forceFlushBuffers == QLatin1String("1");
    // A database of a newer release is never changed.
    options.readOnly = format == StorageFormat::Result::Newer;
    if (!app.database.open(Database::fileIn(app.state.databaseDirectory), options)) {
        // Another program can take the database between the check and this open, so busy is
        // handled here too, with the same text as above.
        if (app.database.lastFailure() == Database::Failure::Busy) {
            app.prompter.error(Database::busyText());
            return false;
        }
        app.prompter.error(
            Prompter::lines({QStringLiteral("The Velstrom database in %1 could not be opened.")
                                 .arg(DatabaseLocation::displayed(app.state.databaseDirectory)),
                             QString(), app.database.lastError()}));
        return false;
    }
    // A server database keeps no files beside it: each PC logs into its own data folder.
    QString logDirectory = app.state.databaseDirectory;
    if (onServer(app.database)) {
        logDirectory = app.paths.dataDirectory();
        // The data folder may not exist yet on a PC that has used nothing but a server database.
        QDir().mkpath(logDirectory);
    }
    app.state.logFileName = QDir(logDirectory).filePath(Log::fileName());
    // The limit is 20 both when the option is absent and when integerOr has to fall back.
    app.state.logSizeLimitKB =
        Formats::integerOr(app.options.getOption(QStringLiteral("LOG2"), QStringLiteral("20")), 20);
    app.log.setFile(app.state.logFileName, app.state.logSizeLimitKB);
    return true;
}

void loadTerms(AppContext& app)
{
    // Without a database the default words and weekday set by startDatabase stay in force.
    if (app.state.databaseDirectory.isEmpty())
        return;
    app.terms.load(app.options);
    app.state.weekStartDay = weekStartDayFrom(app.options);
}

bool startDatabase(AppContext& app, const QString& databaseDirectory, ProgressSink* progress)
{
    app.state.newDatabaseCreated = false;
    // Defaults go in first, so the words and the weekday are usable even when the start fails
    // before loadTerms.
    app.terms.loadDefaults();
    app.state.weekStartDay = 1;
    // Must come before locateDatabase, which reads the location from these settings, and before
    // startupChecks, which reads the flush setting.
    readSettingsFile(app);
    if (databaseDirectory.isEmpty())
        locateDatabase(app);
    else if (holdsDatabase(databaseDirectory))
        app.state.databaseDirectory = DatabaseLocation::normalised(databaseDirectory);
    if (!startupChecks(app, progress))
        return false;
    loadTerms(app);
    app.lookups.clearNameTemplate();
    return true;
}

void shutdownDatabase(AppContext& app)
{
    // Closed first, so that the lock files are removed after the program has let go of the
    // database.
    app.database.close();
    const QString lockName = QStringLiteral("Velstrom.lck");
    QStringList places;
    // A server location names no local directory, so just the program directory is searched then.
    if (!app.state.databaseDirectory.isEmpty() &&
        !DatabaseLocation::isServer(app.state.databaseDirectory)) {
        places.append(app.state.databaseDirectory);
        // The folder beside the database: for "C:/App/DATA" the path becomes "C:/App/SampleData"
        // once cleanPath has resolved the "..".
        places.append(QDir(app.state.databaseDirectory).filePath(QStringLiteral("../SampleData")));
    }
    places.append(app.paths.programDirectory);
    for (const QString& place : std::as_const(places)) {
        const QString lock = entryIgnoringCase(QDir::cleanPath(place), lockName);
        // entryIgnoringCase returns a plain joined path when nothing matches, so existence is
        // tested here. A directory listed twice does no harm: the second pass finds no file.
        if (QFileInfo::exists(lock))
            QFile::remove(lock);
    }
}

} // namespace Velstrom
