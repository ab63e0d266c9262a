/*
 * Works out from the week's rows, the member rows and the shift history whether a person can take
 * an assignment and how long ago they last had it. The caller turns an assignment into a day mask
 * for isAvailable(), and walks the list from rankMembers() with nextCandidate(), one rank at a
 * time. passesRule() gets its cells through dayValue(), which reads this week or the separately
 * held week before. Between calls the object keeps that held week and the member lists, which are
 * dropped when their table changes.
 */
#include "allocationtests.h"

#include "app/appcontext.h"
#include "data/formats.h"
#include "data/table.h"
#include "rota/calendar.h"
#include "rota/celltext.h"
#include "rota/rotaweek.h"

#include <tuple>

namespace Velstrom {

AllocationTests::AllocationTests(RotaWeek& week) : m_week(week), m_previousWeek(week.app().database)
{
    // The hold lasts as long as this object and the destructor releases it, so the two calls must
    // stay paired.
    m_previousWeek.hold();
}

AllocationTests::~AllocationTests()
{
    m_previousWeek.release();
}

QString AllocationTests::workingDayMask(const Record& assignment)
{
    QString mask;
    for (int p = 1; p <= 7; ++p)
        mask += assignment.flag(QStringLiteral("WD_") + dayFieldPrefix(p)) ? QLatin1Char('1')
                                                                           : QLatin1Char('0');
    return mask;
}

// The two flags give three answers: no row in the week is {false, false}, a blocked working day is
// {false, true}, and free is {true, true}. Callers use onRota to tell the first two apart.
AllocationTests::Availability AllocationTests::isAvailable(const QString& personRef,
                                                           const QString& mask)
{
    const auto row = m_week.row(personRef);
    if (!row) {
        m_week.app().log.writeBuilt([&] {
            return QStringLiteral("IDEAL MEMBER NOT ON ROTA ") +
                   m_week.app().lookups.personFullName(personRef);
        });
        return {false, false};
    }
    for (int p = 1; p <= 7; ++p) {
        // Positions count from 1 and characters from 0. A mask that is too short counts its
        // missing positions as days off, so an empty mask leaves anyone with a row available.
        if (mask.size() < p || mask.at(p - 1) != QLatin1Char('1'))
            continue;
        const bool occupied = !row->isEmpty(dayField(p, QStringLiteral("AM"))) ||
                              !row->isEmpty(dayField(p, QStringLiteral("PM")));
        // Either half being filled blocks a working day unless the day is flagged Available. With
        // "1111100", a filled position 6 does not matter.
        if (occupied && !row->flag(dayField(p, QStringLiteral("Available"))))
            return {false, true};
    }
    return {true, true};
}

QStringList AllocationTests::members(const Record& assignment)
{
    Database& db = m_week.app().database;
    // One stamp covers the lists of all assignments, so a change to the member table drops every
    // list, not just one.
    if (m_membersStamp.changed(db)) {
        m_members.clear();
        m_membersStamp.take(db);
    }
    const auto found = m_members.constFind(assignment.ref());
    if (found != m_members.constEnd())
        return *found;
    QStringList people;
    const QList<Record> rows =
        Table(m_week.app().database, Schema::members())
            .select(Selection().onOrder(
                QStringLiteral("Shift_People"),
                {assignment.text(QStringLiteral("DepartmentRef")), assignment.ref()}));
    for (const Record& row : rows)
        people.append(row.text(QStringLiteral("PeopleRef")));
    m_members.insert(assignment.ref(), people);
    return people;
}

QList<AllocationTests::TurnEntry> AllocationTests::rankMembers(const Record& assignment)
{
    const QStringList people = members(assignment);
    const int m = int(people.size());
    // Only the latest 2M + 1 rows can decide a rank: the cost stays the same however long the
    // history grows.
    const QList<Record> latest =
        Table(m_week.app().database, Schema::shiftHistory())
            .select(
                Selection()
                    .onOrder(QStringLiteral("SHIFT1"), {m_week.departmentRef(), assignment.ref()})
                    .where(QStringLiteral("Day"), 0)
                    .orderBy({QStringLiteral("YEAR"), QStringLiteral("WEEKREF"),
                              QStringLiteral("PeopleRef")},
                             true)
                    .limit(2 * m + 1));
    QList<TurnEntry> list;
    for (const QString& person : people) {
        // One above the highest index the limit allows, so someone absent from the rows outranks
        // everyone found in them. With three members and latest rows C, A, C, B the ranks are C 0,
        // A 1 and B 3; an absent member would get 7.
        int rank = 2 * m + 1;
        for (int j = 0; j < latest.size(); ++j) {
            if (latest.at(j).text(QStringLiteral("PeopleRef")) == person) {
                rank = j;
                break;
            }
        }
        list.append({rank, person.left(6)});
    }
    return list;
}

// n counts from 1 among entries of equal rank, in list order; an empty result tells the caller
// that the rank is used up.
QString AllocationTests::nextCandidate(const QList<TurnEntry>& list, int rank, int n)
{
    int seen = 0;
    for (const TurnEntry& entry : list)
        if (entry.rank == rank && ++seen == n)
            return entry.personRef;
    return {};
}

QString AllocationTests::dayValue(const QString& personRef, bool previousWeek, int position,
                                  bool asDuty)
{
    std::optional<Record> row;
    if (previousWeek) {
        const auto [week, year] =
            Calendar::previousWeek(m_week.week(), m_week.year(), m_week.app().state.weekStartDay);
        m_previousWeek.setWeek(m_week.departmentRef(), QString::number(week),
                               QString::number(year));
        row = m_previousWeek.row(personRef);
    } else {
        row = m_week.row(personRef);
    }
    if (!row)
        return {};
    if (asDuty)
        return row->text(dayField(position, QStringLiteral("Shift")));
    return cellDisplayText(row->text(dayField(position, QStringLiteral("AM"))),
                           row->text(dayField(position, QStringLiteral("PM"))));
}

bool AllocationTests::passesRule(const QString& candidateRef, const Record& assignment)
{
    const QString ifOption = assignment.text(QStringLiteral("IfOption"));
    const QString operatorOption = assignment.text(QStringLiteral("OperatorOption"));
    const QString actionOption = assignment.text(QStringLiteral("ActionOption"));
    const QString contains = assignment.text(QStringLiteral("ContainsOption"));
    const QString previousShift = assignment.text(QStringLiteral("AutoAllocatePrevShift"));
    if (!assignment.flag(QStringLiteral("RuleEnabled")) || ifOption.isEmpty() ||
        operatorOption.isEmpty() || actionOption.isEmpty())
        return true;
    const int c = Formats::integerOr(ifOption, -1);
    const int o = Formats::integerOr(operatorOption, -1);
    // These cases compare with the previous assignment, so without one the rule has nothing to
    // test and the candidate passes.
    if ((c == 0 || c == 8 || o == 2) && previousShift.isEmpty())
        return true;
    // The named holder is the one person refused; the action option plays no part here.
    if (c == 0 || c == 8)
        return m_week.whoHeldAssignment(previousShift, c == 0) != candidateRef;

    // Options 1 to 7 are positions of the week before and 9 to 15 those of this week, so 11 reads
    // position 3 of this week.
    QString value;
    if (c >= 1 && c <= 7)
        value = dayValue(candidateRef, true, c, o >= 2);
    else if (c >= 9 && c <= 15)
        value = dayValue(candidateRef, false, c - 8, o >= 2);

    const bool match = actionOption == QLatin1String("0");
    const bool notMatch = actionOption == QLatin1String("1");
    // Action "1" turns the result round, and an action other than "0" or "1" lets the candidate
    // pass.
    auto condition = [&](bool holds) { return match ? holds : notMatch ? !holds : true; };
    if (operatorOption == QLatin1String("0"))
        return condition(value.compare(contains, Qt::CaseInsensitive) == 0);
    // QString finds an empty text in every string, so a blank ContainsOption is made to count as
    // not found.
    if (operatorOption == QLatin1String("1"))
        return condition(!contains.isEmpty() && value.contains(contains, Qt::CaseInsensitive));
    if (operatorOption == QLatin1String("2"))
        return condition(value == previousShift);
    return true;
}

} // namespace Velstrom
