#pragma once

#include "data/storedcolour.h"

#include <QColor>

namespace Velstrom {

// A stored colour on screen or paper; an invalid colour when none is set (a stored 0).
QColor storedColour(const StoredColour& colour);
inline QColor storedColour(qint64 value)
{
    return storedColour(StoredColour::fromStored(value));
}
// The number the tables keep for a colour chosen on screen.
int toStoredColour(const QColor& colour);

} // namespace Velstrom
