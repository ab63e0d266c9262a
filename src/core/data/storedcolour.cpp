/*
 * Converts between the stored colour number, its red, green and blue parts, and the forms used for
 * painting and for web pages.
 */
#include "storedcolour.h"

#include "data/record.h"
#include "data/schema.h"

namespace Velstrom {

StoredColour StoredColour::fromStored(qint64 value)
{
    return StoredColour(value);
}

StoredColour StoredColour::fromRgb(int red, int green, int blue)
{
    // Red 1, green 2 and blue 3 give 0x030201. Each part is cut to its low 8 bits, so 256 becomes
    // 0.
    return StoredColour((red & 0xFF) | ((green & 0xFF) << 8) | (qint64(blue & 0xFF) << 16));
}

StoredColour StoredColour::fromField(const Record& row, const QString& field)
{
    const TableDef* table = row.table();
    return fromField(row, table ? table->fieldIndex(field) : -1);
}

StoredColour StoredColour::fromField(const Record& row, int position)
{
    if (row.isEmpty(position))
        return {};
    return StoredColour(row.integer(position));
}

unsigned int StoredColour::rgb() const
{
    return 0xFF000000u | (unsigned(red()) << 16) | (unsigned(green()) << 8) | unsigned(blue());
}

QString StoredColour::hex() const
{
    // Written digit by digit: a web page asks this of every cell.
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const unsigned int value = rgb() & 0xFFFFFFu;
    QString text(6, Qt::Uninitialized);
    QChar* out = text.data();
    // The shift falls from 20 to 0 in steps of 4, taking the highest digit first: 0xFF8000 gives
    // "FF8000".
    for (int i = 0; i < 6; ++i)
        out[i] = QChar(kDigits[(value >> (20 - 4 * i)) & 0xFu]);
    return text;
}

} // namespace Velstrom
