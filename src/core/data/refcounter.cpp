#include "refcounter.h"

#include "app/prompter.h"
#include "database.h"
#include "formats.h"
#include "schema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Velstrom {

namespace {

const QString kReadCounter =
    QStringLiteral("SELECT rowid, \"REF\" FROM \"REF\" ORDER BY rowid LIMIT 1");

} // namespace

QString newRef(Database& db, Prompter* prompter)
{
    QString issued;
    {
        TransactionGuard guard(db);
        if (guard.isActive()) {
            QSqlQuery* read = db.prepared(kReadCounter);
            if (read && read->exec()) {
                const bool haveRow = read->next();
                const qint64 rowid = haveRow ? read->value(0).toLongLong() : -1;
                const qint64 last =
                    haveRow ? Formats::parseInteger(read->value(1).toString()).value_or(0) : 0;
                read->finish();
                const QString next = QString::number(last + 1);
                QSqlQuery* write = db.prepared(
                    haveRow ? QStringLiteral("UPDATE \"REF\" SET \"REF\" = ? WHERE rowid = ?")
                            : QStringLiteral(
                                  "INSERT INTO \"REF\" (\"REF\", \"Version\") VALUES (?, '')"));
                if (write) {
                    write->bindValue(0, next);
                    if (haveRow)
                        write->bindValue(1, rowid);
                    if (write->exec() && guard.commit())
                        issued = next;
                    else
                        db.setLastError(write->lastError().text().trimmed());
                }
            }
        }
    }
    if (issued.isEmpty())
        db.noteFailure();
    if (issued.isEmpty() && prompter)
        prompter->inform(QStringLiteral("DBISAM - Error generating unique reference number."));
    if (!issued.isEmpty())
        db.setDataChanged(true);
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
