#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace Velstrom {

// Draws the cells of the rota and duty grids: colours and bold from the model, the current cell
// and a dragged range in white on teal with a maroon frame, and the small corner marks. A text
// that does not fit its cell ends in an ellipsis (the grid's hint then gives it whole).
class RotaCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using Highlighted = std::function<bool(const QModelIndex&)>;

    RotaCellDelegate(Highlighted highlighted, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The cell's font: the grid's, in bold where the model says so.
    static QFont cellFont(const QFont& base, const QModelIndex& index);
    // The text as drawn in a cell of that width: whole, or cut short with an ellipsis.
    static QString shownText(const QFont& font, const QString& text, int cellWidth);
    static bool textFits(const QFont& base, const QModelIndex& index, int cellWidth);

    static QColor teal() { return QColor(0, 128, 128); }
    static QColor maroon() { return QColor(128, 0, 0); }

private:
    Highlighted m_highlighted;
};

} // namespace Velstrom
