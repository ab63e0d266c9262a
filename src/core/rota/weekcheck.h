#pragma once

#include <QList>
#include <QString>

namespace Velstrom {

class RotaWeek;

// What the working-time rules find in one rota week, for anyone to look at whenever they like:
// rest breaks, runs of days and days in the week over the limits of the options, and hours
// against the contracted hours, row by row; and, per day and duty, how many people hold it.
struct WeekCheck
{
    enum class Kind
    {
        Rest,
        DaysInRow,
        DaysInWeek,
        OverContract,
        UnderContract
    };
    struct Finding
    {
        Kind kind = Kind::Rest;
        QString personRef;
        int position = 0; // the day of the week it concerns, 1..7; 0 for the whole row
        QString text;
    };
    struct Cover
    {
        int position = 0;
        QString dutyRef;
        QString dutyName;
        int people = 0;
    };

    QList<Finding> findings; // in row order
    QList<Cover> cover;      // by day, then duty name

    // Nothing broke a limit and nobody is off their contracted hours.
    bool isClear() const { return findings.isEmpty(); }
    static QString kindKey(Kind kind); // "rest", "days-in-row", ... as the command line writes it

    static WeekCheck run(RotaWeek& week);
};

} // namespace Velstrom
