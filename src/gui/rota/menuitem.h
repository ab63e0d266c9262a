#pragma once

#include <QAction>
#include <QMenu>
#include <QString>

#include <functional>

namespace Velstrom {

// A pop-up menu item that shows its keys without binding them: the frame's menu owns those keys
// and forwards them to the window in front, and a second binding would make both ambiguous.
inline QAction* addMenuItem(QMenu* menu, const QString& caption, const QString& keys,
                            const std::function<void()>& run)
{
    QAction* action =
        menu->addAction(keys.isEmpty() ? caption : caption + QLatin1Char('\t') + keys);
    QObject::connect(action, &QAction::triggered, menu, run);
    return action;
}

} // namespace Velstrom
