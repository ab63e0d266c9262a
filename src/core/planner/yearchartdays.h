#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace Velstrom {

// A day of the chart's year: month 1..12, day 1..31.
struct ChartDay
{
    int month = 0;
    int day = 0;

    bool isNull() const { return month == 0 || day == 0; }
    QDate date(int year) const { return QDate(year, month, day); }
    static ChartDay of(const QDate& date) { return {date.month(), date.day()}; }
    friend bool operator==(const ChartDay&, const ChartDay&) = default;
};

// What the chart shows on a day: its colour (stored layout, red in the low byte; 0 none), the
// owner's tag (the planner keeps the standard day there; 0 none) and whether it has a footnote.
struct ChartCell
{
    int colour = 0;
    qint64 tag = 0;
    bool footnote = false;

    friend bool operator==(const ChartCell&, const ChartCell&) = default;
};

// One entry of the chart's legend: a colour and a name of at most 30 characters.
struct LegendEntry
{
    static constexpr int kNameWidth = 30;
    static constexpr int kEntries = 15;
    int colour = 0;
    QString name;
};

// The chart's days: a fixed store of 12 x 31 cells, so that every (month, day) has a place even
// when the month is shorter. Days a month does not have stay empty.
class YearChartDays
{
public:
    static bool isValid(int month, int day)
    {
        return month >= 1 && month <= 12 && day >= 1 && day <= 31;
    }

    // An empty cell for a key outside the store.
    ChartCell at(int month, int day) const
    {
        return isValid(month, day) ? m_cells[index(month, day)] : ChartCell();
    }
    ChartCell at(const ChartDay& day) const { return at(day.month, day.day); }
    // Ignored for a key outside the store.
    void set(int month, int day, const ChartCell& cell)
    {
        if (isValid(month, day))
            m_cells[index(month, day)] = cell;
    }
    void set(const ChartDay& day, const ChartCell& cell) { set(day.month, day.day, cell); }
    void clear() { m_cells.fill(ChartCell()); }
    friend bool operator==(const YearChartDays&, const YearChartDays&) = default;

private:
    static int index(int month, int day) { return (month - 1) * 31 + (day - 1); }
    std::array<ChartCell, 12 * 31> m_cells{};
};

} // namespace Velstrom
