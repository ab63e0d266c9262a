#include "hoursworked.h"

#include "data/schema.h"
#include "rota/rotaweek.h"

namespace Velstrom {

bool calculateHoursWorked(RotaWeek& week)
{
    if (!week.hasRows())
        return false;
    const struct
    {
        const char* day;
        const char* total;
    } kinds[] = {{"ActualHours", "TotalActualHours"},
                 {"Overtime", "TotalOvertime"},
                 {"OtherHours", "TotalOtherHours"}};
    return week.runCommand([&] {
        for (Record row : week.rows()) {
            for (const auto& kind : kinds) {
                double sum = 0.0;
                for (int p = 1; p <= 7; ++p)
                    sum += row.real(dayField(p, QLatin1String(kind.day)), 0.0);
                row.setReal(QLatin1String(kind.total), sum);
            }
            week.saveRow(row);
        }
    });
}

} // namespace Velstrom
