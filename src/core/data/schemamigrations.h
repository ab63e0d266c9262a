#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Velstrom {

class Database;

// The layout of our own tables has a version, kept in the file (PRAGMA user_version), and every
// change to it is one more step here. A file is brought forward one step at a time: before each
// step a copy of the file as it is goes beside it ("Rotas.db.v1.bak"), and the step runs in one
// transaction together with the new version number, so a step that fails leaves the file as it
// was. A file from a newer release (a higher version) is never changed.
//
// A new step: add it at the end of steps() with the next version, declare its tables, fields
// or orders in the schema, raise Schema::kLayoutVersion to match, and test it on a file at the
// version before.
//
// A file at the current layout is kept whole at every start by upkeep(): the declared parts it
// lacks (an order lost in a repair) and the options the template has gained since it was made.
// The start-up check calls it for a file at the current layout, and migrate() after its last
// step, so that schema changes go through this one place.
namespace SchemaMigrations {

struct Step
{
    int version;  // the layout a file has after the step
    QString what; // what it changes, for the progress lines and the log
    std::function<bool(Database&)> apply;
};

// Every step, in order; the last one's version is Schema::kLayoutVersion.
const QList<Step>& steps();

// The layout version of an open database, or of a file; -1 when it cannot be read.
int layoutVersion(Database& db);
int fileLayoutVersion(const QString& databaseFile);

// "Rotas.db.v1.bak" beside the file, or the first of "Rotas.db.v1.2.bak", ... that is free:
// backups are never overwritten.
QString backupName(const QString& databaseFile, int version);

// Copies the open database as it stands into a new file with SQLite's online backup: written
// under a temporary name and renamed when complete.
bool backUp(Database& db, const QString& targetFile, QString* error);

struct Upkeep
{
    bool ok = true;       // false when the declared parts could not be added: nothing was
    QStringList findings; // what the file lacked
    QStringList repairs;  // what was added
};

// Adds the declared tables, fields and orders a file at the current layout lacks, in one
// transaction, then the template's options it lacks (see TemplateOptions). For a file at the
// current layout only: an older one is for the steps, a newer one is never changed.
Upkeep upkeep(Database& db);

struct Result
{
    bool ok = true;
    int from = -1; // the version the file had
    int to = -1;   // the version it has now
    QStringList backups;
    QString error; // why a step failed; the file keeps the version before that step
};

// Brings the file to the last step's version, reporting each step through the callback, and
// then, at the current layout, gives it upkeep(). Nothing is done to a file above that version.
Result migrate(const QString& databaseFile,
               const std::function<void(const QString&)>& progress = {},
               const QList<Step>& steps = SchemaMigrations::steps());

} // namespace SchemaMigrations

} // namespace Velstrom
