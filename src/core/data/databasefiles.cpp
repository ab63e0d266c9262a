#include "databasefiles.h"

#include "database.h"
#include "schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

namespace Velstrom::DatabaseFiles {

namespace {

QString columnList(const TableDef& table, const QSqlRecord& sourceColumns)
{
    QStringList columns;
    for (const FieldDef& field : table.fields)
        if (sourceColumns.indexOf(field.name) >= 0)
            columns.append(Sql::quoted(field.name));
    return columns.join(QStringLiteral(", "));
}

QSqlRecord attachedColumns(Database& db, const QString& schemaName, const QString& table)
{
    // QSqlDatabase::record() cannot see attached schemas; table_info can.
    QSqlRecord record;
    QSqlQuery query(db.connection());
    if (!query.exec(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schemaName, Sql::quoted(table))))
        return record;
    while (query.next()) {
        QSqlField field(query.value(1).toString());
        record.append(field);
    }
    return record;
}

bool attach(Database& db, const QString& file, const QString& schemaName)
{
    QSqlQuery query(db.connection());
    query.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(schemaName));
    query.addBindValue(file);
    if (!query.exec()) {
        db.setLastError(query.lastError().text().trimmed());
        return false;
    }
    return true;
}

// Copies the rows of one table from an attached database. When the table cannot be read in one
// pass, rows are copied one at a time so that every readable row survives.
int copyRows(Database& db, const QString& schemaName, const TableDef& table, bool rowByRow,
             QString* problem)
{
    const QSqlRecord sourceColumns = attachedColumns(db, schemaName, table.name);
    if (sourceColumns.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("%1 cannot be read").arg(table.fileName);
        return -1;
    }
    const QString columns = columnList(table, sourceColumns);
    const QString source = schemaName + QLatin1Char('.') + Sql::quoted(table.name);
    const QString target = QStringLiteral("main.") + Sql::quoted(table.name);
    QSqlQuery query(db.connection());
    if (!rowByRow) {
        if (query.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                           .arg(target, columns, source)))
            return query.numRowsAffected();
        if (problem)
            *problem = query.lastError().text().trimmed();
        return -1;
    }
    QList<qint64> rowids;
    QSqlQuery scan(db.connection());
    if (scan.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(source)))
        while (scan.next())
            rowids.append(scan.value(0).toLongLong());
    int copied = 0;
    QSqlQuery one(db.connection());
    // OR IGNORE: a damaged key order may hold a key twice; the first row wins.
    one.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %2 FROM %3 WHERE rowid = ?")
                    .arg(target, columns, source));
    for (qint64 rowid : std::as_const(rowids)) {
        one.bindValue(0, rowid);
        if (one.exec())
            copied += one.numRowsAffected();
    }
    return copied;
}

QString freeName(const QString& base)
{
    if (!QFileInfo::exists(base))
        return base;
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

bool tableIsSound(Database& db, const TableDef& table, QString* problem)
{
    QSqlQuery query(db.connection());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(Sql::quoted(table.name)))) {
        *problem = query.lastError().text().trimmed();
        return false;
    }
    query.finish();
    if (!query.exec(QStringLiteral("PRAGMA integrity_check(%1)").arg(Sql::quoted(table.name)))) {
        *problem = query.lastError().text().trimmed();
        return false;
    }
    QStringList messages;
    while (query.next())
        messages.append(query.value(0).toString());
    if (messages == QStringList{QStringLiteral("ok")})
        return true;
    *problem = messages.join(QStringLiteral("; "));
    return false;
}

// Writes every readable row of the damaged file into a fresh one and swaps the two, keeping the
// damaged file under a new name.
bool rebuild(const QString& databaseFile, CheckReport* report)
{
    const QString fresh = freeName(databaseFile + QStringLiteral(".rebuild"));
    Database db;
    if (!db.create(fresh)) {
        report->findings.append(QStringLiteral("cannot write a rebuilt database: %1").arg(db.lastError()));
        return false;
    }
    if (!attach(db, databaseFile, QStringLiteral("damaged"))) {
        report->findings.append(QStringLiteral("cannot read the damaged database: %1").arg(db.lastError()));
        db.close();
        QFile::remove(fresh);
        return false;
    }
    int tablesRead = 0;
    db.begin();
    for (const TableDef& table : Schema::tables()) {
        QString problem;
        int copied = copyRows(db, QStringLiteral("damaged"), table, false, &problem);
        if (copied < 0) {
            db.exec(QStringLiteral("DELETE FROM main.%1").arg(Sql::quoted(table.name)));
            copied = copyRows(db, QStringLiteral("damaged"), table, true, &problem);
        }
        if (copied >= 0)
            ++tablesRead;
        report->repairs.append(QStringLiteral("%1: %2 rows kept").arg(table.fileName).arg(qMax(copied, 0)));
    }
    const bool committed = db.commit();
    db.exec(QStringLiteral("DETACH DATABASE damaged"));
    db.close();
    // A file from which no table could be read is not a database we can rebuild: leave it be.
    if (!committed || tablesRead == 0) {
        QFile::remove(fresh);
        report->repairs.clear();
        report->findings.append(QStringLiteral("nothing could be read from %1").arg(databaseFile));
        return false;
    }
    const QString kept = freeName(databaseFile + QStringLiteral(".damaged"));
    if (!QFile::rename(databaseFile, kept) || !QFile::rename(fresh, databaseFile)) {
        report->findings.append(QStringLiteral("cannot replace %1 by its rebuilt copy").arg(databaseFile));
        return false;
    }
    report->repairs.append(QStringLiteral("the damaged file is kept as %1").arg(QFileInfo(kept).fileName()));
    return true;
}

} // namespace

bool createFromTemplate(const QString& templateFile, const QString& targetFile, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!QFileInfo::exists(templateFile))
        return fail(QStringLiteral("No template database at %1").arg(templateFile));
    if (QFileInfo::exists(targetFile))
        return fail(QStringLiteral("A database already exists at %1").arg(targetFile));
    const QString partial = freeName(targetFile + QStringLiteral(".new"));
    {
        Database db;
        if (!db.create(partial))
            return fail(db.lastError());
        if (!attach(db, templateFile, QStringLiteral("template"))) {
            const QString why = db.lastError();
            db.close();
            QFile::remove(partial);
            return fail(why);
        }
        bool ok = db.begin();
        QString problem;
        for (const QString& name : Schema::templateTableOrder()) {
            if (!ok)
                break;
            ok = copyRows(db, QStringLiteral("template"), *Schema::table(name), false, &problem) >= 0;
        }
        ok = ok ? db.commit() : (db.rollback(), false);
        db.exec(QStringLiteral("DETACH DATABASE template"));
        db.close();
        if (!ok) {
            QFile::remove(partial);
            return fail(problem.isEmpty() ? QStringLiteral("The template could not be copied") : problem);
        }
    }
    if (!QFile::rename(partial, targetFile)) {
        QFile::remove(partial);
        return fail(QStringLiteral("Cannot write %1").arg(targetFile));
    }
    return true;
}

CheckReport checkAndRepair(const QString& databaseFile, const QStringList& tables,
                           const std::function<void(const QString&)>& status)
{
    CheckReport report;
    auto say = [&status](const QString& text) {
        if (status)
            status(text);
    };
    bool needsRebuild = false;
    {
        Database db;
        if (!db.open(databaseFile)) {
            report.findings.append(QStringLiteral("the database cannot be opened: %1").arg(db.lastError()));
            needsRebuild = true;
        } else {
            for (const QString& name : tables) {
                const TableDef* table = Schema::table(name);
                if (!table || !db.hasTable(table->name))
                    continue;
                QString problem;
                if (tableIsSound(db, *table, &problem))
                    continue;
                say(QStringLiteral("Repairing Table..."));
                report.findings.append(QStringLiteral("%1: %2").arg(table->fileName, problem));
                db.exec(QStringLiteral("REINDEX %1").arg(Sql::quoted(table->name)));
                if (tableIsSound(db, *table, &problem)) {
                    report.repairs.append(QStringLiteral("%1: orders rebuilt").arg(table->fileName));
                    say(QStringLiteral("Repairing Table...Ok"));
                } else {
                    needsRebuild = true;
                }
            }
        }
    }
    if (needsRebuild) {
        say(QStringLiteral("Repairing Table..."));
        if (rebuild(databaseFile, &report))
            say(QStringLiteral("Repairing Table...Ok"));
    }
    Database db;
    if (!db.open(databaseFile)) {
        report.usable = false;
        return report;
    }
    const QStringList missing = db.missingSchemaParts();
    if (!missing.isEmpty()) {
        report.findings.append(missing);
        QStringList added;
        if (db.addMissingSchemaParts(&added))
            for (const QString& part : std::as_const(added))
                report.repairs.append(QStringLiteral("added ") + part);
        else
            report.usable = false;
    }
    return report;
}

} // namespace Velstrom::DatabaseFiles
