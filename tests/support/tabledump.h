#pragma once

#include "data/database.h"

#include <QMap>
#include <QStringList>

namespace Velstrom::Testing {

// Every keyed table (all but the key counter) as storage holds it: each row's place and each
// value quoted with its type, so that 8 and 8.0, or '' and NULL, tell apart. Two dumps are equal
// exactly when the tables are byte for byte the same.
QMap<QString, QStringList> dumpTables(Database& db);
QMap<QString, QStringList> dumpTables(const QString& databaseFile);

} // namespace Velstrom::Testing
