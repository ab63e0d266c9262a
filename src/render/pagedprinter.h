#pragma once

#include "pagearea.h"

#include <QPageLayout>
#include <QPainter>

#include <functional>

class QPagedPaintDevice;

namespace Velstrom {

struct PrintedGrid;

// Paints pages one after another on a printer or a PDF file. Each grid (or single page) starts
// on a new page in its own orientation; the first page opens the job.
class PagedPrinter
{
public:
    explicit PagedPrinter(QPagedPaintDevice& device);
    ~PagedPrinter();
    PagedPrinter(const PagedPrinter&) = delete;
    PagedPrinter& operator=(const PagedPrinter&) = delete;

    // False when the device refused a page (a printer gone, a file that cannot be written).
    bool printGrid(const PrintedGrid& grid);
    // One page painted by the caller; the area is that of the margins on this device.
    bool printPage(QPageLayout::Orientation orientation, const QMarginsF& marginsCm,
                   const std::function<void(QPainter&, const PageArea&)>& paint);
    // Ends the job; false when any page failed or the device could not finish.
    bool finish();

    int pageCount() const { return m_pages; }
    QPagedPaintDevice& device() { return m_device; }

private:
    bool startPage(QPageLayout::Orientation orientation);

    QPagedPaintDevice& m_device;
    QPainter m_painter;
    int m_pages = 0;
    bool m_failed = false;
};

} // namespace Velstrom
