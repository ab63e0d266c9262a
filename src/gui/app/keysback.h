#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace Velstrom {

// Gives the keys back to the window that had them when one of our windows came up, once that
// window goes while it holds them. Most window systems do so by themselves; where one does not,
// the keyboard would be left with no window at all and the user would have to reach for the
// mouse.
class KeysBack
{
public:
    // As the window is about to show: the window that has the keys now.
    void showing(const QWidget* window)
    {
        QWidget* active = QApplication::activeWindow();
        m_before = active != window ? active : nullptr;
    }
    // Once the window is hidden; held says whether it had the keys as it went. A window the user
    // went to in the meantime keeps them.
    void hidden(const QWidget* window, bool held)
    {
        const QWidget* active = QApplication::activeWindow();
        if (held && m_before && m_before->isVisible() && (!active || active == window))
            m_before->activateWindow();
    }

    // A window's setVisible override in one call: base is the base class's setVisible.
    template <typename SetVisible>
    void setVisible(const QWidget* window, bool visible, SetVisible base)
    {
        if (visible && !window->isVisible())
            showing(window);
        const bool held = !visible && window->isActiveWindow();
        base(visible);
        if (!visible)
            hidden(window, held);
    }

private:
    QPointer<QWidget> m_before;
};

} // namespace Velstrom
