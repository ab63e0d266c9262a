#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Velstrom {

class RotaWeek;

// What the allocation page of a rota row chooses, carried out by the rota's own cell and history
// operations: the shifts a person holds in the week (level 0) or the duties of one day (level
// 1..7), allocating and un-allocating them, and which one is the primary the row names. Each
// change is one command of the week: all of it is written or none.
class RowAllocation
{
public:
    struct Entry
    {
        QString ref;
        QString name;
    };

    // The row must belong to the week the rota shows.
    RowAllocation(RotaWeek& week, const QString& rowRef);

    bool isValid() const { return !m_personRef.isEmpty(); }
    QString personRef() const { return m_personRef; }

    // What the person holds: the week's shifts, or the day's duties, in stored order.
    QList<Entry> allocated(int level);
    // The department's shifts (or duties) the person does not hold, by name.
    QList<Entry> notAllocated(int level);
    // The row's primary: its shift, or the day's duty; empty when there is none.
    QString primary(int level);

    bool allocate(int level, const QStringList& refs);
    // Afterwards the row's primary is kept when it is still held, else the first one held
    // becomes it.
    bool unallocate(int level, const QStringList& refs);
    bool makePrimary(int level, const QString& ref);

private:
    QString name(int level, const QString& ref);

    RotaWeek& m_week;
    QString m_personRef;
};

} // namespace Velstrom
