/*
 * Serves the week's duty cover as a table snapshot: rebuild() works out the rows and lays them out
 * as a grid, from which the row count, cell texts and headings are then read. A later change in
 * the week's duties shows only after another rebuild(), but the colour switch is asked afresh for
 * each cell.
 */
#include "dutycovermodel.h"

#include "rotaweekmodel.h"

#include "rota/rotaweek.h"

#include <QFont>

namespace Velstrom {

DutyCoverModel::DutyCoverModel(RotaWeek& week, QObject* parent)
    : QAbstractTableModel(parent), m_week(week)
{
}

void DutyCoverModel::rebuild()
{
    beginResetModel();
    // The rows come first because the cover names and the grid are both made from them. The
    // surrounding reset makes views drop indexes into the old grid.
    m_rows = buildDutyCover(m_week);
    WeekGridOptions options;
    options.view = RotaView::DutyCover;
    m_grid = coverGrid(m_week, m_rows, readCoverNames(m_week, m_rows), options);
    endResetModel();
}

int DutyCoverModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_grid.rows.size());
}

int DutyCoverModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kCount;
}

QVariant DutyCoverModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const WeekGridRow& row = m_grid.rows.at(index.row());
    const WeekGridCell& cell = row.cells.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::ForegroundRole:
        return m_week.coloursFlag() && cell.colour.isSet() ? QVariant(storedColour(cell.colour))
                                                           : QVariant();
    case RotaWeekModel::TopStrokeRole:
        return row.firstOfBlock;
    default:
        return {};
    }
}

QVariant DutyCoverModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::FontRole) {
        QFont font;
        font.setBold(true);
        return font;
    }
    if (role != Qt::DisplayRole)
        return {};
    // Before the first rebuild() the grid has no columns though columnCount() is already kCount;
    // value() then gives an empty title where at() would assert.
    return m_grid.columns.value(section).title;
}

} // namespace Velstrom
