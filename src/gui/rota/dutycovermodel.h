#pragma once

#include "rota/dutycover.h"

#include <QAbstractTableModel>
#include <QHash>

namespace Velstrom {

class RotaWeek;

// The week seen by duty for the duty grid: columns "Duties", "Hours" and the seven days, one
// block of lines per duty. Built afresh on every showing.
class DutyCoverModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        kDuty = 0,
        kHours = 1,
        kFirstDay = 2,
        kCount = 9
    };

    explicit DutyCoverModel(RotaWeek& week, QObject* parent = nullptr);

    void rebuild();
    const QList<DutyCoverRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    RotaWeek& m_week;
    QList<DutyCoverRow> m_rows;
    QHash<QString, QString> m_names; // shown name by person REF
    QStringList m_dayTitles;
};

} // namespace Velstrom
