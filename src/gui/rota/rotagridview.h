#pragma once

#include "rota/rotaweek.h"

#include <QTableView>

#include <functional>

namespace Velstrom {

// The grid of the rota window (and, without ranges, of its duty cover): the current cell and a
// run of day cells dragged in one line, the corner marks that answer clicks and hints, and the
// keys that edit a cell (F2, a letter or a digit). Delete and the other command keys belong to
// the command table.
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

    void setHintProvider(HintProvider provider) { m_hints = std::move(provider); }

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

private:
    bool m_dayRanges;
    HintProvider m_hints;
    bool m_rangeActive = false;
    bool m_dragging = false;
    int m_rangeLine = -1;
    int m_anchorColumn = -1;
    int m_endColumn = -1;
};

} // namespace Velstrom
