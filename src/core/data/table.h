#pragma once

#include "changejournal.h"
#include "database.h"
#include "record.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace Velstrom {

// Which rows of a table to read, and in which order. Field names are checked against the
// declared schema; values are always bound.
class Selection
{
public:
    enum class Op
    {
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual
    };

    Selection& where(const QString& field, const QVariant& value, Op op = Op::Equal);
    // Rows whose leading fields of the named order equal the given values, in that order.
    Selection& onOrder(const QString& orderName, const QVariantList& leadingValues = {});
    Selection& orderBy(const QStringList& fields, bool descending = false);
    Selection& limit(int count);

private:
    friend class Table;
    struct Condition
    {
        QString field;
        QVariant value;
        Op op;
    };
    QList<Condition> m_conditions;
    QString m_orderName;
    QVariantList m_orderValues;
    QStringList m_orderFields;
    bool m_descending = false;
    int m_limit = -1;
};

// Reads and writes the rows of one declared table.
class Table
{
public:
    Table(Database& db, const TableDef& def);
    Table(Database& db, const QString& tableName); // a name the schema declares

    const TableDef& def() const { return *m_def; }
    Record newRecord() const { return Record(*m_def); }

    std::optional<Record> findByRef(const QString& ref);
    std::optional<Record> first(const Selection& selection);
    QList<Record> select(const Selection& selection);
    // Only the named fields of the rows, in the selection's order, each value as stored (text as
    // QString, numbers as qint64 or double, an empty number or date as a null QVariant): a read
    // of a few fields of many rows, which cannot be written back. Empty when a field is not
    // declared (with the error set).
    QList<QVector<QVariant>> fieldValues(const Selection& selection, const QStringList& fields);
    int count(const Selection& selection);
    // Rows exactly as stored, with their places among the table's rows (order and limit of the
    // selection are ignored): what the change journal keeps.
    QList<RowImage> images(const Selection& selection);
    std::optional<RowImage> image(const QString& ref);

    // Inserts the record; a keyed table refuses an empty REF.
    bool insert(const Record& record);
    // Writes every field of the record to the row with its REF.
    bool update(const Record& record);
    bool remove(const QString& ref);
    // Removes the rows the selection names (its order and limit are ignored); -1 on failure.
    int removeWhere(const Selection& selection);

    QString lastError() const { return m_db->lastError(); }

private:
    // Appends the WHERE clause to *sql (when given) and the bound values to *values, and what
    // tells this clause from others to *shape.
    bool buildWhere(const Selection& selection, QString* sql, QVariantList* values,
                    QString* shape) const;
    QString orderClause(const Selection& selection) const;
    QString orderShape(const Selection& selection) const;
    // The cached statement that selects the rows ('S'), the named columns of them ('F'), counts
    // ('C'), deletes ('D') the rows or reads their images ('P').
    PreparedStatement statement(QChar kind, const Selection& selection, QVariantList* values,
                                const QString& extraShape = QString(),
                                const QList<int>& columns = {});
    QVariant bindable(int fieldIndex, const QVariant& value) const;
    bool run(const PreparedStatement& query, const QVariantList& values);
    // A key that does not fit its field is refused, never cut; true (with the error set) then.
    bool refuseOverwideKey(const Record& record);

    Database* m_db;
    const TableDef* m_def;
};

} // namespace Velstrom
