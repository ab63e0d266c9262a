/*
 * Reads tab-separated text files into rows and loads a folder of them into a database, one file
 * per table. readTable does the parsing for readRows, departmentNames and loadFolder, and
 * guarantees that each row has as many cells as the header. loadFolder parses the whole folder
 * before it opens its transaction, then writes the tables, replacing symbolic names that start
 * with @ by newly issued keys. buildTemplate runs that load on a new database file and puts it in
 * place of the target once the load has succeeded.
 */
#include "textdata.h"

#include "database.h"
#include "refcounter.h"
#include "table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace Velstrom::TextData {

namespace {

// Resolves backslash escapes in one pass, so a doubled backslash followed by n gives a backslash
// and an n, not a line break. A backslash before any other character yields that character, and
// one at the very end of the value is kept.
QString unescaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            if (next == QLatin1Char('n'))
                out.append(QLatin1Char('\n'));
            else if (next == QLatin1Char('t'))
                out.append(QLatin1Char('\t'));
            else
                out.append(next);
        } else {
            out.append(c);
        }
    }
    return out;
}

struct TextTable
{
    QString fileName;
    QStringList header;
    QList<QStringList> rows;
};

// The first line that is neither blank nor a # comment is the header; a file without one succeeds
// with an empty header and no rows. On failure *error is set and *table may be partly filled.
bool readTable(const QString& path, TextTable* table, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read %1").arg(path);
        return false;
    }
    table->fileName = QFileInfo(path).fileName();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    int lineNumber = 0;
    for (QString line : lines) {
        // Skipped lines count too, so that the number in an error message matches the line in the
        // file.
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A line of nothing but tabs and spaces is blank as well, so a row with all its values
        // empty is not read. A data row whose first value begins with # is taken for a comment.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Split before the escapes are resolved, so an escaped tab stays inside its value.
        QStringList cells = line.split(QLatin1Char('\t'));
        if (table->header.isEmpty()) {
            for (QString& cell : cells)
                cell = cell.trimmed();
            table->header = cells;
            continue;
        }
        // Callers index the cells by header position without checking, so a row of another length
        // must stop here.
        if (cells.size() != table->header.size()) {
            *error = QStringLiteral("%1 line %2: %3 values for %4 fields")
                         .arg(table->fileName)
                         .arg(lineNumber)
                         .arg(cells.size())
                         .arg(table->header.size());
            return false;
        }
        for (QString& cell : cells)
            cell = unescaped(cell);
        table->rows.append(cells);
    }
    return true;
}

QStringList tableFiles(const QString& folder)
{
    // Sorting by name makes the load order, and with it the order in which keys are issued, the
    // same on each run.
    return QDir(folder).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
}

} // namespace

QString templateFolder()
{
    // The leading colon marks a Qt resource path: the files are built into the program and can
    // only be read.
    return QStringLiteral(":/velstrom/template");
}

QString sampleFolder()
{
    return QStringLiteral(":/velstrom/sample");
}

bool readRows(const QString& path, QList<QHash<QString, QString>>* rows, QString* error)
{
    TextTable table;
    if (!readTable(path, &table, error))
        return false;
    // Cleared after the file has been read, so a failed read leaves the caller's rows untouched.
    rows->clear();
    for (const QStringList& cells : std::as_const(table.rows)) {
        QHash<QString, QString> row;
        for (qsizetype i = 0; i < table.header.size(); ++i)
            row.insert(table.header.at(i), cells.at(i));
        rows->append(row);
    }
    return true;
}

// A missing file, an unreadable one and one without the DEPARTMENT column all give an empty list;
// the error text is dropped.
QStringList departmentNames(const QString& folder)
{
    TextTable table;
    QString error;
    QStringList names;
    const QString path = QDir(folder).filePath(QStringLiteral("Department.tsv"));
    if (!QFileInfo::exists(path) || !readTable(path, &table, &error))
        return names;
    const qsizetype column = table.header.indexOf(QStringLiteral("DEPARTMENT"));
    if (column >= 0)
        for (const QStringList& row : std::as_const(table.rows))
            names.append(row.at(column));
    return names;
}

LoadResult loadFolder(Database& db, const QString& folder)
{
    LoadResult result;
    QList<TextTable> tables;
    for (const QString& name : tableFiles(folder)) {
        TextTable table;
        if (!readTable(QDir(folder).filePath(name), &table, &result.error))
            return result;
        tables.append(table);
    }
    if (tables.isEmpty()) {
        result.error = QStringLiteral("No table files in %1").arg(folder);
        return result;
    }
    // The counter row goes first: every local key is issued from it.
    std::stable_sort(tables.begin(), tables.end(), [](const TextTable& a, const TextTable& b) {
        // Only the counter file moves; the stable sort leaves the others in name order.
        return a.fileName.startsWith(QLatin1String("REF.")) &&
               !b.fileName.startsWith(QLatin1String("REF."));
    });

    TransactionGuard guard(db);
    if (!guard.isActive()) {
        result.error = db.lastError();
        return result;
    }
    // Gives a symbolic name its key, issuing one at first use. The map lasts for the whole load,
    // so @a in two files stands for the same row, whichever file comes first. An empty key means
    // that none could be issued and is not remembered.
    auto keyFor = [&](const QString& name) -> QString {
        auto it = result.keys.find(name);
        if (it != result.keys.end())
            return *it;
        const QString key = newRef(db);
        if (!key.isEmpty())
            result.keys.insert(name, key);
        return key;
    };
    for (const TextTable& text : std::as_const(tables)) {
        // The file name without its last extension is the table name: Department.tsv fills
        // Department.
        const QString tableName = QFileInfo(text.fileName).completeBaseName();
        const TableDef* def = Schema::table(tableName);
        if (!def) {
            result.error = QStringLiteral("%1 names no table").arg(text.fileName);
            return result;
        }
        for (const QString& field : text.header) {
            if (!def->hasField(field)) {
                result.error = QStringLiteral("%1: %2 has no field %3")
                                   .arg(text.fileName, def->fileName, field);
                return result;
            }
        }
        Table table(db, *def);
        for (const QStringList& cells : text.rows) {
            Record record = table.newRecord();
            for (int i = 0; i < cells.size(); ++i) {
                QString value = cells.at(i);
                if (value.startsWith(QLatin1Char('@')))
                    value = keyFor(value.mid(1));
                if (!record.setText(text.header.at(i), value)) {
                    result.error = QStringLiteral("%1: \"%2\" is no value for %3")
                                       .arg(text.fileName, cells.at(i), text.header.at(i));
                    // The message quotes the cell as read, not the key that may have replaced it.
                    // This return, like the others before the commit, leaves result.ok unset, so
                    // callers must check it before using the rows or keys.
                    return result;
                }
            }
            bool written = false;
            if (def->keyed) {
                written = table.insert(record);
            } else {
                // The counter table has one row and no key: replace it. A failure is this
                // query's own, whatever the connection said before.
                QSqlQuery query(db.connection());
                // This branch is tied to the REF table, which its statements name outright. Each
                // row replaces the one before, so the last row of the file would remain.
                forgetIssuedKeys(db);
                written = query.exec(QStringLiteral("DELETE FROM \"REF\""));
                if (written) {
                    query.prepare(
                        QStringLiteral("INSERT INTO \"REF\" (\"REF\", \"Version\") VALUES (?, ?)"));
                    query.addBindValue(record.text(QStringLiteral("REF")));
                    query.addBindValue(record.text(QStringLiteral("Version")));
                    written = query.exec();
                }
                // The query bypasses Table, so its error is handed to db, where the shared message
                // below looks for it.
                if (!written)
                    db.setLastError(query.lastError());
            }
            if (!written) {
                result.error = QStringLiteral("%1: %2").arg(text.fileName, db.lastError());
                return result;
            }
            ++result.rows;
        }
    }
    if (!guard.commit()) {
        result.error = db.lastError();
        return result;
    }
    result.ok = true;
    return result;
}

bool buildTemplate(const QString& targetFile, QString* error)
{
    // Built beside the target, so that a load that fails leaves the existing target as it was.
    const QString partial = targetFile + QStringLiteral(".new");
    QFile::remove(partial);
    {
        Database db;
        if (!db.create(partial)) {
            *error = db.lastError();
            return false;
        }
        const LoadResult loaded = loadFolder(db, templateFolder());
        // The database is closed before the file is removed or renamed, since Windows refuses both
        // while a file is open.
        db.close();
        if (!loaded.ok) {
            *error = loaded.error;
            QFile::remove(partial);
            return false;
        }
    }
    // QFile::rename does not overwrite, so an existing target has to go first.
    QFile::remove(targetFile);
    if (!QFile::rename(partial, targetFile)) {
        *error = QStringLiteral("Cannot write %1").arg(targetFile);
        return false;
    }
    return true;
}

} // namespace Velstrom::TextData
