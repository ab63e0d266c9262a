#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace Velstrom {

// Draws the cells of the rota and duty grids: colours and bold from the model, the current cell
// and a dragged range in white on teal with a maroon frame, and the small corner marks.
class RotaCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using Highlighted = std::function<bool(const QModelIndex&)>;

    RotaCellDelegate(Highlighted highlighted, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    static QColor teal() { return QColor(0, 128, 128); }
    static QColor maroon() { return QColor(128, 0, 0); }

private:
    Highlighted m_highlighted;
};

} // namespace Velstrom
