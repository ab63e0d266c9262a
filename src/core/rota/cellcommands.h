#pragma once

#include "rota/rotaweek.h"

#include <QString>

namespace Velstrom {

// The rota's cell commands as the user gives them, each on the grid's current cell or dragged
// range: manual allocation, un-allocation, and deleting, copying and pasting cells. Each is one
// command: all of it is written or none.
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

private:
    void unallocateAssignmentsSteps(const QString& personRef);
    void deleteCellsSteps(const CellSelection& selection, bool& yesToAll);
    void pasteDay(const QString& personRef, const struct ClipboardCell& cell, int position);

    RotaWeek& m_week;
};

} // namespace Velstrom
