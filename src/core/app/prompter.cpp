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
    if (Database::writeTransactionOpen()) {
        if (assertOnLockedQuestion)
            Q_ASSERT_X(false, "Prompter::ask",
                       "a question was asked inside a write transaction: ask before it begins");
        Database::failOpenTransactions(QCoreApplication::translate(
            "Prompter", "A question was asked while the database was locked for a change."));
        return Answer::Cancel;
    }
    return askUser(text, buttons);
}

} // namespace Velstrom
