#include "weekload.h"

#include "app/appcontext.h"
#include "data/table.h"
#include "rota/celltext.h"
#include "rota/dutycover.h"

namespace Velstrom {

LoadedWeek loadWeek(RotaWeek& week)
{
    AppContext& app = week.app();
    LoadedWeek loaded;
    loaded.rows = week.rows();
    QSet<QString> people;
    for (const Record& row : std::as_const(loaded.rows))
        people.insert(row.text(QStringLiteral("PeopleRef")));

    const QList<Record> held =
        Table(app.database, Schema::shiftHistory())
            .select(Selection()
                        .where(QStringLiteral("DepartmentRef"), week.departmentRef())
                        .where(QStringLiteral("YEAR"), week.yearText())
                        .where(QStringLiteral("WEEKREF"), week.week())
                        .where(QStringLiteral("Day"), 0));
    for (const Record& row : held)
        ++loaded.assignmentCounts[row.text(QStringLiteral("PeopleRef"))];

    // A week touches at most two months: one read of the planner days per month.
    Table planner(app.database, Schema::yearChart());
    for (int p = 1; p <= 7;) {
        const QDate first = week.dateOf(p);
        int last = p;
        while (last < 7 && week.dateOf(last + 1).month() == first.month())
            ++last;
        const QList<Record> days = planner.select(
            Selection()
                .where(QStringLiteral("Year"), QString::number(first.year()))
                .where(QStringLiteral("Month"), first.month())
                .where(QStringLiteral("Day"), first.day(), Selection::Op::GreaterOrEqual)
                .where(QStringLiteral("Day"), week.dateOf(last).day(), Selection::Op::LessOrEqual)
                .where(QStringLiteral("NOTES"), QString(), Selection::Op::NotEqual));
        for (const Record& day : days) {
            const QString person = day.text(QStringLiteral("PeopleRef"));
            if (people.contains(person))
                loaded.footnotes.insert(
                    person + QLatin1Char('/') +
                    QString::number(p + day.integer(QStringLiteral("Day")) - first.day()));
        }
        p = last + 1;
    }
    return loaded;
}

QString shownDayText(RotaView view, const Record& row, int position)
{
    if (view == RotaView::DutyNames &&
        !row.isEmpty(dayField(position, QStringLiteral("ShiftName"))))
        return row.text(dayField(position, QStringLiteral("ShiftName"))).left(kShownTextWidth);
    return cellDisplayText(row.text(dayField(position, QStringLiteral("AM"))),
                           row.text(dayField(position, QStringLiteral("PM"))))
        .left(kShownTextWidth);
}

QString weekAsText(RotaWeek& week, const LoadedWeek& loaded, RotaView view)
{
    QString text;
    auto line = [&text](const QStringList& cells) {
        text += cells.join(QLatin1Char('\t'));
        text += QLatin1Char('\n');
    };
    if (view == RotaView::DutyCover) {
        QStringList header = {QStringLiteral("Duties"), QStringLiteral("Hours")};
        for (int p = 1; p <= 7; ++p)
            header.append(week.dayCaption(p));
        line(header);
        for (const DutyCoverRow& row : buildDutyCover(week)) {
            QStringList cells = {row.shownDutyName(), row.shownHours()};
            for (int p = 1; p <= 7; ++p)
                cells.append(
                    week.app().lookups.personDisplayName(row.people[p - 1]).left(kShownTextWidth));
            line(cells);
        }
        return text;
    }
    line(week.columnTitles());
    for (const Record& row : loaded.rows) {
        QStringList cells = {row.text(QStringLiteral("PeopleName")),
                             row.text(QStringLiteral("ShiftName"))};
        for (int p = 1; p <= 7; ++p)
            cells.append(shownDayText(view, row, p));
        cells += {
            row.text(QStringLiteral("BriefNote")), row.text(QStringLiteral("TotalActualHours")),
            row.text(QStringLiteral("TotalOvertime")), row.text(QStringLiteral("TotalOtherHours"))};
        line(cells);
    }
    return text;
}

} // namespace Velstrom
