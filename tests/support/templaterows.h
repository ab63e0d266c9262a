#pragma once

#include "data/textdata.h"

#include <QFile>
#include <QString>

namespace Velstrom::Testing {

// How many rows the template's text source gives a table: what a new database holds. Tests
// compare with this rather than with a number that changes whenever a row is added.
inline int templateRowCount(const QString& tableName)
{
    QFile file(TextData::templateFolder() + QLatin1Char('/') + tableName + QStringLiteral(".tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    int lines = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith('#'))
            ++lines;
    }
    return lines - 1; // the header line names the fields
}

} // namespace Velstrom::Testing
