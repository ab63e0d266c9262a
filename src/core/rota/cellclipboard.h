#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Velstrom {

// One copied cell. Texts keep at most the capacities of the original clipboard records, so a
// pasted cell is what the rota has always pasted.
struct ClipboardCell
{
    static constexpr int kTextWidth = 15;
    static constexpr int kNumberWidth = 10;
    static constexpr int kBoldWidth = 2;
    static constexpr int kHoursWidth = 6;
    static constexpr int kMostDuties = 10;

    QString first;
    QString second;
    QString standardDay;
    QString colour;
    QString bold;
    QStringList duties;
    QString normalHours;
    QString overtime;
    QString otherHours;

    static ClipboardCell make(const QString& first, const QString& second, const QString& bold,
                              const QString& standardDay, const QString& colour,
                              const QStringList& duties = {}, const QString& normalHours = {},
                              const QString& overtime = {}, const QString& otherHours = {});
    // An empty bold flag reads as "F".
    QString boldFlag() const { return bold.isEmpty() ? QStringLiteral("F") : bold; }
};

// The copied cells, one list for the whole program and shared by every rota window; it outlives
// the windows it was copied from.
class CellClipboard
{
public:
    static CellClipboard& instance();

    bool isEmpty() const { return m_cells.isEmpty(); }
    const QList<ClipboardCell>& cells() const { return m_cells; }
    void clear() { m_cells.clear(); }
    void append(const ClipboardCell& cell) { m_cells.append(cell); }

private:
    QList<ClipboardCell> m_cells;
};

} // namespace Velstrom
