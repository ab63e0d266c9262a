/*
 * Joins three reads of a week by person REF, so that a cell's marks can be looked up without a
 * query, and chooses the text a day cell shows.
 */
#include "weekload.h"

#include "app/appcontext.h"
#include "data/table.h"
#include "rota/celltext.h"

#include <QSet>

namespace Velstrom {

LoadedWeek loadWeek(RotaWeek& week)
{
    AppContext& app = week.app();
    LoadedWeek loaded;
    loaded.rows = week.rows();
    QSet<QString> people;
    for (const Record& row : std::as_const(loaded.rows))
        people.insert(row.text(QStringLiteral("PeopleRef")));

    const QList<QVector<QVariant>> held =
        Table(app.database, Schema::shiftHistory())
            .fieldValues(Selection()
                             .where(QStringLiteral("DepartmentRef"), week.departmentRef())
                             .where(QStringLiteral("YEAR"), week.yearText())
                             .where(QStringLiteral("WEEKREF"), week.week())
                             .where(QStringLiteral("Day"), 0),
                         {QStringLiteral("PeopleRef")});
    // Each row read counts as one assignment, so a person with two rows gets 2; one with none has
    // no entry and reads as 0.
    for (const QVector<QVariant>& row : held)
        ++loaded.assignmentCounts[row.at(0).toString()];

    for (const auto& [position, day] : week.plannerRowsOfWeek(true)) {
        const QString person = day.text(QStringLiteral("PeopleRef"));
        // Position 3 sets bit 3 (value 8), which hasFootnote shifts back down; positions 1 to 7
        // just fit the eight bits. People without a row in the grid are passed over.
        if (people.contains(person))
            loaded.footnoteDays[person] |= quint8(1u << position);
    }
    return loaded;
}

QString shownDayText(RotaView view, const Record& row, int position)
{
    const RotaDayFields& fields = rotaDayFields(position);
    // A day without a duty name falls through to its am and pm text, even in the names view.
    if (view == RotaView::DutyNames && !row.isEmpty(fields.shiftName))
        return row.text(fields.shiftName).left(kShownTextWidth);
    return cellDisplayText(row.text(fields.am), row.text(fields.pm)).left(kShownTextWidth);
}

} // namespace Velstrom
