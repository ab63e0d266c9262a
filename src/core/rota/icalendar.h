#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

namespace Velstrom {

// One entry of a person's calendar: a duty from its start to its stop in local time, or a
// standard day as an all-day event.
struct CalendarEvent
{
    QString uid;
    QString summary;
    QString description;
    QDate date;
    QTime start; // null for an all-day event
    QTime stop;  // a stop before the start, or at it, ends on the next day
    bool allDay() const { return !start.isValid(); }
};

// A calendar file (RFC 5545) of one person's events: times in the given zone, which the file
// describes in a VTIMEZONE with the zone's changes over the events' dates; text escaped and lines
// folded at 75 octets, as calendar programs expect.
struct CalendarFile
{
    QString name;     // the calendar's name (X-WR-CALNAME)
    QString location; // given to every event
    QList<CalendarEvent> events;

    QByteArray toBytes(const QTimeZone& zone, const QDateTime& stamp) const;
};

// Calendar text: backslash, semicolon, comma and line breaks escaped.
QString calendarText(const QString& text);
// A content line folded at 75 octets, never inside a character, each line ending in CR LF.
QByteArray foldedLine(const QString& line);

} // namespace Velstrom
