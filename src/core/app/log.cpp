/*
 * Appends time-stamped lines to a text file and keeps that file from growing without bound. A
 * write checks the option, opens the file if needed, appends the line and adds its length to a
 * running size; when the size passes the limit, the oldest lines are cut away. Failures are
 * swallowed throughout, so callers get no result to check.
 */
#include "log.h"

#include "clock.h"
#include "data/formats.h"
#include "data/optionsstore.h"

#include <QFileInfo>
#include <QList>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace Velstrom {

namespace {

// Another copy of the program that trimmed the log has replaced the file this one holds open.
bool replacedUnderneath(const QFile& file)
{
#ifdef Q_OS_UNIX
    struct stat info;
    // A link count of 0 means the file was removed while still open here. Lines written to it
    // would vanish, so openFile opens the path again.
    return ::fstat(file.handle(), &info) != 0 || info.st_nlink == 0;
#else
    Q_UNUSED(file);
    return false;
#endif
}

} // namespace

QString Log::fileName()
{
    return QStringLiteral("LOGFILE.TXT");
}

Log::Log(const OptionsStore* options, const Clock& clock) : m_options(options), m_clock(&clock) {}

void Log::setFile(const QString& filePath, int sizeLimitKB)
{
    // Only a different path closes the file and allows another trim; the same path with a new
    // limit just changes the limit. The new file is opened by the next write.
    if (filePath != m_filePath) {
        m_file.close();
        m_trimmedThisRun = false;
    }
    m_filePath = filePath;
    m_sizeLimitKB = sizeLimitKB;
}

bool Log::isOn() const
{
    if (m_filePath.isEmpty())
        return false;
    // Logging is the default: it is on without an options store and when LOG1 has no stored value.
    return !m_options ||
           m_options->getOption(QStringLiteral("LOG1"), QStringLiteral("T")) == QLatin1String("T");
}

bool Log::openFile()
{
    if (m_file.isOpen() && !replacedUnderneath(m_file))
        return true;
    m_file.close();
    m_file.setFileName(m_filePath);
    // Unbuffered: every line reaches the file as it is written, as when it was opened per line.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    // The size is read once per opening and then counted up by write, which saves asking the file
    // system for each line.
    m_size = m_file.size();
    return true;
}

void Log::write(const QString& message)
{
    if (!isOn() || !openFile())
        return;
    const QByteArray line =
        (Formats::dateTimeText(m_clock->now()) + QLatin1Char(',') + message + QLatin1Char('\n'))
            .toUtf8();
    const qint64 written = m_file.write(line);
    if (written > 0)
        m_size += written;
    // A limit of 0 or less turns this trimming off. With a limit of 20 the file may reach exactly
    // 20480 bytes; one more triggers the trim.
    if (m_sizeLimitKB > 0 && !m_trimmedThisRun && m_size > qint64(m_sizeLimitKB) * 1024) {
        // Set before the attempt, so a trim that fails is not tried again with every following
        // line.
        m_trimmedThisRun = true;
        m_file.close();
        trim();
    }
}

void Log::trim()
{
    const QFileInfo info(m_filePath);
    const qint64 limit = qint64(m_sizeLimitKB) * 1024;
    if (!info.exists() || info.size() <= limit)
        return;
    QFile log(m_filePath);
    if (!log.open(QIODevice::ReadOnly))
        return;
    QList<QByteArray> lines;
    while (!log.atEnd())
        lines.append(log.readLine());
    log.close();
    // Lines go in blocks of the same size each trim always dropped, until the rest fits.
    const qsizetype block = qMax<qsizetype>(10 * qsizetype(m_sizeLimitKB), 10);
    qint64 size = info.size();
    qsizetype skip = 0;
    while (size > limit && skip < lines.size()) {
        const qsizetype end = qMin(skip + block, lines.size());
        for (qsizetype i = skip; i < end; ++i)
            size -= lines.at(i).size();
        skip = end;
    }
    QFile copy(m_filePath + QStringLiteral(".111"));
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    bool ok = true;
    for (qsizetype i = skip; ok && i < lines.size(); ++i)
        ok = copy.write(lines.at(i)) == lines.at(i).size();
    copy.close();
    // The log itself is still whole here, so after a short write only the copy is thrown away.
    if (!ok) {
        copy.remove();
        return;
    }
    // QFile::rename does not overwrite an existing file, so the old log has to go first.
    if (!QFile::remove(m_filePath))
        return;
    QFile::rename(copy.fileName(), m_filePath);
}

} // namespace Velstrom
