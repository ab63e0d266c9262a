/*
 * Builds two kinds of HTML page as UTF-8 bytes: a week's grid with optional navigation, notes and
 * footer, and an index of links to weeks. Both are assembled line by line in a PageText, which
 * holds the growing text and the font settings and is encoded once at the end. The order of calls
 * is the order of the markup: begin() opens the page, the caller opens the div and writes the
 * content, then footer() and end() close it. Text from outside goes through escaped() and file
 * names through linkTarget() before they reach a line.
 */
#include "webpage.h"

#include <QStringList>
#include <QUrl>

namespace Velstrom {

namespace {

const QLatin1String kLineEnd("\r\n");

QString escaped(const QString& text)
{
    // Most cell texts (times, names) hold none of the characters markup gives a meaning to: they
    // go out as they are, without the copy toHtmlEscaped() makes.
    for (const QChar c : text) {
        // The double quote is in the list because results are also placed inside double-quoted
        // attributes, such as the font face.
        if (c == u'<' || c == u'>' || c == u'&' || c == u'"')
            return text.toHtmlEscaped();
    }
    return text;
}

// The HTML font size of a point size: the sizes a rota grid has, and 0 for any other.
int htmlFontSize(int pointSize)
{
    switch (pointSize) {
    case 8:
        return 1;
    case 10:
        return 2;
    case 12:
        return 3;
    default:
        return 0;
    }
}

class PageText
{
public:
    // A single family gets a fallback, so Arial becomes "Arial, sans-serif"; a text with a comma
    // is taken as a complete list and kept. The face is escaped once here and must not be escaped
    // again where it is used.
    explicit PageText(const WebPageLook& look)
        : m_face(escaped(look.fontFamily.contains(QLatin1Char(','))
                             ? look.fontFamily
                             : look.fontFamily + QStringLiteral(", sans-serif"))),
          m_size(htmlFontSize(look.fontPointSize))
    {
    }

    void line(const QString& text)
    {
        m_text += text;
        m_text += kLineEnd;
    }
    // A line of several pieces, appended in place.
    void line(std::initializer_list<QStringView> pieces)
    {
        for (const QStringView piece : pieces)
            m_text += piece;
        m_text += kLineEnd;
    }
    void reserve(qsizetype size) { m_text.reserve(size); }
    void lines(std::initializer_list<const char*> texts)
    {
        // The texts are read as Latin-1, so anything beyond plain ASCII belongs in a QString line
        // instead.
        for (const char* text : texts)
            line(QLatin1String(text));
    }

    // The head and the first heading, as both kinds of page begin.
    void begin(const QString& heading, bool closeParagraph)
    {
        lines({"<html>", "<head>"});
        line(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                            "charset=utf-8\">"));
        line(QStringLiteral("<title>%1</title>").arg(escaped(heading)));
        lines({"</head>", "", "<body>", ""});
        // The heading is two sizes above the body: 10 points give size 2 and a heading of 4, an
        // unlisted point size gives 0 and 2. Without closeParagraph the paragraph stays open and
        // the caller has to close it.
        line(QStringLiteral("<P><font face=\"%1\" size=\"%2\"><b>%3</b></font>%4")
                 .arg(m_face, QString::number(m_size + 2), escaped(heading),
                      closeParagraph ? QStringLiteral("</p>") : QString()));
    }

    void footer(bool shown, const QString& text)
    {
        if (!shown)
            return;
        lines({"<BR>", "<BR>", "<BR>", "<P><font face=\"MS Sans Serif\" size=\"1\">"});
        line(escaped(text));
        lines({"</font>", "</p>"});
    }

    // The div closed here is opened by each caller, not by begin().
    void end() { lines({"</div>", "</body>", "</html>"}); }

    QString fontOpen() const
    {
        return QStringLiteral("<font face=\"%1\" size=\"%2\">")
            .arg(m_face, QString::number(m_size));
    }
    const QString& face() const { return m_face; }
    int size() const { return m_size; }
    QByteArray bytes() const { return m_text.toUtf8(); }

private:
    QString m_text;
    QString m_face;
    int m_size;
};

void navigationCell(PageText& page, const QString& file, const char* image, const char* alt,
                    int hspace, const char* name)
{
    page.line(QStringLiteral("<TD>"));
    page.line(QStringLiteral("<A HREF=\"./%1\">").arg(linkTarget(file)));
    page.line(QStringLiteral("<IMG SRC=./images/%1 ALT=\"%2\" BORDER=\"0\" HSPACE=\"%3\" "
                             "VSPACE=\"0\" ALIGN=\"left\" NAME=\"%4\">")
                  .arg(QLatin1String(image), QLatin1String(alt), QString::number(hspace),
                       QLatin1String(name)));
    page.lines({"</A>", "</TD>"});
}

int tableWidth(const WeekGrid& grid, const WebPageLook& look)
{
    // A set grid width wins, less 15: 800 gives 785. Otherwise the widths of the shown columns are
    // added up, so hidden ones take no room.
    if (look.gridWidth > 0)
        return look.gridWidth - 15;
    int width = 0;
    for (const int c : grid.shownColumns())
        width += grid.columns.at(c).width;
    return width;
}

} // namespace

QString linkTarget(const QString& fileName)
{
    // The characters listed stay readable; others that are not plain letters, digits or one of - .
    // _ ~ become percent codes of their UTF-8 bytes, so "Week 7.html" turns into "Week%207.html".
    // A slash is encoded too, so pass a bare file name and not a path.
    return escaped(QString::fromLatin1(QUrl::toPercentEncoding(fileName, "!$'()*+,;=:@~")));
}

QByteArray WebPage::toBytes(const WeekGrid& grid) const
{
    PageText page(look);
    page.begin(heading, false);
    // Finishes the paragraph that begin() left open, so the subheading follows the heading in it.
    page.line(QStringLiteral("%1 %2</font></p>").arg(page.fontOpen(), escaped(subheading)));
    page.line(QStringLiteral("<div align=\"left\">"));

    if (navigation) {
        page.lines({"<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "<tr>"});
        navigationCell(page, priorFile, "priorweek.jpg", "Prior Week", 0, "priorweek");
        navigationCell(page, nextFile, "nextweek.jpg", "Next Week", 4, "nextweek");
        navigationCell(page, indexFile, "index.jpg", "Index Week", 0, "index");
        page.lines({"</TR>", "</table>", "<BR>"});
    }

    // Used for the grid and for the notes table below, so both come out equally wide.
    const int width = tableWidth(grid, look);
    const QList<int> shown = grid.shownColumns();
    page.line(QStringLiteral("<table border=\"0\" cellspacing=\"1\" cellpadding=\"2\"  "
                             "bgcolor=#336699 width=%1>")
                  .arg(width));
    page.line(QStringLiteral("<tr>"));
    for (const int c : shown) {
        const WeekGridColumn& column = grid.columns.at(c);
        page.line(QStringLiteral("<td bgcolor=\"#cccccc\" width=\"%1\" nowrap>%2<b>%3</b></font>"
                                 "</td>")
                      .arg(QString::number(column.width), page.fontOpen(), escaped(column.title)));
    }
    page.line(QStringLiteral("</tr>"));
    // Each cell is the same text around its colour and its own: the parts that stay are made
    // once per column, and the page is sized once for all its rows.
    QStringList cellOpen;
    for (const int c : shown)
        cellOpen.append(QStringLiteral("<td bgcolor=\"#ffffff\" width=\"%1\" nowrap><font "
                                       "face=\"%2\" color=\"#")
                            .arg(QString::number(grid.columns.at(c).width), page.face()));
    const QString cellMiddle = QStringLiteral("\" size=\"%1\">").arg(page.size());
    const QString cellClose = QStringLiteral("</font></td>");
    const QString emptyCell = QStringLiteral("&nbsp;");
    qsizetype rowSize = 0;
    // The 32 is an allowance for a cell's colour, text and line end, the 16 for the two row lines
    // of 6 and 7 characters, and the 4096 for the rest of the page. It is only a reservation:
    // longer texts still fit, at the price of growing the string.
    for (const QString& open : std::as_const(cellOpen))
        rowSize += open.size() + cellMiddle.size() + cellClose.size() + 32;
    page.reserve((rowSize + 16) * (grid.rows.size() + 1) + 4096);
    for (const WeekGridRow& row : grid.rows) {
        page.line(QStringLiteral("<tr>"));
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // Two indexes are in play: i is the place among the shown columns and picks the
            // prepared opening, c is the column's number in the grid and picks the cell. They
            // differ as soon as a column is hidden.
            const int c = shown.at(i);
            const WeekGridCell& cell = row.cells.at(c);
            const StoredColour colour = grid.isDayColumn(c) ? cell.dayColour() : cell.colour;
            // The blank is put in after escaping, as escaping it would show its code as text in
            // the cell.
            const QString text = cell.text.isEmpty() ? emptyCell : escaped(cell.text);
            // The prepared opening ends with the # of the colour, so the hex digits must follow it
            // directly.
            page.line({cellOpen.at(i), colour.hex(), cellMiddle, text, cellClose});
        }
        page.line(QStringLiteral("</tr>"));
    }
    page.line(QStringLiteral("</table>"));

    const QStringList noteLines = notes.split(QLatin1Char('\n'));
    // Notes of nothing but spaces and line breaks produce no table.
    if (!notes.trimmed().isEmpty()) {
        page.line(QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\"  "
                                 "bgcolor=#336699 width=%1>")
                      .arg(width));
        page.lines({"<tr>", "<td bgcolor=\"#ffffff\">"});
        page.line(page.fontOpen());
        page.lines({"<P>", "<B>", "<BR>"});
        for (QString note : noteLines) {
            // Splitting at the line feed leaves the carriage return of a Windows line end behind,
            // and it is taken off here.
            if (note.endsWith(QLatin1Char('\r')))
                note.chop(1);
            page.line(escaped(note) + QStringLiteral("<BR>"));
        }
        page.lines({"<BR>", "</B>", "</P>", "</font>", "</TD>", "</TR>", "</TABLE>"});
    }

    page.footer(footerShown, footer);
    page.end();
    return page.bytes();
}

QByteArray IndexPage::toBytes() const
{
    PageText page(look);
    // There is no subheading to follow, so the heading's paragraph is closed at once.
    page.begin(heading, true);
    page.lines({"<div align=\"left\">", "<P>", "<font face=\"MS Sans Serif\" size=\"2\">"});
    for (const auto& [file, text] : weeks)
        page.line(QStringLiteral("<A HREF=\"%1\">%2</A><BR>").arg(linkTarget(file), escaped(text)));
    page.lines({"</Font>", "</P>"});
    page.footer(footerShown, footer);
    page.end();
    return page.bytes();
}

} // namespace Velstrom
