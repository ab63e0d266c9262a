#include "sharedfilelock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Velstrom {

namespace {

const char kOpenMark[] = "open";

struct Entry
{
    int fd = -1;
    int users = 0;
    int exclusive = 0; // nested tryExclusive() calls of this process
    bool uncleanBefore = false;
    bool keepMark = false;
};

QMutex registryMutex;
QHash<QString, Entry>& registry()
{
    static QHash<QString, Entry> entries;
    return entries;
}

bool lockNow(int fd, int operation)
{
    while (::flock(fd, operation | LOCK_NB) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

bool readsOpenMark(int fd)
{
    char buffer[sizeof kOpenMark] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof kOpenMark - 1, 0);
    return n == ssize_t(sizeof kOpenMark - 1) &&
           QByteArray(buffer, int(n)) == QByteArray(kOpenMark);
}

void writeMark(int fd, bool open)
{
    if (open) {
        if (::pwrite(fd, kOpenMark, sizeof kOpenMark - 1, 0) == ssize_t(sizeof kOpenMark - 1))
            return;
    }
    // A mark that could not be written reads as no mark; the next start then checks less, never
    // more, which is what a clean end gives anyway.
    if (::ftruncate(fd, 0) != 0)
        return;
}

} // namespace

SharedFileLock::~SharedFileLock()
{
    release();
}

QString SharedFileLock::lockFileOf(const QString& databaseFile)
{
    return databaseFile + QStringLiteral("-lock");
}

SharedFileLock::Status SharedFileLock::acquire(const QString& databaseFile, int waitMs)
{
    release();
    const QString key = QFileInfo(databaseFile).absoluteFilePath();
    QMutexLocker locker(&registryMutex);
    auto it = registry().find(key);
    if (it != registry().end()) {
        ++it->users;
        m_key = key;
        return Status::Held;
    }
    const QByteArray path = QFile::encodeName(lockFileOf(key));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return Status::Unavailable;
    Entry entry;
    entry.fd = fd;
    entry.users = 1;
    // Alone with the file: a mark left behind is a session that never closed.
    if (lockNow(fd, LOCK_EX)) {
        entry.uncleanBefore = readsOpenMark(fd);
        entry.keepMark = entry.uncleanBefore;
        writeMark(fd, true);
        lockNow(fd, LOCK_SH);
    } else {
        // Others have it open; wait while one of them holds it alone. Another opener holds it
        // alone only for a moment, a repair for longer: look again soon, then less often.
        const QDeadlineTimer deadline(waitMs);
        for (int pause = 1; !lockNow(fd, LOCK_SH); pause = qMin(pause * 2, 50)) {
            if (deadline.hasExpired()) {
                ::close(fd);
                return Status::Busy;
            }
            QThread::msleep(pause);
        }
    }
    registry().insert(key, entry);
    m_key = key;
    return Status::Held;
}

void SharedFileLock::release()
{
    if (m_key.isEmpty())
        return;
    QMutexLocker locker(&registryMutex);
    auto it = registry().find(m_key);
    m_key.clear();
    if (it == registry().end() || --it->users > 0)
        return;
    // The last copy to close clears the mark: the session ended cleanly.
    if (!it->keepMark && lockNow(it->fd, LOCK_EX))
        writeMark(it->fd, false);
    ::close(it->fd);
    registry().erase(it);
}

bool SharedFileLock::previousSessionUnclean() const
{
    QMutexLocker locker(&registryMutex);
    const auto it = registry().constFind(m_key);
    return it != registry().constEnd() && it->uncleanBefore;
}

bool SharedFileLock::tryExclusive()
{
    QMutexLocker locker(&registryMutex);
    auto it = registry().find(m_key);
    if (it == registry().end())
        return false;
    if (it->exclusive == 0 && !lockNow(it->fd, LOCK_EX))
        return false;
    ++it->exclusive;
    return true;
}

void SharedFileLock::markChecked()
{
    QMutexLocker locker(&registryMutex);
    auto it = registry().find(m_key);
    if (it != registry().end())
        it->keepMark = it->uncleanBefore = false;
}

void SharedFileLock::keepMarkAfterClose()
{
    QMutexLocker locker(&registryMutex);
    auto it = registry().find(m_key);
    if (it != registry().end())
        it->keepMark = true;
}

void SharedFileLock::shareAgain()
{
    QMutexLocker locker(&registryMutex);
    auto it = registry().find(m_key);
    if (it == registry().end() || it->exclusive == 0)
        return;
    if (--it->exclusive == 0)
        lockNow(it->fd, LOCK_SH);
}

} // namespace Velstrom
