/*
 * Builds the sans font used for printed text and reports which installed family the font system
 * matches for it, probing with a 10-point sample.
 */
#include "printfonts.h"

#include <QFontInfo>
#include <QStringList>

namespace Velstrom {

QFont printFont(qreal pointSize, bool bold)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QString resolvedPrintFamily()
{
    return QFontInfo(printFont(10)).family();
}

} // namespace Velstrom
