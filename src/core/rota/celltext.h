#pragma once

#include <QString>

namespace Velstrom {

// What a day cell shows for its two texts: "09:00 - 17:00", "Hol" for "Hol" and "*", "- 17:00"
// for a missing first text, and the "+", "&" and "|" joins of a second text.
QString cellDisplayText(const QString& first, const QString& second);

// Shown texts of the grids are cut to this many characters.
inline constexpr int kShownTextWidth = 19;

} // namespace Velstrom
