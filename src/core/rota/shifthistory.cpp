/*
 * Stores and answers who holds which assignment and works which duty, one table row for each.
 * Questions about a person-week go through kept(), which reads its rows once and then answers from
 * memory. A table stamp tells whether that memory is still good, so a writer here notes the
 * freshness just before its write and adjusts the kept rows and the stamp right after it.
 * Assignments and duties share the table and differ by day, which lets the assignment queries
 * reuse the day ones with day 0. The week lookups at the end bypass the kept rows and ask the
 * database.
 */
#include "shifthistory.h"

#include "data/database.h"
#include "data/formats.h"
#include "data/lookups.h"
#include "data/refcounter.h"
#include "data/schema.h"
#include "data/serverengine.h"
#include "data/table.h"

namespace Velstrom {

namespace {

const QString kPerson1 = QStringLiteral("PERSON1");
const QString kShift1 = QStringLiteral("SHIFT1");
const QString kShift2 = QStringLiteral("SHIFT2");
const QString kDay = QStringLiteral("Day");
const QString kShiftRef = QStringLiteral("SHIFTREF");

QVariantList personKey(const PersonWeek& who)
{
    return {who.departmentRef, who.year, who.week, who.personRef};
}

// The key stops at the person, so the selection spans every day of the week, the day 0 assignments
// included.
Selection personRows(const PersonWeek& who)
{
    return Selection().onOrder(kPerson1, personKey(who));
}

Selection assignmentRows(const PersonWeek& who)
{
    return personRows(who).where(kDay, 0);
}

// The complete key of one duty on one day for one person; leaving out the last part would select
// everybody who works that duty that day.
Selection dutyRow(const PersonWeek& who, int day, const QString& dutyRef)
{
    return Selection().onOrder(
        kShift2, {who.departmentRef, dutyRef, who.year, who.week, day, who.personRef});
}

} // namespace

ShiftHistory::ShiftHistory(Database& db, Lookups& lookups)
    : m_db(db), m_lookups(lookups), m_keptStamp(Schema::shiftHistory())
{
}

// Department D1, year 2024, week 7 and person P3 give D1/2024/7/P3.
QString ShiftHistory::keyOf(const PersonWeek& who)
{
    return who.departmentRef + QLatin1Char('/') + who.year + QLatin1Char('/') +
           QString::number(who.week) + QLatin1Char('/') + who.personRef;
}

// More than a test: when the table has changed, it drops every kept person-week and takes a new
// stamp. A second call straight after therefore returns true, so the result has to be kept in a
// variable when it is needed later.
bool ShiftHistory::keptAreFresh()
{
    if (!m_keptStamp.changed(m_db))
        return true;
    m_kept.clear();
    m_keptStamp.take(m_db);
    return false;
}

// The reference points into m_kept and holds only until that hash is next changed, so do not write
// history while looping over it. A person-week without rows is kept as an empty list and is not
// read again either.
const QList<ShiftHistory::KeptRow>& ShiftHistory::kept(const PersonWeek& who)
{
    keptAreFresh();
    const QString key = keyOf(who);
    auto found = m_kept.find(key);
    if (found != m_kept.end())
        return *found;
    QList<KeptRow> rows;
    const TableDef& table = Schema::shiftHistory();
    const int dayField = table.fieldIndex(kDay);
    const int refField = table.fieldIndex(kShiftRef);
    for (const Record& row : Table(m_db, table).select(personRows(who).orderBy({kDay}, false))) {
        // A row without a day gets -1, which makes it neither an assignment nor a duty of days 1
        // to 7.
        const QVariant day = row.storageValues().at(dayField);
        rows.append({day.isNull() ? -1 : int(day.toLongLong()),
                     row.storageValues().at(refField).toString()});
    }
    return *m_kept.insert(key, rows);
}

void ShiftHistory::keepWritten(const PersonWeek& who, int day, const QString& ref, bool wasFresh,
                               bool inserted)
{
    const auto found = m_kept.find(keyOf(who));
    // The list can be extended only if it was true before the insert, the insert worked and the
    // person-week is kept at all. Otherwise the stamp decides, and a changed table drops
    // everything kept.
    if (!inserted || !wasFresh || found == m_kept.end()) {
        keptAreFresh();
        return;
    }
    // Kept in stored order: after the person-week's other rows of the day.
    qsizetype at = found->size();
    // Stepping back from the end over later days only puts the new row behind those of its own
    // day. With days 0, 2, 2, 5 and a new 2, at goes from 4 to 3 and the row lands between the
    // last 2 and the 5.
    while (at > 0 && found->at(at - 1).day > day)
        --at;
    found->insert(at, {day, ref});
    // Moves the stamp past this write; without it the next question would take the insert for a
    // foreign change and read everything again.
    m_keptStamp.keepAfterOwnWrite(m_db);
}

void ShiftHistory::keepStampAfterOwnWrite(bool wasFresh)
{
    if (wasFresh)
        m_keptStamp.keepAfterOwnWrite(m_db);
    else
        keptAreFresh();
}

// An empty result can also mean a split duty whose parts are unknown or unusable, so callers ask
// isSplitDuty as well. Parts that are split themselves are left out, which keeps the recursion in
// the writers one level deep.
QStringList ShiftHistory::splitParts(const QString& dutyRef)
{
    QStringList parts;
    if (!m_lookups.isSplitDuty(dutyRef))
        return parts;
    const auto all = m_lookups.splitDutyParts(dutyRef);
    if (!all)
        return parts;
    // Parts are taken last first, as the duty cell shows the first part placed last.
    for (qsizetype i = all->size() - 1; i >= 0; --i) {
        // Empty places are skipped: parts A, empty, C come out as C, A.
        const QString part = all->at(i);
        if (!part.isEmpty() && !m_lookups.isSplitDuty(part))
            parts.append(part);
    }
    return parts;
}

// Returns true only when a new assignment row was written. With withDays set, the day duties are
// recorded even if the assignment was already held, so false does not mean that nothing changed.
bool ShiftHistory::recordAssignment(const PersonWeek& who, const QString& assignmentRef,
                                    bool withDays)
{
    Table history(m_db, Schema::shiftHistory());
    auto recordDays = [&] {
        const auto assignment = m_lookups.assignmentRow(assignmentRef);
        if (!assignment)
            return;
        for (int day = 1; day <= 7; ++day) {
            const QString duty = assignment->text(dayField(day, QStringLiteral("Shift")));
            // A duty that does not belong to the person's department is not recorded.
            if (!duty.isEmpty() && m_lookups.dutyInDepartment(duty, who.departmentRef))
                recordDayDuty(who, day, duty);
        }
    };
    if (hasAssignment(who, assignmentRef)) {
        if (withDays)
            recordDays();
        return false;
    }
    Record row = history.newRecord();
    row.setRef(newRef(m_db));
    if (row.ref().isEmpty())
        return false; // the counter's failure stands as the command's error
    row.setText(QStringLiteral("DepartmentRef"), who.departmentRef);
    row.setInteger(QStringLiteral("WEEKREF"), who.week);
    row.setText(kShiftRef, assignmentRef);
    row.setText(QStringLiteral("PeopleRef"), who.personRef);
    row.setText(QStringLiteral("YEAR"), who.year);
    row.setInteger(kDay, 0);
    // Asked before the insert, because afterwards this object's own write would look like a change
    // by somebody else.
    const bool wasFresh = keptAreFresh();
    const bool inserted = history.insert(row);
    keepWritten(who, 0, assignmentRef, wasFresh, inserted);
    if (!inserted)
        return false;
    if (withDays)
        recordDays();
    return true;
}

bool ShiftHistory::recordDayDuty(const PersonWeek& who, int day, const QString& dutyRef)
{
    if (dutyRef.isEmpty())
        return false;
    const QStringList parts = splitParts(dutyRef);
    // The second test catches a split duty without usable parts: nothing is recorded then, rather
    // than the split duty itself. The return value is false for any split duty, even when its
    // parts were written.
    if (!parts.isEmpty() || m_lookups.isSplitDuty(dutyRef)) {
        for (const QString& part : parts)
            recordDayDuty(who, day, part);
        return false;
    }
    if (hasDayDuty(who, day, dutyRef))
        return false;
    Table history(m_db, Schema::shiftHistory());
    Record row = history.newRecord();
    row.setRef(newRef(m_db));
    if (row.ref().isEmpty())
        return false; // the counter's failure stands as the command's error
    row.setText(QStringLiteral("DepartmentRef"), who.departmentRef);
    row.setInteger(QStringLiteral("WEEKREF"), who.week);
    row.setText(kShiftRef, dutyRef);
    row.setText(QStringLiteral("PeopleRef"), who.personRef);
    row.setText(QStringLiteral("YEAR"), who.year);
    row.setInteger(kDay, day);
    const bool wasFresh = keptAreFresh();
    const bool inserted = history.insert(row);
    keepWritten(who, day, dutyRef, wasFresh, inserted);
    return inserted;
}

bool ShiftHistory::eraseDayDuty(const PersonWeek& who, int day, const QString& dutyRef)
{
    if (dutyRef.isEmpty())
        return false;
    // Mirrors recordDayDuty: a split duty has no row of its own, so its parts are erased, and the
    // result is false whatever was removed.
    if (m_lookups.isSplitDuty(dutyRef)) {
        for (const QString& part : splitParts(dutyRef))
            eraseDayDuty(who, day, part);
        return false;
    }
    const bool wasFresh = keptAreFresh();
    const bool removed =
        Table(m_db, Schema::shiftHistory()).removeWhere(dutyRow(who, day, dutyRef)) > 0;
    // Only this person-week is dropped and read again when next asked for; the others stay if they
    // were fresh before the write.
    m_kept.remove(keyOf(who));
    keepStampAfterOwnWrite(wasFresh);
    return removed;
}

// Removes the assignment's day 0 row, then the duties the assignment names for each day. History
// rows do not say which assignment brought them, so the duties are matched by day and key alone.
bool ShiftHistory::eraseAssignment(const PersonWeek& who, const QString& assignmentRef)
{
    Table history(m_db, Schema::shiftHistory());
    const auto row = history.first(assignmentRows(who).where(kShiftRef, assignmentRef));
    if (!row)
        return false;
    const bool wasFresh = keptAreFresh();
    history.remove(row->ref());
    m_kept.remove(keyOf(who));
    keepStampAfterOwnWrite(wasFresh);
    // If the assignment's own row cannot be found, its days are unknown and only the day 0 row
    // goes.
    if (const auto assignment = m_lookups.assignmentRow(assignmentRef)) {
        for (int day = 1; day <= 7; ++day) {
            const QString duty = assignment->text(dayField(day, QStringLiteral("Shift")));
            if (!duty.isEmpty())
                eraseDayDuty(who, day, duty);
        }
    }
    return true;
}

void ShiftHistory::eraseAllAssignments(const PersonWeek& who)
{
    // The count taken beforehand bounds the loop, so an assignment that could not be removed does
    // not keep it running forever. The list is read anew each round because eraseAssignment
    // changes it.
    const int n = countAssignments(who);
    for (int i = 0; i < n; ++i) {
        const QStringList left = assignmentRefs(who);
        if (left.isEmpty())
            break;
        eraseAssignment(who, left.first());
    }
}

void ShiftHistory::erasePersonWeek(const PersonWeek& who)
{
    const bool wasFresh = keptAreFresh();
    Table(m_db, Schema::shiftHistory()).removeWhere(personRows(who));
    m_kept.remove(keyOf(who));
    keepStampAfterOwnWrite(wasFresh);
}

int ShiftHistory::countDayDuties(const PersonWeek& who, int day)
{
    return int(dayDutyRefs(who, day).size());
}

QStringList ShiftHistory::dayDutyRefs(const PersonWeek& who, int day)
{
    QStringList refs;
    for (const KeptRow& row : kept(who))
        if (row.day == day)
            refs.append(row.ref);
    return refs;
}

QString ShiftHistory::nthDayDuty(const PersonWeek& who, int n, int day)
{
    // An n outside the list, such as 0 or 3 with two duties, gives an empty text.
    return dayDutyRefs(who, day).value(n - 1);
}

// "7.5" and an empty text add up as 7.5 + 0; "0" and an empty text give 0, which is returned as
// empty.
QString ShiftHistory::addHours(const QString& a, const QString& b)
{
    const double sum = Formats::parseNumber(a.isEmpty() ? QStringLiteral("0") : a).value_or(0.0) +
                       Formats::parseNumber(b.isEmpty() ? QStringLiteral("0") : b).value_or(0.0);
    const QString text = Formats::numberText(sum);
    return text == QLatin1String("0") ? QString() : text;
}

ShiftHistory::HourSums ShiftHistory::sumDayHours(const PersonWeek& who, int day)
{
    return sumHours(dayDutyRefs(who, day));
}

// A duty listed twice counts twice, and one whose hours are unknown adds nothing.
ShiftHistory::HourSums ShiftHistory::sumHours(const QStringList& dutyRefs)
{
    HourSums sums;
    for (const QString& duty : dutyRefs) {
        const auto hours = m_lookups.dutyHours(duty);
        if (!hours)
            continue;
        sums.normal = addHours(sums.normal, hours->normal);
        sums.overtime = addHours(sums.overtime, hours->overtime);
        sums.other = addHours(sums.other, hours->other);
    }
    return sums;
}

QList<QStringList> ShiftHistory::weekDuties(const PersonWeek& who)
{
    // Eight lists let the day number serve as the index. The range test below keeps day 0 and the
    // -1 of a row without a day out of them.
    QList<QStringList> days(8);
    for (const KeptRow& row : kept(who))
        if (row.day >= 1 && row.day <= 7)
            days[row.day].append(row.ref);
    return days;
}

int ShiftHistory::countAssignments(const PersonWeek& who)
{
    return int(assignmentRefs(who).size());
}

QStringList ShiftHistory::assignmentRefs(const PersonWeek& who)
{
    return dayDutyRefs(who, 0);
}

QString ShiftHistory::assignmentNames(const PersonWeek& who)
{
    QStringList names;
    for (const QString& ref : assignmentRefs(who))
        names.append(m_lookups.assignmentName(ref));
    return names.join(QLatin1Char('\n'));
}

bool ShiftHistory::hasAssignment(const PersonWeek& who, const QString& assignmentRef)
{
    return hasDayDuty(who, 0, assignmentRef);
}

// Keys are compared without regard to case, so a reference differing only in case counts as held
// and the writers add no second row.
bool ShiftHistory::hasDayDuty(const PersonWeek& who, int day, const QString& dutyRef)
{
    for (const KeptRow& row : kept(who))
        if (row.day == day && row.ref.compare(dutyRef, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int ShiftHistory::lastHistoryWeek(const QString& departmentRef, const QString& year)
{
    // One step down the department-year-week order, not a sort of the year's rows.
    PreparedStatement last = m_db.prepared(
        QStringLiteral(
            "SELECT max(\"WEEKREF\") FROM %1 WHERE \"DepartmentRef\" = ? AND \"YEAR\" = ?")
            .arg(Sql::quoted(Schema::shiftHistory().name)));
    if (!last)
        return 0;
    last->bindValue(0, departmentRef);
    last->bindValue(1, year);
    if (!last->exec() || !last->next())
        return 0;
    // With no matching rows, max still returns one row holding null, which reads as 0.
    const int week = last->value(0).toInt();
    last->finish();
    return week;
}

QString ShiftHistory::assignmentHolder(const QString& departmentRef, const QString& assignmentRef,
                                       const QString& year, int week)
{
    // The key names no day, so a row is found by its reference whatever its day.
    const auto row =
        Table(m_db, Schema::shiftHistory())
            .first(Selection().onOrder(kShift1, {departmentRef, assignmentRef, year, week}));
    return row ? row->text(QStringLiteral("PeopleRef")) : QString();
}

bool ShiftHistory::personHoldsAssignment(const QString& departmentRef, const QString& assignmentRef,
                                         const QString& personRef, const QString& year, int week)
{
    return Table(m_db, Schema::shiftHistory())
               .count(Selection().onOrder(
                   kShift1, {departmentRef, assignmentRef, year, week, personRef})) > 0;
}

// Every failure gives the year asked for with week 0, the same answer as for a department without
// rota rows.
std::pair<int, int> ShiftHistory::latestRotaWeek(const QString& departmentRef, int year)
{
    // Two searches of the department's year-and-week order: the highest year (years are four
    // digits, so their text order is their number order), then the highest week of that year.
    // A server has no GLOB and refuses to cast a text that is no number; each engine is asked
    // in its own words for the same rows.
    const bool server = onServer(m_db);
    const QString rotas = Sql::quoted(Schema::rotas().name);
    PreparedStatement latestYear = m_db.prepared(
        QStringLiteral("SELECT \"Year\" FROM %1 WHERE \"DepartmentRef\" = ? AND \"Year\" >= ? AND "
                       "%2 ORDER BY \"Year\" DESC LIMIT 1")
            .arg(rotas, server ? QStringLiteral("\"Year\" ~ '^[0-9]{4}$'")
                               : QStringLiteral("\"Year\" GLOB '[0-9][0-9][0-9][0-9]'")));
    if (!latestYear)
        return {year, 0};
    latestYear->bindValue(0, departmentRef);
    latestYear->bindValue(1, QString::number(year));
    if (!latestYear->exec() || !latestYear->next())
        return {year, 0};
    const QString foundYear = latestYear->value(0).toString();
    latestYear->finish();
    // Weeks are stored as text, so they are cast before max: as text "9" would beat "10". A week
    // such as "x" becomes null on the server and 0 in the other engine, and neither can beat a
    // real week.
    PreparedStatement latestWeek = m_db.prepared(
        QStringLiteral("SELECT max(%2) FROM %1 WHERE \"DepartmentRef\" = ? AND \"Year\" = ?")
            .arg(rotas, server ? QStringLiteral("CASE WHEN \"WeekRef\" ~ '^[0-9]{1,9}$' THEN "
                                                "CAST(\"WeekRef\" AS integer) END")
                               : QStringLiteral("CAST(\"WeekRef\" AS INTEGER)")));
    if (!latestWeek)
        return {year, 0};
    latestWeek->bindValue(0, departmentRef);
    latestWeek->bindValue(1, foundYear);
    if (!latestWeek->exec() || !latestWeek->next())
        return {year, 0};
    const int week = latestWeek->value(0).toInt();
    latestWeek->finish();
    return {foundYear.toInt(), week};
}

} // namespace Velstrom
