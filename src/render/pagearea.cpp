/*
 * Converts margins in centimetres to whole device pixels, counted from the edges of the printable
 * area.
 */
#include "pagearea.h"

#include <cmath>

namespace Velstrom {

PageArea pageArea(const QPageLayout& layout, int resolution, const QMarginsF& marginsCm)
{
    const QRect full = layout.fullRectPixels(resolution);
    const QRect paint = layout.paintRectPixels(resolution);
    const auto pixels = [resolution](qreal cm) { return resolution * cm / 2.54; };
    PageArea area;
    area.printable = paint.size();
    // At 600 dpi a margin of 2.54 cm is 600 pixels; a border of 100 leaves 500. A margin narrower
    // than the border comes out negative.
    area.left = int(std::lround(pixels(marginsCm.left()) - paint.left()));
    area.top = int(std::lround(pixels(marginsCm.top()) - paint.top()));
    area.right =
        int(std::lround(pixels(marginsCm.right()) - (full.width() - paint.width() - paint.left())));
    area.bottom = int(
        std::lround(pixels(marginsCm.bottom()) - (full.height() - paint.height() - paint.top())));
    return area;
}

} // namespace Velstrom
