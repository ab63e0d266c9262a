#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSize>

namespace Velstrom {

// Margins of a printed page in device pixels. They are given in centimetres from the paper's
// edges, while a printer paints from the corner of the area it can reach: its own unprintable
// border (the physical offset) is taken off each margin.
struct PageArea
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    QSize printable; // the printable area, device pixels

    // The area inside the margins, in painter coordinates.
    QRectF inner() const
    {
        return QRectF(left, top, printable.width() - left - right,
                      printable.height() - top - bottom);
    }
};

PageArea pageArea(const QPageLayout& layout, int resolution, const QMarginsF& marginsCm);

} // namespace Velstrom
