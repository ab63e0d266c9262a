#include "database.h"
#include "sqlitereader.h"

#include "changejournal.h"
#include "databaselocation.h"
#include "refcounter.h"
#include "serverengine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QAtomicInt>

#include <algorithm>
#include <utility>
#include <vector>

namespace Velstrom {

namespace {

QAtomicInt connectionCounter;
QAtomicInt growthLimited;

QString describe(const QSqlError& error)
{
    return error.text().trimmed();
}

// SQLite's primary result codes.
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteNotADatabase = 26;

} // namespace

namespace Sql {

QString quoted(const QString& identifier)
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString columnDefinition(const FieldDef& field, bool keyed)
{
    const QString name = quoted(field.name);
    if (keyed && field.name == QLatin1String("REF"))
        return name + QStringLiteral(" TEXT NOT NULL COLLATE NOCASE PRIMARY KEY CHECK (") + name +
               QStringLiteral(" <> '')");
    switch (field.type) {
    case FieldType::Text:
        return name + QStringLiteral(" TEXT NOT NULL DEFAULT '' COLLATE NOCASE");
    case FieldType::Memo:
        return name + QStringLiteral(" TEXT NOT NULL DEFAULT ''");
    case FieldType::Integer:
        return name + QStringLiteral(" INTEGER");
    case FieldType::Float:
        return name + QStringLiteral(" REAL");
    case FieldType::Date:
        return name + QStringLiteral(" TEXT");
    }
    return name;
}

QString rowPosition()
{
    return QStringLiteral("rowid");
}

} // namespace Sql

Database::Failure Database::failureOf(const QSqlError& error)
{
    if (!error.isValid())
        return Failure::None;
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok)
        return Failure::Other;
    switch (code) {
    case kSqliteBusy:
    case kSqliteLocked:
        return Failure::Busy;
    case kSqliteCorrupt:
        return Failure::Damaged;
    case kSqliteNotADatabase:
        return Failure::NotADatabase;
    case kSqliteFull:
        return Failure::Full;
    case kSqliteReadOnly:
        return Failure::ReadOnly;
    default:
        return Failure::Other;
    }
}

void Database::setLastError(const QSqlError& error)
{
    if (onServer(*this)) {
        // After a failed statement a server refuses every later one of the transaction ("current
        // transaction is aborted"); the first failure is the cause worth telling.
        if (m_rollbackOnly && error.nativeErrorCode() == QLatin1String("25P02"))
            return;
        setLastError(ServerEngine::describe(error), ServerEngine::failureOf(error));
        return;
    }
    setLastError(describe(error), failureOf(error));
}

QString Database::busyText()
{
    return QStringLiteral("The database is in use by another program; try again.");
}

QString Database::failureText() const
{
    switch (m_lastFailure) {
    case Failure::Busy:
        return busyText();
    case Failure::ReadOnly:
        return QStringLiteral("The database is read-only: nothing can be saved (%1).")
            .arg(m_lastError);
    case Failure::Full:
        return QStringLiteral("The disk is full (%1).").arg(m_lastError);
    default:
        return m_lastError;
    }
}

void Database::noteFailure()
{
    ++m_failures;
    // A server aborts the whole transaction at the first failed statement.
    if (m_depth > 0 && onServer(*this)) {
        m_rollbackOnly = true;
        return;
    }
    // BEGIN fails inside a transaction; when it succeeds, the storage had ended the transaction
    // itself, and what follows must not be written on its own.
    if (m_depth > 0 && execQuietly(QStringLiteral("BEGIN")))
        m_rollbackOnly = true;
}

void Database::setGrowthLimitForTesting(bool on)
{
    growthLimited.storeRelaxed(on ? 1 : 0);
}

QString Database::fileName()
{
    return QStringLiteral("Rotas.db");
}

QString Database::fileIn(const QString& directory)
{
    if (directory.isEmpty())
        return {};
    if (DatabaseLocation::isServer(directory))
        return directory;
    const QDir dir(directory);
    if (!dir.exists())
        return {};
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

namespace {

// The connections of this process that hold a write transaction open.
QList<Database*>& openWriters()
{
    static QList<Database*> writers;
    return writers;
}

} // namespace

Database::Database()
    : m_connectionName(QStringLiteral("velstrom-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

Database::~Database()
{
    close();
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && connection().isOpen();
}

QString Database::directory() const
{
    return m_filePath.isEmpty() || onServer(*this) ? QString()
                                                   : QFileInfo(m_filePath).absolutePath();
}

bool Database::open(const QString& filePath, const OpenOptions& options)
{
    close();
    m_filePath.clear();
    if (DatabaseLocation::isServer(filePath)) {
        QString error;
        if (!ServerEngine::connect(m_connectionName, filePath, &error)) {
            close();
            setLastError(error);
            return false;
        }
        m_filePath = filePath;
        m_depth = 0;
        m_rollbackOnly = false;
        // Several managers writing at once is what a server is for: unless the caller asked for
        // a wait of its own, a writer waits its turn longer than on a shared file.
        constexpr int kServerWriteWaitMs = 30000;
        const int wait = options.busyTimeoutMs == OpenOptions().busyTimeoutMs
                             ? kServerWriteWaitMs
                             : options.busyTimeoutMs;
        ServerEngine::configure(*this, wait, options.readOnly, options.fullSync);
        return true;
    }
    if (!QFileInfo::exists(filePath)) {
        m_lastError = QStringLiteral("No database file at %1").arg(filePath);
        return false;
    }
    // SQLite takes an empty file for an empty database and would fill it with bare tables; an
    // empty Rotas.db is a file that lost its contents, and is left as it is.
    if (QFileInfo(filePath).size() == 0) {
        setLastError(QStringLiteral("%1 is empty: it is not a Velstrom database").arg(filePath),
                     Failure::NotADatabase);
        return false;
    }
    // Every copy of the program that has the file open shares its lock file, so that a repair
    // knows when it is alone with the file.
    if (m_fileLock.acquire(filePath, options.busyTimeoutMs) == SharedFileLock::Status::Busy) {
        setLastError(busyText(), Failure::Busy);
        return false;
    }
    QSqlError sqlError;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(filePath);
        QString connectOptions =
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.busyTimeoutMs);
        if (options.readOnly)
            connectOptions += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(connectOptions);
        if (!db.open()) {
            sqlError = db.lastError();
        } else {
            // A file that is not a database opens without complaint; the first read tells.
            QSqlQuery probe(db);
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
                sqlError = probe.lastError();
        }
    }
    if (sqlError.isValid()) {
        close();
        setLastError(sqlError);
        return false;
    }
    m_filePath = QFileInfo(filePath).absoluteFilePath();
    m_depth = 0;
    m_rollbackOnly = false;
    // The rollback journal works on shared folders, where write-ahead logging does not.
    exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    exec(options.fullSync ? QStringLiteral("PRAGMA synchronous=FULL")
                          : QStringLiteral("PRAGMA synchronous=NORMAL"));
    if (growthLimited.loadRelaxed()) {
        QSqlQuery pages(connection());
        if (pages.exec(QStringLiteral("PRAGMA page_count")) && pages.next()) {
            const qint64 count = pages.value(0).toLongLong();
            pages.finish();
            exec(QStringLiteral("PRAGMA max_page_count=%1").arg(count));
        }
    }
    return true;
}

void Database::close()
{
    // Statements are held only for the length of one read or write, never across a close.
    for (const auto& [key, entry] : m_statements)
        Q_ASSERT_X(entry->holders == 0, "Database::close", "a statement is still held");
    m_statements.clear();
    m_dataVersion = -1;
    ++m_foreignChanges;
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            if (db.isOpen()) {
                if (m_depth > 0)
                    db.rollback();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    openWriters().removeAll(this);
    m_fileLock.release();
    m_depth = 0;
    m_rollbackOnly = false;
}

bool Database::create(const QString& filePath)
{
    close();
    m_filePath.clear();
    if (DatabaseLocation::isServer(filePath)) {
        if (!open(filePath))
            return false;
        for (const TableDef& table : Schema::tables()) {
            if (hasTable(table.name)) {
                close();
                setLastError(QStringLiteral("%1 holds Velstrom tables already")
                                 .arg(DatabaseLocation::displayed(filePath)));
                return false;
            }
        }
        // citext ships with the server (a trusted extension: the database's owner may add it).
        // The store table is made first, in a transaction of its own, so that every commit
        // finds the row it counts in.
        bool ok = exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext")) &&
                  ServerEngine::createStore(*this) && begin();
        for (const TableDef& table : Schema::tables())
            ok = ok && createTable(table) && createOrders(table);
        ok = ok && setLayoutVersion(*this, Schema::kLayoutVersion);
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
    if (QFileInfo::exists(filePath)) {
        m_lastError = QStringLiteral("A database already exists at %1").arg(filePath);
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(filePath);
        if (!db.open())
            m_lastError = describe(db.lastError());
    }
    if (!connection().isOpen()) {
        const QString error = m_lastError;
        close();
        m_lastError = error;
        return false;
    }
    m_filePath = QFileInfo(filePath).absoluteFilePath();
    exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    bool ok = begin();
    for (const TableDef& table : Schema::tables())
        ok = ok && createTable(table) && createOrders(table);
    ok = ok && setLayoutVersion(*this, Schema::kLayoutVersion);
    if (ok)
        ok = commit();
    else
        rollback();
    if (!ok) {
        const QString error = m_lastError;
        close();
        QFile::remove(filePath);
        m_lastError = error;
    }
    return ok;
}

bool Database::exec(const QString& sql)
{
    QSqlQuery query(connection());
    if (!query.exec(sql)) {
        setLastError(query.lastError());
        return false;
    }
    return true;
}

bool Database::execQuietly(const QString& sql)
{
    QSqlQuery query(connection());
    return query.exec(sql);
}

PreparedStatement::PreparedStatement() = default;

PreparedStatement::PreparedStatement(PreparedStatement&& other) noexcept
    : m_query(std::exchange(other.m_query, nullptr)),
      m_holders(std::exchange(other.m_holders, nullptr)), m_own(std::move(other.m_own)),
      m_readerSlot(std::exchange(other.m_readerSlot, nullptr)),
      m_ownReader(std::move(other.m_ownReader))
{
    if (m_readerSlot == &other.m_ownReader)
        m_readerSlot = &m_ownReader;
}

PreparedStatement& PreparedStatement::operator=(PreparedStatement&& other) noexcept
{
    if (this != &other) {
        release();
        m_query = std::exchange(other.m_query, nullptr);
        m_holders = std::exchange(other.m_holders, nullptr);
        m_own = std::move(other.m_own);
        m_readerSlot = std::exchange(other.m_readerSlot, nullptr);
        m_ownReader = std::move(other.m_ownReader);
        if (m_readerSlot == &other.m_ownReader)
            m_readerSlot = &m_ownReader;
    }
    return *this;
}

PreparedStatement::~PreparedStatement()
{
    release();
}

void PreparedStatement::release()
{
    if (m_holders)
        --*m_holders;
    m_holders = nullptr;
    m_query = nullptr;
    m_own.reset();
    m_readerSlot = nullptr;
    m_ownReader.reset();
}

Database::CachedStatement::CachedStatement() = default;
Database::CachedStatement::~CachedStatement() = default;

void Database::setRowFetching(QSqlQuery& query) const
{
    // Rows are read once, in order: on SQLite a statement steps through them with no copy on
    // the client. Qt's PostgreSQL driver fetches a forward-only result row by row from the
    // connection, and any other statement run on the connection meanwhile drops the rows not yet
    // read ("Query results lost"); a server statement takes its whole result at once, so that a
    // read that runs other statements between its rows sees every row.
    query.setForwardOnly(!onServer(*this));
}

PreparedStatement Database::prepared(const QString& sql)
{
    return prepared(sql, [&sql] { return sql; });
}

PreparedStatement Database::prepared(const QString& key, const std::function<QString()>& sql)
{
    auto found = m_statements.find(key);
    if (found != m_statements.end())
        return hold(*found->second);
    // Updates of changed fields make many shapes of statement; keep the set bounded.
    constexpr size_t kMostStatements = 400;
    if (m_statements.size() >= kMostStatements)
        dropUnheldStatements();
    auto query = std::make_unique<QSqlQuery>(connection());
    setRowFetching(*query);
    if (!query->prepare(sql())) {
        setLastError(query->lastError());
        return {};
    }
    auto entry = std::make_unique<CachedStatement>();
    entry->query = std::move(query);
    CachedStatement& cached = *entry;
    m_statements.emplace(key, std::move(entry));
    return hold(cached);
}

QStringList Database::cachedStatementTexts() const
{
    QStringList texts;
    for (const auto& [key, entry] : m_statements)
        texts.append(entry->query->lastQuery());
    return texts;
}

PreparedStatement Database::hold(CachedStatement& entry)
{
    entry.lastUse = ++m_statementUses;
    PreparedStatement statement;
    if (entry.holders > 0) {
        // Held already: a statement of the hold's own, prepared from the same text.
        auto own = std::make_unique<QSqlQuery>(connection());
        setRowFetching(*own);
        if (!own->prepare(entry.query->lastQuery())) {
            setLastError(own->lastError());
            return {};
        }
        statement.m_own = std::move(own);
        statement.m_query = statement.m_own.get();
        statement.m_readerSlot = &statement.m_ownReader;
        return statement;
    }
    ++entry.holders;
    statement.m_holders = &entry.holders;
    statement.m_query = entry.query.get();
    statement.m_readerSlot = &entry.reader;
    return statement;
}

bool Database::readRows(const PreparedStatement& statement, const QVariantList& values, int columns,
                        const std::function<void(QVector<QVariant>& row)>& take)
{
    if (!statement) {
        noteFailure();
        return false;
    }
    noteStatement();
    QVector<QVariant> row;
    auto fail = [this](const QSqlError& error) {
        setLastError(error);
        noteFailure();
        return false;
    };
    if (sqlite3* handle = onServer(*this) ? nullptr : sqliteHandle()) {
        std::unique_ptr<SqliteReader>& reader = *statement.m_readerSlot;
        QSqlError error;
        if (!reader)
            reader = SqliteReader::prepare(handle, statement->lastQuery(), &error);
        if (!reader)
            return fail(error);
        bool ok = reader->start(values, &error);
        while (ok && reader->hasRow()) {
            reader->readRow(row, columns);
            take(row);
            ok = reader->next(&error);
        }
        reader->finish();
        return ok || fail(error);
    }
    for (int i = 0; i < values.size(); ++i)
        statement->bindValue(i, values.at(i));
    if (!statement->exec())
        return fail(statement->lastError());
    while (statement->next()) {
        row.resize(columns);
        // A NULL comes from Qt's driver as a null of the column's type, whose text is "0" for a
        // number; as from SQLite, it is handed out as a plain null.
        for (int i = 0; i < columns; ++i) {
            QVariant value = statement->value(i);
            row[i] = value.isNull() ? QVariant() : std::move(value);
        }
        take(row);
    }
    const QSqlError error = statement->lastError();
    statement->finish();
    return !error.isValid() || fail(error);
}

sqlite3* Database::sqliteHandle() const
{
    const QVariant handle = connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

void Database::dropUnheldStatements()
{
    // The older half of the statements nobody holds goes.
    std::vector<quint64> uses;
    for (const auto& [key, entry] : m_statements)
        if (entry->holders == 0)
            uses.push_back(entry->lastUse);
    if (uses.empty())
        return;
    const auto middle = uses.begin() + qsizetype(uses.size() / 2);
    std::nth_element(uses.begin(), middle, uses.end());
    const quint64 newestDropped = *middle;
    for (auto it = m_statements.begin(); it != m_statements.end();) {
        if (it->second->holders == 0 && it->second->lastUse <= newestDropped)
            it = m_statements.erase(it);
        else
            ++it;
    }
}

quint64 Database::foreignChanges()
{
    if (m_depth > 0 && m_dataVersionCheckedInTransaction)
        return m_foreignChanges;
    // A server has no data_version: every commit counts itself in the store table (see
    // countServerCommit), which tells this connection's commits from everyone else's.
    PreparedStatement query = prepared(onServer(*this) ? ServerEngine::commitCountQuery()
                                                       : QStringLiteral("PRAGMA data_version"));
    if (query && query->exec() && query->next()) {
        const qint64 version = query->value(0).toLongLong();
        query->finish();
        if (version != m_dataVersion) {
            m_dataVersion = version;
            ++m_foreignChanges;
        }
        m_dataVersionCheckedInTransaction = m_depth > 0;
    } else {
        // Not knowing is treated as a change: a cache reads again rather than trust old rows.
        ++m_foreignChanges;
    }
    return m_foreignChanges;
}

bool Database::createTable(const TableDef& table)
{
    QStringList columns;
    for (const FieldDef& field : table.fields)
        columns.append(onServer(*this) ? ServerEngine::columnDefinition(field, table.keyed)
                                       : Sql::columnDefinition(field, table.keyed));
    // SQLite numbers every row; on a server a column of the same name does, so that ties of an
    // order keep the order rows were written in on both.
    if (onServer(*this))
        columns.append(ServerEngine::rowPositionColumn());
    return exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                    .arg(Sql::quoted(table.name), columns.join(QStringLiteral(", "))));
}

bool Database::createOrders(const TableDef& table)
{
    for (const OrderDef& order : table.orders) {
        QStringList columns;
        for (const QString& field : order.fields) {
            // Text compares without case; numbers keep their own order, so that an order over a
            // number can serve an ORDER BY on it.
            const int index = table.fieldIndex(field);
            const bool text = index >= 0 && table.field(index).type == FieldType::Text;
            // citext compares without case by itself; SQLite sorts empty numbers first, and a
            // server index does the same so that it serves the same ORDER BY.
            if (onServer(*this))
                columns.append(Sql::quoted(field) +
                               (text ? QString() : QStringLiteral(" NULLS FIRST")));
            else
                columns.append(Sql::quoted(field) +
                               (text ? QStringLiteral(" COLLATE NOCASE") : QString()));
        }
        const QString indexName = table.name + QLatin1Char('_') + order.name;
        const QString sql =
            QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                .arg(order.unique ? QStringLiteral("UNIQUE ") : QString(), Sql::quoted(indexName),
                     Sql::quoted(table.name), columns.join(QStringLiteral(", ")));
        if (!exec(sql))
            return false;
    }
    return true;
}

bool Database::hasTable(const QString& tableName)
{
    QSqlQuery query(connection());
    query.prepare(onServer(*this)
                      ? QStringLiteral("SELECT count(*) FROM information_schema.tables "
                                       "WHERE table_schema = current_schema() AND "
                                       "lower(table_name) = lower(CAST(? AS text))")
                      : QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                       "'table' AND name = ? COLLATE NOCASE"));
    query.addBindValue(tableName);
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

QStringList Database::missingSchemaParts()
{
    // Every start makes this check, so the schema is read in two statements, not one per table,
    // field and order: on a server each statement is a round trip to another process. Table and
    // field names match without regard to case, order names exactly.
    const bool server = onServer(*this);
    QHash<QString, QSet<QString>> columnsOfTable; // upper-case table name -> upper-case fields
    QSet<QString> orders;
    bool ordersRead = false;
    const QString columnsSql =
        server ? QStringLiteral("SELECT c.relname, a.attname FROM pg_catalog.pg_class AS c "
                                "JOIN pg_catalog.pg_namespace AS n ON n.oid = c.relnamespace "
                                "JOIN pg_catalog.pg_attribute AS a ON a.attrelid = c.oid "
                                "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') "
                                "AND a.attnum > 0 AND NOT a.attisdropped")
               : QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m "
                                "JOIN pragma_table_info(m.name) AS p WHERE m.type = 'table'");
    const QString ordersSql = server ? QStringLiteral("SELECT indexname FROM pg_catalog.pg_indexes "
                                                      "WHERE schemaname = current_schema()")
                                     : QStringLiteral("SELECT name FROM sqlite_master "
                                                      "WHERE type = 'index'");
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (query.exec(columnsSql))
        while (query.next())
            columnsOfTable[query.value(0).toString().toUpper()].insert(
                query.value(1).toString().toUpper());
    if (query.exec(ordersSql)) {
        ordersRead = true;
        while (query.next())
            orders.insert(query.value(0).toString());
    }
    QStringList missing;
    for (const TableDef& table : Schema::tables()) {
        const auto columns = columnsOfTable.constFind(table.name.toUpper());
        if (columns == columnsOfTable.constEnd()) {
            missing.append(QStringLiteral("table %1").arg(table.fileName));
            continue;
        }
        for (const FieldDef& field : table.fields)
            if (!columns->contains(field.name.toUpper()))
                missing.append(QStringLiteral("field %1.%2").arg(table.fileName, field.name));
        for (const OrderDef& order : table.orders)
            if (ordersRead && !orders.contains(table.name + QLatin1Char('_') + order.name))
                missing.append(QStringLiteral("order %1 of %2").arg(order.name, table.fileName));
    }
    return missing;
}

bool Database::addMissingSchemaParts(QStringList* added)
{
    const QStringList missing = missingSchemaParts();
    if (missing.isEmpty())
        return true;
    TransactionGuard guard(*this);
    if (!guard.isActive())
        return false;
    for (const TableDef& table : Schema::tables()) {
        if (!hasTable(table.name)) {
            if (!createTable(table))
                return false;
        } else {
            const QSqlRecord columns =
                connection().record(onServer(*this) ? Sql::quoted(table.name) : table.name);
            for (const FieldDef& field : table.fields) {
                if (columns.indexOf(field.name) >= 0)
                    continue;
                // A column added later cannot carry the key's constraint; REF is never missing
                // from a table that exists.
                if (!exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                              .arg(Sql::quoted(table.name),
                                   onServer(*this) ? ServerEngine::columnDefinition(field, false)
                                                   : Sql::columnDefinition(field, false))))
                    return false;
            }
        }
        if (!createOrders(table))
            return false;
    }
    if (!guard.commit())
        return false;
    if (added)
        *added += missing;
    return true;
}

bool Database::writeTransactionOpen()
{
    return !openWriters().isEmpty();
}

void Database::failOpenTransactions(const QString& why)
{
    for (Database* db : std::as_const(openWriters())) {
        db->m_rollbackOnly = true;
        db->setLastError(why);
        db->noteFailure();
    }
}

void Database::noteRollback()
{
    ++m_foreignChanges;
    if (m_journal)
        m_journal->rolledBack();
}

bool Database::begin()
{
    if (m_depth == 0) {
        // Take the write lock at once: two writers never deadlock upgrading a read lock.
        if (onServer(*this) ? !ServerEngine::begin(*this)
                            : !exec(QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        m_rollbackOnly = false;
        m_dataVersionCheckedInTransaction = false;
        m_keyRun = KeyRun();
        ++m_transactionSerial;
        openWriters().append(this);
    }
    ++m_depth;
    return true;
}

bool Database::commit()
{
    if (m_depth == 0)
        return false;
    if (--m_depth > 0)
        return !m_rollbackOnly;
    // A rollback after a failure keeps the failure's own error: the storage may have ended the
    // transaction already, and "no transaction is active" says nothing about the cause.
    openWriters().removeAll(this);
    const bool keysStored = m_rollbackOnly || storeIssuedKeys(*this);
    m_keyRun = KeyRun();
    if (m_rollbackOnly || !keysStored) {
        execQuietly(QStringLiteral("ROLLBACK"));
        noteRollback();
        m_rollbackOnly = false;
        return false;
    }
    // The counterpart of PRAGMA data_version: each commit on a server adds one to the store's
    // count under the write lock. When the count before ours is not the last one this
    // connection saw, someone else committed in between, and caches must read again.
    if (onServer(*this)) {
        const qint64 counted = ServerEngine::countCommit(*this);
        if (counted < 0) {
            execQuietly(QStringLiteral("ROLLBACK"));
            noteRollback();
            return false;
        }
        if (m_dataVersion != counted - 1)
            ++m_foreignChanges;
        m_dataVersion = counted;
    }
    if (!exec(QStringLiteral("COMMIT"))) {
        execQuietly(QStringLiteral("ROLLBACK"));
        noteRollback();
        return false;
    }
    if (m_journal)
        m_journal->committed();
    return true;
}

void Database::rollback()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0) {
        m_rollbackOnly = true;
        return;
    }
    execQuietly(QStringLiteral("ROLLBACK"));
    noteRollback();
    openWriters().removeAll(this);
    m_rollbackOnly = false;
    m_keyRun = KeyRun();
}

TransactionGuard::TransactionGuard(Database& db) : m_db(db), m_active(db.begin()) {}

TransactionGuard::~TransactionGuard()
{
    if (m_active)
        m_db.rollback();
}

bool TransactionGuard::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_db.commit();
}

} // namespace Velstrom
