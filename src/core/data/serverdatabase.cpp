// The PostgreSQL side of Database: opening a server database, filling an empty one, and the
// server's counterparts of SQLite's write lock and data_version.
#include "database.h"

#include "databaselocation.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Velstrom {

namespace {

QAtomicInt serverConnectionCounter;

// The one advisory lock every Velstrom writer on a server takes for the length of its
// transaction ("VELS"): the counterpart of SQLite's write lock. Readers never wait for it.
constexpr qint64 kWriteLock = 0x56454c53;
constexpr int kServerWriteWaitMs = 30000;

} // namespace

bool Database::openServer(const QString& location, const OpenOptions& options)
{
    DatabaseLocation::Server server;
    QString error;
    if (!DatabaseLocation::parseServer(location, &server, &error)) {
        setLastError(error, Failure::NotADatabase);
        return false;
    }
    m_engine = Engine::PostgreSQL;
    // Several managers writing at once is what a server is for: unless the caller asked for a
    // wait of its own, a writer waits its turn longer than on a shared file.
    m_lockTimeoutMs = options.busyTimeoutMs == OpenOptions().busyTimeoutMs ? kServerWriteWaitMs
                                                                           : options.busyTimeoutMs;
    QSqlError sqlError;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
        if (!db.isValid()) {
            m_engine = Engine::SQLite;
            QSqlDatabase::removeDatabase(m_connectionName);
            setLastError(QStringLiteral("The PostgreSQL driver of Qt (QPSQL) is not installed"));
            return false;
        }
        db.setHostName(server.host);
        if (server.port > 0)
            db.setPort(server.port);
        db.setDatabaseName(server.databaseName);
        db.setUserName(server.user);
        db.setPassword(server.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=velstrom-%1")
                                 .arg(serverConnectionCounter.fetchAndAddRelaxed(1)));
        if (!db.open())
            sqlError = db.lastError();
    }
    if (sqlError.isValid()) {
        close();
        // The driver's text names host and database, never the password.
        setLastError(QStringLiteral("Cannot connect to %1: %2")
                         .arg(DatabaseLocation::displayed(location), sqlError.text().trimmed()),
                     Failure::Other);
        return false;
    }
    m_filePath = location;
    m_depth = 0;
    m_rollbackOnly = false;
    execQuietly(QStringLiteral("SET client_min_messages = warning"));
    if (options.readOnly)
        exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
    // FORCEFLUSHBUFFERS: every commit waits for the server's disk; otherwise the server's own
    // setting holds.
    if (options.fullSync)
        exec(QStringLiteral("SET synchronous_commit = on"));
    return true;
}

bool Database::createServer(const QString& location)
{
    if (!openServer(location, {}))
        return false;
    for (const TableDef& table : Schema::tables()) {
        if (hasTable(table.name)) {
            close();
            setLastError(QStringLiteral("%1 holds Velstrom tables already")
                             .arg(DatabaseLocation::displayed(location)));
            return false;
        }
    }
    // citext ships with the server (a trusted extension: the database's owner may add it).
    bool ok = exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    ok = ok && createStoreTable() && begin();
    if (!ok) {
        const QString error = m_lastError;
        close();
        m_lastError = error;
        return false;
    }
    for (const TableDef& table : Schema::tables())
        ok = ok && createTable(table) && createOrders(table);
    ok = ok && setLayoutVersion(Schema::kLayoutVersion);
    if (ok)
        ok = commit();
    else
        rollback();
    if (!ok) {
        const QString error = m_lastError;
        close();
        m_lastError = error;
    }
    return ok;
}

bool Database::createStoreTable()
{
    // Made and filled in its own transaction before anything else, so that every later commit
    // finds the row it counts in.
    return exec(QStringLiteral("CREATE TABLE IF NOT EXISTS velstrom_store ("
                               "layout_version integer NOT NULL, changes bigint NOT NULL)")) &&
           exec(QStringLiteral("INSERT INTO velstrom_store (layout_version, changes) "
                               "SELECT 0, 0 WHERE NOT EXISTS (SELECT 1 FROM velstrom_store)"));
}

bool Database::beginServerTransaction()
{
    // Every Velstrom writer takes the same lock first, so writers take turns as on SQLite and a
    // command's read-then-write decisions hold; a writer that waits longer than the busy
    // timeout gets a busy failure (55P03).
    if (!exec(QStringLiteral("BEGIN")))
        return false;
    QSqlQuery lock(connection());
    if (!lock.exec(QStringLiteral("SET LOCAL lock_timeout = %1").arg(qMax(1, m_lockTimeoutMs))) ||
        !lock.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kWriteLock))) {
        const QSqlError error = lock.lastError();
        execQuietly(QStringLiteral("ROLLBACK"));
        setLastError(error);
        if (m_lastFailure == Failure::Busy)
            m_lastError = busyText();
        return false;
    }
    return true;
}

bool Database::countServerCommit()
{
    // The counterpart of PRAGMA data_version: each commit adds one to the store's count under the
    // write lock. When the count before ours is not the last one this connection saw, someone
    // else committed in between, and caches must read again.
    QSqlQuery count(connection());
    if (!count.exec(
            QStringLiteral("UPDATE velstrom_store SET changes = changes + 1 RETURNING changes")) ||
        !count.next()) {
        setLastError(count.lastError().isValid()
                         ? count.lastError()
                         : QSqlError(QStringLiteral("The store table velstrom_store has no row")));
        return false;
    }
    const qint64 counted = count.value(0).toLongLong();
    if (m_dataVersion != counted - 1)
        ++m_foreignChanges;
    m_dataVersion = counted;
    return true;
}

int Database::layoutVersion()
{
    QSqlQuery query(connection());
    if (!query.exec(isServer() ? QStringLiteral("SELECT layout_version FROM velstrom_store")
                               : QStringLiteral("PRAGMA user_version")) ||
        !query.next())
        return -1;
    return query.value(0).toInt();
}

bool Database::setLayoutVersion(int version)
{
    if (isServer()) {
        QSqlQuery query(connection());
        query.prepare(QStringLiteral("UPDATE velstrom_store SET layout_version = ?"));
        query.addBindValue(version);
        if (!query.exec()) {
            setLastError(query.lastError());
            return false;
        }
        return true;
    }
    return exec(QStringLiteral("PRAGMA user_version=%1").arg(version));
}

} // namespace Velstrom
