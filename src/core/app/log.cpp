#include "log.h"

#include "clock.h"
#include "data/formats.h"
#include "data/optionsstore.h"

#include <QFile>
#include <QFileInfo>

namespace Velstrom {

QString Log::fileName()
{
    return QStringLiteral("LOGFILE.TXT");
}

Log::Log(const OptionsStore* options, const Clock& clock) : m_options(options), m_clock(&clock) {}

void Log::setFile(const QString& filePath, int sizeLimitKB)
{
    m_filePath = filePath;
    m_sizeLimitKB = sizeLimitKB;
}

void Log::write(const QString& message)
{
    const QString enabled = m_options
                                ? m_options->getOption(QStringLiteral("LOG1"), QStringLiteral("T"))
                                : QStringLiteral("T");
    if (enabled != QLatin1String("T") || m_filePath.isEmpty())
        return;
    QFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString line =
        Formats::dateTimeText(m_clock->now()) + QLatin1Char(',') + message + QLatin1Char('\n');
    file.write(line.toUtf8());
    file.close();
    if (m_sizeLimitKB > 0)
        trim();
}

void Log::trim()
{
    const QFileInfo info(m_filePath);
    if (!info.exists() || info.size() <= qint64(m_sizeLimitKB) * 1024)
        return;
    QFile log(m_filePath);
    QFile copy(m_filePath + QStringLiteral(".111"));
    if (!log.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const qint64 skip = qMax<qint64>(10 * qint64(m_sizeLimitKB), 10);
    qint64 lineNumber = 0;
    bool ok = true;
    while (ok && !log.atEnd()) {
        const QByteArray line = log.readLine();
        if (lineNumber++ >= skip)
            ok = copy.write(line) == line.size();
    }
    log.close();
    copy.close();
    if (!ok) {
        copy.remove();
        return;
    }
    if (!QFile::remove(m_filePath))
        return;
    QFile::rename(copy.fileName(), m_filePath);
}

} // namespace Velstrom
