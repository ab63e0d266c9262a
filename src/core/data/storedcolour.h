#pragma once

#include <QString>

namespace Velstrom {

class Record;

// A colour as the tables store it: a 32-bit number with red in the low byte, then green, then
// blue. A stored 0, like an empty field, means the row sets no colour: un-allocated and cleared
// days keep a 0, and taking it for black would fill them black or hide their text.
class StoredColour
{
public:
    StoredColour() = default;
    static StoredColour fromStored(qint64 value);
    static StoredColour fromRgb(int red, int green, int blue);
    // The field's colour; none when the field is empty or 0.
    static StoredColour fromField(const Record& row, const QString& field);
    static StoredColour fromField(const Record& row, int position);

    bool isSet() const { return m_value != 0; }
    qint64 stored() const { return m_value; }
    int red() const { return int(m_value & 0xFF); }
    int green() const { return int((m_value >> 8) & 0xFF); }
    int blue() const { return int((m_value >> 16) & 0xFF); }
    // Opaque 0xAARRGGBB, the layout of Qt's QRgb.
    unsigned int rgb() const;
    // Six hexadecimal digits, red first, as web pages write colours; "000000" when none.
    QString hex() const;

    bool operator==(const StoredColour& other) const = default;

private:
    explicit StoredColour(qint64 value) : m_value(value & 0xFFFFFF) {}

    qint64 m_value = 0;
};

} // namespace Velstrom
