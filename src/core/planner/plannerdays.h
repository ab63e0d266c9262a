#pragma once

#include "data/record.h"

#include <QDate>
#include <QString>

#include <optional>

namespace Velstrom {

class AppContext;

// The year planner's day rows as the rota reads and writes them: a standard day put on or taken
// off a rota day flows into the person's planner, and a rota day's footnote is the footnote of
// the planner day of the same date.
class PlannerDays
{
public:
    explicit PlannerDays(AppContext& app);

    std::optional<Record> dayRow(const QString& ownerRef, const QDate& date);
    // A row not yet stored, with the defaults of a new planner day.
    Record newDayRow(const QString& ownerRef, const QDate& date);

    // The rota changed the standard day of the day at `position` (0..6) of the week starting on
    // weekFirstDay; an empty or "0" standard day takes it off. Only with option ROT2 "T"; an
    // existing day is overwritten only with ROT5 "T".
    bool setPlannerDayFromRota(const QString& personRef, const QDate& weekFirstDay, int position,
                               const QString& standardDayRef);
    // Sets a day's footnote; a day left with no footnote and no colour goes.
    bool setPlannerFootnote(const QString& ownerRef, int year, int month, int day,
                            const QString& text);

    QString footnote(const QString& ownerRef, const QDate& date);

private:
    AppContext& m_app;
};

} // namespace Velstrom
