/*
 * Turns the working-time findings and duty spans of one week into plain lists. run takes the
 * people in row order, loads one WorkingTime for the week, then passes over it twice: once to copy
 * the findings, once to count the spans by day and duty. The load has to come before both passes.
 * kindKey gives each kind its fixed text.
 */
#include "weekcheck.h"

#include "app/appcontext.h"
#include "rota/rotaweek.h"
#include "rota/workingtime.h"

#include <algorithm>
#include <map>

namespace Velstrom {

QString WeekCheck::kindKey(Kind kind)
{
    switch (kind) {
    case Kind::Rest:
        return QStringLiteral("rest");
    case Kind::DaysInRow:
        return QStringLiteral("days-in-row");
    case Kind::DaysInWeek:
        return QStringLiteral("days-in-week");
    case Kind::OverContract:
        return QStringLiteral("over-contract");
    case Kind::UnderContract:
        return QStringLiteral("under-contract");
    }
    return {};
}

WeekCheck WeekCheck::run(RotaWeek& week)
{
    WeekCheck check;
    const RotaWeek::RowHold hold(week);
    WorkingTime time(week, WorkingTimeRules::fromOptions(week.app().options));
    time.load(WorkingTime::Extent::Contracts);
    QStringList people;
    for (const Record& row : week.rows())
        people.append(row.text(QStringLiteral("PeopleRef")));

    for (const WorkingTimeFinding& found : time.weekFindings(people)) {
        Finding finding;
        // The cast goes by number, so Kind must list its values in the same order as the kind of
        // WorkingTimeFinding.
        finding.kind = Kind(int(found.kind));
        finding.personRef = found.personRef;
        if (found.date.isValid()) {
            // A finding dated outside the week (a run or rest break that ends in the next
            // week) is marked on the week's nearest day.
            const qint64 offset = week.firstDay().daysTo(found.date);
            // An offset of 8 is held to 6 and gives position 7; -2 gives 1. Without a valid date
            // the position stays 0, the whole row.
            finding.position = int(std::clamp<qint64>(offset, 0, 6)) + 1;
        }
        finding.text = found.text;
        check.findings.append(finding);
    }

    std::map<std::pair<int, QString>, Cover> cover; // by day and duty name
    for (const QString& person : people) {
        for (const DutySpan& span : time.spansOf(person)) {
            if (span.day < week.firstDay() || span.day > week.lastDay())
                continue;
            const int position = int(week.firstDay().daysTo(span.day)) + 1;
            // The name comes first in the key so that a day's duties sort by name; the REF after
            // it keeps two duties of the same name apart.
            Cover& entry = cover[{position, span.dutyName + QLatin1Char('\n') + span.dutyRef}];
            entry.position = position;
            entry.dutyRef = span.dutyRef;
            entry.dutyName = span.dutyName;
            ++entry.people;
        }
    }
    for (const auto& [key, entry] : cover)
        check.cover.append(entry);
    return check;
}

} // namespace Velstrom
