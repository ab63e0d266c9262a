/*
 * Draws a tool button filled with its current colour and drops down a grid of ready colours, plus
 * a way into the full colour dialog. Both the grid and the dialog end in choose(), which closes
 * the menu, stores the value and emits colorChosen, while setValue() changes the colour silently.
 * Colours are kept as stored numbers and turned into a QColor just for drawing and for the dialog.
 */
#include "colorbutton.h"

#include "data/storedcolour.h"

#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace Velstrom {

namespace {

constexpr int kRows = 4;
constexpr int kColumns = 5;

int stored(int red, int green, int blue)
{
    return int(StoredColour::fromRgb(red, green, blue).stored());
}

// Unlike a rota cell, where 0 is no colour, a colour button's 0 is black.
QColor shown(int value)
{
    return QColor::fromRgb(StoredColour::fromStored(value).rgb());
}

// The outline is drawn one pixel inside the right and bottom edges, since a one-pixel pen would
// otherwise fall outside the pixmap there. A disabled swatch is grey whatever its colour.
QIcon swatchIcon(const QColor& colour, const QSize& size, bool enabled)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(enabled ? Qt::black : Qt::gray);
    painter.setBrush(enabled ? colour : QColor(Qt::lightGray));
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

const QList<int>& ColorButton::palette()
{
    // The sixteen colours every rota has always had, and four soft ones for whole-day marks.
    static const QList<int> colours = {
        stored(0, 0, 0),       stored(128, 0, 0),     stored(0, 128, 0),     stored(128, 128, 0),
        stored(0, 0, 128),     stored(128, 0, 128),   stored(0, 128, 128),   stored(128, 128, 128),
        stored(192, 192, 192), stored(255, 0, 0),     stored(0, 255, 0),     stored(255, 255, 0),
        stored(0, 0, 255),     stored(255, 0, 255),   stored(0, 255, 255),   stored(255, 255, 255),
        stored(192, 220, 192), stored(166, 202, 240), stored(255, 251, 240), stored(255, 204, 153)};
    return colours;
}

ColorButton::ColorButton(QWidget* parent) : QToolButton(parent), m_menu(new QMenu(this))
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(40, 14));
    setMenu(m_menu);

    auto* panel = new QWidget(m_menu);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // The index in palette() fixes both the object name and the cell: with five columns, index 7
    // is "swatch7" in row 1, column 2.
    for (int i = 0; i < palette().size(); ++i) {
        const int value = palette().at(i);
        auto* swatch = new QToolButton(panel);
        swatch->setObjectName(QStringLiteral("swatch%1").arg(i));
        swatch->setAutoRaise(true);
        swatch->setIconSize(QSize(18, 18));
        swatch->setIcon(swatchIcon(shown(value), QSize(18, 18), true));
        swatch->setToolTip(shown(value).name());
        // The value is captured by copy because the loop variable is gone by the time of the
        // click.
        connect(swatch, &QToolButton::clicked, this, [this, value] { choose(value); });
        grid->addWidget(swatch, i / kColumns, i % kColumns);
    }
    static_assert(kRows * kColumns == 20);
    layout->addLayout(grid);
    auto* other = new QPushButton(tr("&Other"), panel);
    other->setObjectName(QStringLiteral("otherColour"));
    connect(other, &QPushButton::clicked, this, &ColorButton::chooseOther);
    layout->addWidget(other);
    auto* action = new QWidgetAction(m_menu);
    action->setDefaultWidget(panel);
    m_menu->addAction(action);
    repaintSwatch();
}

void ColorButton::setValue(int value)
{
    m_value = value;
    repaintSwatch();
}

void ColorButton::choose(int value)
{
    m_menu->close();
    setValue(value);
    emit colorChosen(value);
}

void ColorButton::chooseOther()
{
    m_menu->close();
    const QColor colour = QColorDialog::getColor(shown(m_value), this);
    // A cancelled dialog returns an invalid colour, so the old value stays and no signal is sent.
    if (colour.isValid())
        choose(stored(colour.red(), colour.green(), colour.blue()));
}

void ColorButton::changeEvent(QEvent* event)
{
    // The icon is painted for one enabled state, so it has to be drawn again when that state
    // changes.
    if (event->type() == QEvent::EnabledChange)
        repaintSwatch();
    QToolButton::changeEvent(event);
}

void ColorButton::repaintSwatch()
{
    setIcon(swatchIcon(shown(m_value), iconSize(), isEnabled()));
    setToolTip(isEnabled() ? shown(m_value).name() : QString());
}

} // namespace Velstrom
