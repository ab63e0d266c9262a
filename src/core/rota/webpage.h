#pragma once

#include "rota/weekgrid.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace Velstrom {

// The look a page takes from the grid it shows: the grid's font and its width on screen. A
// browser that lacks the font takes its own sans-serif font.
struct WebPageLook
{
    QString fontFamily = QStringLiteral("Arial");
    int fontPointSize = 8;
    int gridWidth = 0; // pixels; 0 for the shown columns' widths side by side, as a grid has them
};

// One week as a web page: the headings, the navigation bar, the grid's shown columns with each
// cell in its colour, the weekly notes and the footer. Every text is escaped, so that a "<" in a
// cell is shown, never taken for markup; the page is UTF-8 and says so.
struct WebPage
{
    QString heading;
    QString subheading;
    bool navigation = true;
    QString priorFile;
    QString nextFile;
    QString indexFile;
    QString notes;
    bool footerShown = true;
    QString footer;
    WebPageLook look;

    QByteArray toBytes(const WeekGrid& grid) const;
};

// The page that lists the exported weeks, each a link to its file.
struct IndexPage
{
    QString heading;
    QList<QPair<QString, QString>> weeks; // file name, link text
    bool footerShown = true;
    QString footer;
    WebPageLook look;

    QByteArray toBytes() const;
};

// A file name as a link target: characters that mean something in an address are encoded.
QString linkTarget(const QString& fileName);

} // namespace Velstrom
