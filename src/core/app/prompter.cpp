/*
 * Puts a question to the user unless a write transaction is open or the question was silenced
 * earlier. Both ask overloads end in the one taking a Question, which checks the transaction
 * first, then the silenced questions, and calls askUser last.
 */
#include "prompter.h"

#include "data/database.h"

#include <QCoreApplication>

namespace Velstrom {

namespace {

#ifdef QT_NO_DEBUG
bool assertOnLockedQuestion = false;
#else
bool assertOnLockedQuestion = true;
#endif

} // namespace

void Prompter::setAssertOnLockedQuestion(bool on)
{
    assertOnLockedQuestion = on;
}

Prompter::Answer Prompter::ask(const QString& text, Buttons buttons)
{
    Question question;
    question.text = text;
    question.buttons = buttons;
    return ask(question);
}

Prompter::Answer Prompter::ask(const Question& question)
{
    if (Database::writeTransactionOpen()) {
        if (assertOnLockedQuestion)
            Q_ASSERT_X(false, "Prompter::ask",
                       "a question was asked inside a write transaction: ask before it begins");
        // Reached when the assertion is switched off or compiled out. The caller sees an ordinary
        // Cancel, so the transactions are failed here as well.
        Database::failOpenTransactions(QCoreApplication::translate(
            "Prompter", "A question was asked while the database was locked for a change."));
        return Answer::Cancel;
    }
    // Needs both a store and a key; without either, dontAskAgain has no effect.
    const bool mayBeSilenced = m_silenced && !question.silenceKey.isEmpty();
    if (mayBeSilenced && m_silenced->isSilenced(question.silenceKey))
        return Answer::Yes;
    const Reply reply = askUser(question);
    // Only a Yes is kept: "Don't ask again" with No would make a command that never runs.
    if (mayBeSilenced && reply.dontAskAgain && reply.answer == Answer::Yes)
        m_silenced->silence(question.silenceKey);
    return reply.answer;
}

} // namespace Velstrom
