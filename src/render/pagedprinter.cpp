/*
 * Runs one QPainter over the pages of a device: the first page begins the painter, later ones call
 * newPage(). Both printing methods go through startPage(), which records a refused page in
 * m_failed; from then on they and finish() return false.
 */
#include "pagedprinter.h"

#include "gridlayout.h"
#include "printedgrid.h"

#include <QPagedPaintDevice>

namespace Velstrom {

PagedPrinter::PagedPrinter(QPagedPaintDevice& device) : m_device(device) {}

PagedPrinter::~PagedPrinter()
{
    // Ends a job that was not finished; the result is lost here.
    if (m_painter.isActive())
        m_painter.end();
}

bool PagedPrinter::startPage(QPageLayout::Orientation orientation)
{
    if (m_failed)
        return false;
    // A new orientation applies from the next page on; the first page opens the job with it.
    if (m_device.pageLayout().orientation() != orientation)
        m_device.setPageOrientation(orientation);
    const bool started = m_pages == 0 ? m_painter.begin(&m_device) : m_device.newPage();
    if (!started) {
        m_failed = true;
        return false;
    }
    ++m_pages;
    return true;
}

bool PagedPrinter::printGrid(const PrintedGrid& grid)
{
    if (m_failed)
        return false;
    // Set before the page area is measured, because the grid is laid out for the device's current
    // orientation.
    if (m_device.pageLayout().orientation() != grid.orientation)
        m_device.setPageOrientation(grid.orientation);
    const PageArea area = pageArea(m_device.pageLayout(), m_device.logicalDpiX(), grid.marginsCm);
    const GridLayout layout(grid, area.inner(), &m_device);
    for (int page = 0; page < layout.pageCount(); ++page) {
        if (!startPage(grid.orientation))
            return false;
        layout.paintPage(m_painter, page);
    }
    return true;
}

bool PagedPrinter::printPage(QPageLayout::Orientation orientation, const QMarginsF& marginsCm,
                             const std::function<void(QPainter&, const PageArea&)>& paint)
{
    if (!startPage(orientation))
        return false;
    // Measured after startPage(), which may have turned the page.
    const PageArea area = pageArea(m_device.pageLayout(), m_device.logicalDpiX(), marginsCm);
    m_painter.save();
    paint(m_painter, area);
    m_painter.restore();
    return true;
}

bool PagedPrinter::finish()
{
    // Ending the painter can fail too, and that counts as a failed job.
    if (m_painter.isActive() && !m_painter.end())
        m_failed = true;
    return !m_failed;
}

} // namespace Velstrom
