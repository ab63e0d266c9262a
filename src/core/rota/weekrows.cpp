/*
 * Serves the rota rows of one department-week, from a kept copy while a hold is open and straight
 * from the database otherwise. Reads and writes begin by asking kept(), which reloads when the
 * table stamp shows a change; a successful write then patches the kept copy and carries the stamp
 * forward. During a deferral, changed fields gather in m_pending by person and are written when
 * the deferral or the hold ends, the week changes, or a reload is due.
 */
#include "weekrows.h"

#include "data/database.h"
#include "data/table.h"

#include <utility>

namespace Velstrom {

namespace {

const QString kRotaWeek = QStringLiteral("ROTAWEEK");
const QString kRotaWeekPerson = QStringLiteral("ROTAWEEKPEOREF");
const QString kPeopleRef = QStringLiteral("PeopleRef");

} // namespace

WeekRows::WeekRows(Database& db) : m_db(db), m_stamp(Schema::rotas()) {}

void WeekRows::setWeek(const QString& departmentRef, const QString& weekRef, const QString& year)
{
    if (departmentRef == m_departmentRef && weekRef == m_weekRef && year == m_year)
        return;
    // m_pending is keyed by person alone, so changes of the old week must leave it before rows of
    // the new week can enter.
    writePending();
    m_departmentRef = departmentRef;
    m_weekRef = weekRef;
    m_year = year;
    m_loaded = false;
    m_rows.clear();
    m_byPerson.clear();
}

void WeekRows::hold()
{
    ++m_holds;
}

void WeekRows::release()
{
    // A release without a matching hold does nothing, which keeps the count from going below zero.
    if (m_holds > 0 && --m_holds == 0) {
        writePending();
        m_loaded = false;
        m_rows.clear();
        m_byPerson.clear();
    }
}

bool WeekRows::kept()
{
    if (m_holds == 0)
        return false;
    if (!m_loaded || m_stamp.changed(m_db))
        load();
    return true;
}

void WeekRows::load()
{
    // Changes saved and not yet written go to the database before it is read again.
    writePending();
    // Taken before the select: a change that lands between the two makes the stamp look old and
    // causes another read, instead of going unnoticed.
    m_stamp.take(m_db);
    m_rows = Table(m_db, Schema::rotas())
                 .select(Selection().onOrder(kRotaWeek, {m_departmentRef, m_weekRef, m_year}));
    m_byPerson.clear();
    const int personField = Schema::rotas().fieldIndex(kPeopleRef);
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_byPerson.insert(m_rows.at(i).storageValues().at(personField).toString(), i);
    m_loaded = true;
    m_orderKnown = true;
}

void WeekRows::keepStampAfterOwnWrite(bool wasFresh)
{
    if (wasFresh)
        m_stamp.keepAfterOwnWrite(m_db);
    else
        m_loaded = false;
}

QList<Record> WeekRows::rows()
{
    if (kept()) {
        // An insert appends its row at the end, so the name order is fetched again here, when
        // somebody asks for it.
        if (!m_orderKnown)
            load();
        return m_rows;
    }
    return Table(m_db, Schema::rotas())
        .select(Selection().onOrder(kRotaWeek, {m_departmentRef, m_weekRef, m_year}));
}

std::optional<Record> WeekRows::row(const QString& personRef)
{
    if (personRef.isEmpty())
        return std::nullopt;
    if (kept()) {
        const auto found = m_byPerson.constFind(personRef);
        if (found == m_byPerson.constEnd())
            return std::nullopt;
        return m_rows.at(*found);
    }
    return Table(m_db, Schema::rotas())
        .first(
            Selection().onOrder(kRotaWeekPerson, {m_departmentRef, m_weekRef, m_year, personRef}));
}

bool WeekRows::isEmpty()
{
    if (kept())
        return m_rows.isEmpty();
    return Table(m_db, Schema::rotas())
               .count(Selection().onOrder(kRotaWeek, {m_departmentRef, m_weekRef, m_year})) == 0;
}

void WeekRows::deferSaves()
{
    ++m_deferrals;
}

bool WeekRows::endDeferral()
{
    // With two deferrals open, the first end takes the count from 2 to 1 and writes nothing; the
    // second reaches 0 and writes.
    if (m_deferrals > 0 && --m_deferrals > 0)
        return true;
    return writePending();
}

bool WeekRows::writePending()
{
    if (m_pending.isEmpty())
        return true;
    const QHash<QString, Record> pending = std::exchange(m_pending, {});
    // Asked before the updates, because our own writes would otherwise look like somebody else's
    // change.
    const bool wasFresh = m_loaded && !m_stamp.changed(m_db);
    bool written = true;
    Table rotas(m_db, Schema::rotas());
    // The update stands left of the && so that the remaining rows are still tried after one has
    // failed.
    for (const Record& row : pending)
        written = rotas.update(row) && written;
    keepStampAfterOwnWrite(wasFresh && written);
    return written;
}

bool WeekRows::save(const Record& row)
{
    // May reload and so replace m_rows and m_byPerson; the lookup below has to come after it.
    const bool wasFresh = kept();
    const QString personRef = row.text(kPeopleRef);
    const auto keptRow = m_byPerson.constFind(personRef);
    if (m_deferrals > 0 && wasFresh && keptRow != m_byPerson.constEnd() &&
        m_rows.at(*keptRow).ref() == row.ref()) {
        auto pending = m_pending.find(personRef);
        // Starts from the kept row, which carries no change marks from earlier saves. A save of
        // Monday's cell followed by one of Tuesday's leaves both fields marked in a single pending
        // record.
        if (pending == m_pending.end())
            pending = m_pending.insert(personRef, m_rows.at(*keptRow));
        for (int i = 0; i < row.storageValues().size(); ++i)
            if (row.isChanged(i))
                pending->setStorageValue(i, row.storageValues().at(i));
        // The kept copy must not carry change marks, or a later save of a row taken from it would
        // write these fields again.
        Record stored = row;
        stored.markUnchanged();
        m_rows[*keptRow] = stored;
        return true;
    }
    const bool saved = Table(m_db, Schema::rotas()).update(row);
    if (!wasFresh)
        return saved;
    const auto found = m_byPerson.constFind(row.text(kPeopleRef));
    if (!saved || found == m_byPerson.constEnd()) {
        m_loaded = false;
        return saved;
    }
    Record stored = row;
    stored.markUnchanged();
    m_rows[*found] = stored;
    keepStampAfterOwnWrite(true);
    return saved;
}

bool WeekRows::insert(const Record& row)
{
    const bool wasFresh = kept();
    const bool inserted = Table(m_db, Schema::rotas()).insert(row);
    if (!wasFresh)
        return inserted;
    if (!inserted) {
        m_loaded = false;
        return false;
    }
    Record stored = row;
    stored.markUnchanged();
    m_rows.append(stored);
    m_byPerson.insert(row.text(kPeopleRef), m_rows.size() - 1);
    m_orderKnown = false;
    keepStampAfterOwnWrite(true);
    return true;
}

bool WeekRows::remove(const QString& personRef)
{
    // Dropped first, since kept() may reload, and a reload would write changes to a row that is
    // about to go.
    m_pending.remove(personRef);
    const bool wasFresh = kept();
    const auto found = row(personRef);
    if (!found)
        return false;
    const bool removed = Table(m_db, Schema::rotas()).remove(found->ref());
    if (!wasFresh)
        return removed;
    if (!removed) {
        m_loaded = false;
        return false;
    }
    m_rows.removeAt(m_byPerson.value(personRef));
    // Removing position 2 of five moves positions 3 and 4 down by one, so the index is built anew.
    m_byPerson.clear();
    const int personField = Schema::rotas().fieldIndex(kPeopleRef);
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_byPerson.insert(m_rows.at(i).storageValues().at(personField).toString(), i);
    keepStampAfterOwnWrite(true);
    return true;
}

} // namespace Velstrom
