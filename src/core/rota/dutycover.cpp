/*
 * Builds the list of who works each duty in the department's week, with seven day slots to a line.
 * Each listed duty starts with one line, and more are added only when a day has more people than
 * there are lines. The display methods then show the name and hours on the line numbered 1 alone,
 * so the others read as its continuation.
 */
#include "dutycover.h"

#include "app/appcontext.h"
#include "data/table.h"
#include "rota/celltext.h"
#include "rota/rotaweek.h"

namespace Velstrom {

QString DutyCoverRow::shownDutyName() const
{
    return recordId == 1 ? dutyName.left(kShownTextWidth) : QString();
}

QString DutyCoverRow::shownHours() const
{
    return recordId == 1 ? cellDisplayText(startTime, stopTime).left(kShownTextWidth) : QString();
}

QList<DutyCoverRow> buildDutyCover(RotaWeek& week)
{
    AppContext& app = week.app();
    QList<DutyCoverRow> cover;
    const QList<Record> duties =
        Table(app.database, Schema::duties())
            .select(Selection().onOrder(QStringLiteral("SHIFTNAME"), {week.departmentRef()}));
    Table history(app.database, Schema::shiftHistory());
    for (const Record& duty : duties) {
        // Duties flagged to stay off the rota get no line, even if someone works them.
        if (duty.flag(QStringLiteral("NoNameOnRota")))
            continue;
        QList<DutyCoverRow> lines;
        DutyCoverRow first;
        first.dutyRef = duty.ref();
        first.dutyName = duty.text(QStringLiteral("ShiftName")).left(20);
        first.startTime = duty.text(QStringLiteral("StartTime")).left(6);
        first.stopTime = duty.text(QStringLiteral("StopTime")).left(6);
        first.colour = duty.integer(QStringLiteral("Color"));
        // Added before the history is read, so a duty nobody works still has its line.
        lines.append(first);
        const QList<Record> worked = history.select(
            Selection().onOrder(QStringLiteral("SHIFT2"),
                                {week.departmentRef(), duty.ref(), week.yearText(), week.week()}));
        for (const Record& entry : worked) {
            const int p = entry.integer(QStringLiteral("Day"));
            if (p < 1 || p > 7)
                continue;
            qsizetype line = 0;
            while (line < lines.size() && !lines[line].people[p - 1].isEmpty())
                ++line;
            if (line == lines.size()) {
                DutyCoverRow more = first;
                // `line` counts from 0 and the shown number from 1, so the second line gets 2.
                more.recordId = int(line) + 1;
                for (QString& person : more.people)
                    person.clear();
                lines.append(more);
            }
            lines[line].people[p - 1] = entry.text(QStringLiteral("PeopleRef"));
        }
        lines.last().lastDay = true;
        cover += lines;
    }
    // Lines are listed by duty name, then line number.
    std::stable_sort(cover.begin(), cover.end(), [](const DutyCoverRow& a, const DutyCoverRow& b) {
        const int byName = a.dutyName.compare(b.dutyName, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.recordId < b.recordId;
    });
    return cover;
}

} // namespace Velstrom
