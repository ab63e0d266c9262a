#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Velstrom {

// Whole-file operations on databases: making one from the template, checking one, and rebuilding
// a damaged one from what can still be read. A new file is always written under a temporary name
// and renamed when complete, so nobody ever opens half a database.
namespace DatabaseFiles {

// Copies the template's tables (structure, orders and rows) into a new database file.
bool createFromTemplate(const QString& templateFile, const QString& targetFile, QString* error);

struct CheckReport
{
    QStringList findings; // what was wrong
    QStringList repairs;  // what was done about it
    bool usable = true;   // the file opens and holds every table after the check
    // Another connection held the file longer than the busy timeout, or had it open when it
    // needed replacing: nothing was changed, and the check can be run again later.
    bool busy = false;
    bool pagesChecked = false; // every table's pages and orders were read
    // The file's layout version. A file from a newer release is neither repaired nor given
    // parts; an older one is brought forward by SchemaMigrations, not here.
    int layoutVersion = -1;
    bool newerLayout = false;
};

enum class CheckDepth
{
    // Every table's pages and orders: the check command, the repair command, and a start after
    // a session that did not end cleanly.
    Full,
    // What a start needs when the last session closed cleanly: the file opens as a database and
    // holds every declared table, field and order. SQLite's own commit protocol keeps a file
    // sound through the crashes a full check looks for, and a full check grows with the file.
    AtStart
};

// Opens every listed table that the file holds, checks its pages and orders, and repairs what
// fails: orders are rebuilt; a table whose rows cannot be read makes the file be rebuilt from the
// readable rows, the damaged file kept beside it. Only proven damage leads to a repair: a busy
// file is reported busy and left as it is, a file that is no database is left alone, and the
// file is rebuilt only while no other copy of the program has it open. A file at the current
// layout is given what it lacks of it (SchemaMigrations::upkeep); an older one is left to the
// layout steps, and a file from a newer release exactly as it is. The status callback receives
// the progress texts.
CheckReport checkAndRepair(const QString& databaseFile, const QStringList& tables,
                           const std::function<void(const QString&)>& status = {},
                           CheckDepth depth = CheckDepth::Full);

} // namespace DatabaseFiles

} // namespace Velstrom
