#pragma once

#include <QString>

namespace Velstrom {

// Where a database lives: a folder holding an SQLite file (the embedded default), or a
// PostgreSQL server named by a URL, postgresql://[user[:password]@]host[:port]/dbname or
// postgresql:///dbname?host=/socket/dir. A password left out comes from PGPASSFILE or ~/.pgpass,
// which the client library reads itself.
namespace DatabaseLocation {

bool isServer(const QString& location);

struct Server
{
    QString host; // a name, an address, or a socket folder (starts with '/')
    int port = -1;
    QString databaseName;
    QString user;
    QString password;
};

// The server a URL names; false with *error set when the URL is not one we can open.
bool parseServer(const QString& location, Server* server, QString* error);

// The location as it may be shown or logged: a server URL without its password.
QString displayed(const QString& location);

// A folder is compared as a clean absolute path; a server URL is kept as written.
QString normalised(const QString& location);

} // namespace DatabaseLocation

} // namespace Velstrom
