/*
 * Gives a test a folder whose room can run out, either as a mounted tmpfs of fixed size or through
 * write limits set in the program's own code. The constructor tries the mount, fill() picks the
 * way by whether it succeeded, and the destructor undoes whichever was used.
 */
#include "smalldisk.h"

#include "data/database.h"
#include "app/wholefile.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <unistd.h>

namespace Velstrom::Testing {

SmallDisk::SmallDisk(int kilobytes)
{
    // Mounting needs root. Without it, or when the mount fails, m_mounted stays false and fill()
    // sets the limits instead.
    if (::geteuid() != 0)
        return;
    const QByteArray options = QByteArrayLiteral("size=") + QByteArray::number(kilobytes) + 'k';
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                        options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // The limits lie outside this object and would otherwise carry over into later tests.
    if (m_limited) {
        setWholeFileWriteLimitForTesting(-1);
        Database::setGrowthLimitForTesting(false);
    }
    // This runs before m_dir is destroyed and removes its folder, which could not go while it is a
    // mount point. MNT_DETACH lets the unmount succeed even with files still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QString SmallDisk::filePath(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

void SmallDisk::fill()
{
    if (m_mounted) {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        // The loop ends at the first short or failed write. The file is unbuffered, so that result
        // comes from the disk and not from a buffer that still had room.
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        return;
    }
    m_limited = true;
    setWholeFileWriteLimitForTesting(0);
    Database::setGrowthLimitForTesting(true);
}

} // namespace Velstrom::Testing
