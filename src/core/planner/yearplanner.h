#pragma once

#include "planner/plannerclipboard.h"
#include "planner/chartselection.h"
#include "planner/plannerdays.h"
#include "planner/yearchartdays.h"
#include "rota/weeklynotes.h"

#include <QList>
#include <QString>

#include <optional>

namespace Velstrom {

class AppContext;

// An entry of the planner's owner list: the department's own planner first, then its people.
struct PlannerOwner
{
    QString caption;
    QString ref;
};

// What a command did to the days it was given.
struct PlannerChange
{
    bool ok = false;       // written whole; false when refused or when nothing could be saved
    int changed = 0;       // days rewritten
    int keptProtected = 0; // protected days left as they were
    ChartDay lastDay;      // the last day written (a paste ends its selection there)
};

// The edit of selected days that the properties page makes. Only the values given change.
struct PlannerDayEdit
{
    std::optional<qint64> standardDay; // the day takes it and its colour
    std::optional<int> colour;         // a free colour; black or white takes the colour off
    std::optional<bool> am;
    std::optional<bool> pm;
    std::optional<bool> available;
    std::optional<bool> protect;
    std::optional<bool> cascade; // the department planner only
    std::optional<QString> notes;
};

// One department's year planner: whose planner is shown and for which year, the department's
// standard days and legend, and every command of the planner window on a list of days. The
// window and the command line both drive it; each command is one transaction that reads what it
// decides on under the write lock, and none of them asks anything once that lock is held.
class YearPlanner
{
public:
    static constexpr int kFirstYear = 1000;
    static constexpr int kLastYear = 3000;
    static constexpr int kStandardDayTableSize = 16;
    static constexpr int kWhite = 0xFFFFFF;

    // The department is looked up by name; isValid() tells whether it was found.
    YearPlanner(AppContext& app, const QString& departmentName);

    bool isValid() const { return !m_departmentRef.isEmpty(); }
    AppContext& app() const { return m_app; }
    PlannerDays& days() { return m_days; }
    const QString& departmentRef() const { return m_departmentRef; }
    const QString& departmentName() const { return m_departmentName; }

    // "*" and the department name, then each person of the department by first and last name.
    QList<PlannerOwner> owners();
    const QString& ownerRef() const { return m_ownerRef; }
    bool isDepartmentPlanner() const { return m_ownerRef == m_departmentRef; }
    // False, leaving the owner as it was, for a key that is neither the department nor one of
    // its people.
    bool setOwner(const QString& ownerRef);
    QString ownerCaption();

    int year() const { return m_year; }
    void setYear(int year);

    // The department's standard days as they are now (read again by refresh()).
    const QList<PlannerStandardDay>& standardDays() const { return m_standardDays; }
    void refresh();
    std::optional<PlannerStandardDay> standardDay(qint64 ref) const;
    // The standard days shown in the legend, in list order, names cut to 30 characters.
    QList<LegendEntry> legend() const;

    YearChartDays loadChart();

    // The chart's colour changes. Days whose shown colour is already the new one, and protected
    // days, keep theirs.
    PlannerChange applyStandardDay(const QList<ChartDay>& days, qint64 standardDay,
                                   bool cascade = false);
    PlannerChange applyColour(const QList<ChartDay>& days, int colour, bool cascade = false);
    PlannerChange deleteDays(const QList<ChartDay>& days);
    // One copied day goes onto every selected day; several go onto the days from the one
    // selected day on, stopping at the end of its month.
    PlannerChange paste(const QList<ChartDay>& days, const QList<PlannerClipboardEntry>& copied);

    QString footnote(const ChartDay& day);
    QString footnoteTitle(const ChartDay& day);
    // The text (empty removes it) on every day.
    bool setFootnote(const QList<ChartDay>& days, const QString& text);

    PlannerDayEdit dayProperties(const ChartDay& day);
    PlannerChange editDays(const QList<ChartDay>& days, const PlannerDayEdit& edit);
    // Rows of the shown owner and year left with no standard day, no colour and no footnote go.
    bool removeEmptyDays();

    // "Friday 14 August,2026 - Holiday": the day, and the standard day its tag or colour is.
    QString statusText(const ChartDay& day, const ChartCell& cell) const;
    int weekOf(const ChartDay& day) const;
    QString notesCaption(const ChartDay& day) const;
    // A week's notes are kept under the chart's year, also for a week that the rota numbers in
    // the next or the previous year.
    WeeklyNotes weeklyNotes(int week);

    QString heading(int selectedWeek) const;
    QString headingCaption(int selectedWeek) const;

private:
    PlannerChange colourDays(const QList<ChartDay>& days, int colour, qint64 standardDay,
                             bool cascade);
    bool validDay(const ChartDay& day) const;
    QString expand(const QString& option, const QString& fallback, int week) const;

    AppContext& m_app;
    PlannerDays m_days;
    QString m_departmentRef;
    QString m_departmentName;
    QString m_ownerRef;
    int m_year = 0;
    QList<PlannerStandardDay> m_standardDays;
};

} // namespace Velstrom
