#pragma once

#include "database.h"

namespace Velstrom {

// Watches a read made of several statements: whether any failed since the watch began, and why
// in the user's words. A read that failed part-way is not shown, printed or exported as if it
// were whole.
class ReadFailureWatch
{
public:
    explicit ReadFailureWatch(const Database& db) : m_db(db), m_failures(db.failureCount()) {}

    // Empty when every statement since the watch began went through.
    QString failure() const
    {
        if (m_db.failureCount() == m_failures)
            return {};
        const QString why = m_db.failureText();
        return why.isEmpty() ? QStringLiteral("The database could not be read.") : why;
    }

private:
    const Database& m_db;
    int m_failures;
};

} // namespace Velstrom
