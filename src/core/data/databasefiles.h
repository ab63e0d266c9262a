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
};

// Opens every listed table that the file holds, checks its pages and orders, and repairs what
// fails: orders are rebuilt; a table whose rows cannot be read makes the file be rebuilt from the
// readable rows, the damaged file kept beside it. Declared tables, fields and orders the file
// lacks are added. The status callback receives the progress texts.
CheckReport checkAndRepair(const QString& databaseFile, const QStringList& tables,
                           const std::function<void(const QString&)>& status = {});

} // namespace DatabaseFiles

} // namespace Velstrom
