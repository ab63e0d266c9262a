#pragma once

#include "printedgrid.h"

#include <QFontMetricsF>
#include <QList>
#include <QRectF>

#include <map>

class QPaintDevice;
class QPainter;

namespace Velstrom {

// A grid laid out on pages: columns fitted to the page width (the whole page shrunk when the
// grid is wider than the paper), the header and sub-header on the first page, the shaded column
// titles at the top of the grid on every page, rows never split across pages, then the sub-grid
// text; the footer at the foot of every page.
class GridLayout
{
public:
    // `area` is the part of the page inside the margins, in the painter coordinates of a page
    // of `device`; fonts are measured at the device's resolution.
    GridLayout(const PrintedGrid& grid, const QRectF& area, QPaintDevice* device);

    int pageCount() const { return int(m_pages.size()); }
    void paintPage(QPainter& painter, int page) const;

    // What the layout decided, in page coordinates.
    qreal scale() const { return m_scale; }
    QList<qreal> columnWidths() const;
    int pageOfRow(int row) const;
    QRectF rowRect(int row) const;
    QList<int> rowsOnPage(int page) const;
    QRectF titlesRect(int page) const; // empty when the page has no grid
    QRectF usedRect(int page) const;   // everything painted on the page
    const PrintedCell& cell(int row, int column) const;

private:
    enum class BandKind
    {
        Text,
        Titles,
        Row
    };
    struct Band
    {
        BandKind kind = BandKind::Text;
        int row = -1; // rows
        QString text; // text lines
        QFont font;   // text lines
        qreal height = 0;
    };
    struct PlacedBand
    {
        int band = 0;
        qreal y = 0; // from the top of the area, in layout units
    };

    void formatCells();
    void measureColumns();
    void buildBands();
    void addTextBlock(const QStringList& lines, const QFont& font);
    void flow();
    const QFontMetricsF& metrics(const QFont& font) const;
    qreal pixelsOfTenthsMm(int tenths) const;
    QRectF toPage(const QRectF& rect) const;

    // Every column is placed by these two, on the titles and on each row alike.
    QRectF cellRect(int column, qreal y, qreal height) const;
    void paintCellText(QPainter& painter, const QRectF& cell, Qt::Alignment alignment,
                       const QString& text) const;
    void paintText(QPainter& painter, const Band& band, qreal y) const;
    void paintTitles(QPainter& painter, qreal y, qreal height) const;
    void paintRow(QPainter& painter, int row, qreal y, qreal height) const;
    void paintGridLines(QPainter& painter, const QList<PlacedBand>& placed) const;

    const PrintedGrid& m_grid;
    QRectF m_area;
    QPaintDevice* m_device;
    qreal m_scale = 1.0; // layout units to page pixels
    qreal m_width = 0;   // of the area, in layout units
    qreal m_height = 0;
    qreal m_padding = 0;        // left and right of a cell's text
    QList<PrintedCell> m_cells; // row by row
    QList<qreal> m_columnWidths;
    QList<qreal> m_columnEdges; // the left edge of every column, then the right edge of the last
    QList<qreal> m_rowHeights;
    qreal m_titlesHeight = 0;
    QList<Band> m_bands;
    QList<QList<PlacedBand>> m_pages;
    QList<int> m_rowBand; // band of each row
    QList<Band> m_footerBands;
    qreal m_footerHeight = 0;
    mutable std::map<QString, QFontMetricsF> m_metrics; // by font key; references stay valid
};

} // namespace Velstrom
