#include "dutycovermodel.h"

#include "rotaweekmodel.h"

#include "app/appcontext.h"
#include "rota/celltext.h"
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
    m_rows = buildDutyCover(m_week);
    m_names.clear();
    // A person appears on many days; the name is looked up once per build.
    for (const DutyCoverRow& row : std::as_const(m_rows)) {
        for (const QString& person : row.people) {
            if (!person.isEmpty() && !m_names.contains(person))
                m_names.insert(
                    person, m_week.app().lookups.personDisplayName(person).left(kShownTextWidth));
        }
    }
    m_dayTitles.clear();
    for (int p = 1; p <= 7; ++p)
        m_dayTitles.append(m_week.dayCaption(p));
    endResetModel();
}

int DutyCoverModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DutyCoverModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kCount;
}

QVariant DutyCoverModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DutyCoverRow& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == kDuty)
            return row.shownDutyName();
        if (index.column() == kHours)
            return row.shownHours();
        return m_names.value(row.people[index.column() - kFirstDay]);
    case Qt::ForegroundRole:
        return m_week.coloursFlag() ? QVariant(storedColour(row.colour)) : QVariant();
    case RotaWeekModel::TopStrokeRole:
        return row.recordId == 1;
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
    if (section == kDuty)
        return QStringLiteral("Duties");
    if (section == kHours)
        return QStringLiteral("Hours");
    return m_dayTitles.value(section - kFirstDay);
}

} // namespace Velstrom
