#pragma once

#include <QString>

#include <functional>
#include <utility>

namespace Velstrom::Testing {

// Which engine the suite runs on: SQLite files, or PostgreSQL when CTest sets
// VELSTROM_TEST_POSTGRES to the state folder of the throwaway server scripts/pgserver.sh started.
bool onServer();

// The socket folder of the test server. When the server did not start, the test stops here
// with the reason the start-up script left, so a missing server fails the tests, never skips
// them.
QString serverSocket();

// A new, empty database on the test server, as a postgresql:// location. The server is thrown
// away after the run.
QString freshServerDatabase();

// A new database on the test server as `make` makes one at the location it is given, where the
// recipe names everything that goes into it. The first program of the run to ask for a recipe makes
// it once, as a model database named after the recipe; every later one gets the server's copy of
// the model (CREATE DATABASE ... TEMPLATE), a fraction of the time it takes to make again. `make`
// leaves no connection open to the database it made.
QString serverDatabaseLike(const QString& recipe,
                           const std::function<void(const QString& location)>& make);

// Drops a database this program made on the test server, with every connection to it. What a
// program made and did not drop is dropped when it ends, so that a run of the suite keeps on the
// server the databases of the tests running, not of every test that ran.
void dropServerDatabase(const QString& location);

// A database made on the test server, dropped when this goes. A fixture declares it before what
// uses the database, so that it goes last; off the server it holds nothing.
class ServerDatabase
{
public:
    ServerDatabase() = default;
    explicit ServerDatabase(QString location) : m_location(std::move(location)) {}
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;
    ServerDatabase& operator=(ServerDatabase&& other) noexcept
    {
        std::swap(m_location, other.m_location);
        return *this;
    }
    ~ServerDatabase()
    {
        if (!m_location.isEmpty())
            dropServerDatabase(m_location);
    }
    const QString& location() const { return m_location; }

private:
    QString m_location;
};

// Writes a settings file into the directory that points the program at the location.
void pointSettingsAt(const QString& directory, const QString& location);

} // namespace Velstrom::Testing
