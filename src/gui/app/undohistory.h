#pragma once

#include "app/commands.h"
#include "data/changejournal.h"

#include <QObject>
#include <QString>

class QUndoStack;

namespace Velstrom {

class AppContext;
class CommandTable;

// The undo stack of one window: every change the window makes is one step, kept as its change
// journal. A step undone or redone is written back in a transaction of its own; a step whose rows
// someone else has changed since is refused with the reason, changing nothing, and leaves the
// stack. Steps are rows, not weeks: they keep working while the window moves from week to week.
class UndoHistory : public QObject
{
    Q_OBJECT

public:
    // Steps are named after the commands of the table (the bare command names without one).
    UndoHistory(AppContext& app, const CommandTable* commands, QObject* parent = nullptr);
    ~UndoHistory() override;

    QUndoStack* stack() const { return m_stack; }

    // Undo and Redo, as the window's command handler answers them.
    bool canHandle(Command command) const;
    void handle(Command command);
    QString caption(Command command) const;

    // Records what is written while it lives as one step named after the command; inside
    // another step it adds to that one.
    class Step
    {
    public:
        Step(UndoHistory& history, Command command);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        UndoHistory& m_history;
        QString m_caption;
        JournalCapture m_capture;
    };

signals:
    // A step was undone or redone (or refused): what the window shows may have changed.
    void applied();
    // The stack changed: what Undo and Redo say and whether they are on.
    void stateChanged();

private:
    void push(ChangeJournal journal);

    AppContext& m_app;
    const CommandTable* m_commands;
    QUndoStack* m_stack;
};

} // namespace Velstrom
