/*
 * Gives child windows a timed message in the enclosing main window's status bar, and saves their
 * geometry and texts under two keys.
 */
#include "childwindow.h"

#include "app/windowplacement.h"
#include "app/windowstate.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace Velstrom {

void ChildWindow::showStatus(const QString& message)
{
    if (auto* frame = qobject_cast<QMainWindow*>(window()))
        frame->statusBar()->showMessage(message, 10000);
}

void ChildWindow::saveDesktopEntry(QSettings& settings)
{
    // Inside the frame the window's place is that of its sub-window.
    const QWidget* placed = qobject_cast<const QMdiSubWindow*>(parentWidget())
                                ? parentWidget()
                                : static_cast<const QWidget*>(this);
    // Measured once, so both saves hold the same geometry; setKeyName() must stay between them, or
    // the second would overwrite the first.
    const WindowGeometry geometry = capturedGeometry(placed);
    WindowStateStore store(settings, stateName());
    store.save(geometry, otherInfo());
    store.setKeyName(WindowStateStore::desktopKey());
    store.save(geometry, otherInfo());
}

} // namespace Velstrom
