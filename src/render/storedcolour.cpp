#include "storedcolour.h"

namespace Velstrom {

QColor storedColour(const StoredColour& colour)
{
    return colour.isSet() ? QColor::fromRgb(colour.rgb()) : QColor();
}

int toStoredColour(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

} // namespace Velstrom
