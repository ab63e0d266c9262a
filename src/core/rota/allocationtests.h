#pragma once

#include "data/record.h"
#include "data/tablestamp.h"
#include "rota/weekrows.h"

#include <QList>
#include <QHash>
#include <QString>

namespace Velstrom {

class RotaWeek;

// The allocator's tests of a candidate for an assignment: free on its working days, whose turn
// it is, and whether the assignment's additional rule lets the candidate have it.
class AllocationTests
{
public:
    struct Availability
    {
        bool available = false;
        bool onRota = false;
    };
    struct TurnEntry
    {
        int rank = 0;
        QString personRef;
    };

    explicit AllocationTests(RotaWeek& week);
    ~AllocationTests();
    AllocationTests(const AllocationTests&) = delete;
    AllocationTests& operator=(const AllocationTests&) = delete;

    // "1" for each position whose WD_ flag is "T": "1111100" for Monday to Friday.
    static QString workingDayMask(const Record& assignment);
    Availability isAvailable(const QString& personRef, const QString& mask);
    // The members in member order, each ranked by how many of the assignment's latest history
    // rows came after their own latest one (2M + 1 when none of the last 2M + 1 is theirs).
    QList<TurnEntry> rankMembers(const Record& assignment);
    static QString nextCandidate(const QList<TurnEntry>& list, int rank, int n);
    bool passesRule(const QString& candidateRef, const Record& assignment);
    // What a day rule compares: the day's duty key, or its display text.
    QString dayValue(const QString& personRef, bool previousWeek, int position, bool asDuty);

    // Read once per assignment while nobody has written the members since.
    QStringList members(const Record& assignment);

private:
    RotaWeek& m_week;
    // The rows of the week before, which the day rules compare: read once, not per candidate.
    WeekRows m_previousWeek;
    QHash<QString, QStringList> m_members; // by assignment
    TableStamp m_membersStamp{Schema::members()};
};

} // namespace Velstrom
