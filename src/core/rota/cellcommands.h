#pragma once

#include "rota/rotaweek.h"

#include <QString>
#include <QStringList>

namespace Velstrom {

// The rota's cell commands as the user gives them, each on the grid's current cell or dragged
// range: manual allocation, un-allocation, and deleting, copying and pasting cells. Each is one
// command: all of it is written or none. A command asks its questions first and writes after, so
// the database is never locked while the user decides.
class CellCommands
{
public:
    enum class PickKind
    {
        Assignment,
        Duty
    };

    explicit CellCommands(RotaWeek& week);

    bool allocateManually(const CellSelection& selection, PickKind kind, const QString& ref);
    bool unallocateAssignments(const CellSelection& selection);
    bool unallocateDuties(const CellSelection& selection);
    bool deleteCells(const CellSelection& selection);
    // Copies the cells, then deletes them without asking about days with several duties.
    bool cutCells(const CellSelection& selection);
    void copyCells(const CellSelection& selection);
    bool pasteCells(const CellSelection& selection);

    // The days (1 to 7) a paste on the selection would write, in order; none where it writes no
    // day or would be refused.
    QList<int> pastedDays(const CellSelection& selection) const;
    // Of those, the days that hold allocated duties the paste would take off.
    QList<int> allocatedDaysUnderPaste(const CellSelection& selection);

private:
    // What the user agreed to before the command writes.
    struct Consent
    {
        bool act = true;             // false: nothing to do, or the user said No
        bool allAssignments = false; // every assignment of the row may go
        QList<int> allDutiesOn;      // days whose several duties may all go
        QStringList allocationPages; // pages to open after the command ("0" the assignments)
    };

    Consent askAboutAssignments(const QString& personRef);
    Consent askAboutDayDuties(const CellSelection& selection, bool yesToAll);
    void showAllocationPages(const QString& personRef, const Consent& consent);
    void unallocateAssignmentsSteps(const QString& personRef, bool all);
    void deleteCellsSteps(const CellSelection& selection, const Consent& consent);
    bool deleteCellsAsked(const CellSelection& selection, bool yesToAll);
    void pasteDay(const QString& personRef, const struct ClipboardCell& cell, int position);

    RotaWeek& m_week;
};

} // namespace Velstrom
