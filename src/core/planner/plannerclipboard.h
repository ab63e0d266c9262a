#pragma once

#include "planner/yearchartdays.h"

#include <QList>

namespace Velstrom {

// One copied planner day: its standard day (0 for a free colour or none) and its colour.
struct PlannerClipboardEntry
{
    qint64 standardDay = 0;
    int colour = 0;
    friend bool operator==(const PlannerClipboardEntry&, const PlannerClipboardEntry&) = default;
};

// The copied planner days, one list for the whole program and shared by every planner window,
// in the order of the selection they were copied from.
class PlannerClipboard
{
public:
    static PlannerClipboard& instance();

    bool isEmpty() const { return m_entries.isEmpty(); }
    const QList<PlannerClipboardEntry>& entries() const { return m_entries; }
    void copy(const YearChartDays& chart, const QList<ChartDay>& days);
    void clear() { m_entries.clear(); }

private:
    QList<PlannerClipboardEntry> m_entries;
};

} // namespace Velstrom
