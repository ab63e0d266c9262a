#pragma once

#include "rota/rotaweek.h"
#include "rota/weekload.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>

namespace Velstrom {

// Colours are stored as the program has always stored them, red in the low byte.
QColor storedColour(int value);

// The week's rows for the rota grid: one line per person, the columns of RotaColumn. The whole
// week is read at once (rows, assignment counts, footnote marks) and drawn from memory.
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
        TopStrokeRole // the duty cover draws it; the rota never does
    };

    explicit RotaWeekModel(RotaWeek& week, QObject* parent = nullptr);

    // Reads the week again; the grid keeps its line by person where it can.
    void reload();
    void setView(RotaView view);
    void setColourStyle(const QString& style) { m_colourStyle = style.toUpper(); }
    // The lines in the order of a title click (name or assignment); the next load is by name.
    void orderBy(int column);

    const LoadedWeek& loaded() const { return m_loaded; }
    const Record& rowAt(int line) const { return m_loaded.rows.at(line); }
    QString personRef(int line) const;
    int lineOf(const QString& personRef) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString text(const Record& row, int column) const;
    QVariant bold(const Record& row, int column) const;
    // The colour a cell takes from its row with the colours flag on; which role it goes to
    // depends on the colour style.
    QColor dayColour(const Record& row, int position) const;
    QVariant textColour(const Record& row, int column) const;
    QVariant fillColour(const Record& row, int column) const;

    RotaWeek& m_week;
    LoadedWeek m_loaded;
    QStringList m_titles;
    QHash<qint64, QColor> m_standardDayColours;
    RotaView m_view = RotaView::DutyHours;
    QString m_colourStyle = QStringLiteral("FONT");
};

} // namespace Velstrom
