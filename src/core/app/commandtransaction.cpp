#include "commandtransaction.h"

#include "app/appcontext.h"

namespace Velstrom {

bool runCommandTransaction(AppContext& app, const std::function<void()>& body)
{
    Database& db = app.database;
    const int failuresBefore = db.failureCount();
    const bool outermost = !db.inTransaction();
    TransactionGuard guard(db);
    if (!guard.isActive()) {
        app.prompter.error(QStringLiteral("The database is busy; nothing was changed.\n\n") +
                           db.lastError());
        return false;
    }
    if (outermost)
        app.lookups.holdRows(true);
    body();
    if (outermost)
        app.lookups.holdRows(false);
    if (db.failureCount() != failuresBefore) {
        // The guard rolls everything back as it goes: nothing is left half-done.
        app.prompter.error(
            QStringLiteral("The change could not be saved and nothing was changed.\n\n") +
            db.lastError());
        return false;
    }
    if (!guard.commit()) {
        app.prompter.error(QStringLiteral("The change could not be saved.\n\n") + db.lastError());
        return false;
    }
    app.state.dataChanged = true;
    return true;
}

} // namespace Velstrom
