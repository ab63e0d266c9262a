#pragma once

#include "data/record.h"
#include "rota/rotaweek.h"

#include <QHash>
#include <QList>
#include <QString>

namespace Velstrom {

// Everything the grid draws for a week, read in a handful of queries whatever the number of
// rows: the rows, how many assignments each person holds (the assignments mark) and which days
// have a footnote (the footnote mark).
struct LoadedWeek
{
    QList<Record> rows;
    QHash<QString, int> assignmentCounts; // by person REF
    QHash<QString, quint8> footnoteDays;  // by person REF: bit p set when day p has a footnote

    int assignmentCount(const QString& personRef) const
    {
        return assignmentCounts.value(personRef);
    }
    bool hasFootnote(const QString& personRef, int position) const
    {
        return (footnoteDays.value(personRef) >> position) & 1u;
    }
};

LoadedWeek loadWeek(RotaWeek& week);

// The text a day column shows in the person views.
QString shownDayText(RotaView view, const Record& row, int position);

} // namespace Velstrom
