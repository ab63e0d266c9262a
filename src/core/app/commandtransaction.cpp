#include "commandtransaction.h"

#include "app/appcontext.h"
#include "data/serverengine.h"

namespace Velstrom {

// Rolled back for a serialization failure or a deadlock on a server, the outermost command runs
// again, at most three times in all.
bool runCommandTransaction(AppContext& app, const std::function<void()>& body)
{
    Database& db = app.database;
    const bool outermost = !db.inTransaction();
    // A server may end a transaction for a serialization failure or a deadlock with another
    // program's writes; the command, rolled back whole, is run again a bounded number of times.
    constexpr int kMostAttempts = 3;
    QString failure;
    for (int attempt = 1;; ++attempt) {
        const int failuresBefore = db.failureCount();
        failure.clear();
        {
            TransactionGuard guard(db);
            if (!guard.isActive()) {
                failure = QStringLiteral("The database is busy; nothing was changed.\n\n") +
                          db.lastError();
            } else {
                if (outermost)
                    app.lookups.holdRows(true);
                body();
                if (outermost)
                    app.lookups.holdRows(false);
                if (db.failureCount() != failuresBefore)
                    failure = QStringLiteral("The change could not be saved and nothing was "
                                             "changed.\n\n") +
                              db.lastError();
                else if (!guard.commit())
                    failure = QStringLiteral("The change could not be saved.\n\n") + db.lastError();
            }
        } // an uncommitted change is rolled back here, before anyone is told
        if (failure.isEmpty()) {
            app.state.dataChanged = true;
            return true;
        }
        if (!outermost || !onServer(db) || !ServerEngine::isConflict(db.lastError()) ||
            attempt == kMostAttempts)
            break;
    }
    // Told once, by the outermost command, when the lock is released.
    if (outermost)
        app.prompter.error(failure);
    return false;
}

} // namespace Velstrom
