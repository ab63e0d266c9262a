/*
 * Holds the program's one list of copied planner days; each copy replaces it with the tag and
 * colour of the given cells.
 */
#include "plannerclipboard.h"

namespace Velstrom {

PlannerClipboard& PlannerClipboard::instance()
{
    static PlannerClipboard clipboard;
    return clipboard;
}

void PlannerClipboard::copy(const YearChartDays& chart, const QList<ChartDay>& days)
{
    m_entries.clear();
    for (const ChartDay& day : days) {
        const ChartCell cell = chart.at(day);
        m_entries.append({cell.tag, cell.colour});
    }
}

} // namespace Velstrom
