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

QFont RotaCellDelegate::cellFont(const QFont& base, const QModelIndex& index)
{
    QFont font = base;
    if (const QVariant bold = index.data(Qt::FontRole); bold.isValid())
        font.setBold(bold.value<QFont>().bold());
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

void RotaCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const QRect cell = option.rect;
    const bool highlighted = m_highlighted && m_highlighted(index);
    painter->save();

    const QFont font = cellFont(option.font, index);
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
            textColour = textColourOn(background);
        else if (const QVariant colour = index.data(Qt::ForegroundRole); colour.isValid())
            textColour = readableOn(colour.value<QColor>(), background);
    }

    if (index.data(RotaWeekModel::TopStrokeRole).toBool() && !highlighted) {
        painter->setPen(QColor(192, 192, 192));
        painter->drawLine(cell.topLeft(), cell.topRight());
    }

    const QRect textArea = cell.adjusted(kInset, kInset, -kInset, 0);
    const int alignment = highlighted ? int(Qt::AlignLeft | Qt::AlignTop)
                          : index.data(Qt::TextAlignmentRole).isValid()
                              ? index.data(Qt::TextAlignmentRole).toInt()
                              : int(Qt::AlignLeft | Qt::AlignTop);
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
    painter->restore();
}

} // namespace Velstrom
