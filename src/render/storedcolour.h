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

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& a, const QColor& b);
// The text colour for a fill: black on a light fill, white on a dark one.
QColor textColourOn(const QColor& fill);
// A text colour as shown on a background: moved towards white (on a dark background) or black
// (on a light one) until it stands out at 3:1. For display only; what is stored stays.
QColor readableOn(const QColor& text, const QColor& background);

} // namespace Velstrom
