#pragma once

#include "planner/yearchartdays.h"

#include <QList>
#include <QStringList>

namespace Velstrom {

// The days selected on a year chart. The list is kept in the order of the days' keys as text
// ("3.15" for 15 March), not in date order: 1.10 comes before 1.9 and 10.1 before 2.1. Commands
// that work on the selection (applying colours, copying, footnotes) take the days in this
// order, so the copied list and the pasted days line up the way users of the planner know.
// Besides the list it keeps the range being dragged or extended: its anchor and its end, both
// in the anchor's month.
class ChartSelection
{
public:
    static QString key(const ChartDay& day);
    static ChartDay fromKey(const QString& key);
    // 1 Monday ... 7 Sunday: the slot of the 1st of the month within the chart's first week;
    // 0 for a month outside 1..12.
    static int firstColumnOfMonth(int year, int month);
    static int daysInMonth(int year, int month);

    bool isEmpty() const { return m_keys.isEmpty(); }
    int size() const { return int(m_keys.size()); }
    bool contains(const ChartDay& day) const;
    // The entry at index; an index beyond the end gives the last entry, an empty selection a
    // null day.
    ChartDay entry(int index) const;
    QList<ChartDay> days() const;

    ChartDay anchor() const { return {m_anchorMonth, m_anchorDay}; }
    ChartDay end() const { return {m_anchorMonth, m_endDay}; }

    void clear();
    // Adds the day, or empties the list first unless `add`; a null day only empties it.
    void select(const ChartDay& day, bool add);
    // The day alone, as anchor and end of a new range.
    void selectAlone(const ChartDay& day);
    // Shift or Ctrl with a click: a selected day leaves the list, another one starts a new
    // range and joins it.
    void toggle(const ChartDay& day);
    // The range from the anchor runs to `endDay` of the anchor's month instead of to the old
    // end; days selected elsewhere stay.
    void extendTo(int endDay);

    // The arrow keys. Left and Right move the end by a day within the month, extending the
    // range when `extend`, else selecting the new day alone. Up and Down select alone the day
    // in the same column of the month before or after; nothing at the year's ends.
    void moveHorizontally(int year, int step, bool extend);
    void moveVertically(int year, int step);

private:
    void insertKey(const QString& key);
    void removeKey(const QString& key);

    QStringList m_keys; // sorted as text, no duplicates
    int m_anchorMonth = 0;
    int m_anchorDay = 0;
    int m_endDay = 0;
};

} // namespace Velstrom
