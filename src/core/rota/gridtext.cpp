/*
 * Writes a week grid as text through one shared routine, titles first and then the rows. The two
 * public functions differ in the separator and in the function they pass to make a cell's text fit
 * the format.
 */
#include "gridtext.h"

#include <QStringList>

#include <functional>

namespace Velstrom {

namespace {

QByteArray gridLines(const WeekGrid& grid, QChar separator,
                     const std::function<QString(const QString&)>& value)
{
    // The byte order mark is how spreadsheets tell UTF-8 from the local code page.
    QString text(QChar(0xFEFF));
    auto line = [&](const auto& cells, const auto& textOf) {
        // The separator goes before every cell but the first, so no line ends with a spare one
        // that would read as an extra column.
        bool first = true;
        for (const auto& cell : cells) {
            if (!first)
                text += separator;
            first = false;
            text += value(textOf(cell));
        }
        text += QLatin1String("\r\n");
    };
    line(grid.columns, [](const WeekGridColumn& column) { return column.title; });
    for (const WeekGridRow& row : grid.rows)
        line(row.cells, [](const WeekGridCell& cell) { return cell.text; });
    return text.toUtf8();
}

} // namespace

QByteArray gridAsCsv(const WeekGrid& grid)
{
    return gridLines(grid, QLatin1Char(','), [](const QString& value) {
        QString quoted = value;
        // Inner quotes are doubled before the outer ones are added, or those would be doubled too:
        // a"b becomes "a""b".
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    });
}

QByteArray gridAsTabText(const WeekGrid& grid)
{
    return gridLines(grid, QLatin1Char('\t'), [](const QString& value) {
        QString plain = value;
        for (QChar& c : plain) {
            if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                c = QLatin1Char(' ');
        }
        return plain;
    });
}

} // namespace Velstrom
