/*
 * Keeps a dialog's place and size in QSettings, tied to its being shown and hidden. Showing sets
 * the size limits, loads the stored state, applies it or centres the dialog, and joins the window
 * list; hiding collects the extra texts, saves and leaves the list. Spontaneous events, which come
 * from the window system, skip all of this, so they neither reload nor save.
 */
#include "autosavedialog.h"

#include "app/windowlistwindow.h"
#include "app/windowplacement.h"
#include "app/windowstate.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace Velstrom {

AutoSaveDialog::AutoSaveDialog(QSettings& settings, const QString& windowName, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_windowName(windowName)
{
    keepInWorkArea(this);
}

void AutoSaveDialog::setSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    m_minWidth = minWidth;
    m_minHeight = minHeight;
    m_maxWidth = maxWidth;
    m_maxHeight = maxHeight;
}

void AutoSaveDialog::setConstraints()
{
    setMinimumSize(m_minWidth, m_minHeight);
    // Qt would take a maximum of 0 literally, so 0 is turned into its "no limit" value: limits of
    // 300, 200, 0, 600 allow any width from 300 up and heights from 200 to 600.
    setMaximumSize(m_maxWidth > 0 ? m_maxWidth : QWIDGETSIZE_MAX,
                   m_maxHeight > 0 ? m_maxHeight : QWIDGETSIZE_MAX);
}

void AutoSaveDialog::setVisible(bool visible)
{
    m_keysBack.setVisible(this, visible, [this](bool shown) { QDialog::setVisible(shown); });
}

void AutoSaveDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        setConstraints();
        StoredWindowState state;
        m_otherInfo.clear();
        WindowStateStore store(m_settings, m_windowName, m_prompter);
        // A load that returns false still counts as a stored state when it left a width behind.
        if (store.load(state, m_otherInfo) || state.width) {
            applyStoredState(this, state);
        } else if (m_centred) {
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                move(centredPosition(screen->geometry(), size()));
        }
        if (m_windowList)
            m_windowList->addWindow(this);
    }
    QDialog::showEvent(event);
}

void AutoSaveDialog::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous()) {
        addOtherInfo();
        saveUnder(WindowStateStore::formStateKey());
        if (m_windowList)
            m_windowList->removeWindow(this);
    }
    QDialog::hideEvent(event);
}

void AutoSaveDialog::saveWindowState()
{
    addOtherInfo();
    saveUnder(WindowStateStore::formStateKey());
    addOtherInfo();
    saveUnder(WindowStateStore::desktopKey());
}

bool AutoSaveDialog::saveUnder(const QString& keyName)
{
    WindowStateStore store(m_settings, m_windowName, m_prompter);
    store.setKeyName(keyName);
    return store.save(capturedGeometry(this), m_otherInfo);
}

} // namespace Velstrom
