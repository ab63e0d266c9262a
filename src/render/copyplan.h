#pragma once

#include <QtGlobal>

namespace Velstrom {

// How the copies of a year planner page are made. Not collated: one job, and the printer makes
// the copies. Collated: a job of one copy for each copy asked for.
struct CopyPlan
{
    int jobs = 1;
    int copiesPerJob = 1;

    static CopyPlan of(int copies, bool collate)
    {
        const int n = qMax(1, copies);
        return collate ? CopyPlan{n, 1} : CopyPlan{1, n};
    }
};

} // namespace Velstrom
