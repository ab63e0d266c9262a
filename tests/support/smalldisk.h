#pragma once

#include <QString>
#include <QTemporaryDir>

namespace Velstrom::Testing {

// A folder on a disk that can be filled. Run as root, it is a small tmpfs mounted for the test,
// and fill() leaves it truly full. Otherwise it is a plain folder, and fill() makes the program's
// own writers fail as on a full disk.
class SmallDisk
{
public:
    explicit SmallDisk(int kilobytes = 4096);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const;
    bool isMounted() const { return m_mounted; }

    // Takes the rest of the room: as root every write past it fails; otherwise files written
    // whole fail, and databases opened from now on cannot grow.
    void fill();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_limited = false;
};

} // namespace Velstrom::Testing
