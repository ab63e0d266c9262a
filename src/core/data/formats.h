#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

// The program's fixed conversions between values and text. They never follow the user's locale:
// dates "dd/MM/yy", times "HH:mm:ss", "." as the decimal separator.
namespace Velstrom {
class Clock;
}

namespace Velstrom::Formats {

QString dateText(const QDate& date);
QString timeText(const QTime& time);
// A date with its time; the time is left out when it is exactly midnight.
QString dateTimeText(const QDateTime& dateTime);
QString numberText(double value);

// The last day storage holds: years are four digits.
inline constexpr int kLastYear = 9999;
// A date that can be stored: valid, from year 1 to 9999.
bool isStorable(const QDate& date);

// Accepts "dd/MM/yy", "dd/MM/yyyy" and ISO "yyyy-MM-dd"; two-digit years fall within fifty years
// of the reference year (today's by the program's clock, unless given).
std::optional<QDate> parseDate(const QString& text, int referenceYear = 0);
// The clock whose "today" reads two-digit years: the program's, once it has one (tests fix it);
// the system's while none is set.
void setClock(const Clock* clock);
const Clock* clock();
// Sets the clock for its own length and puts the one before back.
class ClockScope
{
public:
    explicit ClockScope(const Clock& clock) : m_before(Formats::clock()) { setClock(&clock); }
    ~ClockScope() { setClock(m_before); }
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

private:
    const Clock* m_before;
};
std::optional<double> parseNumber(const QString& text);
std::optional<qint64> parseInteger(const QString& text);
// The integer value of text, or the fallback when the text is not a whole number.
int integerOr(const QString& text, int fallback);

// Dates at the command line and in storage: YYYY-MM-DD. Dates that cannot be stored give no text
// and are not read.
QString isoDate(const QDate& date);
std::optional<QDate> parseIsoDate(const QString& text);

} // namespace Velstrom::Formats
