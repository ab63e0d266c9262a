/*
 * Copies table rows from one open database into another over two separate connections, so source
 * and target may be of different engines. copyDatabase opens both ends, refuses a target that
 * holds rows unless replace is set, and hands over to copyRows. copyRows keeps a read transaction
 * on the source and a write transaction on the target while copyTable moves one table after
 * another, row by row. Failures travel back as false with a text in *error, and row counts reach
 * the caller only at the end, after the commit.
 */
#include "databasecopy.h"

#include "database.h"
#include "serverengine.h"
#include "databaselocation.h"
#include "schema.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Velstrom::DatabaseCopy {

namespace {

// The declared fields a source table has, in declared order.
QStringList sourceFields(Database& from, const TableDef& table)
{
    // record() is given the quoted name on a server and the bare name on SQLite. A table it cannot
    // describe leaves the list empty, which copyTable reports as unreadable.
    const QSqlRecord columns =
        from.connection().record(onServer(from) ? Sql::quoted(table.name) : table.name);
    QStringList fields;
    for (const FieldDef& field : table.fields)
        if (columns.indexOf(field.name) >= 0)
            fields.append(field.name);
    return fields;
}

QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted.append(Sql::quoted(name));
    return quoted.join(QStringLiteral(", "));
}

// Streams one table through a single prepared INSERT. The list from sourceFields fixes the order
// of the SELECT, of the INSERT columns and of the placeholders, so index i means the same field in
// all three. It opens no transaction itself: after a false return, rows already inserted must be
// undone by the caller, as copyRows does by not committing.
bool copyTable(Database& from, Database& to, const TableDef& table, QString* error, int* rows)
{
    *rows = 0;
    const QStringList fields = sourceFields(from, table);
    if (fields.isEmpty()) {
        *error = QStringLiteral("%1 cannot be read from %2")
                     .arg(table.fileName, DatabaseLocation::displayed(from.filePath()));
        return false;
    }
    QSqlQuery read(from.connection());
    // The rows are read once from front to back, so the driver need not keep earlier ones in
    // memory.
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                       .arg(quotedList(fields), Sql::quoted(table.name)))) {
        *error = QStringLiteral("%1: %2").arg(table.fileName, read.lastError().text().trimmed());
        return false;
    }
    // marks and textual grow in step with fields: three fields give "?, ?, ?" and three flags,
    // each at its field's index.
    QStringList marks;
    QList<bool> textual;
    for (const QString& name : fields) {
        marks.append(QStringLiteral("?"));
        const FieldType type = table.field(table.fieldIndex(name)).type;
        textual.append(type == FieldType::Text || type == FieldType::Memo);
    }
    QSqlQuery write(to.connection());
    if (!write.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(Sql::quoted(table.name), quotedList(fields),
                                marks.join(QStringLiteral(", "))))) {
        *error = QStringLiteral("%1: %2").arg(table.fileName, write.lastError().text().trimmed());
        return false;
    }
    while (read.next()) {
        for (int i = 0; i < fields.size(); ++i) {
            QVariant value = read.value(i);
            // Text fields are never null on either engine; an empty text SQLite let into a
            // number field is an empty number, which a server keeps as null.
            if (textual.at(i) && value.isNull())
                value = QVariant(QStringLiteral(""));
            else if (!textual.at(i) && value.typeId() == QMetaType::QString &&
                     value.toString().trimmed().isEmpty())
                value = QVariant();
            write.bindValue(i, value);
        }
        // The statement stays prepared and every position is bound again for each row, so no value
        // of the previous row is left over.
        if (!write.exec()) {
            *error =
                QStringLiteral("%1: %2").arg(table.fileName, write.lastError().text().trimmed());
            return false;
        }
        ++*rows;
    }
    // next() returns false both at the end of the rows and on a read failure. Without this test a
    // broken read would pass for a shorter table.
    if (read.lastError().isValid()) {
        *error = QStringLiteral("%1: %2").arg(table.fileName, read.lastError().text().trimmed());
        return false;
    }
    return true;
}

// Opens a copy's target, making it when it does not exist yet.
bool openTarget(Database& to, const QString& location, QString* error)
{
    if (DatabaseLocation::isServer(location)) {
        if (!to.open(location)) {
            *error = to.lastError();
            return false;
        }
        // One declared table is enough for the server database to count as existing; what it lacks
        // is added later by copyDatabase. With none at all, the connection is closed and create()
        // runs on the same location.
        bool anyTable = false;
        for (const TableDef& table : Schema::tables())
            anyTable = anyTable || to.hasTable(table.name);
        if (anyTable)
            return true;
        to.close();
        if (!to.create(location)) {
            *error = to.lastError();
            return false;
        }
        return true;
    }
    // Here the location is a folder. A database file already in it is opened as it is, and only
    // otherwise are the folder and the file made.
    const QString existing = Database::fileIn(location);
    if (!existing.isEmpty()) {
        if (!to.open(existing)) {
            *error = to.lastError();
            return false;
        }
        return true;
    }
    if (!QDir().mkpath(location)) {
        *error = QStringLiteral("Cannot make the directory %1").arg(location);
        return false;
    }
    if (!to.create(QDir(location).filePath(Database::fileName()))) {
        *error = to.lastError();
        return false;
    }
    return true;
}

} // namespace

// Stops at the first row found and skips declared tables the database does not have. Since false
// also stands for a failed query, a caller has to look at *error before taking false to mean
// empty.
bool holdsRows(Database& db, QString* error)
{
    for (const TableDef& table : Schema::tables()) {
        if (!db.hasTable(table.name))
            continue;
        QSqlQuery query(db.connection());
        if (!query.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Sql::quoted(table.name)))) {
            if (error)
                *error = query.lastError().text().trimmed();
            return false;
        }
        if (query.next())
            return true;
    }
    return false;
}

// ok carries the first failure through both loops, so the remaining tables are skipped. error must
// point to a string, whereas rows and perTable may be null. Names the schema does not declare and
// tables the source lacks are passed over without an error.
bool copyRows(Database& from, Database& to, bool replace, QString* error, int* rows,
              const QStringList& tables, QStringList* perTable)
{
    QString problem;
    int copied = 0;
    QStringList counted;
    // Every table is read from one snapshot of the source, whoever writes to it meanwhile.
    const bool snapshot =
        !from.inTransaction() &&
        from.exec(onServer(from) ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ")
                                 : QStringLiteral("BEGIN"));
    // Ends the source's transaction on every way out. ROLLBACK is enough because nothing was
    // written there. active is false when the caller already had a transaction open, which then
    // stays the caller's to end.
    struct EndSnapshot
    {
        Database& db;
        bool active;
        ~EndSnapshot()
        {
            if (active)
                db.exec(QStringLiteral("ROLLBACK"));
        }
    } endSnapshot{from, snapshot};
    const QStringList names = tables.isEmpty() ? Schema::templateTableOrder() : tables;
    {
        TransactionGuard guard(to);
        if (!guard.isActive()) {
            *error = to.failureText();
            return false;
        }
        bool ok = true;
        if (replace) {
            // All deletes run before the first insert. A named table that exists in the target but
            // not in the source is emptied too, since only the target is asked here.
            for (const QString& name : names) {
                const TableDef* table = Schema::table(name);
                if (!ok || !table || !to.hasTable(table->name))
                    continue;
                ok = to.exec(QStringLiteral("DELETE FROM %1").arg(Sql::quoted(table->name)));
                if (!ok)
                    problem = to.lastError();
            }
        }
        for (const QString& name : names) {
            const TableDef* table = Schema::table(name);
            if (!ok || !table || !from.hasTable(table->name))
                continue;
            int tableRows = 0;
            ok = copyTable(from, to, *table, &problem, &tableRows);
            if (ok) {
                to.noteWrite(*table);
                copied += tableRows;
                counted.append(QStringLiteral("%1: %2 rows").arg(table->fileName).arg(tableRows));
            }
        }
        if (ok && !guard.commit())
            problem = to.failureText();
        else if (!ok)
            to.noteFailure();
        if (!ok || !problem.isEmpty()) {
            *error = problem;
            return false;
        }
    }
    to.setDataChanged(true);
    if (rows)
        *rows += copied;
    if (perTable)
        *perTable += counted;
    return true;
}

// Nothing is made at the target until the source is known to exist, to differ from the target and
// to open. Each early return leaves ok false with the reason in error.
Result copyDatabase(const QString& fromLocation, const QString& toLocation, bool replace)
{
    Result result;
    const QString sourceFile = Database::fileIn(fromLocation);
    if (sourceFile.isEmpty()) {
        result.error = QStringLiteral("There is no Velstrom database in %1")
                           .arg(DatabaseLocation::displayed(fromLocation));
        return result;
    }
    // Both texts are normalised first, since two spellings can mean one place. With replace, a
    // copy onto itself would delete the very rows it is about to read.
    if (DatabaseLocation::normalised(fromLocation) == DatabaseLocation::normalised(toLocation)) {
        result.error = QStringLiteral("A database cannot be copied onto itself");
        return result;
    }
    Database from;
    OpenOptions readOnly;
    readOnly.readOnly = true;
    if (!from.open(sourceFile, readOnly)) {
        result.error = from.lastError();
        return result;
    }
    Database to;
    if (!openTarget(to, toLocation, &result.error))
        return result;
    // holdsRows runs only without replace, so this text stays empty otherwise. A false answer with
    // a text means the target could not be shown to be empty, and that stops the copy as well.
    QString unreadable;
    if (!replace && holdsRows(to, &unreadable)) {
        result.error = QStringLiteral("%1 is not empty: nothing was copied (use --replace to "
                                      "replace its rows)")
                           .arg(DatabaseLocation::displayed(toLocation));
        return result;
    }
    if (!unreadable.isEmpty()) {
        result.error = unreadable;
        return result;
    }
    // The target gains any declared part it lacks before rows arrive.
    if (!to.addMissingSchemaParts()) {
        result.error = to.lastError();
        return result;
    }
    result.ok = copyRows(from, to, replace, &result.error, &result.rows, {}, &result.copied);
    return result;
}

} // namespace Velstrom::DatabaseCopy
