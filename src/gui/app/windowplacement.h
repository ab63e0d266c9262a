#pragma once

#include "app/windowstate.h"

#include <QStringList>

class QHeaderView;
class QWidget;

namespace Velstrom {

// Between a widget and the stored form of its place and of its grid columns.

WindowGeometry capturedGeometry(const QWidget* window);
// Size first, then place, then the state, so that a maximised window un-maximises to the size
// it was stored with. A top-level window is kept within the work area of its nearest screen.
void applyStoredState(QWidget* window, const StoredWindowState& state);
// After the work area shrinks, a window shown and neither minimised nor maximised is pushed into
// it and made no larger than it.
void fitWindowIntoWorkArea(QWidget* window, const QRect& workArea);
// Does that every time the work area of the window's screen changes.
void keepInWorkArea(QWidget* window);

// The columns of a table header in display order; fieldNames name the model's columns.
GridLayout gridLayoutOf(const QHeaderView* header, const QStringList& fieldNames);
void applyGridLayout(QHeaderView* header, const QStringList& fieldNames, const GridLayout& layout);

} // namespace Velstrom
