/*
 * Turns dates, times and numbers into fixed texts and reads them back. The parsers trim the text
 * first and return nothing when it does not fit, and isStorable is the shared limit for the dates
 * they accept. One global clock pointer is the only state kept between calls, and it matters only
 * to parseDate, when it reads a two-digit year without a reference year.
 */
#include "formats.h"

#include "app/clock.h"

#include <QRegularExpression>

namespace Velstrom::Formats {

namespace {

// Not owned: a clock set here must stay alive until another one, or null, takes its place.
// ClockScope sees to that for a limited stretch.
const Clock* g_clock = nullptr;

int thisYear()
{
    static const Clock systemClock;
    return (g_clock ? g_clock : &systemClock)->today().year();
}

} // namespace

void setClock(const Clock* clock)
{
    g_clock = clock;
}

const Clock* clock()
{
    return g_clock;
}

QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yy")) : QString();
}

QString timeText(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString dateTimeText(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QString day = dateText(dateTime.date());
    if (dateTime.time() == QTime(0, 0))
        return day;
    return day + QLatin1Char(' ') + timeText(dateTime.time());
}

QString numberText(double value)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3". Very large values
    // turn to exponent form, so 1e15 gives "1e+15".
    return QString::number(value, 'g', 15);
}

bool isStorable(const QDate& date)
{
    return date.isValid() && date.year() >= 1 && date.year() <= kLastYear;
}

std::optional<QDate> parseDate(const QString& text, int referenceYear)
{
    const QString trimmed = text.trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    int year = 0, month = 0, day = 0;
    if (const auto m = iso.match(trimmed); m.hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    } else if (const auto m = dmy.match(trimmed); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(2).toInt();
        year = m.captured(3).toInt();
        if (m.captured(3).size() == 2) {
            const int reference = referenceYear > 0 ? referenceYear : thisYear();
            year += (reference / 100) * 100;
            // The window runs from 49 years before the reference to 50 after. With 2024, "74"
            // stays 2074 and "75" becomes 1975; with 2060, "10" becomes 2110 and "11" stays 2011.
            if (year > reference + 50)
                year -= 100;
            else if (year <= reference - 50)
                year += 100;
        }
    } else {
        return std::nullopt;
    }
    // The patterns check only digits; QDate knows the calendar, so 31/02/24 is refused here.
    const QDate date(year, month, day);
    if (!isStorable(date))
        return std::nullopt;
    return date;
}

std::optional<double> parseNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok); // QString::toDouble is locale-free: "."
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<qint64> parseInteger(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

int integerOr(const QString& text, int fallback)
{
    bool ok = false;
    // toInt also fails beyond 32 bits, so "3000000000" gives the fallback, just as "2.5" does.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QString isoDate(const QDate& date)
{
    return isStorable(date) ? date.toString(Qt::ISODate) : QString();
}

std::optional<QDate> parseIsoDate(const QString& text)
{
    // Month and day need two digits here: "2024-3-5", which parseDate reads, is refused.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!iso.match(text.trimmed()).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!isStorable(date))
        return std::nullopt;
    return date;
}

} // namespace Velstrom::Formats
