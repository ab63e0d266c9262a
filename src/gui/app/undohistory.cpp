/*
 * Turns the writes made during a Step's lifetime into one QUndoCommand. The Step captures a
 * journal, its destructor pushes it, and the stack later has the JournalStep apply that journal
 * backwards or forwards to the database. Each attempt marks the data as changed and emits
 * applied(), while the stack's own signals are passed on as stateChanged().
 */
#include "undohistory.h"

#include "app/appcontext.h"
#include "app/commandtable.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace Velstrom {

namespace {

class JournalStep : public QUndoCommand
{
public:
    // The base class is initialised first, so the caption is read before the journal is moved into
    // its member.
    JournalStep(UndoHistory& history, AppContext& app, ChangeJournal journal)
        : QUndoCommand(journal.caption), m_history(history), m_app(app),
          m_journal(std::move(journal))
    {
    }

    void undo() override { apply(ChangeJournal::Direction::Undo); }
    void redo() override
    {
        // Pushed after the change was made: the first redo has nothing to do.
        if (!m_made) {
            m_made = true;
            return;
        }
        apply(ChangeJournal::Direction::Redo);
    }

private:
    void apply(ChangeJournal::Direction direction)
    {
        QString problem;
        // QUndoStack deletes a command that is obsolete after its undo() or redo(), so a refused
        // step cannot be tried again.
        if (!m_journal.apply(m_app.database, direction, &problem)) {
            // Its rows are someone else's now: the step leaves the stack.
            setObsolete(true);
            m_app.prompter.error(problem);
        }
        // A refused step comes through here too, so that the window can pick up the rows that
        // caused the refusal.
        m_app.state.dataChanged = true;
        emit m_history.applied();
    }

    UndoHistory& m_history;
    AppContext& m_app;
    ChangeJournal m_journal;
    // False until the redo() that QUndoStack::push() itself calls.
    bool m_made = false;
};

} // namespace

UndoHistory::UndoHistory(AppContext& app, const CommandTable* commands, QObject* parent)
    : QObject(parent), m_app(app), m_commands(commands), m_stack(new QUndoStack(this))
{
    connect(m_stack, &QUndoStack::indexChanged, this, &UndoHistory::stateChanged);
    connect(m_stack, &QUndoStack::undoTextChanged, this, &UndoHistory::stateChanged);
    connect(m_stack, &QUndoStack::redoTextChanged, this, &UndoHistory::stateChanged);
}

UndoHistory::~UndoHistory() = default;

bool UndoHistory::canHandle(Command command) const
{
    if (command == Command::Undo)
        return m_stack->canUndo();
    if (command == Command::Redo)
        return m_stack->canRedo();
    return false;
}

void UndoHistory::handle(Command command)
{
    if (command == Command::Undo && m_stack->canUndo())
        m_stack->undo();
    else if (command == Command::Redo && m_stack->canRedo())
        m_stack->redo();
    emit stateChanged();
}

QString UndoHistory::caption(Command command) const
{
    if (command == Command::Undo && m_stack->canUndo())
        return tr("&Undo %1").arg(m_stack->undoText());
    if (command == Command::Redo && m_stack->canRedo())
        return tr("&Redo %1").arg(m_stack->redoText());
    return {};
}

void UndoHistory::push(ChangeJournal journal)
{
    // Pushing discards the steps that could be redone, so a command that wrote nothing must not
    // reach the stack.
    if (journal.isEmpty())
        return;
    m_stack->push(new JournalStep(*this, m_app, std::move(journal)));
}

UndoHistory::Step::Step(UndoHistory& history, Command command)
    : m_history(history),
      m_caption(history.m_commands ? history.m_commands->stepCaption(command)
                                   : QString::fromLatin1(CommandTable::row(command).name)),
      m_capture(history.m_app.database)
{
}

UndoHistory::Step::~Step()
{
    // An inner Step leaves its writes to the outermost one, which pushes them all under its own
    // caption.
    if (!m_capture.isOutermost())
        return;
    // The capture member outlives this body, so its journal has to be taken here, before members
    // are destroyed.
    ChangeJournal journal = m_capture.take();
    journal.caption = m_caption;
    m_history.push(std::move(journal));
}

} // namespace Velstrom
