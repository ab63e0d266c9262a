#pragma once

#include <QString>

#include <functional>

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

// A new database on the test server as `make` makes one at the location it is given, where the
// recipe names everything that goes into it. The first program of the run to ask for a recipe makes
// it once, as a model database named after the recipe; every later one gets the server's copy of
// the model (CREATE DATABASE ... TEMPLATE), a fraction of the time it takes to make again. `make`
// leaves no connection open to the database it made.
QString serverDatabaseLike(const QString& recipe,
                           const std::function<void(const QString& location)>& make);

// Writes a settings file into the directory that points the program at the location.
void pointSettingsAt(const QString& directory, const QString& location);

} // namespace Velstrom::Testing
