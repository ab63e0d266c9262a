#pragma once

#include <QString>

namespace Velstrom::Testing {

// Which engine the suite runs on: SQLite files, or PostgreSQL when CTest sets
// VELSTROM_TEST_POSTGRES to the state folder of the throwaway server scripts/pgserver.sh started.
bool onServer();

// The socket folder of the test server. When the server did not start, the test stops here
// with the reason the start-up script left, so a missing server fails the tests, never skips
// them.
QString serverSocket();

// A new, empty database on the test server, as a postgresql:// location. The server is thrown
// away after the run, and the databases with it.
QString freshServerDatabase();

// Writes a settings file into the directory that points the program at the location.
void pointSettingsAt(const QString& directory, const QString& location);

} // namespace Velstrom::Testing
