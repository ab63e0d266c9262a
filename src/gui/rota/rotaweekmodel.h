#pragma once

#include "rota/rotaweek.h"
#include "rota/weekcheck.h"
#include "rota/weekgrid.h"
#include "rota/weekload.h"
#include "storedcolour.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>

#include <array>

namespace Velstrom {

// The week's rows for the rota grid: one line per person, the columns of RotaColumn. The whole
// week is read at once (rows, assignment counts, footnote marks) into the week's grid, which is
// drawn from memory and which printing and export read as well.
class RotaWeekModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role
    {
        PersonRefRole = Qt::UserRole + 1,
        FootnoteMarkRole,
        SplitMarkRole,
        AssignmentsMarkRole,
        TopStrokeRole,  // the duty cover draws it; the rota never does
        WorkingTimeRole // what the week check found on the cell, one line each; empty when nothing
    };

    explicit RotaWeekModel(RotaWeek& week, QObject* parent = nullptr);

    // Reads the week again; the grid keeps its line by person where it can.
    void reload();
    // The week's view is the one value the grid, the duty cover, the header and printing read;
    // it changes only here, and viewChanged tells everyone who shows it.
    void setView(RotaView view);
    RotaView view() const { return m_week.view(); }
    void setColourStyle(const QString& style) { m_colourStyle = style.toUpper(); }
    // The lines in the order of a title click (name or assignment); the next load is by name.
    void orderBy(int column);

    const LoadedWeek& loaded() const { return m_loaded; }
    // The week as the grid shows it, lines in the grid's order.
    const WeekGrid& grid() const { return m_grid; }
    // Why the week could not be read at the last load (it then shows no lines); empty when it
    // was read whole.
    QString readFailure() const { return m_readFailure; }
    const Record& rowAt(int line) const { return m_loaded.rows.at(line); }
    QString personRef(int line) const;
    int lineOf(const QString& personRef) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    void viewChanged(RotaView view);

private:
    void rebuildGrid();
    // The colour a cell takes with the colours flag on; which role it goes to depends on the
    // colour style.
    QVariant textColour(const WeekGridCell& cell, int column) const;
    QVariant fillColour(const WeekGridCell& cell, int column) const;

    RotaWeek& m_week;
    LoadedWeek m_loaded;
    QHash<qint64, StoredColour> m_standardDayColours;
    WeekGrid m_grid;
    // The week check's findings by person and day (0: the row, marked on the name), one line each.
    QHash<QString, std::array<QString, 8>> m_findings;
    QFont m_boldFont;
    QString m_colourStyle = QStringLiteral("FONT");
    QString m_readFailure;
};

} // namespace Velstrom
