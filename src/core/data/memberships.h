#pragma once

#include "saveresult.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace Velstrom {

class Database;
struct Terms;

// Which people belong to which assignment, and in which order. The order is the one the
// allocator takes members in when it looks for whose turn it is (the Shift_People order of
// Members.dat); it is kept as the order of the rows, so changing it rewrites the assignment's
// rows in the new order. Every change is one transaction, written at once, outside any record
// being edited.
class Memberships
{
    Q_DECLARE_TR_FUNCTIONS(Memberships)

public:
    Memberships(Database& db, const Terms& terms);

    // The members' keys in turn order.
    QStringList memberRefs(const QString& departmentRef, const QString& assignmentRef);
    // Adds the people who are not members yet, at the end or from position (1 = first) on;
    // with a position, people who are members already move there. Adding an existing member
    // without a position changes nothing.
    SaveResult add(const QString& departmentRef, const QString& assignmentRef,
                   const QStringList& personRefs, int position = 0);
    // Removing someone who is not a member changes nothing.
    SaveResult remove(const QString& departmentRef, const QString& assignmentRef,
                      const QStringList& personRefs);
    // Moves one member the given number of places towards the end (negative: the start); at
    // either end it stays.
    SaveResult move(const QString& departmentRef, const QString& assignmentRef,
                    const QString& personRef, int offset);

private:
    SaveResult checkAssignment(const QString& departmentRef, const QString& assignmentRef);
    bool writeOrder(const QString& departmentRef, const QString& assignmentRef,
                    const QStringList& personRefs);

    Database& m_db;
    const Terms& m_terms;
};

} // namespace Velstrom
