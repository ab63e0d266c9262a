#include "rotaweekmodel.h"

#include "app/appcontext.h"
#include "data/schema.h"

#include <QFont>

#include <algorithm>

namespace Velstrom {

namespace {

bool hasStandardDay(const Record& row, int position)
{
    const QString day = row.text(dayField(position, QStringLiteral("StandardDay")));
    return !day.isEmpty() && day != QLatin1String("0");
}

bool isHoursColumn(int column)
{
    return column >= RotaColumn::kNormalHours && column <= RotaColumn::kOtherHours;
}

} // namespace

QColor storedColour(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

RotaWeekModel::RotaWeekModel(RotaWeek& week, QObject* parent)
    : QAbstractTableModel(parent), m_week(week)
{
}

void RotaWeekModel::reload()
{
    beginResetModel();
    m_loaded = loadWeek(m_week);
    m_titles = m_week.columnTitles();
    // A department has at most fifteen standard days: one lookup each, not one per cell.
    m_standardDayColours.clear();
    for (const Record& row : std::as_const(m_loaded.rows)) {
        for (int p = 1; p <= 7; ++p) {
            if (!hasStandardDay(row, p))
                continue;
            const qint64 day = row.text(dayField(p, QStringLiteral("StandardDay"))).toLongLong();
            if (!m_standardDayColours.contains(day))
                m_standardDayColours.insert(
                    day, storedColour(m_week.app().lookups.standardDayColor(day)));
        }
    }
    endResetModel();
}

void RotaWeekModel::setView(RotaView view)
{
    if (view == m_view)
        return;
    m_view = view;
    if (!m_loaded.rows.isEmpty())
        emit dataChanged(index(0, RotaColumn::kFirstDay),
                         index(rowCount() - 1, RotaColumn::kLastDay));
}

void RotaWeekModel::orderBy(int column)
{
    const QString field = column == RotaColumn::kAssignment ? QStringLiteral("ShiftName")
                                                            : QStringLiteral("PeopleName");
    emit layoutAboutToBeChanged();
    std::stable_sort(m_loaded.rows.begin(), m_loaded.rows.end(),
                     [&field](const Record& a, const Record& b) {
                         return a.text(field).compare(b.text(field), Qt::CaseInsensitive) < 0;
                     });
    emit layoutChanged();
}

QString RotaWeekModel::personRef(int line) const
{
    if (line < 0 || line >= m_loaded.rows.size())
        return {};
    return m_loaded.rows.at(line).text(QStringLiteral("PeopleRef"));
}

int RotaWeekModel::lineOf(const QString& personRef) const
{
    for (int i = 0; i < m_loaded.rows.size(); ++i) {
        if (m_loaded.rows.at(i).text(QStringLiteral("PeopleRef")) == personRef)
            return i;
    }
    return -1;
}

int RotaWeekModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_loaded.rows.size());
}

int RotaWeekModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RotaColumn::kCount;
}

QString RotaWeekModel::text(const Record& row, int column) const
{
    switch (column) {
    case RotaColumn::kName:
        return row.text(QStringLiteral("PeopleName"));
    case RotaColumn::kAssignment:
        return row.text(QStringLiteral("ShiftName"));
    case RotaColumn::kComment:
        return row.text(QStringLiteral("BriefNote"));
    case RotaColumn::kNormalHours:
        return row.text(QStringLiteral("TotalActualHours"));
    case RotaColumn::kOvertimeHours:
        return row.text(QStringLiteral("TotalOvertime"));
    case RotaColumn::kOtherHours:
        return row.text(QStringLiteral("TotalOtherHours"));
    default:
        return shownDayText(m_view, row, RotaColumn::position(column));
    }
}

QVariant RotaWeekModel::bold(const Record& row, int column) const
{
    QString flag;
    if (column == RotaColumn::kName)
        flag = row.text(QStringLiteral("NameBold"));
    else if (column == RotaColumn::kAssignment)
        flag = row.text(QStringLiteral("ShiftBold"));
    else if (column == RotaColumn::kComment)
        flag = row.text(QStringLiteral("BriefNoteBold"));
    else if (RotaColumn::isDay(column))
        flag = row.text(dayField(RotaColumn::position(column), QStringLiteral("Bold")));
    if (flag != QLatin1String("T"))
        return {};
    QFont font;
    font.setBold(true);
    return font;
}

QColor RotaWeekModel::dayColour(const Record& row, int position) const
{
    QColor colour;
    if (!row.isEmpty(dayField(position, QStringLiteral("Color"))))
        colour = storedColour(row.integer(dayField(position, QStringLiteral("Color"))));
    if (hasStandardDay(row, position))
        colour = m_standardDayColours.value(
            row.text(dayField(position, QStringLiteral("StandardDay"))).toLongLong(), colour);
    return colour;
}

QVariant RotaWeekModel::textColour(const Record& row, int column) const
{
    if (!m_week.coloursFlag())
        return {};
    QString field;
    if (column == RotaColumn::kName)
        field = QStringLiteral("NameColor");
    else if (column == RotaColumn::kAssignment)
        field = QStringLiteral("ShiftColor");
    else if (column == RotaColumn::kComment)
        field = QStringLiteral("BriefNoteColor");
    if (!field.isEmpty())
        return row.isEmpty(field) ? QVariant() : QVariant(storedColour(row.integer(field)));
    if (!RotaColumn::isDay(column) || m_colourStyle != QLatin1String("FONT"))
        return {};
    const QColor colour = dayColour(row, RotaColumn::position(column));
    return colour.isValid() ? QVariant(colour) : QVariant();
}

QVariant RotaWeekModel::fillColour(const Record& row, int column) const
{
    if (!m_week.coloursFlag() || !RotaColumn::isDay(column) ||
        m_colourStyle != QLatin1String("BRUSH"))
        return {};
    const QColor colour = dayColour(row, RotaColumn::position(column));
    return colour.isValid() ? QVariant(colour) : QVariant();
}

QVariant RotaWeekModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Record& row = m_loaded.rows.at(index.row());
    const int column = index.column();
    const QString person = row.text(QStringLiteral("PeopleRef"));
    switch (role) {
    case Qt::DisplayRole:
        return text(row, column);
    case Qt::FontRole:
        return bold(row, column);
    case Qt::ForegroundRole:
        return textColour(row, column);
    case Qt::BackgroundRole:
        return fillColour(row, column);
    case Qt::TextAlignmentRole:
        return isHoursColumn(column) ? QVariant(int(Qt::AlignRight | Qt::AlignTop))
                                     : QVariant(int(Qt::AlignLeft | Qt::AlignTop));
    case PersonRefRole:
        return person;
    case FootnoteMarkRole:
        return RotaColumn::isDay(column) &&
               m_loaded.hasFootnote(person, RotaColumn::position(column));
    case SplitMarkRole:
        return RotaColumn::isDay(column) &&
               row.integer(dayField(RotaColumn::position(column), QStringLiteral("Duties"))) >= 2;
    case AssignmentsMarkRole:
        return column == RotaColumn::kAssignment && m_loaded.assignmentCount(person) > 1;
    default:
        return {};
    }
}

QVariant RotaWeekModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= RotaColumn::kCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return m_titles.value(section);
    case Qt::FontRole: {
        QFont font;
        font.setBold(true);
        return font;
    }
    case Qt::TextAlignmentRole:
        return isHoursColumn(section) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                      : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

} // namespace Velstrom
