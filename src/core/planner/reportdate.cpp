/*
 * Turns typed day and year fields and a listed month into a real date, or a null date when a field
 * is no number.
 */
#include "reportdate.h"

#include <algorithm>
#include <optional>

namespace Velstrom {

namespace {

// An empty field is the lowest value; anything but digits is none.
std::optional<int> fieldNumber(const QString& text, int lowest, int highest)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return lowest;
    // toInt() alone would take a sign, so "-5" is refused here; the bound of 127 refuses digits of
    // other scripts.
    for (const QChar c : trimmed)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return std::clamp(value, lowest, highest);
}

} // namespace

QDate ReportDate::resolve(const QString& dayText, int month, const QString& yearText)
{
    const auto year = fieldNumber(yearText, kFirstYear, kLastYear);
    const auto day = fieldNumber(dayText, 1, 31);
    if (!year || !day)
        return {};
    const int shownMonth = std::clamp(month, 1, 12);
    // Day 31 in February 2024 gives lastDay 29, hence 29 February.
    const int lastDay = QDate(*year, shownMonth, 1).daysInMonth();
    return QDate(*year, shownMonth, std::min(*day, lastDay));
}

QString ReportDate::invalidMessage()
{
    return tr("Invalid Date");
}

} // namespace Velstrom
