#pragma once

#include "printfonts.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>

namespace Velstrom {

// How one printed cell looks. The layout fills it from the grid (text or fill text, cell font,
// column alignment, black); the grid's formatter may then change any of it.
struct PrintedCell
{
    QString text;
    QFont font;
    QColor colour = Qt::black;
    QColor fill; // none when invalid; fills are printed only in colour
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct PrintedColumn
{
    QString title;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// Grid lines, each kind on or off with its width in tenths of a millimetre (0: the finest line
// the device draws).
struct GridLines
{
    bool vertical = true;
    int verticalWidth = 2;
    bool horizontal = true;
    int horizontalWidth = 2;
};

// A grid as it is printed: its column titles, rows and cell formatting, the four blocks of text
// around it (header and sub-header above, the sub-grid text and the footer after it), margins,
// lines, colour and orientation.
struct PrintedGrid
{
    QList<PrintedColumn> columns;
    int rowCount = 0;
    std::function<QString(int row, int column)> text;
    // Called for every printed cell once its text (or the fill text) is in.
    std::function<void(int row, int column, PrintedCell& cell)> formatCell;
    // With horizontal lines on, whether a row has one under it; every row when unset.
    std::function<bool(int row)> lineBelow;

    QStringList header;
    QStringList subHeader;
    QStringList subGridText;
    QStringList footer;

    QFont headerFont = printFont(8);
    QFont subHeaderFont = printFont(12, true);
    QFont titleFont = printFont(10, true);
    QFont cellFont = printFont(10);
    QFont subGridFont = printFont(10);
    QFont footerFont = printFont(8);

    QMarginsF marginsCm{1, 1, 1, 1}; // left, top, right, bottom
    GridLines lines;
    bool inColour = true;
    QString fillText; // printed in empty cells
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    qreal cellMargin = 0.4; // above and below a cell's text, as a share of the font's height
    QString jobTitle;
};

} // namespace Velstrom
