/*
 * Adds up the day hours of a row into its weekly totals, one for each kind of hours. The total for
 * a whole week saves its rows itself; the functions that take a single row change it and leave the
 * saving to the caller.
 */
#include "hoursworked.h"

#include "data/optionsstore.h"
#include "data/schema.h"
#include "rota/rotaweek.h"

namespace Velstrom {

namespace {

// Pairs each day field with its total; the loops below run over this table, so a new kind needs
// just a line here.
const struct
{
    const char* day;
    const char* total;
} kKinds[] = {{"ActualHours", "TotalActualHours"},
              {"Overtime", "TotalOvertime"},
              {"OtherHours", "TotalOtherHours"}};

} // namespace

void totalHours(Record& row)
{
    for (const auto& kind : kKinds) {
        double sum = 0.0;
        for (int p = 1; p <= 7; ++p)
            sum += row.real(dayField(p, QLatin1String(kind.day)), 0.0);
        row.setReal(QLatin1String(kind.total), sum);
    }
}

bool totalsFollowChanges(const OptionsStore& options)
{
    return options.getOption(QStringLiteral("ROT18"), QStringLiteral("F")) == QLatin1String("T");
}

void totalHoursIfDaysChanged(const OptionsStore& options, Record& row)
{
    if (!totalsFollowChanges(options))
        return;
    for (const auto& kind : kKinds) {
        for (int p = 1; p <= 7; ++p) {
            // One changed day of any kind is enough: all three totals are set afresh and the
            // search ends.
            if (row.isChanged(row.table()->fieldIndex(dayField(p, QLatin1String(kind.day))))) {
                totalHours(row);
                return;
            }
        }
    }
}

bool calculateHoursWorked(RotaWeek& week)
{
    if (!week.hasRows())
        return false;
    return week.runCommand([&] {
        for (Record row : week.rows()) {
            totalHours(row);
            week.saveRow(row);
        }
    });
}

} // namespace Velstrom
