#pragma once

#include <QString>

namespace Velstrom {

// How saving a record ended. A refused save carries the message of the check that failed, in
// the user's words; nothing of it has been written.
struct SaveResult
{
    bool saved = false;
    QString message;

    static SaveResult ok() { return {true, QString()}; }
    static SaveResult refused(const QString& message) { return {false, message}; }
    explicit operator bool() const { return saved; }
};

} // namespace Velstrom
