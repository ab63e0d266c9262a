/*
 * Shows a table whose first columns can stay in place, and keeps a current cell with an optional
 * run of day cells in one line. The frozen part is a second RotaGridView made by the first: it
 * shares the owner's model and selection model, passes its signals and scrolling on to the owner,
 * and asks the owner which cells to highlight. Mouse and keys write the range fields,
 * currentChanged drops the range once the current cell leaves its end, and paintEvent hands each
 * visible cell to the delegate.
 */
#include "rotagridview.h"

#include "rotacelldelegate.h"
#include "rotaweekmodel.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QToolTip>

namespace Velstrom {

namespace {

// The corner marks are 6 device-independent pixels (Qt scales them with the screen); the
// corner that answers the mouse is one wider, so the mark's edge still hits.
constexpr int kCorner = 7;

} // namespace

RotaGridView::RotaGridView(bool dayRanges, QWidget* parent)
    : QTableView(parent), m_dayRanges(dayRanges)
{
    setUp();
}

// The owner is also the parent widget, so it deletes this part with itself.
RotaGridView::RotaGridView(RotaGridView* owner)
    : QTableView(owner), m_owner(owner), m_dayRanges(owner->m_dayRanges)
{
    setUp();
    // The owner keeps the focus and the keys; this part only draws and answers the mouse.
    setFocusPolicy(Qt::NoFocus);
    // Without a frame the part's contents begin exactly at its geometry's corner, which
    // placeFrozen relies on to line up the cells.
    setFrameShape(QFrame::NoFrame);
    // The bars are hidden but still hold values; the vertical one keeps both parts in step.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerPixel);
    setContextMenuPolicy(Qt::CustomContextMenu);
    m_hints = owner->m_hints;
}

void RotaGridView::setUp()
{
    // The frozen part draws the owner's current cell and range.
    setItemDelegate(new RotaCellDelegate(
        [this](const QModelIndex& index) {
            return (m_owner ? m_owner : this)->isHighlighted(index);
        },
        this));
    // The selection model still tracks a current cell in this mode. What looks selected comes from
    // isHighlighted alone.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    // Move events now arrive with no button down too, which is why mouseMoveEvent tests for the
    // left button.
    setMouseTracking(true);
    // The grid draws every pixel of its viewport itself (see paintEvent).
    viewport()->setAutoFillBackground(false);
    // Qt no longer clears the viewport before painting, so a pixel that paintEvent left out would
    // keep its old content.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &RotaGridView::titleClicked);
}

// The frozen part answers tooltips over its own cells and needs its own copy. One made later takes
// the provider in its constructor, so the order of this call and setFrozenColumns does not matter.
void RotaGridView::setHintProvider(HintProvider provider)
{
    m_hints = std::move(provider);
    if (m_frozen)
        m_frozen->m_hints = m_hints;
}

// The base call comes first: it gives this view a new selection model, which attachFrozen then
// shares with the frozen part.
void RotaGridView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    attachFrozen();
}

// The frozen part is made and connected once, on the first count above zero. Later calls only
// change m_frozenCount, which the connected lambdas read when they run. Going back to zero keeps
// the part, with its columns hidden and no width.
void RotaGridView::setFrozenColumns(int count)
{
    m_frozenCount = count;
    if (!m_frozen && count > 0) {
        m_frozen = new RotaGridView(this);
        viewport()->stackUnder(m_frozen);
        // Both parts must scroll in the same unit, since the raw scroll bar value is passed
        // between them; scrollTo also corrects the sideways position in pixels.
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
        // Both parts scroll up and down together; their widths are the owner's.
        connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        // The two connections do not chase each other: a scroll bar set to the value it already
        // has emits nothing.
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int column, int, int width) {
                    if (column < m_frozenCount)
                        m_frozen->setColumnWidth(column, width);
                    placeFrozen();
                });
        // A title of the frozen part resized by the mouse resizes the owner's column.
        connect(m_frozen->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int column, int, int width) {
                    if (column < m_frozenCount)
                        setColumnWidth(column, width);
                });
        // Signals are passed on so that listeners need only connect to the owner. The indexes suit
        // both views because the model is shared.
        connect(m_frozen, &RotaGridView::footnoteCornerClicked, this,
                &RotaGridView::footnoteCornerClicked);
        connect(m_frozen, &RotaGridView::allocationCornerClicked, this,
                &RotaGridView::allocationCornerClicked);
        connect(m_frozen, &RotaGridView::editRequested, this, &RotaGridView::editRequested);
        connect(m_frozen, &RotaGridView::titleClicked, this, &RotaGridView::titleClicked);
        connect(m_frozen, &QAbstractItemView::doubleClicked, this,
                &QAbstractItemView::doubleClicked);
        // The point arrives in the frozen viewport's coordinates and goes by way of the screen
        // into the owner's, where listeners expect it.
        connect(m_frozen, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            if (contextMenuPolicy() == Qt::CustomContextMenu)
                emit customContextMenuRequested(
                    viewport()->mapFromGlobal(m_frozen->viewport()->mapToGlobal(at)));
        });
    }
    attachFrozen();
}

// Runs after either a new model or a new frozen count, and does nothing until both a frozen part
// and a model exist. It may be repeated freely, as the models are exchanged only when they differ.
void RotaGridView::attachFrozen()
{
    if (!m_frozen || !model())
        return;
    if (m_frozen->model() != model()) {
        m_frozen->setModel(model());
        // Sharing the selection model gives both parts one current cell. A view does not delete
        // the selection model it is made to give up, so the part's own is remembered before the
        // exchange and deleted after it.
        QItemSelectionModel* own = m_frozen->selectionModel();
        m_frozen->setSelectionModel(selectionModel());
        delete own;
    }
    // With two frozen columns, 0 and 1 show unless the owner hides them, and those from 2 on are
    // hidden in the part.
    for (int c = 0; c < model()->columnCount(); ++c) {
        m_frozen->setColumnHidden(c, c >= m_frozenCount || isColumnHidden(c));
        if (c < m_frozenCount)
            m_frozen->setColumnWidth(c, columnWidth(c));
    }
    m_frozen->show();
    placeFrozen();
}

// Gives 0 without a model, and copes with a frozen count larger than the model's columns. Columns
// of 120 and 40 pixels cover 160, or 120 if the second is hidden.
int RotaGridView::frozenWidth() const
{
    int width = 0;
    for (int c = 0; c < m_frozenCount && model() && c < model()->columnCount(); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    return width;
}

void RotaGridView::setColumnWidths(int first, int last, int width)
{
    for (int c = first; c <= last; ++c)
        setColumnWidth(c, width);
}

// Called whenever the owner's size, header or column widths may have changed. Equal header heights
// and line heights keep each line of the two parts level.
void RotaGridView::placeFrozen()
{
    if (!m_frozen)
        return;
    m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_frozen->setGeometry(frameWidth(), frameWidth(), frozenWidth(),
                          viewport()->height() + horizontalHeader()->height());
    // Set last, as the new geometry can change how far the part is able to scroll.
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void RotaGridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFrozen();
}

void RotaGridView::updateGeometries()
{
    QTableView::updateGeometries();
    placeFrozen();
}

void RotaGridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!m_frozen || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // A frozen column is always in view sideways; any other must not end up under the frozen
    // part.
    const int sideways = horizontalScrollBar()->value();
    // The base call knows nothing of the frozen part and may scroll sideways for a column that is
    // already in view there; the saved position undoes that.
    QTableView::scrollTo(index, hint);
    if (index.column() < m_frozenCount) {
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    const int left = visualRect(index).left();
    // With 160 pixels frozen and the cell's left edge at 100, the bar goes back by 60 and the cell
    // then starts at 160, just clear of the frozen part.
    if (left < frozenWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth() - left));
}

// The cells, their grid lines and the empty space around them, each pixel drawn once. The table
// view's own painting fills the viewport first, draws a style panel under every cell and strokes
// the grid with a pen, a vertical line of which is as many spans as the window is tall: in a window
// showing a whole ward, that was most of the time spent drawing.
void RotaGridView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QRect dirty = event->rect();
    // Under the frozen part, it draws instead.
    if (m_frozen && m_frozen->isVisible())
        dirty.setLeft(std::max(dirty.left(), frozenWidth()));
    const QBrush empty = viewport()->palette().brush(viewport()->backgroundRole());
    const QHeaderView* lines = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    if (!model() || dirty.isEmpty()) {
        painter.fillRect(dirty, empty);
        return;
    }
    // All the cells in viewport coordinates. Scrolled 30 pixels sideways with columns 900 long in
    // all, this runs from -30 to 869; whatever is dirty outside it gets the empty brush.
    const QRect cells(-columns->offset(), -lines->offset(), columns->length(), lines->length());
    for (const QRect& part : QRegion(dirty).subtracted(QRegion(cells)))
        painter.fillRect(part, empty);
    const QRect drawn = dirty & cells;
    if (drawn.isEmpty())
        return;

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int grid = showGrid() ? 1 : 0;
    const QColor gridColour =
        QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    // visualIndexAt gives -1 where it finds no section. The first then falls back to 0 and the
    // last to the final section, so a miss draws too much rather than too little.
    const int firstLine = std::max(0, lines->visualIndexAt(drawn.top()));
    int lastLine = lines->visualIndexAt(drawn.bottom());
    if (lastLine < 0)
        lastLine = lines->count() - 1;
    int firstColumn = columns->visualIndexAt(drawn.left());
    int lastColumn = columns->visualIndexAt(drawn.right());
    // In a right-to-left layout the left edge holds the higher column, and the loops need to count
    // upwards.
    if (firstColumn > lastColumn && lastColumn >= 0)
        std::swap(firstColumn, lastColumn);
    firstColumn = std::max(0, firstColumn);
    if (lastColumn < 0)
        lastColumn = columns->count() - 1;

    QAbstractItemDelegate* delegate = itemDelegate();
    for (int v = firstLine; v <= lastLine; ++v) {
        // Loops go by position on screen, while the model and the size calls take logical numbers.
        const int line = lines->logicalIndex(v);
        if (lines->isSectionHidden(line))
            continue;
        const int top = rowViewportPosition(line);
        const int height = rowHeight(line);
        for (int h = firstColumn; h <= lastColumn; ++h) {
            const int column = columns->logicalIndex(h);
            if (columns->isSectionHidden(column))
                continue;
            // The grid line takes the cell's last pixel each way. A column at 100 that is 80 wide
            // gives the delegate 100 to 178 and leaves 179 for the line filled below.
            option.rect = QRect(columnViewportPosition(column), top, columnWidth(column) - grid,
                                height - grid);
            delegate->paint(&painter, option, model()->index(line, column));
        }
        // A line's grid line at its foot, a column's at its right edge: one fill each.
        if (grid)
            painter.fillRect(QRect(drawn.left(), top + height - 1, drawn.width(), 1), gridColour);
    }
    if (grid) {
        for (int h = firstColumn; h <= lastColumn; ++h) {
            const int column = columns->logicalIndex(h);
            if (!columns->isSectionHidden(column))
                painter.fillRect(QRect(columnViewportPosition(column) + columnWidth(column) - 1,
                                       drawn.top(), 1, drawn.height()),
                                 gridColour);
        }
    }
}

QString RotaGridView::hintAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    // No hint appears during a drag, where it would cover the cells being chosen.
    if (!index.isValid() || m_dragging)
        return {};
    const QRect cell = visualRect(index);
    const Corner corner = cornerAt(cell, point);
    QString hint = m_hints ? m_hints(index, corner) : QString();
    // Over a corner only the provider's hint shows; the full text of a shortened cell belongs to
    // the rest of it.
    if (corner == Corner::None && !RotaCellDelegate::textFits(font(), index, cell.width())) {
        const QString whole = index.data(Qt::DisplayRole).toString();
        hint = hint.isEmpty() ? whole : whole + QLatin1Char('\n') + hint;
    }
    return hint;
}

// Expects a point inside the cell. For a right edge at 99, x from 93 on counts, which is 7 pixels.
// The top is tested first, so it wins where a low line makes the corners overlap.
RotaGridView::Corner RotaGridView::cornerAt(const QRect& cell, const QPoint& point)
{
    if (point.x() <= cell.right() - kCorner)
        return Corner::None;
    if (point.y() < cell.top() + kCorner)
        return Corner::TopRight;
    if (point.y() > cell.bottom() - kCorner)
        return Corner::BottomRight;
    return Corner::None;
}

bool RotaGridView::isHighlighted(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    if (index == currentIndex())
        return true;
    if (!m_rangeActive || index.row() != m_rangeLine)
        return false;
    // A range may run leftwards: anchor 5 and end 3 cover columns 3 to 5.
    const int low = std::min(m_anchorColumn, m_endColumn);
    const int high = std::max(m_anchorColumn, m_endColumn);
    return index.column() >= low && index.column() <= high;
}

// Without a current cell the column is the first day. The range is handed out only while the
// current cell is at its end; otherwise rangeFrom and rangeTo keep their defaults.
CellSelection RotaGridView::selection(const QString& personRef) const
{
    CellSelection selection;
    selection.personRef = personRef;
    selection.column = currentIndex().isValid() ? currentIndex().column() : RotaColumn::kFirstDay;
    if (m_rangeActive && currentIndex().row() == m_rangeLine &&
        currentIndex().column() == m_endColumn) {
        selection.rangeFrom = std::min(m_anchorColumn, m_endColumn);
        selection.rangeTo = std::max(m_anchorColumn, m_endColumn);
    }
    return selection;
}

void RotaGridView::clearCellRange()
{
    m_rangeActive = false;
    m_rangeLine = currentIndex().row();
    m_anchorColumn = m_endColumn = currentIndex().column();
    viewport()->update();
}

void RotaGridView::selectRange(int line, int anchorColumn, int endColumn)
{
    if (!model())
        return;
    // The range is switched on only after the move, because setCurrentIndex runs currentChanged,
    // which drops an active range whose recorded end is still the old one.
    m_rangeActive = false;
    setCurrentIndex(model()->index(line, endColumn));
    m_rangeLine = line;
    m_anchorColumn = anchorColumn;
    m_endColumn = endColumn;
    // If either end is not a day, or this grid has no ranges, only the current cell moves.
    m_rangeActive = m_dayRanges && RotaColumn::isDay(anchorColumn) && RotaColumn::isDay(endColumn);
    viewport()->update();
}

void RotaGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // A range lives only while the current cell stays at its end.
    if (m_rangeActive && (current.row() != m_rangeLine || current.column() != m_endColumn))
        m_rangeActive = false;
    // Repaints everything, since cells of a dropped range lie outside the two indexes the base
    // call knows of.
    viewport()->update();
}

void RotaGridView::mousePressEvent(QMouseEvent* event)
{
    QToolTip::hideText();
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QTableView::mousePressEvent(event);
        return;
    }
    if (m_owner)
        m_owner->setFocus(Qt::MouseFocusReason);
    // The range fields are set before the base call, which moves the current cell and so runs
    // currentChanged. The range itself starts only when the mouse moves over a day cell.
    m_rangeActive = false;
    m_dragging = m_dayRanges;
    m_rangeLine = index.row();
    m_anchorColumn = m_endColumn = index.column();
    QTableView::mousePressEvent(event);
    // Checked after the base call, so listeners find the clicked cell already current. A corner
    // without its mark is a plain click.
    const Corner corner = cornerAt(visualRect(index), event->position().toPoint());
    if (corner == Corner::TopRight && index.data(RotaWeekModel::FootnoteMarkRole).toBool())
        emit footnoteCornerClicked(index);
    else if (corner == Corner::BottomRight &&
             (index.data(RotaWeekModel::SplitMarkRole).toBool() ||
              index.data(RotaWeekModel::AssignmentsMarkRole).toBool()))
        emit allocationCornerClicked(index);
}

void RotaGridView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    // Straying to another line or off the days leaves the range at its last good end. The current
    // cell stays at the anchor until the button is released.
    if (index.isValid() && index.row() == m_rangeLine && RotaColumn::isDay(index.column()) &&
        RotaColumn::isDay(m_anchorColumn)) {
        m_rangeActive = true;
        m_endColumn = index.column();
        viewport()->update();
    }
}

void RotaGridView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasDragging = m_dragging;
    m_dragging = false;
    if (wasDragging && m_rangeActive && event->button() == Qt::LeftButton) {
        const QModelIndex end = model()->index(m_rangeLine, m_endColumn);
        if (end != currentIndex()) {
            // Moving the current cell to the end keeps the range alive: it ends there.
            const int anchor = m_anchorColumn;
            const int last = m_endColumn;
            // Pressed on column 4 and released on 7, the current cell goes from 4 to 7 and the
            // range 4 to 7 stays.
            selectRange(m_rangeLine, anchor, last);
        }
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void RotaGridView::keyPressEvent(QKeyEvent* event)
{
    // Leaves out the keypad flag, so that Enter on the keypad still counts as having no modifier.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        m_rangeActive = false;
        QTableView::keyPressEvent(event);
        // On the first line Up moves nothing and currentChanged does not run, so the range is
        // cleared here as well.
        clearCellRange();
        return;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter edits the cell as F2 does (Ctrl+Enter, the properties, is the command table's).
        if (modifiers == Qt::NoModifier) {
            emit editRequested(QString());
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Shift+arrows stretch the range of days from the cell where it began, as dragging does.
        if (modifiers == Qt::ShiftModifier && m_dayRanges && currentIndex().isValid() &&
            RotaColumn::isDay(currentIndex().column())) {
            const int line = currentIndex().row();
            // An active range in this line keeps its anchor. From column 5, Shift+Right gives 5 to
            // 6; Shift+Left then brings the end back to the anchor, and the range is dropped.
            const int anchor =
                m_rangeActive && m_rangeLine == line ? m_anchorColumn : currentIndex().column();
            const int end = currentIndex().column() + (event->key() == Qt::Key_Left ? -1 : 1);
            if (RotaColumn::isDay(end)) {
                if (end == anchor) {
                    m_rangeActive = false;
                    setCurrentIndex(model()->index(line, end));
                    clearCellRange();
                } else {
                    selectRange(line, anchor, end);
                }
            }
            // At the edge of the days the key is used up without effect, so the current cell does
            // not slip out of them.
            return;
        }
        break;
    default:
        break;
    }
    const QString typed = event->text();
    // Shift is let through for capitals. Letters with Ctrl or Alt, and those typed in a grid
    // without ranges, go to the base class.
    if (m_dayRanges && (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier && typed.size() == 1 &&
        typed.at(0).isLetterOrNumber()) {
        emit editRequested(typed);
        return;
    }
    QTableView::keyPressEvent(event);
}

bool RotaGridView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString hint = hintAt(help->pos());
        // The tip belongs to a square of 5 pixels around the pointer. Leaving it hides the tip, so
        // a move from a cell's middle to its corner asks for the hint again.
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, viewport(),
                               QRect(help->pos() - QPoint(2, 2), QSize(5, 5)));
        return true;
    }
    return QTableView::viewportEvent(event);
}

} // namespace Velstrom
