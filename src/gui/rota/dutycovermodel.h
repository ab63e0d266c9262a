#pragma once

#include "rota/dutycover.h"
#include "rota/weekgrid.h"

#include <QAbstractTableModel>

namespace Velstrom {

class RotaWeek;

// The week seen by duty for the duty grid: columns "Duties", "Hours" and the seven days, one
// block of lines per duty. Built afresh on every showing, into the week's grid that printing and
// export read as well.
class DutyCoverModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        kDuty = CoverColumn::kDuty,
        kHours = CoverColumn::kHours,
        kFirstDay = CoverColumn::kFirstDay,
        kCount = CoverColumn::kCount
    };

    explicit DutyCoverModel(RotaWeek& week, QObject* parent = nullptr);

    void rebuild();
    const QList<DutyCoverRow>& rows() const { return m_rows; }
    const WeekGrid& grid() const { return m_grid; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    RotaWeek& m_week;
    QList<DutyCoverRow> m_rows;
    WeekGrid m_grid;
};

} // namespace Velstrom
