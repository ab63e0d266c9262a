/*
 * Provides the weekly notes: a plain text memo under a bold caption. The memo claims Ctrl+U and
 * Ctrl+D for itself before shortcuts see them, and offers the same actions in its own menu. It
 * emits entered and left as the focus comes and goes, so that its owner can act on the notes.
 */
#include "weeklynotespanel.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace Velstrom {

WeeklyNotesEdit::WeeklyNotesEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("weeklyNotes"));
    // Tab moves on to the next widget instead of putting a tab character in the notes.
    setTabChangesFocus(true);
}

namespace {

bool isMemoKey(const QKeyEvent* key)
{
    // The modifiers must be Ctrl alone, so Ctrl+Shift+U is not taken.
    return key->modifiers() == Qt::ControlModifier &&
           (key->key() == Qt::Key_U || key->key() == Qt::Key_D);
}

} // namespace

bool WeeklyNotesEdit::event(QEvent* event)
{
    // Ctrl+U and Ctrl+D are rota commands everywhere else; inside the memo they undo and delete.
    if (event->type() == QEvent::ShortcutOverride && isMemoKey(static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt deliver the key as an ordinary press, which
        // keyPressEvent then handles.
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void WeeklyNotesEdit::keyPressEvent(QKeyEvent* event)
{
    if (isMemoKey(event)) {
        if (event->key() == Qt::Key_U)
            undo();
        else
            textCursor().removeSelectedText();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void WeeklyNotesEdit::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    emit entered();
}

void WeeklyNotesEdit::focusOutEvent(QFocusEvent* event)
{
    // The memo's own pop-up menu takes the focus for a moment; that is not leaving.
    if (event->reason() != Qt::PopupFocusReason)
        emit left();
    QPlainTextEdit::focusOutEvent(event);
}

void WeeklyNotesEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const bool hasSelection = textCursor().hasSelection();
    // The text after the tab is only displayed beside the action; the keys themselves are handled
    // by the editor.
    menu.addAction(tr("&Undo\tCtrl+U"), this, &QPlainTextEdit::undo)
        ->setEnabled(document()->isUndoAvailable());
    menu.addSeparator();
    menu.addAction(tr("Cu&t\tCtrl+X"), this, &QPlainTextEdit::cut)->setEnabled(hasSelection);
    menu.addAction(tr("&Copy\tCtrl+C"), this, &QPlainTextEdit::copy)->setEnabled(hasSelection);
    menu.addAction(tr("&Paste\tCtrl+V"), this, &QPlainTextEdit::paste)->setEnabled(canPaste());
    menu.addAction(tr("&Delete\tCtrl+D"), this, [this] { textCursor().removeSelectedText(); })
        ->setEnabled(hasSelection);
    menu.addSeparator();
    menu.addAction(tr("&Select All\tCtrl+A"), this, &QPlainTextEdit::selectAll);
    // exec blocks until the menu closes, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

WeeklyNotesPanel::WeeklyNotesPanel(QWidget* parent)
    : QWidget(parent), m_memo(new WeeklyNotesEdit(this))
{
    setObjectName(QStringLiteral("weeklyNotesPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    m_caption = new QLabel(tr("Weekly Notes"), this);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    layout->addWidget(m_caption);
    layout->addWidget(m_memo);
}

} // namespace Velstrom
