#pragma once

#include <QString>

namespace Velstrom {

class Database;
class Prompter;

// Issues the keys of every table from the one counter row of REF. Each key is read, counted on
// and written back under the database's write lock, so two processes never get the same key.
// On failure the prompter (when given) tells the user and the result is empty.
QString newRef(Database& db, Prompter* prompter = nullptr);

// The database format version held beside the counter; empty when there is no counter row.
QString databaseVersion(Database& db);
bool setDatabaseVersion(Database& db, const QString& version);

} // namespace Velstrom
