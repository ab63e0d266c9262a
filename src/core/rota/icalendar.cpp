/*
 * Builds a calendar file line by line as bytes: header, time zone if an event has a start time,
 * then the events in list order. Free text goes through calendarText and then, with its property
 * name, through foldedLine, which encodes it and ends the line. Escaping has to come first,
 * because the breaks that folding adds must stay real ones. The zone block and the events take
 * their TZID from zoneId, so they match.
 */
#include "icalendar.h"

namespace Velstrom {

namespace {

const QByteArray kLineEnd("\r\n");

QString localStamp(const QDateTime& time)
{
    // The quotes make T a plain letter in the date format.
    return time.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
}

QString offsetText(int seconds)
{
    // The sign is taken before the value is made positive, so that the divisions give clean
    // digits: -12600 seconds becomes "-0330".
    const QChar sign = seconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
    seconds = std::abs(seconds);
    QString text = QStringLiteral("%1%2%3")
                       .arg(sign)
                       .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                       .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'));
    // Seconds are written just for offsets that have them, such as 1172 seconds, which gives
    // "+001932".
    if (seconds % 60 != 0)
        text += QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return text;
}

QString zoneId(const QTimeZone& zone)
{
    const QString id = QString::fromUtf8(zone.id());
    return id.isEmpty() ? QStringLiteral("UTC") : id;
}

// The zone's observances that cover the dates: the one in force on the first day and every change
// up to the last. Each is written as the time it began, as a local time before the change.
void writeTimeZone(QByteArray& out, const QTimeZone& zone, const QDate& first, const QDate& last)
{
    out += foldedLine(QStringLiteral("BEGIN:VTIMEZONE"));
    out += foldedLine(QStringLiteral("TZID:") + zoneId(zone));
    // The margin reaches from the day before the first date to the end of the day after the last,
    // so a duty that runs past midnight on the last day is still covered.
    const QDateTime from(first.addDays(-1), QTime(0, 0), zone);
    const QDateTime to(last.addDays(2), QTime(0, 0), zone);
    QTimeZone::OffsetDataList changes;
    // The change already in force at the start of the span. Without it, events before the first
    // change inside the span would have no offset to go by.
    const QTimeZone::OffsetData before = zone.previousTransition(from);
    if (before.atUtc.isValid())
        changes.append(before);
    changes += zone.transitions(from, to);
    auto observance = [&out](bool daylight, const QString& start, int offsetFrom, int offsetTo,
                             const QString& name) {
        const QString kind = daylight ? QStringLiteral("DAYLIGHT") : QStringLiteral("STANDARD");
        out += foldedLine(QStringLiteral("BEGIN:") + kind);
        out += foldedLine(QStringLiteral("DTSTART:") + start);
        out += foldedLine(QStringLiteral("TZOFFSETFROM:") + offsetText(offsetFrom));
        out += foldedLine(QStringLiteral("TZOFFSETTO:") + offsetText(offsetTo));
        if (!name.isEmpty())
            out += foldedLine(QStringLiteral("TZNAME:") + calendarText(name));
        out += foldedLine(QStringLiteral("END:") + kind);
    };
    if (changes.isEmpty()) {
        // A zone that never changes, or one whose history Qt does not know: its offset then.
        const int offset = zone.offsetFromUtc(from);
        // The same offset on both sides says that nothing changes at this start.
        observance(false, QStringLiteral("19700101T000000"), offset, offset,
                   zone.abbreviation(from));
        out += foldedLine(QStringLiteral("END:VTIMEZONE"));
        return;
    }
    for (const QTimeZone::OffsetData& change : std::as_const(changes)) {
        // The offset one second before the change is the old one, and the onset is written in it.
        // A change at 01:00 UTC from +1 to +2 hours starts at 02:00, with "+0100" before and
        // "+0200" after.
        const int offsetFrom = zone.offsetFromUtc(change.atUtc.addSecs(-1));
        const QDateTime onset = change.atUtc.toOffsetFromUtc(offsetFrom);
        observance(change.daylightTimeOffset != 0, localStamp(onset), offsetFrom,
                   change.offsetFromUtc, change.abbreviation);
    }
    out += foldedLine(QStringLiteral("END:VTIMEZONE"));
}

} // namespace

QString calendarText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(',')) {
            escaped += QLatin1Char('\\');
            escaped += c;
        } else if (c == QLatin1Char('\r')) {
            // CR LF is one line break, so its LF is skipped; a CR alone counts as a break too.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            escaped += QLatin1String("\\n");
        } else if (c == QLatin1Char('\n')) {
            escaped += QLatin1String("\\n");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            // Other control characters are not allowed in text values.
            escaped += QLatin1Char(' ');
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray foldedLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    // A fold adds three bytes, CR, LF and a space. Backing up to the start of a character takes at
    // most three bytes off a piece, which leaves at least 71, so dividing by 70 reserves enough.
    out.reserve(bytes.size() + bytes.size() / 70 * 3 + 2);
    qsizetype lineStart = 0;
    qsizetype limit = 75; // octets on the first line; the following ones begin with a space
    // A rest that just fits is not split. A line of 160 ASCII characters is cut into 75, 74 and
    // 11.
    while (bytes.size() - lineStart > limit) {
        qsizetype cut = lineStart + limit;
        // Never between the bytes of one character: back up to the start of a character.
        while (cut > lineStart && (uchar(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        out += bytes.mid(lineStart, cut - lineStart);
        out += kLineEnd;
        out += ' ';
        lineStart = cut;
        // The leading space takes one of the 75 octets on every line after the first.
        limit = 74;
    }
    out += bytes.mid(lineStart);
    out += kLineEnd;
    return out;
}

QByteArray CalendarFile::toBytes(const QTimeZone& zone, const QDateTime& stamp) const
{
    QByteArray out;
    out += foldedLine(QStringLiteral("BEGIN:VCALENDAR"));
    out += foldedLine(QStringLiteral("VERSION:2.0"));
    out += foldedLine(QStringLiteral("PRODID:-//Velstrom//Rota//EN"));
    out += foldedLine(QStringLiteral("CALSCALE:GREGORIAN"));
    out += foldedLine(QStringLiteral("METHOD:PUBLISH"));
    if (!name.isEmpty())
        out += foldedLine(QStringLiteral("X-WR-CALNAME:") + calendarText(name));
    const QString tzid = zoneId(zone);

    // The zone has to cover the dates of timed events alone. All-day events carry plain dates, so
    // a file with nothing else gets no zone block.
    bool timed = false;
    QDate first;
    QDate last;
    for (const CalendarEvent& event : events) {
        if (event.allDay())
            continue;
        timed = true;
        if (!first.isValid() || event.date < first)
            first = event.date;
        if (!last.isValid() || event.date > last)
            last = event.date;
    }
    if (timed)
        writeTimeZone(out, zone, first, last);

    const QString stampText =
        stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss")) + QLatin1Char('Z');
    for (const CalendarEvent& event : events) {
        out += foldedLine(QStringLiteral("BEGIN:VEVENT"));
        out += foldedLine(QStringLiteral("UID:") + event.uid);
        out += foldedLine(QStringLiteral("DTSTAMP:") + stampText);
        if (event.allDay()) {
            out += foldedLine(QStringLiteral("DTSTART;VALUE=DATE:") +
                              event.date.toString(QStringLiteral("yyyyMMdd")));
            // The end date of an all-day event is exclusive: one on 5 March ends on 6 March.
            out += foldedLine(QStringLiteral("DTEND;VALUE=DATE:") +
                              event.date.addDays(1).toString(QStringLiteral("yyyyMMdd")));
            // Transparent means that the entry does not mark the person as busy.
            out += foldedLine(QStringLiteral("TRANSP:TRANSPARENT"));
        } else {
            // A duty from 22:00 to 06:00 stops on the next day, and so does one from 08:00 to
            // 08:00, which lasts round the clock.
            const QDate stopDate = event.stop <= event.start ? event.date.addDays(1) : event.date;
            out += foldedLine(QStringLiteral("DTSTART;TZID=%1:%2")
                                  .arg(tzid, localStamp(QDateTime(event.date, event.start))));
            out += foldedLine(QStringLiteral("DTEND;TZID=%1:%2")
                                  .arg(tzid, localStamp(QDateTime(stopDate, event.stop))));
        }
        out += foldedLine(QStringLiteral("SUMMARY:") + calendarText(event.summary));
        if (!location.isEmpty())
            out += foldedLine(QStringLiteral("LOCATION:") + calendarText(location));
        if (!event.description.isEmpty())
            out += foldedLine(QStringLiteral("DESCRIPTION:") + calendarText(event.description));
        out += foldedLine(QStringLiteral("END:VEVENT"));
    }
    out += foldedLine(QStringLiteral("END:VCALENDAR"));
    return out;
}

} // namespace Velstrom
