/*
 * Turns the keyed tables of a database into text that tests can compare, as a map from table name
 * to one string per row. The schema decides which tables and columns are read, and the SQL engine
 * does the quoting. Failures are put into the result as text, so they show up in a comparison.
 */
#include "tabledump.h"

#include "data/serverengine.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Velstrom::Testing {

QMap<QString, QStringList> dumpTables(Database& db)
{
    QMap<QString, QStringList> tables;
    for (const TableDef& table : Schema::tables()) {
        if (!table.keyed)
            continue;
        // Each value as a literal, so that an empty text and an empty number differ.
        const QString quote = Velstrom::onServer(db) ? QStringLiteral("quote_nullable(%1)")
                                                     : QStringLiteral("quote(%1)");
        // The rowid comes first and unquoted. In an SQLite file a row at place 3 holding the text
        // 8, the number 8 and NULL reads 3|'8'|8|NULL.
        QStringList columns{QStringLiteral("rowid")};
        for (const FieldDef& field : table.fields)
            columns.append(quote.arg(Sql::quoted(field.name)));
        QSqlQuery query(db.connection());
        QStringList rows;
        // Ordering by rowid gives the rows a fixed sequence, so equal tables give equal lists.
        // When the query fails, the error text becomes a row, and next() below is false at once.
        if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                            .arg(columns.join(QStringLiteral(", ")), Sql::quoted(table.name))))
            rows.append(QStringLiteral("unreadable: ") + query.lastError().text());
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < columns.size(); ++i)
                values.append(query.value(i).toString());
            rows.append(values.join(QLatin1Char('|')));
        }
        tables.insert(table.name, rows);
    }
    return tables;
}

QMap<QString, QStringList> dumpTables(const QString& databaseFile)
{
    Database db;
    // The path is returned under a key of its own, because an empty map would look like a database
    // without tables.
    if (!db.open(databaseFile))
        return {{QStringLiteral("cannot open"), {databaseFile}}};
    return dumpTables(db);
}

} // namespace Velstrom::Testing
