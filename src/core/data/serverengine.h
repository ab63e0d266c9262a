#pragma once

#include "database.h"
#include "schema.h"

#include <QSqlError>
#include <QString>

namespace Velstrom {

// Whether a database is open on a PostgreSQL server rather than in an SQLite file: its location
// is a postgresql:// URL (see DatabaseLocation).
bool onServer(const Database& db);

// The layout version the schema upkeep compares with Schema::kLayoutVersion: SQLite's
// user_version, or on a server the store table's field. -1 when it cannot be read.
int layoutVersion(Database& db);
bool setLayoutVersion(Database& db, int version);

// The PostgreSQL dialect of the storage layer. One schema, two dialects: the same tables, fields
// and orders, declared for each engine.
namespace ServerEngine {

// The table that holds a server database's layout version and its commit count.
inline constexpr const char* kStoreTable = "velstrom_store";

// The column as a server declares it: text in citext, compared without case and, in the C
// collation, code point by code point as SQLite compares; citext also folds letters beyond ASCII.
QString columnDefinition(const FieldDef& field, bool keyed);
// The column that numbers a server table's rows, the counterpart of SQLite's rowid.
QString rowPositionColumn();

// Opens the named Qt connection to the server of the location; the error, when it fails, names
// the location without its password.
bool connect(const QString& connectionName, const QString& location, QString* error);
// Session settings after connecting: how long a writer waits for its turn, read-only sessions.
bool configure(Database& db, int lockWaitMs, bool readOnly, bool fullSync);
// Makes the store table and its one row, when missing.
bool createStore(Database& db);
// Begins a transaction holding the write lock every Velstrom writer takes first.
bool begin(Database& db);
// Counts a commit in the store table; the count after it, or -1 with the error noted.
qint64 countCommit(Database& db);
// The statement that reads the commit count.
QString commitCountQuery();

// What kind of failure a server's error is, by its SQLSTATE; a lost connection is Other.
Database::Failure failureOf(const QSqlError& error);
// The error's text, saying first in the user's words when another user's change got in the way
// (a serialization failure or deadlock: the command may be run again) or the connection was lost.
QString describe(const QSqlError& error);
// Whether a last error so described was a serialization failure or deadlock.
bool isConflict(const QString& lastError);

} // namespace ServerEngine

} // namespace Velstrom
