/*
 * Lists shift history through one query on the day 0 rows, turning each into a Line. The public
 * functions differ in the order they read by and in whether an assignment or a person follows the
 * department as key.
 */
#include "historylisting.h"

#include "data/table.h"

namespace Velstrom::HistoryListing {

namespace {

QList<Line> linesOf(Database& db, const QString& order, const QVariantList& leading)
{
    QList<Line> lines;
    // The leading values belong to the given order, so change both together. Without the Day
    // condition, rows for single days would be listed as well.
    const QList<Record> rows =
        Table(db, Schema::shiftHistory())
            .select(Selection().onOrder(order, leading).where(QStringLiteral("Day"), 0));
    for (const Record& row : rows)
        lines.append({row.text(QStringLiteral("YEAR")), row.integer(QStringLiteral("WEEKREF")),
                      row.text(QStringLiteral("PeopleRef")), row.text(QStringLiteral("SHIFTREF"))});
    return lines;
}

} // namespace

QList<Line> weeksHeld(Database& db, const QString& departmentRef, const QString& assignmentRef)
{
    return linesOf(db, QStringLiteral("SHIFT1"), {departmentRef, assignmentRef});
}

QList<Line> assignmentsHeld(Database& db, const QString& departmentRef, const QString& personRef)
{
    return linesOf(db, QStringLiteral("PERSON_ORDER"), {departmentRef, personRef});
}

} // namespace Velstrom::HistoryListing
