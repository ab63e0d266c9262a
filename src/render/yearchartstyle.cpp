/*
 * Supplies the names, fonts and day colours that a year chart is drawn with. Both name sets list
 * Monday first, because the chart picks a weekday name by slot number modulo 7.
 */
#include "yearchartstyle.h"

#include <QFontDatabase>

#include <array>

namespace Velstrom {

YearChartNames YearChartNames::english()
{
    YearChartNames names;
    names.longDays = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                      QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                      QStringLiteral("Sun")};
    for (const QString& day : std::as_const(names.longDays))
        names.shortDays.append(day.left(2));
    static constexpr std::array<const char*, 12> kMonths = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    for (const char* month : kMonths) {
        names.longMonths.append(QLatin1String(month));
        names.shortMonths.append(QLatin1String(month).left(3));
    }
    return names;
}

YearChartNames YearChartNames::local(const QLocale& locale)
{
    YearChartNames names;
    // QLocale numbers the weekdays from 1 for Monday to 7 for Sunday, which gives the order the
    // chart needs.
    for (int day = 1; day <= 7; ++day) {
        names.longDays.append(locale.standaloneDayName(day, QLocale::LongFormat));
        names.shortDays.append(locale.standaloneDayName(day, QLocale::ShortFormat).left(2));
    }
    for (int month = 1; month <= 12; ++month) {
        names.longMonths.append(locale.standaloneMonthName(month, QLocale::LongFormat));
        names.shortMonths.append(locale.standaloneMonthName(month, QLocale::ShortFormat));
    }
    return names;
}

YearChartStyle::YearChartStyle()
{
    const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    monthFont = general;
    monthFont.setBold(true);
    // Copied after setBold, so the weekday names are bold too.
    dayFont = monthFont;
    // The day numbers are small, as the chart has always drawn them.
    datesFont = general;
    datesFont.setPointSizeF(7);
}

QColor YearChartStyle::dayFill(const QColor& dayColour, int slot, bool highlighted) const
{
    QColor fill = dayColour.isValid() ? dayColour : (highlighted ? highlight : dates);
    // Weekend rules override the choice above. With weekendHighlight alone, a weekend day takes
    // the weekend colour even if it has its own colour or is selected.
    if (weekendSlots.contains(slot)) {
        if (weekendHighlight)
            fill = weekend;
        // Runs last and so wins over weekendHighlight: a red Saturday stays red, a Saturday
        // without a colour turns to the weekend colour.
        if (weekendColors)
            fill = dayColour.isValid() ? dayColour : weekend;
    }
    return fill;
}

} // namespace Velstrom
