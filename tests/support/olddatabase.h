#pragma once

#include <QString>

namespace Velstrom::Testing {

// A database as a release before 2.01 left it, in DIRECTORY/Rotas.db: no version, assignments
// that hold each day's start, stop and hours themselves, empty flags and days. Department
// "9001" ("Ward 9") holds a duty "09:00 Start" of 09:00 to 13:00; its assignments "9010"
// (Monday 09:00 to 17:00, Tuesday "Late" to "*", Wednesday "Night" to "+on call") and "9011"
// (Monday 09:00 to 17:00) are to be converted, "9012" of a department that does not exist is
// not. Options EXP4 and PR6 hold year fields.
QString makePre201Database(const QString& directory);

} // namespace Velstrom::Testing
