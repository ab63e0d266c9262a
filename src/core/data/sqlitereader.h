#pragma once

#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace Velstrom {

// A read statement run through SQLite's own interface on the connection Qt's driver opened.
// Each value comes straight from the row into the caller's buffer: Qt's driver has SQLite turn
// every text into UTF-16 and copies each value twice more on its way out, which is most of the
// cost of reading a week's rows.
class SqliteReader
{
public:
    // Null (with *error set) when SQLite refuses the text.
    static std::unique_ptr<SqliteReader> prepare(sqlite3* connection, const QString& sql,
                                                 QSqlError* error);
    ~SqliteReader();
    SqliteReader(const SqliteReader&) = delete;
    SqliteReader& operator=(const SqliteReader&) = delete;

    // Binds the values as Qt's driver would (numbers as numbers, a null as NULL, anything else
    // as its text) and steps to the first row.
    bool start(const QVariantList& values, QSqlError* error);
    // The current row's first `columns` values: qint64, double, QString, QByteArray, or a null
    // QVariant for NULL, as Qt's driver reads them.
    void readRow(QVector<QVariant>& row, int columns) const;
    bool hasRow() const { return m_hasRow; }
    bool next(QSqlError* error);
    // Ends the read so that it holds no lock, whether or not every row was read.
    void finish();

private:
    SqliteReader(sqlite3* connection, sqlite3_stmt* statement)
        : m_connection(connection), m_statement(statement)
    {
    }
    bool step(const QString& what, QSqlError* error);

    sqlite3* m_connection;
    sqlite3_stmt* m_statement;
    bool m_hasRow = false;
};

} // namespace Velstrom
