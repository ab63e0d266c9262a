#pragma once

#include <QString>
#include <QStringList>

namespace Velstrom::Testing {

// The text of a PDF as poppler's pdftotext reads it (layout kept), one entry per page; empty
// when the file cannot be read.
QStringList pdfPages(const QString& path);
// The number of pages pdfinfo reports; 0 when the file is no PDF.
int pdfPageCount(const QString& path);

} // namespace Velstrom::Testing
