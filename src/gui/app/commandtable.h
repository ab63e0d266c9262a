#pragma once

#include "app/commands.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QWidget;

namespace Velstrom {

struct Terms;

// One row of the command table: everything the program shows of a command. Captions and hints
// are in the program's own words; the configured terms and translations go in when they are
// shown.
struct CommandRow
{
    enum class Toggle
    {
        None,
        Check, // a tick that shows a state: a panel, a column, a bar
        View   // one of the rota views: exactly one of them is ticked
    };

    Command id;
    const char* name;    // the action's object name
    const char* caption; // the menu caption, with its mnemonic
    const char* hint;    // the tool tip before the keys; the caption when empty
    const char* status;  // the status-bar text; the tool tip when empty
    QList<QKeySequence> keys;
    const char* icon;  // the freedesktop icon name
    const char* glyph; // the tool button's badge where the icon theme lacks the icon
    Toggle toggle = Toggle::None;
};

// The one table of commands: a QAction per command, made once and shared by the frame's menus
// and tool bar and every window's pop-up menus, so a caption, a shortcut or an on/off state is
// never kept twice. A triggered action goes to the first handler of the route (the window in
// front, then the frame) that can handle it, and every action is on exactly when some handler
// can handle it now.
class CommandTable : public QObject
{
    Q_OBJECT

public:
    using Route = std::function<QList<CommandHandler*>()>;

    explicit CommandTable(QObject* parent = nullptr);
    ~CommandTable() override;

    static const std::vector<CommandRow>& rows();
    static const CommandRow& row(Command command);

    QAction* action(Command command) const;
    QList<QAction*> actions() const { return m_actions; }
    // Adds the commands to a menu or tool bar in this order; an empty entry is a separator.
    void addTo(QWidget* menuOrBar, const QList<std::optional<Command>>& commands) const;

    // Who carries out commands, asked in order every time: the frame sets the window in front
    // and itself.
    void setRoute(Route route);
    CommandHandler* handlerFor(Command command) const;
    // Carries out a command as its action would, if some handler can handle it now.
    void run(Command command);
    // Sets every action on or off, and the ticks of those that show a state.
    void updateState();

    // What a step of a window's undo stack is called after the command that made it: the
    // caption without its mnemonic and dots ("Auto Allocate Shifts").
    QString stepCaption(Command command) const;

    // Captions, hints and status texts made again from the table through the configured words.
    // Run it whenever the terms change; applying the same terms twice changes nothing.
    void applyTerms(const Terms& terms);

signals:
    // A command was carried out; the state is already updated.
    void commandRan(Command command);

private:
    QList<QAction*> m_actions; // in the order of rows()
    QStringList m_captions;    // the table's captions in the configured words, in the same order
    QActionGroup* m_views;
    Route m_route;
};

} // namespace Velstrom
