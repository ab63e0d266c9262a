#pragma once

#include "data/tablestamp.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace Velstrom {

class Database;
class Lookups;

// Whose week it is: the key of every history row of one person in one department-week.
struct PersonWeek
{
    QString departmentRef;
    QString year; // four digits
    int week = 0;
    QString personRef;
};

// The shift history: which assignments each person holds in a week (day 0 rows) and which duties
// they work on which day (day 1..7 rows). It is the allocator's memory and the source the day
// cells are rebuilt and counted from. A split duty is always recorded as its parts. Writers never
// duplicate a row, so each may be called again safely.
//
// The rows of a person-week are read once and kept, and every question about that person-week is
// answered from them, for as long as nothing but this object has written the history since (a
// write of another process, a rollback, or a write by other means: every kept row is read again).
class ShiftHistory
{
public:
    ShiftHistory(Database& db, Lookups& lookups);

    // Writers
    bool recordAssignment(const PersonWeek& who, const QString& assignmentRef, bool withDays);
    bool recordDayDuty(const PersonWeek& who, int day, const QString& dutyRef);
    bool eraseDayDuty(const PersonWeek& who, int day, const QString& dutyRef);
    bool eraseAssignment(const PersonWeek& who, const QString& assignmentRef);
    void eraseAllAssignments(const PersonWeek& who);
    void erasePersonWeek(const PersonWeek& who);

    // Queries
    int countDayDuties(const PersonWeek& who, int day);
    QStringList dayDutyRefs(const PersonWeek& who, int day);
    QString nthDayDuty(const PersonWeek& who, int n, int day); // n from 1
    struct HourSums
    {
        QString normal;
        QString overtime;
        QString other;
    };
    HourSums sumDayHours(const PersonWeek& who, int day);
    HourSums sumHours(const QStringList& dutyRefs);
    // The duties of every day of the week in one read: element d holds day d's duties in stored
    // order (element 0 is unused).
    QList<QStringList> weekDuties(const PersonWeek& who);
    int countAssignments(const PersonWeek& who);
    QStringList assignmentRefs(const PersonWeek& who); // stored order
    QString assignmentNames(const PersonWeek& who);    // joined by line breaks
    bool hasAssignment(const PersonWeek& who, const QString& assignmentRef);
    bool hasDayDuty(const PersonWeek& who, int day, const QString& dutyRef);

    // The highest week with any row of the department in the year; 0 when there is none.
    int lastHistoryWeek(const QString& departmentRef, const QString& year);
    // The person holding the assignment in the week (first in the history order); empty if none.
    QString assignmentHolder(const QString& departmentRef, const QString& assignmentRef,
                             const QString& year, int week);
    bool personHoldsAssignment(const QString& departmentRef, const QString& assignmentRef,
                               const QString& personRef, const QString& year, int week);

    // (year, week) of the department's latest rota week not before the given year: the highest
    // year with rows and its highest week, or (year, 0) when there is none.
    std::pair<int, int> latestRotaWeek(const QString& departmentRef, int year);

    // Adds two hour texts: empty and non-numbers count 0, a sum of 0 is empty.
    static QString addHours(const QString& a, const QString& b);

private:
    // The non-split parts of a split duty, Duty4 first; empty when the duty is not split.
    QStringList splitParts(const QString& dutyRef);

    struct KeptRow
    {
        int day = 0; // 0: an assignment, 1..7: a duty on that day
        QString ref; // the assignment's or the duty's key
    };
    // The person-week's rows in stored order (by day, then as written).
    const QList<KeptRow>& kept(const PersonWeek& who);
    // After a row this object inserted (or failed to): kept in its place among the person-week's
    // rows when they were fresh before, else every kept row is read again.
    void keepWritten(const PersonWeek& who, int day, const QString& ref, bool wasFresh,
                     bool inserted);
    // After a write of this object's own: the kept rows still tell the truth if they did before.
    void keepStampAfterOwnWrite(bool wasFresh);
    bool keptAreFresh();
    static QString keyOf(const PersonWeek& who);

    Database& m_db;
    Lookups& m_lookups;
    QHash<QString, QList<KeptRow>> m_kept;
    TableStamp m_keptStamp;
};

} // namespace Velstrom
