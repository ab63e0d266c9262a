#pragma once

#include "rota/rotaweek.h"

#include <QTableView>

#include <functional>

namespace Velstrom {

// The grid of the rota window (and, without ranges, of its duty cover): the current cell and a
// run of day cells dragged in one line, the corner marks that answer clicks and hints, and the
// keys that edit a cell (F2, a letter or a digit). Delete and the other command keys belong to
// the command table. Its first columns may be frozen: they stay in place, drawn by a second
// view over the grid's left edge, when the grid scrolls sideways.
class RotaGridView : public QTableView
{
    Q_OBJECT

public:
    enum class Corner
    {
        None,
        TopRight,
        BottomRight
    };
    using HintProvider = std::function<QString(const QModelIndex&, Corner)>;

    explicit RotaGridView(bool dayRanges, QWidget* parent = nullptr);

    void setHintProvider(HintProvider provider);
    // The hint at a point of the viewport: the provider's, after the whole text of a cell that
    // shows it cut short.
    QString hintAt(const QPoint& point) const;

    void setModel(QAbstractItemModel* model) override;
    // A column that is not frozen never ends up under the frozen part.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // The first count columns stay in place when the grid scrolls sideways.
    void setFrozenColumns(int count);
    // The view that draws the frozen columns; none until columns are frozen.
    RotaGridView* frozenView() const { return m_frozen; }
    // The width the frozen columns cover at the viewport's left.
    int frozenWidth() const;
    // Columns first to last, both included, all one width.
    void setColumnWidths(int first, int last, int width);

    bool isHighlighted(const QModelIndex& index) const;
    bool rangeActive() const { return m_rangeActive; }
    // The current line and column with the dragged range, if it still ends at the current cell.
    CellSelection selection(const QString& personRef) const;
    void clearCellRange();
    // As dragging does it: the range from the anchor column to the end column of the line,
    // which becomes the current cell.
    void selectRange(int line, int anchorColumn, int endColumn);

    static Corner cornerAt(const QRect& cell, const QPoint& point);

signals:
    void footnoteCornerClicked(const QModelIndex& index);
    void allocationCornerClicked(const QModelIndex& index);
    void editRequested(const QString& typed);
    void titleClicked(int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The frozen part of an owner grid.
    explicit RotaGridView(RotaGridView* owner);
    void setUp();
    void attachFrozen();
    void placeFrozen();

    RotaGridView* m_owner = nullptr;
    RotaGridView* m_frozen = nullptr;
    int m_frozenCount = 0;
    bool m_dayRanges;
    HintProvider m_hints;
    bool m_rangeActive = false;
    bool m_dragging = false;
    int m_rangeLine = -1;
    int m_anchorColumn = -1;
    int m_endColumn = -1;
};

} // namespace Velstrom
