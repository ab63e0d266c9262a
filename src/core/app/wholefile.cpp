#include "wholefile.h"

#include <QSaveFile>

namespace Velstrom {

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error, bool* opened)
{
    QSaveFile file(path);
    const bool open = file.open(QIODevice::WriteOnly);
    if (opened)
        *opened = open;
    if (!open || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace Velstrom
