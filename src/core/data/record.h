#pragma once

#include "schema.h"

#include <QBitArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Velstrom {

// One row of one table, addressed by field name. Values are held in their storage type;
// the text accessors apply the program's fixed conversions (a null number or date reads as
// empty text, a text written into a number field is converted).
class Record
{
public:
    Record() = default;
    explicit Record(const TableDef& table);

    const TableDef* table() const { return m_table; }
    bool isNull() const { return m_table == nullptr; }
    bool hasField(const QString& field) const;

    QVariant value(const QString& field) const;
    QString text(const QString& field) const;
    int integer(const QString& field, int fallback = 0) const;
    double real(const QString& field, double fallback = 0.0) const;
    QDate date(const QString& field) const;
    // Flags are "T" or "F"; anything but "T" counts as false.
    bool flag(const QString& field) const { return text(field) == QLatin1String("T"); }
    bool isEmpty(const QString& field) const;
    // The same by the field's position in the record's table (TableDef::fieldIndex), for loops
    // that read the same fields of many rows; a position the table does not have reads as empty.
    QString text(int position) const;
    int integer(int position, int fallback = 0) const;
    bool isEmpty(int position) const;
    bool flag(int position) const { return text(position) == QLatin1String("T"); }

    // Returns false, leaving the value unchanged, when the text does not convert to the field's
    // type or is a key wider than its field. Other text is cut to the field's width.
    bool setText(const QString& field, const QString& text);
    void setInteger(const QString& field, qint64 value);
    void setReal(const QString& field, double value);
    void setDate(const QString& field, const QDate& date);
    void setFlag(const QString& field, bool on);
    void clear(const QString& field);

    QString ref() const { return text(QStringLiteral("REF")); }
    void setRef(const QString& ref) { setText(QStringLiteral("REF"), ref); }

    // Values by field position, as stored: QString for text and memo (never null), qint64,
    // double, ISO date text, or a null QVariant for an empty number or date.
    const QVector<QVariant>& storageValues() const { return m_values; }
    // Which fields were set since the row was read; a record made fresh counts every field.
    bool isChanged(int index) const { return m_changed.testBit(index); }
    void markUnchanged() { m_changed.fill(false); }
    // A value in the storage form of the field: converted, text cut to width (keys kept whole).
    static QVariant toStorage(const FieldDef& field, const QVariant& value);
    // False for a key wider than its field, which is refused rather than cut.
    static bool fitsWidth(const FieldDef& field, const QString& text);
    // The first key field whose value is wider than the field; empty when every key fits.
    QString overwideKey() const;
    void setStorageValue(int index, const QVariant& value);
    // A row as the storage returned it, one value per field (taken over): each is kept as it is
    // when it already has its field's storage form, converted otherwise. Marks nothing changed.
    static Record fromRead(const TableDef& table, QVector<QVariant>&& values);

private:
    int indexOf(const QString& field) const;

    void touch(int index) { m_changed.setBit(index); }

    const TableDef* m_table = nullptr;
    QVector<QVariant> m_values;
    QBitArray m_changed;
};

} // namespace Velstrom
