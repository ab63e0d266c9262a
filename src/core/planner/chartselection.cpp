/*
 * Keeps the selected days as a list of text keys in sorted order, together with an anchor and an
 * end for the current range. Changes to single days go through insertKey and removeKey, which
 * search by halves and therefore rely on that order. The range is kept apart from the list: clear
 * and select leave it alone, so the arrow key methods check both before they move.
 */
#include "chartselection.h"

#include <QDate>

#include <algorithm>

namespace Velstrom {

QString ChartSelection::key(const ChartDay& day)
{
    return QStringLiteral("%1.%2").arg(day.month).arg(day.day);
}

ChartDay ChartSelection::fromKey(const QString& key)
{
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    return {key.left(dot).toInt(), key.mid(dot + 1).toInt()};
}

int ChartSelection::firstColumnOfMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return QDate(year, month, 1).dayOfWeek();
}

int ChartSelection::daysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return QDate(year, month, 1).daysInMonth();
}

bool ChartSelection::contains(const ChartDay& day) const
{
    return std::binary_search(m_keys.cbegin(), m_keys.cend(), key(day));
}

ChartDay ChartSelection::entry(int index) const
{
    if (m_keys.isEmpty())
        return {};
    return fromKey(m_keys.at(qBound(0, index, int(m_keys.size()) - 1)));
}

QList<ChartDay> ChartSelection::days() const
{
    QList<ChartDay> days;
    days.reserve(m_keys.size());
    for (const QString& k : m_keys)
        days.append(fromKey(k));
    return days;
}

// Inserting at the lower bound keeps the list sorted, and the comparison there keeps a key from
// entering twice.
void ChartSelection::insertKey(const QString& k)
{
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), k);
    if (at == m_keys.end() || *at != k)
        m_keys.insert(at, k);
}

void ChartSelection::removeKey(const QString& k)
{
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), k);
    if (at != m_keys.end() && *at == k)
        m_keys.erase(at);
}

void ChartSelection::clear()
{
    m_keys.clear();
}

void ChartSelection::select(const ChartDay& day, bool add)
{
    if (!add || day.month == 0)
        m_keys.clear();
    if (!day.isNull())
        insertKey(key(day));
}

void ChartSelection::selectAlone(const ChartDay& day)
{
    m_anchorMonth = day.month;
    m_anchorDay = m_endDay = day.day;
    select(day, false);
}

void ChartSelection::toggle(const ChartDay& day)
{
    if (contains(day)) {
        removeKey(key(day));
        return;
    }
    m_anchorMonth = day.month;
    m_anchorDay = m_endDay = day.day;
    insertKey(key(day));
}

// Takes out the old range before adding the new one, so a range can shrink or turn over: with
// anchor 10 and end 14, moving to 8 removes 10 to 14 and adds 8 to 10. The caller keeps endDay
// within the month.
void ChartSelection::extendTo(int endDay)
{
    if (m_anchorMonth == 0)
        return;
    for (int d = qMin(m_anchorDay, m_endDay); d <= qMax(m_anchorDay, m_endDay); ++d)
        removeKey(key({m_anchorMonth, d}));
    for (int d = qMin(m_anchorDay, endDay); d <= qMax(m_anchorDay, endDay); ++d)
        insertKey(key({m_anchorMonth, d}));
    m_endDay = endDay;
}

void ChartSelection::moveHorizontally(int year, int step, bool extend)
{
    if (m_keys.isEmpty() || m_anchorMonth == 0)
        return;
    const int day = qBound(1, m_endDay + step, daysInMonth(year, m_anchorMonth));
    if (extend)
        extendTo(day);
    else
        selectAlone({m_anchorMonth, day});
}

void ChartSelection::moveVertically(int year, int step)
{
    if (m_keys.isEmpty() || m_anchorMonth == 0)
        return;
    const int month = m_anchorMonth + step;
    if (month < 1 || month > 12)
        return;
    // The difference of the first columns keeps the weekday: 15 March 2024 gives 15 + 5 - 1 = 19
    // April, both Fridays. 31 March gives 35, which is held to 30 below.
    const int day =
        m_anchorDay + firstColumnOfMonth(year, m_anchorMonth) - firstColumnOfMonth(year, month);
    selectAlone({month, qBound(1, day, daysInMonth(year, month))});
}

} // namespace Velstrom
