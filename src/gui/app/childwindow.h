#pragma once

#include "app/commands.h"

#include <QStringList>
#include <QWidget>

class QSettings;

namespace Velstrom {

// A window that lives inside the frame: a weekly rota, a year planner or the configuration
// window. The frame routes its menu and tool-bar commands to the one in front through this
// interface and asks it which commands suit it; a new kind of child is a new subclass.
class ChildWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ChildWindow(QWidget* parent = nullptr) : QWidget(parent) {}

    virtual ChildKind kind() const = 0;
    // The frame's command state while this window is in front; rota windows change it with
    // their view.
    virtual CommandMode commandMode() const;
    // Whether the window carries out a command of its kind right now. The frame keeps the
    // others disabled.
    virtual bool canHandle(Command command) const
    {
        Q_UNUSED(command);
        return false;
    }
    virtual void handleCommand(Command command) { Q_UNUSED(command); }
    // A view check mark of the frame's Edit menu changed while this window was in front.
    virtual void applyViewOption(Command command, bool on)
    {
        Q_UNUSED(command);
        Q_UNUSED(on);
    }
    // Whether the window's own "Paste Cells" would act; the frame's Paste follows it.
    virtual bool canPaste() const { return false; }

    // The name the window's state is kept under: its caption, unless the kind says otherwise.
    virtual QString stateName() const { return windowTitle(); }
    // The texts kept with its state; a desktop restore reopens the window from the first ones.
    virtual QStringList otherInfo() const { return {}; }
    // Keeps its state twice: under its own name, and as an entry of the saved desktop.
    virtual void saveDesktopEntry(QSettings& settings);

    QString helpTopic() const;

signals:
    // The window's mode or what it can paste changed; the frame sets its commands again.
    void commandStateChanged();
};

} // namespace Velstrom
