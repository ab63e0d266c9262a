/*
 * Copies a widget's place and a header's columns into plain values and puts them back. Restoring
 * works in terms of what was stored: a missing size or position part keeps the widget's current
 * value, and columns are found by field name, not by number. Separate functions push a visible
 * window back inside a work area that has changed.
 */
#include "windowplacement.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QWidget>

namespace Velstrom {

WindowGeometry capturedGeometry(const QWidget* window)
{
    WindowGeometry geometry;
    geometry.width = window->width();
    geometry.height = window->height();
    geometry.left = window->x();
    geometry.top = window->y();
    // Minimised is tested first, so a window that is both minimised and maximised is stored as 1.
    geometry.state = window->isMinimized() ? 1 : window->isMaximized() ? 2 : 0;
    return geometry;
}

void applyStoredState(QWidget* window, const StoredWindowState& state)
{
    // With only a width of 800 stored and a current height of 600, the window becomes 800 by 600.
    if (state.width || state.height)
        window->resize(state.width.value_or(window->width()),
                       state.height.value_or(window->height()));
    if (state.top || state.left)
        window->move(state.left.value_or(window->x()), state.top.value_or(window->y()));
    // A place saved on another screen, or at another scale, must not leave the window out of
    // reach: it comes back within the work area of the screen it is nearest to.
    if (window->isWindow()) {
        QList<QRect> workAreas;
        for (const QScreen* screen : QGuiApplication::screens())
            workAreas.append(screen->availableGeometry());
        const QRect placed = placeInWorkAreas(window->geometry(), workAreas);
        if (placed != window->geometry())
            window->setGeometry(placed);
    }
    if (!state.state)
        return;
    // Other flags, such as full screen, are kept. A stored 0 adds nothing back, so it returns the
    // window to normal.
    Qt::WindowStates flags = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (*state.state == 1)
        flags |= Qt::WindowMinimized;
    else if (*state.state == 2)
        flags |= Qt::WindowMaximized;
    window->setWindowState(flags);
}

void fitWindowIntoWorkArea(QWidget* window, const QRect& workArea)
{
    if (!window->isVisible() || window->isMinimized() || window->isMaximized())
        return;
    const QRect fitted = fitIntoWorkArea(window->geometry(), workArea);
    if (fitted != window->geometry())
        window->setGeometry(fitted);
}

void keepInWorkArea(QWidget* window)
{
    // The window is the context object, so the connection ends with it and the captured pointer is
    // not used afterwards.
    if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        QObject::connect(screen, &QScreen::availableGeometryChanged, window,
                         [window](const QRect& area) { fitWindowIntoWorkArea(window, area); });
}

GridLayout gridLayoutOf(const QHeaderView* header, const QStringList& fieldNames)
{
    GridLayout layout;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // value() gives an empty name for a column beyond fieldNames, and a hidden section reports
        // size 0.
        layout.append({fieldNames.value(logical), !header->isSectionHidden(logical),
                       header->sectionSize(logical)});
    }
    return layout;
}

void applyGridLayout(QHeaderView* header, const QStringList& fieldNames, const GridLayout& layout)
{
    for (int visual = 0; visual < layout.size() && visual < header->count(); ++visual) {
        const GridColumn& column = layout.at(visual);
        // Fields the header no longer has are skipped.
        const int logical = int(fieldNames.indexOf(column.field));
        if (logical < 0 || logical >= header->count())
            continue;
        // Going from left to right leaves the columns already placed alone: for A, B, C and a
        // stored order C, A, B, the first move gives C, A, B and the others change nothing.
        header->moveSection(header->visualIndex(logical), visual);
        header->setSectionHidden(logical, !column.visible);
        // A column stored while hidden has width 0, so it keeps the size it has.
        if (column.width > 0)
            header->resizeSection(logical, column.width);
    }
}

} // namespace Velstrom
