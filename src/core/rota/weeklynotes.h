#pragma once

#include "data/record.h"

#include <QString>

#include <optional>

namespace Velstrom {

class AppContext;

// The free-text notes of a department's week: one row per department, week number and year,
// shared by the rota window and the year planner. The rota keys a week by its own week-year;
// the planner by the chart's year.
class WeeklyNotes
{
public:
    WeeklyNotes(AppContext& app, const QString& departmentRef, int week, int year);

    std::optional<Record> row();
    QString text();
    // The row exists from the first time the notes are entered, even when no text is typed.
    bool enter();
    bool setText(const QString& text);

private:
    AppContext& m_app;
    QString m_departmentRef;
    QString m_week;
    QString m_year;
};

} // namespace Velstrom
