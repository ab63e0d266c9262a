#pragma once

#include <QString>

namespace Velstrom {

// Tells every copy of the program that a database file is in use, through a lock file beside it
// ("Rotas.db-lock"): each process that has the file open holds a shared lock on it, and a repair
// that replaces the file holds it alone. The lock file also carries a mark that a session is
// open, cleared by the last copy to close cleanly, so the next start knows whether the previous
// one ended as it should.
//
// Connections of one process share one lock: two opens of the same file in a process do not
// count as two users.
class SharedFileLock
{
public:
    enum class Status
    {
        Held,       // this process now shares the file
        Busy,       // another copy holds it alone (a repair) for longer than the wait
        Unavailable // the lock file cannot be made (a read-only folder): go on without it
    };

    SharedFileLock() = default;
    ~SharedFileLock();
    SharedFileLock(const SharedFileLock&) = delete;
    SharedFileLock& operator=(const SharedFileLock&) = delete;

    static QString lockFileOf(const QString& databaseFile);

    Status acquire(const QString& databaseFile, int waitMs);
    void release();
    bool isHeld() const { return !m_key.isEmpty(); }

    // Whether the previous session on this file ended without closing it: found by the first
    // opener in this process, when no other copy had the file open. The mark then stays, through
    // any number of clean closes, until a full check clears it.
    bool previousSessionUnclean() const;

    // Holds the file alone, when no other copy of the program has it open; false otherwise.
    // Back to sharing with shareAgain().
    bool tryExclusive();
    void shareAgain();

    // Every table was checked and found sound (or repaired): the mark of an unclean end is
    // cleared with the last close.
    void markChecked();

    // Damage met while the file was in use: the mark stays after the last close, so the next
    // start checks and repairs the file as after a session that never closed.
    void keepMarkAfterClose();

private:
    QString m_key;
};

} // namespace Velstrom
