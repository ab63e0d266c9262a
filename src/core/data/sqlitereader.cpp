/*
 * Prepares one SQL statement, binds values to it and hands its rows out one at a time as Qt
 * values. After prepare(), a read runs as start(), then readRow() and next() while hasRow() is
 * true, then finish(). Reaching the end is not an error: start() and next() return true with
 * hasRow() false. The object owns the statement but not the connection, so the connection has to
 * stay open until the reader is destroyed.
 */
#include "sqlitereader.h"

#include <sqlite3.h>

namespace Velstrom {

namespace {

// The error as Qt's driver words it: what failed, then SQLite's message, with SQLite's code.
QSqlError errorOf(sqlite3* connection, const QString& what, int code)
{
    return QSqlError(what, QString::fromUtf8(sqlite3_errmsg(connection)), QSqlError::StatementError,
                     QString::number(code));
}

} // namespace

std::unique_ptr<SqliteReader> SqliteReader::prepare(sqlite3* connection, const QString& sql,
                                                    QSqlError* error)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(connection, text.constData(), int(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    // Text that holds no statement, such as a lone comment, gives SQLITE_OK with a null statement,
    // so both are tested. Finalizing a null statement does nothing.
    if (rc != SQLITE_OK || !statement) {
        *error = errorOf(connection, QStringLiteral("Unable to execute statement"), rc);
        sqlite3_finalize(statement);
        return nullptr;
    }
    return std::unique_ptr<SqliteReader>(new SqliteReader(connection, statement));
}

SqliteReader::~SqliteReader()
{
    sqlite3_finalize(m_statement);
}

bool SqliteReader::start(const QVariantList& values, QSqlError* error)
{
    // SQLite refuses to bind to a statement that is still part way through its rows, so it is
    // reset first. A reset keeps the old bindings; clearing them makes a parameter beyond the
    // given values NULL instead of the last run's value.
    finish();
    sqlite3_clear_bindings(m_statement);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        int rc = SQLITE_OK;
        // Asked before the type, because a null variant can still carry one: a null of type Int
        // would otherwise be bound as 0.
        if (value.isNull()) {
            rc = sqlite3_bind_null(m_statement, i + 1);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(m_statement, i + 1, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_statement, i + 1, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the local buffer
                // is gone before the statement is stepped. The text case below relies on the same.
                rc = sqlite3_bind_blob64(m_statement, i + 1, bytes.constData(),
                                         sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = value.toString().toUtf8();
                rc =
                    sqlite3_bind_text64(m_statement, i + 1, text.constData(),
                                        sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) {
            *error = errorOf(m_connection, QStringLiteral("Unable to bind parameters"), rc);
            return false;
        }
    }
    return step(QStringLiteral("Unable to execute statement"), error);
}

bool SqliteReader::next(QSqlError* error)
{
    return step(QStringLiteral("Unable to fetch row"), error);
}

bool SqliteReader::step(const QString& what, QSqlError* error)
{
    const int rc = sqlite3_step(m_statement);
    m_hasRow = rc == SQLITE_ROW;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return true;
    *error = errorOf(m_connection, what, sqlite3_extended_errcode(m_connection));
    // The reset comes after the error is built, since SQLite keeps only the outcome of the latest
    // call on the connection.
    finish();
    return false;
}

void SqliteReader::readRow(QVector<QVariant>& row, int columns) const
{
    row.resize(columns);
    QVariant* out = row.data();
    for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(m_statement, i)) {
        case SQLITE_INTEGER:
            out[i] = QVariant(qint64(sqlite3_column_int64(m_statement, i)));
            break;
        case SQLITE_FLOAT:
            out[i] = QVariant(sqlite3_column_double(m_statement, i));
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, i));
            // The length is asked for after the text: sqlite3_column_text() may convert the value,
            // and the byte count then belongs to the UTF-8 form just fetched.
            out[i] = QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_statement, i)));
            break;
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, i));
            out[i] = QVariant(QByteArray(bytes, sqlite3_column_bytes(m_statement, i)));
            break;
        }
        default:
            out[i] = QVariant();
            break;
        }
    }
}

void SqliteReader::finish()
{
    m_hasRow = false;
    sqlite3_reset(m_statement);
}

} // namespace Velstrom
