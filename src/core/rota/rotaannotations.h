#pragma once

#include "rota/rotaweek.h"
#include "rota/weeklynotes.h"

#include <QString>

namespace Velstrom {

// Footnotes, standard days and weekly notes on a week. A rota day's footnote is the footnote of
// the person's year-planner day of that date, so the two always show the same text.
class RotaAnnotations
{
public:
    explicit RotaAnnotations(RotaWeek& week);

    QString footnote(const QString& personRef, int position);
    // Writes the footnote (empty removes it) to every day of the selection.
    bool setFootnote(const CellSelection& selection, const QString& text);
    // Puts a standard day on every day of the selection.
    bool applyStandardDay(const CellSelection& selection, qint64 standardDay);

    QString weeklyNotes();
    // The week's notes row exists from the first time the notes are entered, even when empty.
    bool enterWeeklyNotes();
    bool setWeeklyNotes(const QString& text);

private:
    WeeklyNotes notes();

    RotaWeek& m_week;
};

} // namespace Velstrom
