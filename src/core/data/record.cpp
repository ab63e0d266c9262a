/*
 * Holds one table row as a list of QVariants in field order and converts between their storage
 * form and the text, numbers and dates that callers use. Getters given a field name turn it into a
 * position through indexOf() and give a fallback or an empty result for a null value. Setters
 * bring the new value into storage form and mark its position in m_changed, which starts fully set
 * in a fresh record and fully clear in one built by fromRead(). The table definition is held by
 * pointer, so it has to outlive the records that refer to it.
 */
#include "record.h"

#include "formats.h"

#include <QTextBoundaryFinder>
#include <QtGlobal>

#include <optional>

namespace Velstrom {

namespace {

// Text and memo fields are empty as a QString, numbers and dates as a QVariant without a type.
// fromRead() relies on this difference to tell whether a null is already in storage form.
QVariant emptyValue(const FieldDef& field)
{
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return QString();
    default:
        return QVariant();
    }
}

// Where to cut a text to at most width characters without splitting a character: never between
// the halves of a surrogate pair, nor between a letter and the marks that combine with it.
qsizetype cutPosition(const QString& text, qsizetype width)
{
    // Width counts UTF-16 units, not visible characters. With width 5 and a surrogate pair in
    // units 4 and 5, position 5 is no boundary, so the cut moves back to 4.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(width);
    if (graphemes.isAtBoundary())
        return width;
    const qsizetype previous = graphemes.toPreviousBoundary();
    return previous < 0 ? 0 : previous;
}

// Converts a value read from storage (or given by a caller) into the field's storage form.
// True for the storage form of a date, "yyyy-MM-dd" of a day that exists: what a read gives for
// every date the program wrote, kept as it is instead of parsed and written out again.
bool isStoredDate(const QString& text)
{
    // The shape is tested before any digit is read, so the fixed positions used below exist.
    // "2024-2-5" has 8 characters and stops here; it then goes through the full parse in
    // normalised().
    if (text.size() != 10 || text.at(4) != u'-' || text.at(7) != u'-')
        return false;
    // Gives -1 at the first character that is not an ASCII digit. QString's own number parsing
    // would also let signs and spaces through.
    auto number = [&text](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = 10 * n + (c - u'0');
        }
        return n;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    return year >= 0 && month >= 0 && day >= 0 && Formats::isStorable(QDate(year, month, day));
}

// The one place that defines the storage form for each field type. A value that cannot be
// converted to a number or date becomes a null QVariant without any report, so callers that must
// refuse bad input, such as setText(), parse it themselves first.
QVariant normalised(const FieldDef& field, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return emptyValue(field);
    switch (field.type) {
    case FieldType::Text: {
        QString text = value.toString();
        // A key is kept whole: writers refuse one that does not fit (fitsWidth).
        if (field.width > 0 && text.size() > field.width && !field.key)
            text.truncate(cutPosition(text, field.width));
        return text;
    }
    case FieldType::Memo:
        return value.toString();
    case FieldType::Integer: {
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        if (ok)
            return n;
        // Reached when QVariant's own conversion fails, for instance on text that only the
        // program's parser accepts.
        const auto parsed = Formats::parseInteger(value.toString());
        return parsed ? QVariant(*parsed) : QVariant();
    }
    case FieldType::Float: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case FieldType::Date: {
        if (value.typeId() == QMetaType::QDate)
            return Formats::isoDate(value.toDate());
        const auto date = Formats::parseDate(value.toString());
        return date ? QVariant(Formats::isoDate(*date)) : QVariant();
    }
    }
    return QVariant();
}

} // namespace

Record::Record(const TableDef& table) : m_table(&table)
{
    m_values.reserve(table.fields.size());
    for (const FieldDef& field : table.fields)
        m_values.append(emptyValue(field));
    // Every field counts as changed, because nothing of a fresh record has been stored yet.
    m_changed = QBitArray(int(table.fields.size()), true);
}

int Record::indexOf(const QString& field) const
{
    if (!m_table)
        return -1;
    const int index = m_table->fieldIndex(field);
    // An unknown name stops a debug build here. In a release build the assertion is gone and the
    // negative index reaches the callers, which test for it before they touch m_values.
    Q_ASSERT_X(index >= 0, "Record", qPrintable(QStringLiteral("unknown field ") + field));
    return index;
}

bool Record::hasField(const QString& field) const
{
    return m_table && m_table->hasField(field);
}

QVariant Record::value(const QString& field) const
{
    const int index = indexOf(field);
    return index < 0 ? QVariant() : m_values.at(index);
}

QString Record::text(const QString& field) const
{
    return text(indexOf(field));
}

QString Record::text(int index) const
{
    // Positions come straight from callers here, without the check in indexOf(), so both ends of
    // the range are tested.
    if (index < 0 || index >= m_values.size())
        return {};
    const QVariant& v = m_values.at(index);
    if (v.isNull())
        return {};
    switch (m_table->field(index).type) {
    case FieldType::Float:
        return Formats::numberText(v.toDouble());
    case FieldType::Date:
        // The stored ISO text is parsed and written again in the program's display form, so this
        // result differs from what value() returns for the same field.
        return Formats::dateText(QDate::fromString(v.toString(), Qt::ISODate));
    default:
        return v.toString();
    }
}

int Record::integer(const QString& field, int fallback) const
{
    return integer(indexOf(field), fallback);
}

int Record::integer(int index, int fallback) const
{
    if (index < 0 || index >= m_values.size())
        return fallback;
    const QVariant& v = m_values.at(index);
    if (v.isNull())
        return fallback;
    switch (m_table->field(index).type) {
    case FieldType::Integer:
        return int(v.toLongLong());
    case FieldType::Float:
        // The fraction is dropped, not rounded: 7.9 gives 7 and -7.9 gives -7.
        return int(v.toDouble());
    default:
        return Formats::integerOr(v.toString(), fallback);
    }
}

double Record::real(const QString& field, double fallback) const
{
    const int index = indexOf(field);
    if (index < 0)
        return fallback;
    const QVariant& v = m_values.at(index);
    if (v.isNull())
        return fallback;
    // Text fields may hold numbers typed by a user, so they go through the program's parser, and
    // text that is no number gives the fallback instead of 0.
    if (m_table->field(index).type == FieldType::Text ||
        m_table->field(index).type == FieldType::Memo) {
        const auto parsed = Formats::parseNumber(v.toString());
        return parsed ? *parsed : fallback;
    }
    return v.toDouble();
}

QDate Record::date(const QString& field) const
{
    const int index = indexOf(field);
    if (index < 0)
        return {};
    const QVariant& v = m_values.at(index);
    if (v.isNull())
        return {};
    if (m_table->field(index).type == FieldType::Date)
        return QDate::fromString(v.toString(), Qt::ISODate);
    const auto parsed = Formats::parseDate(v.toString());
    return parsed ? *parsed : QDate();
}

bool Record::isEmpty(const QString& field) const
{
    return isEmpty(indexOf(field));
}

bool Record::isEmpty(int index) const
{
    if (index < 0 || index >= m_values.size())
        return true;
    const QVariant& v = m_values.at(index);
    // A stored 0 is not empty, since its text is "0". Both tests are needed because an empty text
    // field holds a QString and not a null.
    return v.isNull() || v.toString().isEmpty();
}

// The conversion is finished before the record is touched, so a refused text changes neither the
// value nor its changed mark. Empty text is accepted for every type and clears the field.
bool Record::setText(const QString& field, const QString& text)
{
    const int index = indexOf(field);
    if (index < 0)
        return false;
    const FieldDef& def = m_table->field(index);
    std::optional<QVariant> converted;
    if (text.isEmpty()) {
        converted = emptyValue(def);
    } else {
        switch (def.type) {
        case FieldType::Text:
        case FieldType::Memo:
            // A key that is too wide leaves converted unset and so is refused. Other text passes
            // this test at any length and is cut in normalised().
            if (fitsWidth(def, text))
                converted = normalised(def, text);
            break;
        case FieldType::Integer:
            if (const auto n = Formats::parseInteger(text))
                converted = QVariant(*n);
            break;
        case FieldType::Float:
            if (const auto d = Formats::parseNumber(text))
                converted = QVariant(*d);
            break;
        case FieldType::Date:
            if (const auto date = Formats::parseDate(text))
                converted = QVariant(Formats::isoDate(*date));
            break;
        }
    }
    // A text that does not convert leaves the field as it was, and unchanged.
    if (!converted)
        return false;
    // The mark is set without comparing old and new values, so writing the same text again still
    // counts as a change.
    touch(index);
    m_values[index] = *converted;
    return true;
}

// Unlike setText(), this cannot report a failure: the field is marked first, and a number its type
// cannot take ends up as the empty value.
void Record::setInteger(const QString& field, qint64 value)
{
    const int index = indexOf(field);
    if (index < 0)
        return;
    touch(index);
    m_values[index] = normalised(m_table->field(index), value);
}

void Record::setReal(const QString& field, double value)
{
    const int index = indexOf(field);
    if (index < 0)
        return;
    touch(index);
    // A float field takes the double directly, which keeps its full precision. Other types receive
    // it as formatted text, converted to their own form.
    if (m_table->field(index).type == FieldType::Float)
        m_values[index] = value;
    else
        m_values[index] = normalised(m_table->field(index), Formats::numberText(value));
}

void Record::setDate(const QString& field, const QDate& date)
{
    const int index = indexOf(field);
    if (index < 0)
        return;
    touch(index);
    // An invalid date clears the field and still marks it changed, so the clearing counts as an
    // edit.
    if (!date.isValid()) {
        m_values[index] = emptyValue(m_table->field(index));
        return;
    }
    if (m_table->field(index).type == FieldType::Date)
        m_values[index] = Formats::isoDate(date);
    else
        m_values[index] = normalised(m_table->field(index), Formats::dateText(date));
}

void Record::setFlag(const QString& field, bool on)
{
    setText(field, on ? QStringLiteral("T") : QStringLiteral("F"));
}

void Record::clear(const QString& field)
{
    const int index = indexOf(field);
    if (index < 0)
        return;
    touch(index);
    m_values[index] = emptyValue(m_table->field(index));
}

bool Record::fitsWidth(const FieldDef& field, const QString& text)
{
    // Fields that are not keys always fit, because normalised() can shorten them. Cutting a key
    // could make two different keys equal.
    return !field.key || text.size() <= field.width;
}

QString Record::overwideKey() const
{
    if (!m_table)
        return {};
    // Needed because setStorageValue() and fromRead() accept an overwide key whole, while
    // setText() refuses it.
    for (int i = 0; i < m_values.size(); ++i) {
        const FieldDef& field = m_table->field(i);
        if (field.key && !fitsWidth(field, m_values.at(i).toString()))
            return field.name;
    }
    return {};
}

QVariant Record::toStorage(const FieldDef& field, const QVariant& value)
{
    return normalised(field, value);
}

// Most values of a row arrive in storage form already, so each is tested cheaply by type and
// converted only when the test fails. The changed marks are cleared at the end, so a conversion
// made here does not count as an edit.
Record Record::fromRead(const TableDef& table, QVector<QVariant>&& values)
{
    Record record;
    record.m_table = &table;
    record.m_values = std::move(values);
    const int count = int(table.fields.size());
    // A row with too few values is padded with nulls, which the loop turns into each field's empty
    // value; surplus values are dropped.
    record.m_values.resize(count);
    for (int i = 0; i < count; ++i) {
        const FieldDef& field = table.fields.at(i);
        QVariant& value = record.m_values[i];
        // An empty number or date is stored as a plain null, which is what the read gives.
        bool asStored = value.isNull() && !value.metaType().isValid() &&
                        field.type != FieldType::Text && field.type != FieldType::Memo;
        if (!value.isNull()) {
            switch (field.type) {
            case FieldType::Text:
                // The type test has to come first, because the cast on constData() is valid only
                // when the variant really holds a QString. An overwide key counts as stored form
                // and is kept whole.
                asStored = value.typeId() == QMetaType::QString &&
                           (field.key || field.width <= 0 ||
                            static_cast<const QString*>(value.constData())->size() <= field.width);
                break;
            case FieldType::Memo:
                asStored = value.typeId() == QMetaType::QString;
                break;
            case FieldType::Integer:
                // The type must match exactly: a variant holding a plain int is converted to
                // qint64, so storageValues() keeps one type for integers.
                asStored = value.typeId() == QMetaType::LongLong;
                break;
            case FieldType::Float:
                asStored = value.typeId() == QMetaType::Double;
                break;
            case FieldType::Date:
                asStored = value.typeId() == QMetaType::QString &&
                           isStoredDate(*static_cast<const QString*>(value.constData()));
                break;
            }
        }
        if (!asStored)
            value = normalised(field, value);
    }
    record.m_changed = QBitArray(count, false);
    return record;
}

// A position outside the table is ignored without a report. An overwide key is kept here and can
// be found later with overwideKey().
void Record::setStorageValue(int index, const QVariant& value)
{
    if (m_table && index >= 0 && index < m_values.size()) {
        touch(index);
        m_values[index] = normalised(m_table->field(index), value);
    }
}

} // namespace Velstrom
