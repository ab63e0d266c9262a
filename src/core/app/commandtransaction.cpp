#include "commandtransaction.h"

#include "app/appcontext.h"

namespace Velstrom {

bool runCommandTransaction(AppContext& app, const std::function<void()>& body)
{
    Database& db = app.database;
    const int failuresBefore = db.failureCount();
    const bool outermost = !db.inTransaction();
    QString failure;
    {
        TransactionGuard guard(db);
        if (!guard.isActive()) {
            failure =
                QStringLiteral("The database is busy; nothing was changed.\n\n") + db.lastError();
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
    // Told once, by the outermost command, when the lock is released.
    if (outermost)
        app.prompter.error(failure);
    return false;
}

} // namespace Velstrom
