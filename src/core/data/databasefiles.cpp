/*
 * Creates databases from a template and checks, repairs or rebuilds existing ones. New and rebuilt
 * files are first written under a spare name and take their final name by a rename once they are
 * complete. During a check one CheckReport passes through all the helpers, which add findings,
 * repairs and flags to it, and a busy file ends the check at once. Server locations take shorter
 * paths of their own, without attaching, reindexing or rebuilding.
 */
#include "databasefiles.h"

#include "database.h"
#include "serverengine.h"
#include "databasecopy.h"
#include "databaselocation.h"
#include "schema.h"
#include "schemamigrations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

namespace Velstrom::DatabaseFiles {

namespace {

// copyRows uses this one string both for the INSERT columns and for the SELECT list, so the
// positions match whatever order the source has. If A, B and C are declared and the source holds C
// and A, the result names A, then C.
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
    // A failed query and an unknown table both end in an empty record, which copyRows takes to
    // mean that the table cannot be read.
    if (!query.exec(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schemaName, Sql::quoted(table))))
        return record;
    // Column 1 of a table_info row is the column's name. The fields are given no type, because the
    // record is only used to look names up.
    while (query.next()) {
        QSqlField field(query.value(1).toString());
        record.append(field);
    }
    return record;
}

// The file name is bound as a value, so quotes in a path need no escaping. The schema name goes
// into the text as it stands and has to be a plain identifier. The failure text is stored as the
// last error of db, where createFromTemplate picks it up.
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

// Copies the rows of one table from an attached database, in the order they were written.
bool copyRows(Database& db, const QString& schemaName, const TableDef& table, QString* problem)
{
    const QSqlRecord sourceColumns = attachedColumns(db, schemaName, table.name);
    if (sourceColumns.isEmpty()) {
        *problem = QStringLiteral("%1 cannot be read").arg(table.fileName);
        return false;
    }
    const QString columns = columnList(table, sourceColumns);
    QSqlQuery query(db.connection());
    // SQLite moves the rows itself, so no value passes through Qt or is converted on the way. The
    // prefixes main and schemaName keep the two tables of the same name apart.
    if (query.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1 ORDER BY rowid")
                       .arg(Sql::quoted(table.name), columns, schemaName)))
        return true;
    *problem = query.lastError().text().trimmed();
    return false;
}

// Returns base itself when nothing has that name, else the first free one of base1, base2 and so
// on. With x.damaged and x.damaged1 present, the result is x.damaged2. It creates nothing.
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

// Busy is kept apart from Damaged because a locked table says nothing about its state. Damaged
// leads on to REINDEX and perhaps a rebuild, while Busy ends the check.
enum class Soundness
{
    Sound,
    Damaged,
    Busy
};

// Puts a table through two tests, a full count and then SQLite's integrity check limited to that
// table. A query that fails in either one is sorted into Busy or Damaged by its error. *problem is
// filled in both cases and left alone when the table is Sound.
Soundness tableSoundness(Database& db, const TableDef& table, QString* problem)
{
    auto failed = [&](const QSqlQuery& query) {
        *problem = query.lastError().text().trimmed();
        return Database::failureOf(query.lastError()) == Database::Failure::Busy
                   ? Soundness::Busy
                   : Soundness::Damaged;
    };
    QSqlQuery query(db.connection());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(Sql::quoted(table.name))))
        return failed(query);
    query.finish();
    if (!query.exec(QStringLiteral("PRAGMA integrity_check(%1)").arg(Sql::quoted(table.name))))
        return failed(query);
    // integrity_check answers with the single row "ok" for a sound table and otherwise with one
    // row per problem, which are joined into one text.
    QStringList messages;
    while (query.next())
        messages.append(query.value(0).toString());
    // A check cut short by an error is judged by that error, not by the rows delivered before it.
    if (query.lastError().isValid())
        return failed(query);
    if (messages == QStringList{QStringLiteral("ok")})
        return Soundness::Sound;
    *problem = messages.join(QStringLiteral("; "));
    return Soundness::Damaged;
}

// Reads every row of a table that can still be read: in one pass when the table is whole, else
// row by row so that the rows before and after a damaged page survive. Rows whose place could
// not be read are counted as lost.
QList<QVariantList> readableRows(Database& source, const TableDef& table, int* lost)
{
    *lost = 0;
    QList<QVariantList> rows;
    const QSqlRecord columns = source.connection().record(table.name);
    QStringList names;
    for (const FieldDef& field : table.fields)
        if (columns.indexOf(field.name) >= 0)
            names.append(Sql::quoted(field.name));
    // Without a known column there is nothing to select: the result is empty and *lost stays 0.
    if (names.isEmpty())
        return rows;
    const QString select = QStringLiteral("SELECT %1 FROM %2")
                               .arg(names.join(QStringLiteral(", ")), Sql::quoted(table.name));
    auto readRow = [&names](QSqlQuery& query) {
        QVariantList row;
        for (int i = 0; i < names.size(); ++i)
            row.append(query.value(i));
        return row;
    };
    QSqlQuery all(source.connection());
    if (all.exec(select + QStringLiteral(" ORDER BY rowid"))) {
        while (all.next())
            rows.append(readRow(all));
        if (!all.lastError().isValid())
            return rows;
    }
    // The rows of the broken pass are dropped, because the probing below starts again at rowid 1
    // and would add them a second time.
    rows.clear();
    QSqlQuery last(source.connection());
    // If max(rowid) cannot be read either, this stays 0 and the loop below does not run.
    qint64 highest = 0;
    if (last.exec(QStringLiteral("SELECT max(rowid) FROM %1").arg(Sql::quoted(table.name))) &&
        last.next())
        highest = last.value(0).toLongLong();
    QSqlQuery one(source.connection());
    one.prepare(select + QStringLiteral(" WHERE rowid = ?"));
    constexpr qint64 kMostRowsProbed = 10'000'000;
    // A rowid that finds no row and no error is only a gap, such as a deleted row, and is not
    // counted. With rowids 1, 2, 4 and 5 of which 4 is unreadable, three rows are returned and
    // *lost is 1. The cap bounds the loop when a damaged file reports a huge highest rowid.
    for (qint64 rowid = 1; rowid <= qMin(highest, kMostRowsProbed); ++rowid) {
        one.bindValue(0, rowid);
        if (!one.exec())
            ++*lost;
        else if (one.next())
            rows.append(readRow(one));
        else if (one.lastError().isValid())
            ++*lost;
        one.finish();
    }
    return rows;
}

// A busy database cannot be used for now either, so both flags are set together. Callers return
// after this instead of going on with repairs.
void reportBusy(CheckReport* report)
{
    report->busy = true;
    report->usable = false;
    report->findings.append(Database::busyText());
}

// Writes every readable row of the damaged file into a fresh one and swaps the two, keeping the
// damaged file under a new name. The file is held alone throughout: no other copy of the program
// has it open, and no other program is inside a transaction on it.
bool rebuild(const QString& databaseFile, CheckReport* report)
{
    Database source;
    if (!source.open(databaseFile)) {
        if (source.lastFailure() == Database::Failure::Busy)
            reportBusy(report);
        else
            report->findings.append(
                QStringLiteral("nothing could be read from %1").arg(databaseFile));
        return false;
    }
    if (!source.lockExclusively()) {
        reportBusy(report);
        report->findings.append(
            QStringLiteral("%1 is damaged and another copy of the program has it open: close "
                           "every other copy and check it again")
                .arg(QFileInfo(databaseFile).fileName()));
        return false;
    }
    // Declared after source and so destroyed before it, which means the lock is released while
    // source still exists. It covers every return from here on.
    struct Unlock
    {
        Database& db;
        ~Unlock() { db.unlockExclusively(); }
    } unlock{source};
    // Any failure here counts as busy. The transaction stays open through the reading and the
    // swap, so no row can change between being read and the old file being moved away.
    if (!source.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
        reportBusy(report);
        return false;
    }
    // The fresh file lies beside the original, so the later renames stay within one directory.
    const QString fresh = freeName(databaseFile + QStringLiteral(".rebuild"));
    Database target;
    if (!target.create(fresh)) {
        report->findings.append(
            QStringLiteral("cannot write a rebuilt database: %1").arg(target.lastError()));
        return false;
    }
    int rowsKept = 0;
    // The running result for all tables: once begin() or an insert fails, the remaining tables are
    // skipped and the transaction is rolled back.
    bool written = target.begin();
    QStringList kept;
    for (const TableDef& table : Schema::tables()) {
        if (!written || !source.hasTable(table.name))
            continue;
        // The filter and the order are the same as in readableRows, so value i of a row belongs to
        // placeholder i. The two must change together.
        const QSqlRecord columns = source.connection().record(table.name);
        QStringList names, marks;
        for (const FieldDef& field : table.fields) {
            if (columns.indexOf(field.name) >= 0) {
                names.append(Sql::quoted(field.name));
                marks.append(QStringLiteral("?"));
            }
        }
        int lost = 0;
        const QList<QVariantList> rows = readableRows(source, table, &lost);
        QSqlQuery insert(target.connection());
        // OR IGNORE: a damaged key order may hold a key twice; the first row wins.
        insert.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                           .arg(Sql::quoted(table.name), names.join(QStringLiteral(", ")),
                                marks.join(QStringLiteral(", "))));
        int copied = 0;
        for (const QVariantList& row : rows) {
            for (int i = 0; i < row.size(); ++i)
                insert.bindValue(i, row.at(i));
            if (!insert.exec()) {
                written = false;
                break;
            }
            // A row passed over by OR IGNORE affects 0 rows, so copied counts only the rows really
            // stored.
            copied += insert.numRowsAffected();
        }
        // With 3 unreadable places, 100 rows read and 98 of them stored, rowsKept grows by 98 and
        // lost goes from 3 to 5.
        rowsKept += copied;
        // A key twice in a damaged order keeps its first row; the others are lost as well.
        lost += int(rows.size()) - copied;
        kept.append(
            QStringLiteral("%1: %2 rows kept, %3 lost").arg(table.fileName).arg(copied).arg(lost));
    }
    written = written ? target.commit() : (target.rollback(), false);
    // Closed before the fresh file is removed or renamed, so that this connection no longer uses
    // it.
    target.close();
    // A rebuild that saved no row at all is thrown away, and the damaged file stays in its place.
    if (!written || rowsKept == 0) {
        QFile::remove(fresh);
        report->findings.append(QStringLiteral("nothing could be read from %1").arg(databaseFile));
        return false;
    }
    // The damaged file has to move aside first, because QFile::rename does not overwrite an
    // existing file. If that step fails, the second rename is not tried.
    const QString damaged = freeName(databaseFile + QStringLiteral(".damaged"));
    // Still inside the exclusive transaction: nobody can have begun writing to the old file.
    const bool swapped = QFile::rename(databaseFile, damaged) && QFile::rename(fresh, databaseFile);
    source.exec(QStringLiteral("ROLLBACK"));
    source.close();
    if (!swapped) {
        report->findings.append(
            QStringLiteral("cannot replace %1 by its rebuilt copy").arg(databaseFile));
        return false;
    }
    // The lines per table are added only after the swap, so the report names no repair that did
    // not take effect.
    report->repairs += kept;
    report->repairs.append(
        QStringLiteral("the damaged file is kept as %1").arg(QFileInfo(damaged).fileName()));
    return true;
}

// A file at the current layout gets what it lacks of it; an older one is left to the layout
// steps, a newer one is never changed.
void keepLayout(Database& db, CheckReport* report)
{
    if (report->layoutVersion != Schema::kLayoutVersion)
        return;
    // Findings and repairs are taken over even when the upkeep fails; only usable depends on its
    // ok.
    const SchemaMigrations::Upkeep upkeep = SchemaMigrations::upkeep(db);
    report->findings.append(upkeep.findings);
    report->repairs.append(upkeep.repairs);
    if (!upkeep.ok)
        report->usable = false;
}

// A server database: the server keeps its pages sound with its own write-ahead log, and damage
// there is restored from the server's backups by its administrator, never rebuilt by the
// program. What the check can do is read every row of every table, find keys held twice, and add
// what the current layout lacks.
CheckReport checkServer(const QString& location, const QStringList& tables, CheckDepth depth)
{
    CheckReport report;
    Database db;
    if (!db.open(location)) {
        report.findings.append(
            QStringLiteral("the database cannot be opened: %1").arg(db.lastError()));
        report.usable = false;
        return report;
    }
    // Only a full check reads the tables. At any other depth the loop gets an empty list and just
    // the layout is looked at.
    report.pagesChecked = depth == CheckDepth::Full;
    for (const QString& name : report.pagesChecked ? tables : QStringList()) {
        const TableDef* table = Schema::table(name);
        if (!table || !db.hasTable(table->name))
            continue;
        QSqlQuery query(db.connection());
        // Repeated keys show as the difference between all rows and the distinct REF values: 10
        // rows with 8 distinct values give 2. A table without a key selects a constant 0, so
        // value(0) can be tested in the same way for both.
        const QString sql = table->keyed
                                ? QStringLiteral("SELECT count(*) - count(DISTINCT \"REF\"), "
                                                 "count(*) FROM %1")
                                : QStringLiteral("SELECT 0, count(*) FROM %1");
        if (!query.exec(sql.arg(Sql::quoted(table->name))) || !query.next()) {
            report.findings.append(QStringLiteral("%1 cannot be read: %2")
                                       .arg(table->fileName, query.lastError().text().trimmed()));
            // An unreadable table makes the database unusable, while repeated keys are only
            // reported. The loop goes on to the next table in either case.
            report.usable = false;
        } else if (query.value(0).toInt() > 0) {
            report.findings.append(QStringLiteral("%1 holds %2 keys twice")
                                       .arg(table->fileName)
                                       .arg(query.value(0).toInt()));
        }
    }
    report.layoutVersion = layoutVersion(db);
    if (report.layoutVersion < 0)
        report.findings.append(QStringLiteral("the store table %1 cannot be read: %2")
                                   .arg(QLatin1String(ServerEngine::kStoreTable), db.lastError()));
    // Unlike for a file in checkAndRepair, a newer layout does not end the check here. keepLayout
    // changes nothing unless the version is exactly the current one.
    report.newerLayout = report.layoutVersion > Schema::kLayoutVersion;
    keepLayout(db, &report);
    return report;
}

} // namespace

// A server target gets its rows through DatabaseCopy over two connections, while a file is filled
// by SQLite itself from the attached template. An existing target file is refused rather than
// overwritten. error may be null.
bool createFromTemplate(const QString& templateFile, const QString& targetFile, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!QFileInfo::exists(templateFile))
        return fail(QStringLiteral("No template database at %1").arg(templateFile));
    if (DatabaseLocation::isServer(targetFile)) {
        // The tables are made empty, then the template's rows arrive in one transaction.
        Database target;
        if (!target.create(targetFile))
            return fail(target.lastError());
        Database source;
        OpenOptions readOnly;
        readOnly.readOnly = true;
        if (!source.open(templateFile, readOnly))
            return fail(source.lastError());
        QString problem;
        if (!DatabaseCopy::copyRows(source, target, false, &problem))
            return fail(problem);
        return true;
    }
    if (QFileInfo::exists(targetFile))
        return fail(QStringLiteral("A database already exists at %1").arg(targetFile));
    // All the work is done on this file, so nothing appears at targetFile before it is complete.
    // Each failure after create() removes it again.
    const QString partial = freeName(targetFile + QStringLiteral(".new"));
    {
        Database db;
        if (!db.create(partial))
            return fail(db.lastError());
        if (!attach(db, templateFile, QStringLiteral("template"))) {
            // Fetched before close(), so the message does not depend on what closing does to the
            // last error.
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
            // The result of table() is used without a null test, so every name in
            // templateTableOrder() must be a declared table.
            ok = copyRows(db, QStringLiteral("template"), *Schema::table(name), &problem);
        }
        ok = ok ? db.commit() : (db.rollback(), false);
        // SQLite refuses DETACH inside a transaction, so it has to follow the commit or rollback.
        db.exec(QStringLiteral("DETACH DATABASE template"));
        db.close();
        // problem is empty when begin() or commit() failed rather than the copy of a table, and
        // the general text is used then.
        if (!ok) {
            QFile::remove(partial);
            return fail(problem.isEmpty() ? QStringLiteral("The template could not be copied")
                                          : problem);
        }
    }
    // This also fails when another file has taken the name since the test above, because
    // QFile::rename does not overwrite.
    if (!QFile::rename(partial, targetFile)) {
        QFile::remove(partial);
        return fail(QStringLiteral("Cannot write %1").arg(targetFile));
    }
    return true;
}

// Works in stages: open the file, test the named tables, REINDEX a faulty one and test it again,
// rebuild the file if that did not help, and last bring the layout up to date. The outcome is
// found only in the returned report. status may be empty and receives just the progress texts.
CheckReport checkAndRepair(const QString& databaseFile, const QStringList& tables,
                           const std::function<void(const QString&)>& status, CheckDepth depth)
{
    if (DatabaseLocation::isServer(databaseFile))
        return checkServer(databaseFile, tables, depth);
    CheckReport report;
    auto say = [&status](const QString& text) {
        if (status)
            status(text);
    };
    // Set by a file too damaged to open or by a table that REINDEX did not mend. One rebuild after
    // the loop then serves for all of them.
    bool needsRebuild = false;
    Database db;
    {
        if (!db.open(databaseFile)) {
            switch (db.lastFailure()) {
            case Database::Failure::Busy:
                reportBusy(&report);
                return report;
            // The only failure to open that leads on to a rebuild. The tables are not tested in
            // this case, since there is no open database to test them in.
            case Database::Failure::Damaged:
                report.findings.append(
                    QStringLiteral("the database cannot be opened: %1").arg(db.lastError()));
                needsRebuild = true;
                break;
            default:
                // Not a database, or not ours to read: it is left exactly as it is.
                report.findings.append(
                    QStringLiteral("the database cannot be opened: %1").arg(db.lastError()));
                report.usable = false;
                return report;
            }
        } else {
            report.layoutVersion = SchemaMigrations::layoutVersion(db);
            if (report.layoutVersion > Schema::kLayoutVersion) {
                // Its tables are another release's: anything done to them could lose its data.
                report.newerLayout = true;
                return report;
            }
            // An unclean end of the previous session brings on the table tests at any depth.
            // Otherwise a lesser depth leaves the loop below with an empty list.
            report.pagesChecked = depth == CheckDepth::Full || db.previousSessionUnclean();
            if (report.pagesChecked && depth != CheckDepth::Full)
                report.findings.append(
                    QStringLiteral("the previous session did not end cleanly: every table is "
                                   "checked"));
            for (const QString& name : report.pagesChecked ? tables : QStringList()) {
                const TableDef* table = Schema::table(name);
                if (!table || !db.hasTable(table->name))
                    continue;
                QString problem;
                Soundness soundness = tableSoundness(db, *table, &problem);
                if (soundness == Soundness::Busy) {
                    reportBusy(&report);
                    return report;
                }
                if (soundness == Soundness::Sound)
                    continue;
                say(QStringLiteral("Repairing Table..."));
                report.findings.append(QStringLiteral("%1: %2").arg(table->fileName, problem));
                // REINDEX builds the indexes anew from the table's rows, so it mends damaged
                // orders but not damaged rows. Only a busy failure ends the check here; any other
                // is left to show in the second test.
                if (!db.exec(QStringLiteral("REINDEX %1").arg(Sql::quoted(table->name))) &&
                    db.lastFailure() == Database::Failure::Busy) {
                    reportBusy(&report);
                    return report;
                }
                soundness = tableSoundness(db, *table, &problem);
                if (soundness == Soundness::Busy) {
                    reportBusy(&report);
                    return report;
                }
                if (soundness == Soundness::Sound) {
                    report.repairs.append(
                        QStringLiteral("%1: orders rebuilt").arg(table->fileName));
                    say(QStringLiteral("Repairing Table...Ok"));
                } else {
                    // The loop goes on after this, so the findings also name the faulty tables
                    // that follow.
                    needsRebuild = true;
                }
            }
        }
        // True only when the tables were really tested and none needs a rebuild. A lesser check
        // after a clean session gives false and so does not mark the file as checked.
        bool sound = report.pagesChecked && !needsRebuild;
        if (needsRebuild) {
            say(QStringLiteral("Repairing Table..."));
            sound = rebuild(databaseFile, &report);
            if (sound)
                say(QStringLiteral("Repairing Table...Ok"));
            // A file held by others ends the check. Any other failed rebuild has left its finding
            // and goes on to the opening below.
            if (report.busy)
                return report;
        }
        if (sound)
            db.markChecked();
    }
    // The connection that checked the file goes on to its schema, unless the file was rebuilt.
    if ((needsRebuild || !db.isOpen()) && !db.open(databaseFile)) {
        if (db.lastFailure() == Database::Failure::Busy)
            reportBusy(&report);
        report.usable = false;
        return report;
    }
    // Read again at this point, because a rebuild has put another file in place, and a file that
    // could not be opened at first has no version in the report yet.
    report.layoutVersion = SchemaMigrations::layoutVersion(db);
    keepLayout(db, &report);
    return report;
}

} // namespace Velstrom::DatabaseFiles
