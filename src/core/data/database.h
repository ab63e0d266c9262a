#pragma once

#include "schema.h"
#include "sharedfilelock.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>

struct sqlite3;

namespace Velstrom {

class JournalRecorder;
class SqliteReader;
class Table;

// A statement from a connection's cache, held for as long as this object lives. The cache never
// drops a statement someone holds; asked for a statement that is held already (a query run again
// while its rows are still being read would lose them), it hands out one of its own for the
// length of the hold.
class PreparedStatement
{
public:
    PreparedStatement();
    PreparedStatement(PreparedStatement&& other) noexcept;
    PreparedStatement& operator=(PreparedStatement&& other) noexcept;
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    ~PreparedStatement();

    QSqlQuery* get() const { return m_query; }
    QSqlQuery* operator->() const { return m_query; }
    QSqlQuery& operator*() const { return *m_query; }
    explicit operator bool() const { return m_query != nullptr; }

private:
    friend class Database;
    void release();

    QSqlQuery* m_query = nullptr;
    int* m_holders = nullptr;         // the cache entry's hold count, when it came from the cache
    std::unique_ptr<QSqlQuery> m_own; // the statement of its own, when the cached one was held
    // Where the same text prepared for SQLite's own interface is kept (see Database::readRows):
    // the cache entry's, or m_ownReader.
    std::unique_ptr<SqliteReader>* m_readerSlot = nullptr;
    std::unique_ptr<SqliteReader> m_ownReader;
};

struct OpenOptions
{
    bool fullSync = false;    // FORCEFLUSHBUFFERS=1: every commit reaches the disk before returning
    int busyTimeoutMs = 5000; // how long a writer waits for another process's lock
    bool readOnly = false;
};

// One SQLite database file: the whole set of tables of a database directory (or the options
// table of the program directory). Several copies of the program may open the same file; writers
// take the file's write lock for the length of a transaction.
class Database
{
public:
    static QString fileName(); // "Rotas.db"
    // The database file inside a directory, matched without regard to case; empty when none.
    static QString fileIn(const QString& directory);

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Makes a new file holding every declared table, order and the layout version. Fails when the
    // file exists already.
    bool create(const QString& filePath);
    bool open(const QString& filePath, const OpenOptions& options = {});
    // Tests without a full disk of their own: every file opened from now on may not grow past
    // the pages it has, and a write that needs more fails as on a full disk.
    static void setGrowthLimitForTesting(bool on);
    void close();
    bool isOpen() const;
    QString filePath() const { return m_filePath; }
    QString directory() const;
    QSqlDatabase connection() const;
    // SQLite's own connection under Qt's driver; null on a server.
    sqlite3* sqliteHandle() const;

    // What kind of failure the last error was: a busy or locked file is never damage, and only
    // a damaged one is ever repaired.
    enum class Failure
    {
        None,
        Busy,         // another connection holds the lock longer than the busy timeout
        Damaged,      // pages that cannot be read
        NotADatabase, // a file that is no database at all
        Full,         // the database or the disk is full
        ReadOnly,     // the file or its folder cannot be written
        Other
    };
    QString lastError() const { return m_lastError; }
    Failure lastFailure() const { return m_lastFailure; }
    // A damaged file met by any statement leads to the start-up repair the next time.
    void setLastError(const QString& error, Failure failure = Failure::Other)
    {
        m_lastError = error;
        m_lastFailure = failure;
        if (failure == Failure::Damaged)
            m_fileLock.keepMarkAfterClose();
    }
    void setLastError(const QSqlError& error);
    static Failure failureOf(const QSqlError& error);
    // The user's words for a failure that has a cause of its own, else the storage's text.
    QString failureText() const;
    static QString busyText();

    // Why the last key could not be issued; empty after a key was issued.
    QString keyFailure() const { return m_keyFailure; }
    void setKeyFailure(const QString& why) { m_keyFailure = why; }

    // The keys issued in the open write transaction after its first (see refcounter.h): the
    // last issued and the last written to the counter row; -1 when there is none. Emptied when a
    // write transaction begins and when it ends.
    struct KeyRun
    {
        qint64 issued = -1;
        qint64 stored = -1;
    };
    KeyRun& keyRun() { return m_keyRun; }

    // Whether the previous session on this file ended without closing it (kill, crash, power
    // cut): true only for the first connection of this process, when no other copy has it open.
    bool previousSessionUnclean() const { return m_fileLock.previousSessionUnclean(); }
    void markChecked() { m_fileLock.markChecked(); }
    // Holds the file alone while a repair replaces it: false when another copy has it open.
    bool lockExclusively() { return m_fileLock.tryExclusive(); }
    void unlockExclusively() { m_fileLock.shareAgain(); }

    // Schema upkeep: which declared tables, fields and orders the file lacks, and adding them.
    QStringList missingSchemaParts();
    bool addMissingSchemaParts(QStringList* added = nullptr);
    bool hasTable(const QString& tableName);

    // Nested write transactions: only the outermost begins and commits; a rollback anywhere makes
    // the whole outer transaction roll back.
    bool begin();
    bool commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }
    // Counts the write transactions begun on this connection: tells one from the next.
    quint64 transactionSerial() const { return m_transactionSerial; }
    // Whether any connection of this process holds a write transaction open now.
    static bool writeTransactionOpen();
    // Makes every open write transaction of this process end in a rollback, with the reason as
    // its last error and a failure noted, so the command that opened it fails whole.
    static void failOpenTransactions(const QString& why);

    // Set after every write; cleared by whoever flushes or reports changes.
    bool dataChanged() const { return m_dataChanged; }
    void setDataChanged(bool changed) { m_dataChanged = changed; }

    // How many statements have failed on this connection: a command compares the count before
    // and after to know whether everything it wrote went through.
    int failureCount() const { return m_failures; }
    // A statement failed. Inside a transaction, a failure after which the storage has rolled the
    // whole transaction back already makes it roll-back-only, so that no later statement of
    // the command is written on its own.
    void noteFailure();
    // How many statements have run through tables: loading a week must not grow with its rows.
    int statementCount() const { return m_statementsRun; }
    void noteStatement() { ++m_statementsRun; }

    // A statement prepared once and kept by the connection; statements nobody holds are
    // dropped, least recently used first, when the cache is full.
    PreparedStatement prepared(const QString& sql);
    // The same, looked up by a short key that stands for the SQL, so that the text is built only
    // the first time.
    PreparedStatement prepared(const QString& key, const std::function<QString()>& sql);
    int cachedStatementCount() const { return int(m_statements.size()); }
    // Runs a read with the values bound and hands each row's first `columns` values to `take`
    // (which may move them out), as the storage gives them: text as QString, numbers as qint64
    // or double, NULL as a plain null QVariant (whose text is empty) on either engine. On a
    // SQLite file the rows come through SQLite's own interface (see SqliteReader). False, with
    // the failure noted, when the read failed; the rows handed out before it are not all there
    // are.
    bool readRows(const PreparedStatement& statement, const QVariantList& values, int columns,
                  const std::function<void(QVector<QVariant>& row)>& take);
    QStringList cachedStatementTexts() const;
    bool exec(const QString& sql);

    // What caches of rows check before trusting what they hold. foreignChanges() moves whenever
    // rows may have changed other than by this connection's own writes: another process
    // committed (PRAGMA data_version), or a transaction of this connection rolled back. Inside a
    // write transaction nobody else can commit, so it is asked only once per transaction.
    quint64 foreignChanges();
    // Writes made through tables on this connection, per table.
    quint64 tableWrites(const TableDef& table) const { return m_tableWrites.value(&table); }
    void noteWrite(const TableDef& table) { ++m_tableWrites[&table]; }

    // The change journal that records what the tables write, while a capture is open.
    JournalRecorder* journal() const { return m_journal; }
    void setJournal(JournalRecorder* journal) { m_journal = journal; }

private:
    bool execQuietly(const QString& sql);
    void setRowFetching(QSqlQuery& query) const;
    struct CachedStatement
    {
        CachedStatement();
        ~CachedStatement();
        std::unique_ptr<QSqlQuery> query;
        std::unique_ptr<SqliteReader> reader; // prepared at the first readRows
        int holders = 0;
        quint64 lastUse = 0;
    };
    PreparedStatement hold(CachedStatement& entry);
    void dropUnheldStatements();
    void noteRollback();
    bool createTable(const TableDef& table);
    bool createOrders(const TableDef& table);

    QString m_connectionName;
    QString m_filePath;
    QString m_lastError;
    Failure m_lastFailure = Failure::None;
    QString m_keyFailure;
    KeyRun m_keyRun;
    SharedFileLock m_fileLock;
    int m_depth = 0;
    quint64 m_transactionSerial = 0;
    bool m_rollbackOnly = false;
    bool m_dataChanged = false;
    int m_failures = 0;
    int m_statementsRun = 0;
    std::unordered_map<QString, std::unique_ptr<CachedStatement>> m_statements;
    quint64 m_statementUses = 0;
    quint64 m_foreignChanges = 0;
    qint64 m_dataVersion = -1;
    bool m_dataVersionCheckedInTransaction = false;
    QHash<const TableDef*, quint64> m_tableWrites;
    JournalRecorder* m_journal = nullptr;
};

// Commits on commit(); rolls back when it goes out of scope uncommitted.
class TransactionGuard
{
public:
    explicit TransactionGuard(Database& db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;
    bool isActive() const { return m_active; }
    bool commit();

private:
    Database& m_db;
    bool m_active = false;
};

namespace Sql {
QString quoted(const QString& identifier);
QString columnDefinition(const FieldDef& field, bool keyed);
// The column that holds a row's place among the rows of its table: ties in every order keep it.
QString rowPosition();
} // namespace Sql

} // namespace Velstrom
