#include "tabledump.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Velstrom::Testing {

QMap<QString, QStringList> dumpTables(Database& db)
{
    QMap<QString, QStringList> tables;
    for (const TableDef& table : Schema::tables()) {
        if (!table.keyed)
            continue;
        QStringList columns{QStringLiteral("rowid")};
        for (const FieldDef& field : table.fields)
            columns.append(QStringLiteral("quote(%1)").arg(Sql::quoted(field.name)));
        QSqlQuery query(db.connection());
        QStringList rows;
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
    if (!db.open(databaseFile))
        return {{QStringLiteral("cannot open"), {databaseFile}}};
    return dumpTables(db);
}

} // namespace Velstrom::Testing
