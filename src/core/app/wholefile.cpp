#include "wholefile.h"

#include <QAtomicInteger>
#include <QSaveFile>

namespace Velstrom {

namespace {

QAtomicInteger<qint64> writeLimit = -1;

} // namespace

void setWholeFileWriteLimitForTesting(qint64 bytes)
{
    writeLimit.storeRelaxed(bytes);
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error, bool* opened)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QSaveFile file(path);
    // Unbuffered: each write reaches the file at once and says how much it wrote. Through the
    // buffer, a full disk surfaced only at commit(), which then kept an empty file.
    const bool open = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (opened)
        *opened = open;
    if (!open)
        return fail(file.errorString());
    constexpr qsizetype kChunk = 64 * 1024;
    const qint64 limit = writeLimit.loadRelaxed();
    for (qsizetype done = 0; done < bytes.size();) {
        const qsizetype size = qMin(kChunk, bytes.size() - done);
        if (limit >= 0 && done + size > limit) {
            file.cancelWriting();
            return fail(QStringLiteral("No space left on device"));
        }
        const qint64 written = file.write(bytes.constData() + done, size);
        if (written != size) {
            const QString why = file.errorString();
            file.cancelWriting();
            return fail(why);
        }
        done += size;
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace Velstrom
