/*
 * Holds one week in memory as table lines and answers the view from there, without going back to
 * the database while painting. reload reads the rows, the colours and the week check's findings
 * together, then rebuildGrid turns them into the cells that data returns. Changing the view or the
 * order works on the rows already loaded and needs the grid rebuilt as well. Line numbers change
 * with the order, so callers that must keep hold of a person use personRef and lineOf. A failed
 * read leaves the model empty with the reason in readFailure.
 */
#include "rotaweekmodel.h"

#include "app/appcontext.h"
#include "data/readfailure.h"
#include "data/schema.h"

#include <QFont>

#include <algorithm>

namespace Velstrom {

namespace {

// Relies on the hours columns being neighbours, from the normal to the other hours.
bool isHoursColumn(int column)
{
    return column >= RotaColumn::kNormalHours && column <= RotaColumn::kOtherHours;
}

// These columns show the colour stored for the cell itself, whatever the colour style says; day
// cells follow the style.
bool isOwnColourColumn(int column)
{
    return column == RotaColumn::kName || column == RotaColumn::kAssignment ||
           column == RotaColumn::kComment;
}

} // namespace

RotaWeekModel::RotaWeekModel(RotaWeek& week, QObject* parent)
    : QAbstractTableModel(parent), m_week(week)
{
    m_boldFont.setBold(true);
}

// Everything happens inside one model reset, so views drop their current cell and selection; a
// caller who wants them back must note them first.
void RotaWeekModel::reload()
{
    beginResetModel();
    Database& db = m_week.app().database;
    // Has to exist before the first read below, so that a failure in any of them is noticed.
    const ReadFailureWatch watch(db);
    // The week's rows are read once for the lines, their colours and the week's check.
    const RotaWeek::RowHold hold(m_week);
    m_loaded = loadWeek(m_week);
    m_standardDayColours = readStandardDayColours(m_week, m_loaded.rows);
    m_findings.clear();
    // A week without rows is not checked.
    if (!m_loaded.rows.isEmpty())
        for (const WeekCheck::Finding& finding : WeekCheck::run(m_week).findings) {
            // Position 0 stands for the whole row and 1 to 7 for the days. Anything else has no
            // place in the array of eight.
            if (finding.position < 0 || finding.position > 7)
                continue;
            QString& lines = m_findings[finding.personRef][std::size_t(finding.position)];
            lines += (lines.isEmpty() ? QString() : QStringLiteral("\n")) + finding.text;
        }
    // A week read in part is not shown as if it were the whole of it.
    m_readFailure = watch.failure();
    // Clearing the rows before the grid is rebuilt leaves the model with no lines, while the
    // reason stays for the window to show.
    if (!m_readFailure.isEmpty()) {
        if (db.lastFailure() == Database::Failure::Damaged)
            m_readFailure += tr("\nThe database will be checked for damage the next time it is "
                                "opened.");
        m_loaded = LoadedWeek();
        m_findings.clear();
    }
    rebuildGrid();
    endResetModel();
}

void RotaWeekModel::rebuildGrid()
{
    // The window hides and sizes its columns itself; the grid keeps every column.
    WeekGridOptions options;
    options.view = m_week.view();
    m_grid = personGrid(m_week, m_loaded, m_standardDayColours, options);
}

// The rows stay the same and only the day cells are announced as changed, so the current cell and
// selection survive. With no rows there is no last line to name, and dataChanged is left out.
void RotaWeekModel::setView(RotaView view)
{
    if (view == m_week.view())
        return;
    m_week.setView(view);
    rebuildGrid();
    if (!m_loaded.rows.isEmpty())
        emit dataChanged(index(0, RotaColumn::kFirstDay),
                         index(rowCount() - 1, RotaColumn::kLastDay));
    emit viewChanged(view);
}

// Any column but the assignment sorts by name. The sort ignores case and is stable, so ordering by
// name and then by assignment leaves the names in order within each shift.
void RotaWeekModel::orderBy(int column)
{
    const QString field = column == RotaColumn::kAssignment ? QStringLiteral("ShiftName")
                                                            : QStringLiteral("PeopleName");
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    // The current cell and the selection follow their person to the line the order gives them.
    const QModelIndexList held = persistentIndexList();
    // The persons are noted while the grid still has the old order, because personRef reads the
    // grid.
    QStringList heldPeople;
    for (const QModelIndex& index : held)
        heldPeople.append(personRef(index.row()));
    std::stable_sort(m_loaded.rows.begin(), m_loaded.rows.end(),
                     [&field](const Record& a, const Record& b) {
                         return a.text(field).compare(b.text(field), Qt::CaseInsensitive) < 0;
                     });
    // Must come before lineOf below, which searches the grid and would otherwise return the old
    // lines.
    rebuildGrid();
    QModelIndexList moved;
    for (int i = 0; i < held.size(); ++i)
        moved.append(index(lineOf(heldPeople.at(i)), held.at(i).column()));
    changePersistentIndexList(held, moved);
    emit layoutChanged({}, VerticalSortHint);
}

QString RotaWeekModel::personRef(int line) const
{
    if (line < 0 || line >= m_grid.rows.size())
        return {};
    return m_grid.rows.at(line).key;
}

// A plain search from the top; -1 tells that the person is not on this week.
int RotaWeekModel::lineOf(const QString& personRef) const
{
    for (int i = 0; i < m_grid.rows.size(); ++i) {
        if (m_grid.rows.at(i).key == personRef)
            return i;
    }
    return -1;
}

int RotaWeekModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_grid.rows.size());
}

// The count does not depend on what was loaded; hiding columns is left to the view.
int RotaWeekModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RotaColumn::kCount;
}

// Day cells are coloured here in the FONT style and by fillColour in the BRUSH style, so one day
// colour is not used for both text and background. An empty answer leaves the view its default
// colour.
QVariant RotaWeekModel::textColour(const WeekGridCell& cell, int column) const
{
    if (!m_week.coloursFlag())
        return {};
    if (isOwnColourColumn(column))
        return cell.colour.isSet() ? QVariant(storedColour(cell.colour)) : QVariant();
    if (!RotaColumn::isDay(column) || m_colourStyle != QLatin1String("FONT"))
        return {};
    const StoredColour colour = cell.dayColour();
    return colour.isSet() ? QVariant(storedColour(colour)) : QVariant();
}

QVariant RotaWeekModel::fillColour(const WeekGridCell& cell, int column) const
{
    if (!m_week.coloursFlag() || !RotaColumn::isDay(column) ||
        m_colourStyle != QLatin1String("BRUSH"))
        return {};
    const StoredColour colour = cell.dayColour();
    return colour.isSet() ? QVariant(storedColour(colour)) : QVariant();
}

QVariant RotaWeekModel::data(const QModelIndex& index, int role) const
{
    // Asked ten times for each cell at every paint: the bounds alone, not checkIndex's calls.
    if (index.model() != this || index.row() < 0 || index.row() >= m_grid.rows.size() ||
        index.column() < 0 || index.column() >= RotaColumn::kCount)
        return {};
    const WeekGridRow& row = m_grid.rows.at(index.row());
    // Needs a cell for every column in each row, which is why the grid is built with none left
    // out.
    const WeekGridCell& cell = row.cells.at(index.column());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::FontRole:
        return cell.bold ? QVariant(m_boldFont) : QVariant();
    case Qt::ForegroundRole:
        return textColour(cell, column);
    case Qt::BackgroundRole:
        return fillColour(cell, column);
    case Qt::TextAlignmentRole:
        return isHoursColumn(column) ? QVariant(int(Qt::AlignRight | Qt::AlignTop))
                                     : QVariant(int(Qt::AlignLeft | Qt::AlignTop));
    case PersonRefRole:
        return row.key;
    case FootnoteMarkRole:
        return cell.footnoteMark;
    case SplitMarkRole:
        return cell.splitMark;
    case AssignmentsMarkRole:
        return cell.assignmentsMark;
    case WorkingTimeRole: {
        // Days ask for their own position and the name for 0, the findings on the row as a whole.
        // Other columns give -1 and have no findings.
        const int position = RotaColumn::isDay(column)     ? RotaColumn::position(column)
                             : column == RotaColumn::kName ? 0
                                                           : -1;
        // Looking up with constFind adds no empty entry for a person without findings.
        const auto found = m_findings.constFind(row.key);
        if (position < 0 || found == m_findings.cend())
            return {};
        return found->at(std::size_t(position));
    }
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
        // Asking with value gives an empty title while no grid has been built yet.
        return m_grid.columns.value(section).title;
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
