#pragma once

#include "data/record.h"
#include "planner/plannerdays.h"
#include "rota/shifthistory.h"
#include "rota/weekrows.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Velstrom {

class AppContext;
class CalendarNames;

enum class RotaView
{
    DutyHours = 0,
    DutyNames = 1,
    DutyCover = 2
};

// Grid columns of a rota row, in their fixed order.
namespace RotaColumn {
inline constexpr int kName = 0;
inline constexpr int kAssignment = 1;
inline constexpr int kFirstDay = 2; // positions 1..7 are columns 2..8
inline constexpr int kLastDay = 8;
inline constexpr int kComment = 9;
inline constexpr int kNormalHours = 10;
inline constexpr int kOvertimeHours = 11;
inline constexpr int kOtherHours = 12;
inline constexpr int kCount = 13;
inline bool isDay(int column)
{
    return column >= kFirstDay && column <= kLastDay;
}
inline int position(int column)
{
    return column - 1;
}
inline int column(int position)
{
    return position + 1;
}
} // namespace RotaColumn

// What a command works on: the current row and column of the grid, and the run of day columns
// dragged in that row, if any.
struct CellSelection
{
    QString personRef;
    int column = RotaColumn::kFirstDay;
    int rangeFrom = -1; // columns of an active range in the current row; -1 without one
    int rangeTo = -1;

    static CellSelection day(const QString& personRef, int position);
    static CellSelection days(const QString& personRef, int fromPosition, int toPosition);

    bool hasRange() const { return rangeFrom >= 0 && rangeTo >= 0; }
    // A range over two or more columns.
    bool isMultiCell() const { return hasRange() && rangeFrom != rangeTo; }
    // The columns a command works on: the range from the lower to the higher, else the current one.
    QList<int> rangeOrCurrent() const;
};

// One department's rota week: which week it is, its rows, and moving from week to week. The
// cell, row, hours, cover and annotation operations work on it; the rota window and the command
// line both drive it.
class RotaWeek
{
public:
    // The department is looked up by name; isValid() tells whether it was found.
    RotaWeek(AppContext& app, const QString& departmentName);

    bool isValid() const { return !m_departmentRef.isEmpty(); }
    AppContext& app() const { return m_app; }
    ShiftHistory& history() { return m_history; }
    PlannerDays& planner() { return m_planner; }
    const QString& departmentRef() const { return m_departmentRef; }
    const QString& departmentName() const { return m_departmentName; }

    // Shows the week that holds the date.
    void showWeek(const QDate& anyDay);
    QDate firstDay() const { return m_firstDay; }
    QDate lastDay() const { return m_firstDay.addDays(6); }
    int week() const { return m_week; }
    int year() const { return m_year; }
    QString weekRef() const { return QString::number(m_week); }
    QString yearText() const { return QString::number(m_year); }
    QDate dateOf(int position) const { return m_firstDay.addDays(position - 1); }
    // 1 Monday ... 7 Sunday: the weekday of a position of this week.
    int weekdayOf(int position) const;
    PersonWeek personWeek(const QString& personRef) const;

    bool coloursFlag() const { return m_coloursFlag; }
    RotaView view() const { return m_view; }
    void setView(RotaView view) { m_view = view; }
    void setPrinting(bool printing) { m_printing = printing; }
    bool isPrinting() const { return m_printing; }

    // Whether the week that holds the date lies wholly within the dates storage holds.
    bool canShowWeekOf(const QDate& anyDay) const;
    // Navigation: false when the move was refused (while printing) or led nowhere: past the
    // last week storage holds, the week stays as it is.
    bool nextWeek();
    bool priorWeek();
    bool goToDate(const QDate& date);
    void goToThisWeek();
    bool goToFinalWeek();

    // Who held the assignment in the week before this one, or in this week; used by the
    // allocation rules.
    QString whoHeldAssignment(const QString& assignmentRef, bool previousWeek);

    // The week's rows in name order, and one person's row. A command holds them for its
    // length, the allocator for its run: they are read once and kept (see WeekRows).
    QList<Record> rows();
    std::optional<Record> row(const QString& personRef);
    bool hasRows();
    bool saveRow(const Record& row);
    bool insertRow(const Record& row);
    bool removeRow(const QString& personRef);
    void holdRows() { m_rows.hold(); }
    void releaseRows() { m_rows.release(); }
    // Holds the week's rows for the length of a scope.
    class RowHold
    {
    public:
        explicit RowHold(RotaWeek& week) : m_week(week) { week.holdRows(); }
        ~RowHold() { m_week.releaseRows(); }
        RowHold(const RowHold&) = delete;
        RowHold& operator=(const RowHold&) = delete;

    private:
        RotaWeek& m_week;
    };

    // Creates the rows of the department's people who have none this week, then takes their
    // planner days over. False when it did nothing or failed; inserted, when given, is how many
    // rows this call wrote (none when it failed).
    bool addStaff(int* inserted = nullptr);
    void takeOverYearPlanner(int plannerYear);
    // The year planner days of every owner (people and departments) on the days of this week,
    // each with its position in the week, read by date in one read per month the week touches.
    QList<std::pair<int, Record>> plannerRowsOfWeek(bool onlyWithNotes = false);

    QStringList columnTitles() const;
    QString dayCaption(int position) const;
    QString dayCaption(int position, const CalendarNames& names) const;

    // Runs one user command as one transaction: everything it writes stays, or nothing does.
    // A storage failure is reported through the prompter.
    bool runCommand(const std::function<void()>& command);

    // Windows that the rules open from the week (configuration, the allocation page); the rota
    // window sets them, the command line leaves them unset.
    std::function<void()> openConfiguration;
    std::function<void(const QString& rotaRowRef, const QString& day)> showAllocation;

private:
    bool refusedWhilePrinting();

    AppContext& m_app;
    WeekRows m_rows;
    ShiftHistory m_history;
    PlannerDays m_planner;
    QString m_departmentRef;
    QString m_departmentName;
    QDate m_firstDay;
    int m_week = 0;
    int m_year = 0;
    bool m_coloursFlag = true;
    bool m_printing = false;
    RotaView m_view = RotaView::DutyHours;
};

} // namespace Velstrom
