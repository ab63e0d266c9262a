#pragma once

#include "data/record.h"
#include "rota/rotaweek.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace Velstrom {

// Everything the grid draws for a week, read in a handful of queries whatever the number of
// rows: the rows, how many assignments each person holds (the assignments mark) and which days
// have a footnote (the footnote mark).
struct LoadedWeek
{
    QList<Record> rows;
    QHash<QString, int> assignmentCounts; // by person REF
    QSet<QString> footnotes;              // person REF + "/" + position

    int assignmentCount(const QString& personRef) const
    {
        return assignmentCounts.value(personRef);
    }
    bool hasFootnote(const QString& personRef, int position) const
    {
        return footnotes.contains(personRef + QLatin1Char('/') + QString::number(position));
    }
};

LoadedWeek loadWeek(RotaWeek& week);

// The text a day column shows in the person views.
QString shownDayText(RotaView view, const Record& row, int position);

} // namespace Velstrom
