#pragma once

#include "yearchartgeometry.h"

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QPen>
#include <QStringList>

namespace Velstrom {

// Weekday names (Monday first) and month names, long and short, as the chart shows them: the
// locale's when the chart speaks the local language, else "Mon".."Sun", "Mo".."Su",
// "January".."December" and "Jan".."Dec".
struct YearChartNames
{
    QStringList longDays;
    QStringList shortDays;
    QStringList longMonths;
    QStringList shortMonths;

    static YearChartNames english();
    static YearChartNames local(const QLocale& locale = QLocale::system());
};

// How a year chart looks. The colours default to the chart's own: teal selection framed in
// yellow, grey background, yellow month and weekday names, white days, silver weekends, red
// footnote marks.
struct YearChartStyle
{
    QColor highlight = QColor(0x00, 0x80, 0x80);
    QColor highlightBorder = QColor(0xFF, 0xFF, 0x00);
    QColor background = QColor(0x80, 0x80, 0x80);
    QColor monthNames = QColor(0xFF, 0xFF, 0x00);
    QColor dayNames = QColor(0xFF, 0xFF, 0x00);
    QColor dates = QColor(0xFF, 0xFF, 0xFF);
    QColor weekend = QColor(0xC0, 0xC0, 0xC0);
    QColor footnote = QColor(0xFF, 0x00, 0x00);
    QPen gridPen = QPen(Qt::black, 1);
    bool gridlines = false;
    bool frame = true; // the outer frame of a control drawn flat
    QFont monthFont;
    QFont dayFont;
    QFont datesFont;
    bool shortMonthNames = false;
    bool shortDayNames = true;
    bool weekendHighlight = true;
    bool weekendColors = false;
    WeekendSlots weekendSlots;
    YearChartNames names = YearChartNames::local();

    YearChartStyle();

    // The fill of a day: its colour, white without one (the highlight colour while selected);
    // a weekend slot takes the weekend colour, or with weekendColors the day's colour when it
    // has one.
    QColor dayFill(const QColor& dayColour, int slot, bool highlighted) const;
};

} // namespace Velstrom
