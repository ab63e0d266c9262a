#include "refcounter.h"

#include "app/prompter.h"
#include "database.h"
#include "serverengine.h"
#include "formats.h"
#include "schema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Velstrom {

namespace {

const QString kReadCounter =
    QStringLiteral("SELECT rowid, \"REF\" FROM \"REF\" ORDER BY rowid LIMIT 1");
// On a server the counter row is also locked for the rest of the transaction: the write lock
// already keeps other Velstrom writers out, the row lock keeps out anyone else.
const QString kReadCounterLocked = kReadCounter + QStringLiteral(" FOR UPDATE");

// The largest key in use: a counter row that is missing or unreadable is set past it, never back
// to the start, so no key is issued twice.
qint64 largestKey(Database& db)
{
    qint64 largest = 0;
    for (const TableDef& table : Schema::tables()) {
        if (!table.keyed)
            continue;
        QSqlQuery query(db.connection());
        // SQLite casts a key that is no number to 0; a server would fail the transaction.
        const QString sql =
            onServer(db) ? QStringLiteral("SELECT max(CASE WHEN \"REF\" ~ '^[0-9]{1,18}$' THEN "
                                          "CAST(\"REF\" AS bigint) END) FROM %1")
                         : QStringLiteral("SELECT max(CAST(\"REF\" AS INTEGER)) FROM %1");
        if (query.exec(sql.arg(Sql::quoted(table.name))) && query.next())
            largest = qMax(largest, query.value(0).toLongLong());
    }
    return largest;
}

// Runs a prepared statement; a failure leaves its error as the database's last error.
bool ran(Database& db, PreparedStatement& statement)
{
    if (!statement)
        return false;
    if (statement->exec())
        return true;
    db.setLastError(statement->lastError());
    return false;
}

enum class CounterStep
{
    Stepped,  // the next key is written to the counter
    NotPlain, // no counter row, or one that holds no plain number
    Failed,   // the storage refused; its error is the database's last error
};

// The usual case in one statement: a counter holding a plain number is stepped and read back
// in the same round trip. (On a server the updated row stays locked until the commit.)
CounterStep stepCounter(Database& db, QString* next)
{
    static const QString onFile = QStringLiteral(
        "UPDATE \"REF\" SET \"REF\" = CAST(CAST(\"REF\" AS INTEGER) + 1 AS TEXT) "
        "WHERE rowid = (SELECT min(rowid) FROM \"REF\") AND \"REF\" <> '' "
        "AND \"REF\" NOT GLOB '*[^0-9]*' AND length(\"REF\") <= 18 RETURNING \"REF\"");
    static const QString onServerDb = QStringLiteral(
        "UPDATE \"REF\" SET \"REF\" = CAST(CAST(CAST(\"REF\" AS text) AS bigint) + 1 AS text) "
        "WHERE rowid = (SELECT min(rowid) FROM \"REF\") "
        "AND CAST(\"REF\" AS text) ~ '^[0-9]{1,18}$' RETURNING \"REF\"");
    PreparedStatement step = db.prepared(onServer(db) ? onServerDb : onFile);
    if (!ran(db, step))
        return CounterStep::Failed;
    const bool stepped = step->next();
    if (stepped)
        *next = step->value(0).toString();
    step->finish();
    return stepped ? CounterStep::Stepped : CounterStep::NotPlain;
}

// Any other counter: read it, and write the next key after its number or, where it has none,
// after the largest key in use; a missing row is made.
CounterStep rewriteCounter(Database& db, QString* next)
{
    PreparedStatement read = db.prepared(onServer(db) ? kReadCounterLocked : kReadCounter);
    if (!ran(db, read))
        return CounterStep::Failed;
    const bool haveRow = read->next();
    const qint64 rowid = haveRow ? read->value(0).toLongLong() : -1;
    const std::optional<qint64> counted =
        haveRow ? Formats::parseInteger(read->value(1).toString()) : std::nullopt;
    read->finish();
    *next = QString::number((counted ? *counted : largestKey(db)) + 1);
    PreparedStatement write = db.prepared(
        haveRow ? QStringLiteral("UPDATE \"REF\" SET \"REF\" = ? WHERE rowid = ?")
                : QStringLiteral("INSERT INTO \"REF\" (\"REF\", \"Version\") VALUES (?, '')"));
    if (write) {
        write->bindValue(0, *next);
        if (haveRow)
            write->bindValue(1, rowid);
    }
    return ran(db, write) ? CounterStep::Stepped : CounterStep::Failed;
}

} // namespace

QString keyFailureMessage(const QString& cause)
{
    const QString headline = QStringLiteral("DBISAM - Error generating unique reference number.");
    return cause.isEmpty() ? headline : Prompter::lines({headline, QString(), cause});
}

bool keyCounterFailed(const Database& db)
{
    return !db.keyFailure().isEmpty() && db.lastError() == db.keyFailure();
}

QString newRef(Database& db)
{
    QString issued;
    QString overwide;
    Database::KeyRun& run = db.keyRun();
    if (db.inTransaction() && run.issued >= 0) {
        // The counter row already stepped in this transaction: count on from the last key.
        const QString next = QString::number(run.issued + 1);
        if (next.size() <= Schema::kKeyWidth) {
            run.issued += 1;
            issued = next;
        } else {
            overwide =
                QStringLiteral("Every key of %1 digits has been issued.").arg(Schema::kKeyWidth);
            // As when the counter row is stepped and refused: the step goes back, and with it
            // the caller's transaction.
            TransactionGuard refused(db);
        }
    } else {
        const bool withinCaller = db.inTransaction();
        TransactionGuard guard(db);
        if (guard.isActive()) {
            QString next;
            CounterStep step = stepCounter(db, &next);
            if (step == CounterStep::NotPlain)
                step = rewriteCounter(db, &next);
            if (step == CounterStep::Stepped && next.size() > Schema::kKeyWidth) {
                // A wider key would not fit the key fields: refused, never cut, and the step
                // goes back with the guard.
                overwide = QStringLiteral("Every key of %1 digits has been issued.")
                               .arg(Schema::kKeyWidth);
            } else if (step == CounterStep::Stepped && guard.commit()) {
                issued = next;
                if (withinCaller)
                    run.issued = run.stored = next.toLongLong();
            }
        }
    }
    if (issued.isEmpty()) {
        const QString cause = overwide.isEmpty() ? db.failureText() : overwide;
        const Database::Failure kind =
            overwide.isEmpty() ? db.lastFailure() : Database::Failure::Other;
        db.setKeyFailure(keyFailureMessage(cause));
        db.setLastError(db.keyFailure(), kind);
        db.noteFailure();
        return issued;
    }
    db.setKeyFailure(QString());
    db.setDataChanged(true);
    return issued;
}

bool storeIssuedKeys(Database& db)
{
    Database::KeyRun& run = db.keyRun();
    if (run.issued <= run.stored)
        return true;
    PreparedStatement write = db.prepared(QStringLiteral(
        "UPDATE \"REF\" SET \"REF\" = ? WHERE rowid = (SELECT min(rowid) FROM \"REF\")"));
    if (write)
        write->bindValue(0, QString::number(run.issued));
    if (!ran(db, write))
        return false;
    if (write->numRowsAffected() != 1) {
        db.setLastError(keyFailureMessage(QStringLiteral("The key counter row is missing.")));
        return false;
    }
    run.stored = run.issued;
    return true;
}

void forgetIssuedKeys(Database& db)
{
    db.keyRun() = Database::KeyRun();
}

QString newRef(Database& db, Prompter* prompter)
{
    const QString issued = newRef(db);
    if (issued.isEmpty() && prompter) {
        // Said at once: with no transaction of the caller's open, no lock is held while it
        // shows.
        Q_ASSERT(!db.inTransaction());
        prompter->inform(db.keyFailure());
    }
    return issued;
}

QString databaseVersion(Database& db)
{
    QSqlQuery query(db.connection());
    if (!query.exec(QStringLiteral("SELECT \"Version\" FROM \"REF\" ORDER BY rowid LIMIT 1")) ||
        !query.next())
        return {};
    return query.value(0).toString();
}

bool setDatabaseVersion(Database& db, const QString& version)
{
    TransactionGuard guard(db);
    QSqlQuery query(db.connection());
    query.prepare(QStringLiteral(
        "UPDATE \"REF\" SET \"Version\" = ? WHERE rowid = (SELECT min(rowid) FROM \"REF\")"));
    query.addBindValue(version.left(Schema::refCounter().fields.at(1).width));
    if (!query.exec() || query.numRowsAffected() != 1)
        return false;
    return guard.commit();
}

} // namespace Velstrom
