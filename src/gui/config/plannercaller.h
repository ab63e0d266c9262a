#pragma once

#include "planner/yearchartdays.h"
#include "planner/yearplanner.h"

#include <QList>
#include <QString>

namespace Velstrom {

// What the pages a year planner opens take from it: its owner list (the department first, then
// its people), the owner it shows, and the days selected on its chart in selection order.
struct PlannerCaller
{
    QList<PlannerOwner> owners;
    QString ownerRef;
    QList<ChartDay> selection;
};

} // namespace Velstrom
