// The property window's open operations for the pages a year planner opens: its selected days
// and the three summary reports. A configuration window may open the reports the same way,
// with a caller made from the department's planner.
#include "propertywindow.h"

#include "config/availabilitypage.h"
#include "config/nationalholidayspage.h"
#include "config/plannerdayspage.h"
#include "config/standarddaysummarypage.h"

namespace Velstrom {

// Runs the open steps in their fixed order: beginOpen, useDepartment, the page's load, finishOpen.
// The owner's caption can be the heading from the start, since it does not depend on the
// department's name.
bool PropertyWindow::showPlannerDays(const QString& department, const QString& ownerCaption,
                                     const QString& ownerRef, const QList<ChartDay>& selection,
                                     int year)
{
    beginOpen(Kind::PlannerDays, ownerCaption);
    // Quiet, so a missing department gives no message. useDepartment has then already failed the
    // open, and returning false is all that is left to do.
    if (!useDepartment(department, true))
        return false;
    if (!static_cast<PlannerDaysPage*>(page(PageId::PlannerDays))
             ->load(ownerRef, year, selection)) {
        // The empty message marks the open as failed without telling the user; finishOpen is not
        // reached.
        failOpen(QString());
        return false;
    }
    finishOpen();
    return true;
}

bool PropertyWindow::showAvailabilitySummary(const QString& department, int year,
                                             const QList<ChartDay>& selection)
{
    beginOpen(Kind::AvailabilitySummary, QString());
    if (!useDepartment(department, true))
        return false;
    // The heading waits until here because useDepartment sets m_departmentName; beginOpen was
    // given an empty one. A department "North" and the year 2024 give "North - 2024", then the
    // report's title.
    setHeading(tr("%1 - %2    Availability Summary Report").arg(m_departmentName).arg(year));
    static_cast<AvailabilityPage*>(page(PageId::AvailabilitySummary))->load(year, selection);
    finishOpen();
    return true;
}

bool PropertyWindow::showStandardDaySummary(const QString& department, int year,
                                            const PlannerCaller& caller)
{
    beginOpen(Kind::StandardDaySummary, QString());
    if (!useDepartment(department, true))
        return false;
    setHeading(tr("%1 - Standard Day Summary Report").arg(m_departmentName));
    static_cast<StandardDaySummaryPage*>(page(PageId::StandardDaySummary))->load(year, caller);
    // Comes after load, so the modified flag is cleared once the page has been filled.
    finishOpen();
    return true;
}

bool PropertyWindow::showNationalHolidays(const QString& department, int year,
                                          const PlannerCaller& caller)
{
    beginOpen(Kind::NationalHolidays, QString());
    if (!useDepartment(department, true))
        return false;
    // Uses the name useDepartment stored rather than the argument, so it has to follow that call.
    setHeading(tr("%1 - National Holidays").arg(m_departmentName));
    static_cast<NationalHolidaysPage*>(page(PageId::NationalHolidays))->load(year, caller);
    finishOpen();
    return true;
}

} // namespace Velstrom
