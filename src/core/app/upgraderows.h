#pragma once

#include <QString>
#include <QStringList>

namespace Velstrom {

class Database;

// Carrying the rows of an older database into a new one made from the template. The old
// database is only read; everything is written to the new one inside the caller's transaction.
namespace UpgradeRows {

// Copies every row of one table of the old database into the same table of the new one, field
// by field by name: a field the old table lacks, or a value that does not convert to the new
// field's type, is left empty. Nothing happens when the old database lacks the table.
bool copyTableRows(Database& target, Database& old, const QString& tableName);

// Empties every table checked at start (all but the duty-view work table) except the named one.
bool emptyTablesExcept(Database& db, const QString& keptTableName);

// The display text of an old day entry made of a start and a stop text.
QString combineStartStop(const QString& start, const QString& stop);

// "[STARTYEAR]" and then "[YEAR]" (found without regard to case) each become "[CURRENTYEAR]",
// first occurrence only. *shown receives the value before each replacement, as the user is
// shown it.
QString replaceYearFields(const QString& value, QStringList* shown);

// Takes the old value of every option whose value differs in the new table, with the year
// fields replaced. *shown receives the values to show the user, in order.
bool mergeOptions(Database& target, Database& old, QStringList* shown);

// Before release 2.01 an assignment held each day's start, stop and hours itself; now a day
// names a duty. For every old assignment that is in the new database, each day with times
// gets a duty of its department with those times (one that exists, or a new one named after
// the times) and the assignment's day names it.
bool buildDutiesFromOldDays(Database& target, Database& old);

// Empty fields that newer releases read as flags or numbers get their meaning: a shift history
// row without a day is an assignment row (day 0), and the legend and rota name flags are "F".
bool fillEmptyFields(Database& target);

} // namespace UpgradeRows

} // namespace Velstrom
