#include "rotacelldelegate.h"

#include "rotaweekmodel.h"

#include "storedcolour.h"

#include <QFontMetrics>
#include <QPainter>

namespace Velstrom {

namespace {

constexpr int kInset = 2;
constexpr int kMark = 6; // large enough to see and to point at

} // namespace

RotaCellDelegate::RotaCellDelegate(Highlighted highlighted, QObject* parent)
    : QStyledItemDelegate(parent), m_highlighted(std::move(highlighted))
{
}

bool RotaCellDelegate::isBold(const QModelIndex& index)
{
    const QVariant font = index.data(Qt::FontRole);
    return font.isValid() && font.value<QFont>().bold();
}

QFont RotaCellDelegate::cellFont(const QFont& base, const QModelIndex& index)
{
    QFont font = base;
    if (isBold(index))
        font.setBold(true);
    return font;
}

QString RotaCellDelegate::shownText(const QFont& font, const QString& text, int cellWidth)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, cellWidth - 2 * kInset);
}

bool RotaCellDelegate::textFits(const QFont& base, const QModelIndex& index, int cellWidth)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    return shownText(cellFont(base, index), text, cellWidth) == text;
}

// Drawn for every cell of a whole ward at each paint, so it asks each role once, sets the pen and
// font it draws with instead of saving the painter's state, and keeps the colours it worked out.
void RotaCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const QRect cell = option.rect;
    const bool highlighted = m_highlighted && m_highlighted(index);

    // The painter keeps what the cell before set; most cells change neither font nor pen.
    const QFont& font = isBold(index) ? boldOf(option.font) : option.font;
    if (painter->font() != font)
        painter->setFont(font);

    QColor textColour = option.palette.color(QPalette::Text);
    if (highlighted) {
        painter->fillRect(cell, teal());
        textColour = Qt::white;
    } else {
        const QVariant fill = index.data(Qt::BackgroundRole);
        const QColor background =
            fill.isValid() ? fill.value<QColor>() : option.palette.color(QPalette::Base);
        painter->fillRect(cell, background);
        // Text on a fill takes black or white by the fill; a coloured text is made readable on
        // the palette's base, which may be dark.
        if (fill.isValid())
            textColour = m_colours.textOn(background);
        else if (const QVariant colour = index.data(Qt::ForegroundRole); colour.isValid())
            textColour = m_colours.readable(colour.value<QColor>(), background);
        if (index.data(RotaWeekModel::TopStrokeRole).toBool()) {
            painter->setPen(QColor(192, 192, 192));
            painter->drawLine(cell.topLeft(), cell.topRight());
        }
    }

    const QRect textArea = cell.adjusted(kInset, kInset, -kInset, 0);
    const QVariant aligned = highlighted ? QVariant() : index.data(Qt::TextAlignmentRole);
    const int alignment = aligned.isValid() ? aligned.toInt() : int(Qt::AlignLeft | Qt::AlignTop);
    if (painter->pen().color() != textColour || painter->pen().style() != Qt::SolidLine)
        painter->setPen(textColour);
    painter->drawText(textArea, alignment | Qt::TextSingleLine,
                      shownText(font, index.data(Qt::DisplayRole).toString(), cell.width()));

    if (highlighted) {
        painter->setPen(maroon());
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // A working-time finding: an orange mark in the top left corner.
    if (!index.data(RotaWeekModel::WorkingTimeRole).toString().isEmpty())
        painter->fillRect(QRect(cell.left(), cell.top(), kMark + 1, kMark + 1),
                          QColor(230, 120, 0));
    if (index.data(RotaWeekModel::FootnoteMarkRole).toBool())
        painter->fillRect(QRect(cell.right() - kMark + 1, cell.top(), kMark, kMark), Qt::red);
    const QRect corner(cell.right() - kMark + 1, cell.bottom() - kMark + 1, kMark, kMark);
    if (index.data(RotaWeekModel::SplitMarkRole).toBool())
        painter->fillRect(corner, Qt::blue);
    if (index.data(RotaWeekModel::AssignmentsMarkRole).toBool())
        painter->fillRect(corner, maroon());
}

const QFont& RotaCellDelegate::boldOf(const QFont& base) const
{
    if (!m_bold || m_boldBase != base) {
        m_boldBase = base;
        m_bold = base;
        m_bold->setBold(true);
    }
    return *m_bold;
}

QColor RotaCellDelegate::ColourMemo::textOn(const QColor& fill)
{
    const quint64 key = quint64(fill.rgba());
    auto found = m_textOn.constFind(key);
    if (found == m_textOn.cend())
        found = m_textOn.insert(key, textColourOn(fill).rgba());
    return QColor::fromRgba(*found);
}

QColor RotaCellDelegate::ColourMemo::readable(const QColor& text, const QColor& background)
{
    const quint64 key = (quint64(text.rgba()) << 32) | background.rgba();
    auto found = m_readable.constFind(key);
    if (found == m_readable.cend())
        found = m_readable.insert(key, readableOn(text, background).rgba());
    return QColor::fromRgba(*found);
}

} // namespace Velstrom
