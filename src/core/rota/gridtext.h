#pragma once

#include "rota/weekgrid.h"

#include <QByteArray>

namespace Velstrom {

// The grid as a text file for other programs: every column, hidden ones included, the titles on
// the first line, then a line per row; lines end with CR LF and the file is UTF-8 with a byte order
// mark.
//
// Comma-separated: every value in double quotes, a quote inside doubled (RFC 4180), so a value
// with commas, quotes or line breaks stays one cell in a spreadsheet.
QByteArray gridAsCsv(const WeekGrid& grid);
// Tab-delimited: values between tabs, no quotes; a tab or line break inside a value becomes a
// space, so every line keeps its columns.
QByteArray gridAsTabText(const WeekGrid& grid);

} // namespace Velstrom
