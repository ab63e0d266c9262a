#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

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
    static bool isBold(const QModelIndex& index);
    static QFont cellFont(const QFont& base, const QModelIndex& index);
    // The text as drawn in a cell of that width: whole, or cut short with an ellipsis.
    static QString shownText(const QFont& font, const QString& text, int cellWidth);
    static bool textFits(const QFont& base, const QModelIndex& index, int cellWidth);

    static QColor teal() { return QColor(0, 128, 128); }
    static QColor maroon() { return QColor(128, 0, 0); }

private:
    // The colour a text takes on a fill, worked out once per pair of colours.
    class ColourMemo
    {
    public:
        QColor textOn(const QColor& fill);
        QColor readable(const QColor& text, const QColor& background);

    private:
        QHash<quint64, QRgb> m_textOn;
        QHash<quint64, QRgb> m_readable;
    };

    const QFont& boldOf(const QFont& base) const;

    Highlighted m_highlighted;
    mutable ColourMemo m_colours;
    mutable QFont m_boldBase;
    mutable std::optional<QFont> m_bold;
};

} // namespace Velstrom
