/*
 * Fills templates with the department, days and number of a rota week. Both headings pass through
 * expandForWeek, which builds its names and expander anew for each call, so changed settings count
 * from the next call on.
 */
#include "rotaheadings.h"

#include "app/appcontext.h"
#include "data/calendarnames.h"
#include "data/templateexpander.h"
#include "rota/rotaweek.h"

namespace Velstrom {

QString expandForWeek(const AppContext& app, const RotaWeek& week, const QString& templ)
{
    const CalendarNames names(&app.options);
    const TemplateExpander expander(app.terms, names, app.state.dateOrder, app.state.weekStartDay,
                                    app.clock);
    return expander.expand(templ, TemplateContext{week.departmentName(), week.firstDay(),
                                                  week.lastDay(), week.week()});
}

RotaHeadings RotaHeadings::of(const AppContext& app, const RotaWeek& week)
{
    // The values fill the members by position, so the order here must match that of the struct.
    return {expandForWeek(
                app, week,
                app.options.getOption(QStringLiteral("ROT6"), QStringLiteral("[DEPARTMENT]"))),
            expandForWeek(app, week,
                          app.options.getOption(QStringLiteral("ROT7"),
                                                QStringLiteral("Week [WEEKNO], [CURRENTYEAR]")))};
}

} // namespace Velstrom
