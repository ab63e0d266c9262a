/*
 * Keeps a column of buttons in step with a list of open windows and acts on the window behind a
 * button. Callers report windows through addWindow(), updateWindow() and removeWindow(). Windows
 * are held by QPointer, so one destroyed without notice reads as null. A click or a menu request
 * first records its window in m_lastPressed, which the shared menu's actions then use. The list's
 * own place is loaded on show and stored on close.
 */
#include "windowlistwindow.h"

#include "app/windowplacement.h"
#include "app/windowstate.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

// The list keeps its place under the name of the family's shared tools, as it always did.
WindowStateStore listStore(QSettings& settings)
{
    WindowStateStore store(settings, QStringLiteral("WindowList"));
    store.setSoftwareName(QStringLiteral("Brannoway"));
    return store;
}

} // namespace

WindowListWindow::WindowListWindow(QSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_settings(settings),
      m_buttons(new QVBoxLayout), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("WindowListWindow"));
    setWindowTitle(tr("Window List"));
    auto* inner = new QWidget;
    inner->setLayout(m_buttons);
    m_buttons->setContentsMargins(0, 0, 0, 0);
    m_buttons->setSpacing(0);
    // The stretch stays the last item and takes the spare height, which keeps the buttons together
    // at the top.
    m_buttons->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(inner);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    resize(180, 260);

    // One menu serves all buttons, so its target is looked up when an action runs; a window
    // destroyed while the menu was open gives null and nothing happens.
    m_menu->addAction(tr("&Close"), this, [this] {
        if (m_lastPressed) {
            // A window inside the MDI area is wrapped in a QMdiSubWindow, and it is the wrapper
            // that has to be closed or minimised.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(m_lastPressed->parentWidget()))
                sub->close();
            else
                m_lastPressed->close();
        }
    });
    m_menu->addAction(tr("&Minimize"), this, [this] {
        if (m_lastPressed) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(m_lastPressed->parentWidget()))
                sub->showMinimized();
            else
                m_lastPressed->showMinimized();
        }
    });
}

void WindowListWindow::addWindow(QWidget* window)
{
    // Null, a window already listed and anything beyond kMaxEntries are passed over without a
    // message.
    if (!window || buttonFor(window) || m_entries.size() >= kMaxEntries)
        return;
    auto* button = new QPushButton(window->windowTitle());
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    QPointer<QWidget> target(window);
    connect(button, &QPushButton::clicked, this, [this, target] {
        m_lastPressed = target;
        if (target)
            activate(target);
    });
    connect(button, &QWidget::customContextMenuRequested, this, [this, button, target](QPoint at) {
        m_lastPressed = target;
        m_menu->popup(button->mapToGlobal(at));
    });
    // Inserting at count - 1 puts the button just before the stretch: with two buttons the count
    // is 3, so the new one goes in at 2. The layout also gives the button its parent.
    m_buttons->insertWidget(m_buttons->count() - 1, button);
    m_entries.append({target, button});
}

void WindowListWindow::removeWindow(QWidget* window)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        // Entries whose window is already gone are dropped in the same pass.
        if (m_entries.at(i).window == window || !m_entries.at(i).window) {
            delete m_entries.at(i).button;
            // Stepping back after the removal makes the loop look at the entry that moved into
            // this place: removing entry 1 brings the old entry 2 to index 1, which is tested
            // next.
            m_entries.removeAt(i--);
        }
    }
}

void WindowListWindow::updateWindow(QWidget* window)
{
    if (QPushButton* button = buttonFor(window))
        button->setText(window->windowTitle());
}

QList<QWidget*> WindowListWindow::windows() const
{
    QList<QWidget*> all;
    for (const Entry& entry : m_entries) {
        if (entry.window)
            all.append(entry.window);
    }
    return all;
}

QPushButton* WindowListWindow::buttonFor(QWidget* window) const
{
    for (const Entry& entry : m_entries) {
        if (entry.window == window)
            return entry.button;
    }
    return nullptr;
}

void WindowListWindow::activate(QWidget* window)
{
    // A window in the frame is activated through its MDI area, and restored first if minimised;
    // raise() and activateWindow() below are for top-level windows.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        if (sub->isMinimized())
            sub->showNormal();
        sub->show();
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        sub->widget()->setFocus();
        return;
    }
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

// The place is read again at every show. Since only closeEvent() stores it, a plain hide() leaves
// the earlier stored place in force.
void WindowListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    StoredWindowState state;
    QStringList ignored;
    WindowStateStore store = listStore(m_settings);
    store.load(state, ignored);
    applyStoredState(this, state);
    emit visibilityChanged(true);
}

void WindowListWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit visibilityChanged(false);
}

void WindowListWindow::closeEvent(QCloseEvent* event)
{
    saveGeometry();
    QWidget::closeEvent(event);
}

void WindowListWindow::saveGeometry()
{
    WindowStateStore store = listStore(m_settings);
    store.save(capturedGeometry(this), {});
}

} // namespace Velstrom
