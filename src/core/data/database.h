#pragma once

#include "schema.h"
#include "sharedfilelock.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace Velstrom {

class Table;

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

    // A prepared statement kept for the life of the connection.
    QSqlQuery* prepared(const QString& sql);
    bool exec(const QString& sql);

private:
    bool execQuietly(const QString& sql);
    bool createTable(const TableDef& table);
    bool createOrders(const TableDef& table);

    QString m_connectionName;
    QString m_filePath;
    QString m_lastError;
    Failure m_lastFailure = Failure::None;
    QString m_keyFailure;
    SharedFileLock m_fileLock;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    bool m_dataChanged = false;
    int m_failures = 0;
    int m_statementsRun = 0;
    QHash<QString, QSqlQuery*> m_statements;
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
} // namespace Sql

} // namespace Velstrom
