#include "storedcolour.h"

#include "data/record.h"

namespace Velstrom {

StoredColour StoredColour::fromStored(qint64 value)
{
    return StoredColour(value);
}

StoredColour StoredColour::fromRgb(int red, int green, int blue)
{
    return StoredColour((red & 0xFF) | ((green & 0xFF) << 8) | (qint64(blue & 0xFF) << 16));
}

StoredColour StoredColour::fromField(const Record& row, const QString& field)
{
    if (row.isEmpty(field))
        return {};
    return StoredColour(row.integer(field));
}

unsigned int StoredColour::rgb() const
{
    return 0xFF000000u | (unsigned(red()) << 16) | (unsigned(green()) << 8) | unsigned(blue());
}

QString StoredColour::hex() const
{
    return QStringLiteral("%1").arg(rgb() & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace Velstrom
