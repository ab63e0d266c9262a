#pragma once

#include <QString>
#include <QStringList>

namespace Velstrom {

class Database;

// Moving a whole database between locations of either engine: a site's SQLite file onto a
// server, a server database back into a file for a backup, or a template into a new database.
namespace DatabaseCopy {

// Whether any declared table of an open database holds a row; false as well when the tables
// cannot be read, with the cause in *error.
bool holdsRows(Database& db, QString* error);

// Copies every row of the named tables (all declared tables when empty), in the order they were
// written, from one open database into another, as one transaction of the target: the target
// ends with every row or with none of them. With replace, the target's rows are removed first in
// the same transaction. Fields the source lacks are left at their defaults. Adds the number of
// rows copied to *rows, and "People.DAT: 12 rows" per table to *perTable.
bool copyRows(Database& from, Database& to, bool replace, QString* error, int* rows = nullptr,
              const QStringList& tables = {}, QStringList* perTable = nullptr);

struct Result
{
    bool ok = false;
    QString error;
    QStringList copied; // "People.DAT: 12 rows"
    int rows = 0;
};

// The whole of `velstrom-cli copy-database FROM TO`: FROM and TO are folders holding (or to
// hold) a database file, or server locations. A target that does not exist yet is made with the
// declared tables; one that holds rows is refused unless replace.
Result copyDatabase(const QString& from, const QString& to, bool replace);

} // namespace DatabaseCopy

} // namespace Velstrom
