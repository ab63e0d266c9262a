#pragma once

#include "app/commands.h"

#include <QStringList>
#include <QWidget>

class QSettings;

namespace Velstrom {

// A window that lives inside the frame: a weekly rota, a year planner or the configuration
// window. While it is in front, the frame's commands come to it first: it answers whether it
// can handle each one now (CommandHandler::canHandle) and carries out those it can. A new kind
// of child is a new subclass; its commands are rows of the command table.
class ChildWindow : public QWidget, public CommandHandler
{
    Q_OBJECT

public:
    explicit ChildWindow(QWidget* parent = nullptr) : QWidget(parent) {}

    bool canHandle(Command command) const override
    {
        (void)command;
        return false;
    }
    void handle(Command command) override { (void)command; }

    // The name the window's state is kept under: its caption, unless the kind says otherwise.
    virtual QString stateName() const { return windowTitle(); }
    // The texts kept with its state; a desktop restore reopens the window from the first ones.
    virtual QStringList otherInfo() const { return {}; }
    // Keeps its state twice: under its own name, and as an entry of the saved desktop.
    virtual void saveDesktopEntry(QSettings& settings);
    // The configured words changed: the window puts them into the texts it makes itself (its
    // title, headings, grid titles); its captions have had them already.
    virtual void termsChanged() {}
    // The page of the bundled help that the tool bar's Help opens while the window is in front.
    virtual QString helpTopic() const = 0;

    // Tells a passing outcome in the frame's status bar for a few seconds; nothing outside a
    // frame.
    void showStatus(const QString& message);

signals:
    // What the window can handle, or a tick it shows, changed; the frame sets its commands again.
    void commandStateChanged();
};

} // namespace Velstrom
