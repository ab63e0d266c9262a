/*
 * Lays a PrintedGrid out on pages once, in the constructor, and then reports on the layout or
 * paints its pages as often as asked. The content becomes a list of bands (text lines, grid rows
 * and one shared titles band), and flow() notes for each page which bands it holds and at what
 * height. Positions are kept in layout units, which m_scale turns into page pixels: toPage() does
 * this for the query methods, the painter's transform for paintPage(). The grid is held by
 * reference and still read while painting, so it must outlive the layout.
 */
#include "gridlayout.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace Velstrom {

namespace {

const QColor kTitleShade(0xD9, 0xD9, 0xD9);

} // namespace

GridLayout::GridLayout(const PrintedGrid& grid, const QRectF& area, QPaintDevice* device)
    : m_grid(grid), m_area(area), m_device(device)
{
    // Each step reads what an earlier one stored: the widths need the formatted cells, text wraps
    // at the m_width found with them, and flow() needs the finished bands and the footer height.
    formatCells();
    measureColumns();
    buildBands();
    flow();
}

// Fonts with the same key share one measurement, made for the device and not for the screen.
const QFontMetricsF& GridLayout::metrics(const QFont& font) const
{
    const QString key = font.key();
    auto found = m_metrics.find(key);
    if (found == m_metrics.end())
        found = m_metrics.emplace(key, QFontMetricsF(font, m_device)).first;
    return found->second;
}

// Dividing by m_scale undoes the scaling paintPage() sets on the painter. At 600 dpi, 5 tenths are
// 11.8 pixels; with a scale of 0.5 this returns 23.6, which is drawn as 11.8. A width of 0 makes a
// cosmetic pen, one device pixel wide.
qreal GridLayout::pixelsOfTenthsMm(int tenths) const
{
    // Lines keep their width on paper whatever the page was shrunk by.
    return qMax(0, tenths) * m_device->logicalDpiX() / 254.0 / m_scale;
}

// Cells are stored row by row, so that a cell lies at row * columns + column; measuring and
// painting both index them this way.
void GridLayout::formatCells()
{
    const int columns = int(m_grid.columns.size());
    m_cells.reserve(qsizetype(m_grid.rowCount) * columns);
    for (int row = 0; row < m_grid.rowCount; ++row) {
        for (int column = 0; column < columns; ++column) {
            PrintedCell cell;
            cell.text = m_grid.text ? m_grid.text(row, column) : QString();
            // The fill text and the defaults below are set before formatCell runs, which can then
            // adjust the cell.
            if (cell.text.isEmpty())
                cell.text = m_grid.fillText;
            cell.font = m_grid.cellFont;
            cell.alignment = m_grid.columns.at(column).alignment;
            if (m_grid.formatCell)
                m_grid.formatCell(row, column, cell);
            m_cells.append(cell);
        }
    }
}

void GridLayout::measureColumns()
{
    const int columns = int(m_grid.columns.size());
    const QFontMetricsF& cellMetrics = metrics(m_grid.cellFont);
    m_padding = cellMetrics.averageCharWidth() * 0.6;
    QList<qreal> natural(columns, 0.0);
    // Texts are measured unwrapped: a column starts out as wide as its title or its longest cell
    // text, each in its own font.
    for (int column = 0; column < columns; ++column)
        natural[column] =
            metrics(m_grid.titleFont).horizontalAdvance(m_grid.columns.at(column).title);
    m_rowHeights.fill(0.0, m_grid.rowCount);
    for (int row = 0; row < m_grid.rowCount; ++row) {
        qreal tallest = 0;
        for (int column = 0; column < columns; ++column) {
            const PrintedCell& cell = m_cells.at(row * columns + column);
            const QFontMetricsF& fm = metrics(cell.font);
            natural[column] = qMax(natural[column], fm.horizontalAdvance(cell.text));
            tallest = qMax(tallest, fm.height());
        }
        // The margin is a share of the text height, added above and below: a height of 20 with a
        // cellMargin of 0.1 gives a row of 24.
        m_rowHeights[row] = tallest * (1 + 2 * m_grid.cellMargin);
    }
    m_titlesHeight = metrics(m_grid.titleFont).height() * (1 + 2 * m_grid.cellMargin);

    qreal total = 0;
    for (qreal& width : natural) {
        width += 2 * m_padding;
        total += width;
    }
    // Narrower than the page: the columns widen in proportion. Wider: the whole page is drawn
    // smaller, so that nothing is cut off and every text keeps its place.
    m_scale = total > m_area.width() && total > 0 ? m_area.width() / total : 1.0;
    // Natural widths of 1500 on an area of 1000 give a scale of 0.667, a layout width of 1500 and
    // a stretch of 1. Widths of 500 keep the scale at 1 and are stretched by 2. The layout height
    // grows as the scale falls, so a shrunk page has room for more rows.
    m_width = m_area.width() / m_scale;
    m_height = m_area.height() / m_scale;
    const qreal stretch = total > 0 ? m_width / total : 1.0;
    m_columnWidths.clear();
    m_columnEdges = {0.0};
    for (qreal width : std::as_const(natural)) {
        m_columnWidths.append(width * stretch);
        m_columnEdges.append(m_columnEdges.last() + m_columnWidths.last());
    }
}

// Appends the bands at the end of m_bands. It wraps at m_width, so measureColumns() must have run.
void GridLayout::addTextBlock(const QStringList& lines, const QFont& font)
{
    const QFontMetricsF& fm = metrics(font);
    for (const QString& line : lines) {
        // A long line wraps at the page width; each printed line is a band of its own, so a
        // block can continue on the next page.
        QTextLayout layout(line, font, m_device);
        layout.beginLayout();
        bool any = false;
        for (QTextLine textLine = layout.createLine(); textLine.isValid();
             textLine = layout.createLine()) {
            // The width must be set before the next createLine(): it decides how many characters
            // this line takes and so where the next one begins.
            textLine.setLineWidth(m_width);
            Band band;
            band.text = line.mid(textLine.textStart(), textLine.textLength());
            band.font = font;
            band.height = fm.height();
            m_bands.append(band);
            any = true;
        }
        layout.endLayout();
        // An entry that yielded no line still gets a band, so it keeps its height as an empty
        // line.
        if (!any) {
            Band band;
            band.font = font;
            band.height = fm.height();
            m_bands.append(band);
        }
    }
}

// Bands are appended in reading order, because flow() places them by rising index.
void GridLayout::buildBands()
{
    addTextBlock(m_grid.header, m_grid.headerFont);
    addTextBlock(m_grid.subHeader, m_grid.subHeaderFont);
    m_rowBand.fill(-1, m_grid.rowCount);
    for (int row = 0; row < m_grid.rowCount; ++row) {
        Band band;
        band.kind = BandKind::Row;
        band.row = row;
        band.height = m_rowHeights.at(row);
        // Lets pageOfRow() and rowRect() find the row again among the placed bands.
        m_rowBand[row] = int(m_bands.size());
        m_bands.append(band);
    }
    addTextBlock(m_grid.subGridText, m_grid.subGridFont);
    // The footer is laid out once and painted at the foot of every page.
    const int firstFooterBand = int(m_bands.size());
    addTextBlock(m_grid.footer, m_grid.footerFont);
    // addTextBlock() appends to m_bands, so the footer lines are taken off its end again; left
    // there, flow() would place them as ordinary text.
    m_footerBands = m_bands.mid(firstFooterBand);
    m_bands.resize(firstFooterBand);
    m_footerHeight = 0;
    for (const Band& band : std::as_const(m_footerBands))
        m_footerHeight += band.height;
    Band titles;
    titles.kind = BandKind::Titles;
    titles.height = m_titlesHeight;
    m_bands.append(titles); // placed above the rows of every page, never in the flow itself
}

// Fills each page from the top and starts another when the next band would pass the bottom. With a
// bottom of 100, titles of 10 and rows of 20, four rows stand at 10, 30, 50 and 70. The fifth
// would end at 110, so it moves to the next page, below titles of its own.
void GridLayout::flow()
{
    // buildBands() put the titles last, and the loop stops short of them.
    const int titlesBand = int(m_bands.size()) - 1;
    // Half a footer line keeps the footer apart from what comes above it.
    const qreal bottom = m_height - m_footerHeight -
                         (m_footerHeight > 0 ? metrics(m_grid.footerFont).height() / 2 : 0);
    // One page exists from the start, so a grid without any content still has a page.
    m_pages = {QList<PlacedBand>()};
    qreal y = 0;
    bool titlesOnPage = false;
    const auto newPage = [&] {
        m_pages.append(QList<PlacedBand>());
        y = 0;
        titlesOnPage = false;
    };
    for (int i = 0; i < titlesBand; ++i) {
        const Band& band = m_bands.at(i);
        if (band.kind == BandKind::Row) {
            // The titles head the grid on every page, and never stand alone at a page's foot.
            const qreal needed = (titlesOnPage ? 0 : m_titlesHeight) + band.height;
            // A band too tall for any page is placed on an empty one all the same; without the
            // second test a blank page would come before it.
            if (y + needed > bottom && !m_pages.last().isEmpty())
                newPage();
            // Titles are placed only when a row follows, so a page of text alone has none.
            if (!titlesOnPage) {
                m_pages.last().append({titlesBand, y});
                y += m_titlesHeight;
                titlesOnPage = true;
            }
        } else if (y + band.height > bottom && !m_pages.last().isEmpty()) {
            newPage();
        }
        m_pages.last().append({i, y});
        y += band.height;
    }
}

QList<qreal> GridLayout::columnWidths() const
{
    QList<qreal> widths;
    for (qreal width : m_columnWidths)
        widths.append(width * m_scale);
    return widths;
}

// Must agree with the translation and scale in paintPage(), or the reported rectangles would not
// be those painted.
QRectF GridLayout::toPage(const QRectF& rect) const
{
    return QRectF(m_area.left() + rect.left() * m_scale, m_area.top() + rect.top() * m_scale,
                  rect.width() * m_scale, rect.height() * m_scale);
}

// A row outside the grid gets band -1, which no page holds, so the result is -1.
int GridLayout::pageOfRow(int row) const
{
    const int band = m_rowBand.value(row, -1);
    for (int page = 0; page < m_pages.size(); ++page) {
        for (const PlacedBand& placed : m_pages.at(page)) {
            if (placed.band == band)
                return page;
        }
    }
    return -1;
}

QRectF GridLayout::rowRect(int row) const
{
    // Once a page is found the row is known to exist, so at(row) below stays in range.
    const int page = pageOfRow(row);
    if (page < 0)
        return {};
    for (const PlacedBand& placed : m_pages.at(page)) {
        if (placed.band == m_rowBand.at(row))
            return toPage(QRectF(0, placed.y, m_width, m_bands.at(placed.band).height));
    }
    return {};
}

QList<int> GridLayout::rowsOnPage(int page) const
{
    QList<int> rows;
    // value() returns an empty list for a page that does not exist, and so the result is empty
    // too.
    for (const PlacedBand& placed : m_pages.value(page)) {
        if (m_bands.at(placed.band).kind == BandKind::Row)
            rows.append(m_bands.at(placed.band).row);
    }
    return rows;
}

QRectF GridLayout::titlesRect(int page) const
{
    for (const PlacedBand& placed : m_pages.value(page)) {
        if (m_bands.at(placed.band).kind == BandKind::Titles)
            return toPage(QRectF(0, placed.y, m_width, m_titlesHeight));
    }
    return {};
}

// Text counts with its measured width, rows and titles with the full width. The minimum of 1 keeps
// the height of blank lines in the result.
QRectF GridLayout::usedRect(int page) const
{
    QRectF used;
    for (const PlacedBand& placed : m_pages.value(page)) {
        const Band& band = m_bands.at(placed.band);
        qreal width = m_width;
        if (band.kind == BandKind::Text)
            width = metrics(band.font).horizontalAdvance(band.text);
        used |= QRectF(0, placed.y, qMax<qreal>(width, 1), band.height);
    }
    // The same starting point as in paintPage(), since the footer bands are not among the placed
    // ones.
    qreal y = m_height - m_footerHeight;
    for (const Band& band : m_footerBands) {
        used |= QRectF(0, y, qMax<qreal>(metrics(band.font).horizontalAdvance(band.text), 1),
                       band.height);
        y += band.height;
    }
    return toPage(used);
}

// Neither index is checked here; both must lie within the grid.
const PrintedCell& GridLayout::cell(int row, int column) const
{
    return m_cells.at(row * m_grid.columns.size() + column);
}

QRectF GridLayout::cellRect(int column, qreal y, qreal height) const
{
    return QRectF(m_columnEdges.at(column), y, m_columnWidths.at(column), height);
}

void GridLayout::paintCellText(QPainter& painter, const QRectF& cell, Qt::Alignment alignment,
                               const QString& text) const
{
    // measureColumns() added this padding to each column's width, so the unwrapped text fits
    // between the two sides.
    painter.drawText(cell.adjusted(m_padding, 0, -m_padding, 0),
                     int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine, text);
}

void GridLayout::paintTitles(QPainter& painter, qreal y, qreal height) const
{
    painter.setFont(m_grid.titleFont);
    painter.setPen(Qt::black);
    // The shade does not depend on inColour, which governs the cell fills alone.
    painter.fillRect(QRectF(0, y, m_width, height), kTitleShade);
    for (int column = 0; column < m_columnWidths.size(); ++column)
        paintCellText(painter, cellRect(column, y, height), m_grid.columns.at(column).alignment,
                      m_grid.columns.at(column).title);
}

void GridLayout::paintRow(QPainter& painter, int row, qreal y, qreal height) const
{
    const int columns = int(m_columnWidths.size());
    for (int column = 0; column < columns; ++column) {
        const PrintedCell& cell = m_cells.at(row * columns + column);
        const QRectF rect = cellRect(column, y, height);
        if (m_grid.inColour && cell.fill.isValid())
            painter.fillRect(rect, cell.fill);
        if (!cell.text.isEmpty()) {
            if (painter.font() != cell.font)
                painter.setFont(cell.font);
            painter.setPen(cell.colour);
            paintCellText(painter, rect, cell.alignment, cell.text);
        }
    }
}

void GridLayout::paintGridLines(QPainter& painter, const QList<PlacedBand>& placed) const
{
    // -1 means that no grid band was met yet; placed bands start at 0 or lower on the page.
    qreal top = -1;
    qreal bottom = -1;
    QList<qreal> horizontals;
    for (const PlacedBand& item : placed) {
        const Band& band = m_bands.at(item.band);
        if (band.kind == BandKind::Text)
            continue;
        if (top < 0) {
            top = item.y;
            horizontals.append(top);
        }
        bottom = item.y + band.height;
        // The titles are tested first because their row is -1, which lineBelow is then never asked
        // about.
        if (band.kind == BandKind::Titles || !m_grid.lineBelow || m_grid.lineBelow(band.row))
            horizontals.append(bottom);
    }
    if (top < 0)
        return;
    if (m_grid.lines.horizontal) {
        // The grid is closed at the foot of every page.
        if (horizontals.last() != bottom)
            horizontals.append(bottom);
        painter.setPen(QPen(Qt::black, pixelsOfTenthsMm(m_grid.lines.horizontalWidth),
                            Qt::SolidLine, Qt::FlatCap));
        for (qreal y : std::as_const(horizontals))
            painter.drawLine(QPointF(0, y), QPointF(m_width, y));
    }
    if (m_grid.lines.vertical) {
        painter.setPen(QPen(Qt::black, pixelsOfTenthsMm(m_grid.lines.verticalWidth), Qt::SolidLine,
                            Qt::FlatCap));
        for (qreal x : m_columnEdges)
            painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
}

void GridLayout::paintText(QPainter& painter, const Band& band, qreal y) const
{
    if (band.text.trimmed().isEmpty())
        return;
    painter.setFont(band.font);
    painter.setPen(Qt::black);
    // Drawing at a point takes y as the baseline, so the ascent is added to the band's top.
    painter.drawText(QPointF(0, y + metrics(band.font).ascent()), band.text);
}

void GridLayout::paintPage(QPainter& painter, int page) const
{
    if (page < 0 || page >= m_pages.size())
        return;
    painter.save();
    painter.translate(m_area.topLeft());
    // From here on the bands' layout units can be drawn with directly.
    painter.scale(m_scale, m_scale);
    const QList<PlacedBand>& placed = m_pages.at(page);
    for (const PlacedBand& item : placed) {
        const Band& band = m_bands.at(item.band);
        switch (band.kind) {
        case BandKind::Titles:
            paintTitles(painter, item.y, band.height);
            break;
        case BandKind::Row:
            paintRow(painter, band.row, item.y, band.height);
            break;
        case BandKind::Text:
            paintText(painter, band, item.y);
            break;
        }
    }
    // Drawn after all the bands, as the fills of titles and cells would otherwise cover the lines.
    paintGridLines(painter, placed);
    qreal y = m_height - m_footerHeight;
    for (const Band& band : m_footerBands) {
        paintText(painter, band, y);
        y += band.height;
    }
    painter.restore();
}

} // namespace Velstrom
