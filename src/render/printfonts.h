#pragma once

#include <QFont>

namespace Velstrom {

// The printed pages were laid out for Arial. Where it is missing, a sans font with the same
// metrics (Liberation Sans, Arimo) keeps every width as designed; failing those, the desktop's
// own sans font.
QFont printFont(qreal pointSize, bool bold = false);

// The family printFont() resolves to on this machine, for the README and the tests.
QString resolvedPrintFamily();

} // namespace Velstrom
