#pragma once

#include <QByteArray>
#include <QString>

namespace Velstrom {

// Writes the file whole or not at all: the bytes go to a temporary file beside it, which takes
// the file's name only when every byte reached the disk. A failure leaves any earlier file as it
// was and says why in `error`; `opened` tells a file that could not even be opened.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                    bool* opened = nullptr);

// Tests without a full disk of their own make every write past this many bytes fail as a full
// disk would; a negative limit (the default) lets every write through.
void setWholeFileWriteLimitForTesting(qint64 bytes);

} // namespace Velstrom
