#pragma once

#include <QString>

namespace Velstrom {

class Database;
class Prompter;

// Issues the keys of every table from the one counter row of REF. Each key is read, counted on
// and written back under the database's write lock, so two processes never get the same key.
// A key never grows wider than the key fields: once the counter has used every key of that
// width, no more are issued.
//
// A counter row that is missing or unreadable is set past the largest key in use.
//
// On failure the result is empty, the counter is unchanged, and the database's key failure and
// last error are keyFailureMessage() with the cause (a failed statement). Nothing is shown
// here: newRef mostly runs inside its caller's transaction, and the caller tells the user once
// that has ended. The form with a prompter tells at once, for callers outside any transaction;
// without a prompter (nullptr) its caller tells.
//
// Inside a caller's write transaction the first key steps the counter row; the keys after it are
// counted in memory and the counter row is written once, just before the transaction commits
// (storeIssuedKeys, called by Database::commit). The write lock, held from the first key to the
// commit, keeps every other writer off the counter meanwhile, and a rollback takes the keys back
// with the rows that used them.
QString newRef(Database& db);
QString newRef(Database& db, Prompter* prompter);

// Writes the last key issued in the open transaction to the counter row, when it is past what
// the row holds; false (with the database's last error) when the row cannot be written.
bool storeIssuedKeys(Database& db);
// After a writer replaced the counter row by other means within the open transaction: the next
// key steps the row again.
void forgetIssuedKeys(Database& db);

// What the user is told when no key could be issued, with its cause when there is one.
QString keyFailureMessage(const QString& cause = QString());
// Whether the database's last error is the counter's: a caller that failed says
// db.keyFailure() then, in place of its own more general message.
bool keyCounterFailed(const Database& db);

// The database format version held beside the counter; empty when there is no counter row.
QString databaseVersion(Database& db);
bool setDatabaseVersion(Database& db, const QString& version);

} // namespace Velstrom
