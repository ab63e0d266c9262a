#pragma once

#include <QString>

namespace Velstrom {

class AppContext;
class ProgressSink;

// The steps that take the program from its start to an open database, and back down at exit.

// Reads the settings the frame needs at creation; defaults apply when the file is missing.
void readSettingsFile(AppContext& app);
// The settings file's DatabaseLocation, or empty.
QString readDatabaseLocation(const AppContext& app);
// Finds the database directory; makes a new database from the template only when nothing is
// configured and nothing is found.
void locateDatabase(AppContext& app);
bool createDatabaseFromTemplate(AppContext& app);
// Opens every table of the directory's database and repairs what fails to open. False when the
// database is in use by another program for longer than the wait: nothing was changed. The
// file's layout version as the check read it goes to layoutVersion (-1: not read, or the check
// changed the file).
bool checkTables(AppContext& app, const QString& directory, int* layoutVersion = nullptr);
// Formats, table check, the table layout's upgrade (reported to the progress sink, when given),
// opening the database, log settings. False when the program must end.
bool startupChecks(AppContext& app, ProgressSink* progress = nullptr);
// Reads the configured words and the first weekday of the rota week.
void loadTerms(AppContext& app);

// The whole start: settings, location (or the given directory), checks, words. False when the
// program must end; the user has been told why.
bool startDatabase(AppContext& app, const QString& databaseDirectory = QString(),
                   ProgressSink* progress = nullptr);
// Closes the database and removes lock files left by the program.
void shutdownDatabase(AppContext& app);

// 'D' when the user's own short date format begins with the day, else 'M'.
QChar userDateOrder();

} // namespace Velstrom
