/*
 * Checks people's duties around a rota week against rest, day and contract limits, and works out
 * how much of their share of hours they have had. load() must run first: it reads the duties,
 * turns the shift history of six weeks into DutySpan lists by person, and adds contracts and days
 * away as its extent asks. refusals() tests extra duties on a copy of a person's list, add() puts
 * them in the list so that later answers count them, and weekFindings() reports on the week
 * itself. Both kinds of question go through check(), which reports just what touches the days it
 * is given.
 */
#include "workingtime.h"

#include "app/appcontext.h"
#include "data/database.h"
#include "data/formats.h"
#include "data/optionsstore.h"
#include "data/table.h"
#include "rota/calendar.h"
#include "rota/rotaweek.h"

#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <map>

namespace Velstrom {

namespace {

// Bounds both the history read in load() and the span summed in recentHours(); the two have to
// agree.
constexpr int kWeeksBack = 4;

constexpr qint64 kMinutesPerDay = 24 * 60;

// Minutes after midnight of a duty's typed time; -1 when it is not a time.
int parseDutyMinute(const QString& text)
{
    // Formats are tried in turn and seconds are dropped: "22:15:40" fails the first, matches the
    // second and gives 22 * 60 + 15 = 1335.
    const QString trimmed = text.trimmed();
    for (const char* format : {"H:mm", "H:mm:ss", "HH:mm", "HH:mm:ss", "Hmm"}) {
        const QTime time = QTime::fromString(trimmed, QLatin1String(format));
        if (time.isValid())
            return time.hour() * 60 + time.minute();
    }
    return -1;
}

qint64 minuteOf(const QDate& day, int minuteOfDay)
{
    // Counting from Julian day 0 puts different dates on one scale, so 22:00 to 06:00 the next day
    // is a plain difference of 480.
    return day.toJulianDay() * kMinutesPerDay + minuteOfDay;
}

QString hoursText(double hours)
{
    // Rounds to a tenth of an hour for the messages; comparisons use the unrounded values. 11.25
    // becomes 11.3.
    return Formats::numberText(std::round(hours * 10.0) / 10.0);
}

// The days a duty keeps a person at work: its own day and, past midnight, the next.
QList<QDate> workedDates(const DutySpan& span)
{
    QList<QDate> dates{span.day};
    const QDate last = span.lastDay();
    for (QDate d = span.day.addDays(1); d <= last; d = d.addDays(1))
        dates.append(d);
    return dates;
}

// Days away (a holiday, sickness, training: any standard day in a person's cell) in a week's
// rows, added to the count of each person.
void countDaysAway(const QList<Record>& rows, QHash<QString, int>& daysAway)
{
    for (const Record& row : rows)
        for (int p = 1; p <= 7; ++p)
            if (!row.isEmpty(rotaDayFields(p).standardDay))
                ++daysAway[row.text(QStringLiteral("PeopleRef"))];
}

// The part of a weekly contract over some weeks that falls on the days at work: each day away
// takes a fifth of a week's hours (a contract is a working week of five days), never below none.
double contractAtWork(double weeklyHours, int weeks, int daysAway)
{
    // For 40 hours, one week and two days away: 40 * 1 * 3 / 5 = 24. With seven days away the
    // factor stops at 0. The number of weeks is a divisor here and must be at least 1.
    const int workingDays = 5 * weeks;
    return weeklyHours * weeks * std::max(0, workingDays - daysAway) / workingDays;
}

} // namespace

QDate DutySpan::lastDay() const
{
    // An untimed duty has no end to divide, so it counts for its own day alone.
    if (!isTimed())
        return day;
    // The minute before the end: a duty ending at midnight does not reach the next day.
    return QDate::fromJulianDay((end - 1) / kMinutesPerDay);
}

WorkingTimeRules WorkingTimeRules::fromOptions(const OptionsStore& options)
{
    // Missing, unreadable or negative limits end up as 0, which turns that check off.
    WorkingTimeRules rules;
    rules.minimumRestHours = std::max(
        0.0, Formats::parseNumber(options.getOption(QStringLiteral("ROT14"), {})).value_or(0.0));
    rules.mostDaysInRow =
        std::max(0, Formats::integerOr(options.getOption(QStringLiteral("ROT15"), {}), 0));
    rules.mostDaysInWeek =
        std::max(0, Formats::integerOr(options.getOption(QStringLiteral("ROT16"), {}), 0));
    rules.shareTurnsByHours =
        options.getOption(QStringLiteral("ROT17"), QStringLiteral("F")) == QLatin1String("T");
    return rules;
}

// Keeps a reference to the week, which must outlive this object, and its own copy of the rules.
// Nothing is read until load().
WorkingTime::WorkingTime(RotaWeek& week, const WorkingTimeRules& rules)
    : m_week(week), m_rules(rules)
{
}

void WorkingTime::load(Extent extent)
{
    Database& db = m_week.app().database;
    // Cached assignment duties are built from m_duties and the week's dates, so they are dropped
    // along with the duties.
    m_duties.clear();
    m_assignmentDuties.clear();
    m_spans.clear();
    m_contracted.clear();
    // The duties come before the history because span() looks up times and hours in m_duties.
    for (const Record& row :
         Table(db, Schema::duties())
             .select(Selection().where(QStringLiteral("DepartmentRef"), m_week.departmentRef()))) {
        DutyInfo info;
        info.name = row.text(QStringLiteral("ShiftName"));
        info.startMinute = parseDutyMinute(row.text(QStringLiteral("StartTime")));
        info.stopMinute = parseDutyMinute(row.text(QStringLiteral("StopTime")));
        // Normal and overtime hours together; when the sum is 0, span() falls back on the duty's
        // length.
        info.hours = row.real(QStringLiteral("NormalHours"), 0.0) +
                     row.real(QStringLiteral("OvertimeHours"), 0.0);
        // The parts are kept as refs and looked up when used, since a part may be read after the
        // duty that names it.
        if (row.flag(QStringLiteral("SplitDuty")))
            for (int i = 1; i <= 4; ++i)
                if (!row.isEmpty(QStringLiteral("Duty%1").arg(i)))
                    info.parts.append(row.text(QStringLiteral("Duty%1").arg(i)));
        m_duties.insert(row.ref(), info);
    }

    const int startDay = m_week.app().state.weekStartDay;
    m_weeksCounted = 0;
    Table history(db, Schema::shiftHistory());
    // Runs from four weeks before to one week after, oldest first. The week after is needed for
    // the rest following the last day and for runs of days that cross the week's end.
    for (int k = -kWeeksBack; k <= 1; ++k) {
        const QDate first = m_week.firstDay().addDays(7 * k);
        // Number and year are worked out for each week separately, as the six weeks may lie on
        // both sides of a new year.
        const int week = Calendar::weekNumber(first, startDay);
        const int year = Calendar::weekYear(first, startDay);
        const QList<QVector<QVariant>> rows = history.fieldValues(
            Selection()
                .onOrder(QStringLiteral("PERSON2"),
                         {m_week.departmentRef(), QString::number(year), week})
                .where(QStringLiteral("Day"), 0, Selection::Op::Greater),
            {QStringLiteral("PeopleRef"), QStringLiteral("Day"), QStringLiteral("SHIFTREF")});
        // The first week with any history in the department sets the count: if that is k = -2, the
        // weeks -2, -1 and 0 make 3. The week after is left out because its hours are not recent
        // hours.
        if (k <= 0 && !rows.isEmpty() && m_weeksCounted == 0)
            m_weeksCounted = 1 - k;
        for (const QVector<QVariant>& row : rows) {
            const int day = row.at(1).toInt();
            // Days 1 to 7 become offsets 0 to 6 from the week's first day; another number would
            // land in a different week.
            if (day < 1 || day > 7)
                continue;
            m_spans[row.at(0).toString()].append(
                span(first.addDays(day - 1), row.at(2).toString()));
        }
    }
    // The history comes back in no day order that is relied on here. The stable sort leaves duties
    // of the same day in the order they were read.
    for (auto& spans : m_spans)
        std::stable_sort(spans.begin(), spans.end(),
                         [](const DutySpan& a, const DutySpan& b) { return a.day < b.day; });

    // m_contracted stays empty in this case, so weekFindings() after such a load reports limits
    // but nothing about contracts.
    if (extent == Extent::Duties)
        return;
    QSet<QString> onRota;
    for (const Record& row : m_week.rows())
        onRota.insert(row.text(QStringLiteral("PeopleRef")));
    double sum = 0.0;
    int count = 0;
    const QList<QVector<QVariant>> targets =
        Table(db, Schema::people())
            .fieldValues(Selection().where(QStringLiteral("DepartmentRef"), m_week.departmentRef()),
                         {QStringLiteral("REF"), QStringLiteral("ContractedHours")});
    for (const QVector<QVariant>& person : targets) {
        const QString ref = person.at(0).toString();
        const double target = person.at(1).isNull() ? 0.0 : person.at(1).toDouble();
        // People without a target stay out of both the sum and the count: targets of 40, 20 and
        // none give a mean of 30, not 20.
        if (target > 0.0 && onRota.contains(ref)) {
            m_contracted.insert(ref, target);
            sum += target;
            ++count;
        }
    }
    m_meanTarget = count > 0 ? sum / count : 0.0;
    if (extent == Extent::Contracts)
        return;

    // Days away (a holiday, sickness, training: any standard day in a person's cell) in the
    // weeks the recent hours are counted over: a person back from leave has fewer hours because
    // they were away, not because their turn was missed.
    m_daysAway.clear();
    countDaysAway(m_week.rows(), m_daysAway);
    // With no history at all the count is still 0 here; the week shown is counted regardless,
    // which also keeps contractAtWork() from dividing by zero.
    m_weeksCounted = std::max(m_weeksCounted, 1);
    if (m_weeksCounted == 1)
        return;
    // Of the earlier weeks only the standard days are wanted: a narrow read of each week's rows.
    QStringList fields{QStringLiteral("PeopleRef")};
    for (int p = 1; p <= 7; ++p)
        fields.append(dayField(p, QStringLiteral("StandardDay")));
    Table rota(db, Schema::rotas());
    // The week shown was counted above from its own rows, so the loop ends at -1. A count of 3
    // reads weeks -2 and -1.
    for (int k = 1 - m_weeksCounted; k < 0; ++k) {
        const QDate first = m_week.firstDay().addDays(7 * k);
        const QList<QVector<QVariant>> rows = rota.fieldValues(
            Selection().onOrder(QStringLiteral("ROTAWEEK"),
                                {m_week.departmentRef(),
                                 QString::number(Calendar::weekNumber(first, startDay)),
                                 QString::number(Calendar::weekYear(first, startDay))}),
            fields);
        // PeopleRef is field 0 and the days follow in order, so the day number p is also the
        // field's position.
        for (const QVector<QVariant>& row : rows)
            for (int p = 1; p <= 7; ++p)
                if (!row.at(p).toString().isEmpty())
                    ++m_daysAway[row.at(0).toString()];
    }
}

const WorkingTime::DutyInfo* WorkingTime::duty(const QString& dutyRef)
{
    // The pointer leads into m_duties and must not be kept across a load(), which clears it.
    const auto found = m_duties.constFind(dutyRef);
    return found == m_duties.constEnd() ? nullptr : &found.value();
}

DutySpan WorkingTime::span(const QDate& day, const QString& dutyRef)
{
    DutySpan span;
    span.day = day;
    span.dutyRef = dutyRef;
    const DutyInfo* info = duty(dutyRef);
    // A duty that is not among the department's still gives a span with its date: it has no times
    // or hours, but counts as a day worked.
    if (!info)
        return span;
    span.dutyName = info->name;
    // A stop at or before the start belongs to the next day: 22:00 to 06:00 ends a day later, and
    // equal times make a duty of 24 hours.
    if (info->startMinute >= 0 && info->stopMinute >= 0) {
        span.start = minuteOf(day, info->startMinute);
        span.end =
            minuteOf(info->stopMinute > info->startMinute ? day : day.addDays(1), info->stopMinute);
    }
    span.hours = info->hours;
    // Without hours of its own, a duty counts its clock length: 22:00 to 06:00 gives 480 / 60 = 8.
    if (span.hours <= 0.0 && span.isTimed())
        span.hours = double(span.end - span.start) / 60.0;
    return span;
}

QList<DutySpan> WorkingTime::assignmentDuties(const Record& assignment)
{
    // Asked for every candidate of an assignment: built once per assignment.
    const auto cached = m_assignmentDuties.constFind(assignment.ref());
    // An assignment without a ref cannot be told from another such one, so its list is built each
    // time and not stored below.
    if (cached != m_assignmentDuties.constEnd() && !assignment.ref().isEmpty())
        return cached.value();
    QList<DutySpan> spans;
    for (int p = 1; p <= 7; ++p) {
        const QString ref = assignment.text(dayField(p, QStringLiteral("Shift")));
        const DutyInfo* info = ref.isEmpty() ? nullptr : duty(ref);
        if (!info)
            continue;
        const QDate day = m_week.dateOf(p);
        // A split duty is replaced by its parts on the same day. Parts that are unknown or
        // themselves split are left out, so the expansion goes one level deep and cannot loop.
        if (info->parts.isEmpty()) {
            spans.append(span(day, ref));
            continue;
        }
        for (const QString& part : info->parts) {
            const DutyInfo* partInfo = duty(part);
            if (partInfo && partInfo->parts.isEmpty())
                spans.append(span(day, part));
        }
    }
    if (!assignment.ref().isEmpty())
        m_assignmentDuties.insert(assignment.ref(), spans);
    return spans;
}

void WorkingTime::add(const QString& personRef, const QList<DutySpan>& added)
{
    // Changes the list in memory, not the shift history; the next load() discards what was added.
    QList<DutySpan>& spans = m_spans[personRef];
    spans += added;
    std::stable_sort(spans.begin(), spans.end(),
                     [](const DutySpan& a, const DutySpan& b) { return a.day < b.day; });
}

QList<WorkingTimeFinding> WorkingTime::refusals(const QString& personRef,
                                                const QList<DutySpan>& added)
{
    if (!m_rules.limitsAnything() || added.isEmpty())
        return {};
    // Limits are reported where they touch the new duties' days, so a breach elsewhere in the
    // person's weeks does not stop this assignment.
    QSet<QDate> concerned;
    for (const DutySpan& span : added)
        concerned.insert(span.day);
    // The sum is a temporary list; m_spans changes when add() is called, so a refused candidate
    // leaves no trace.
    return check(personRef, m_spans.value(personRef) + added, concerned);
}

QList<WorkingTimeFinding> WorkingTime::weekFindings(const QStringList& personRefs)
{
    QSet<QDate> concerned;
    for (int p = 1; p <= 7; ++p)
        concerned.insert(m_week.dateOf(p));
    // Days away take their part off the contract: someone on a week's holiday is not under it.
    QHash<QString, int> daysAway;
    // Counted afresh for this one week, because m_daysAway may cover several weeks.
    countDaysAway(m_week.rows(), daysAway);
    QList<WorkingTimeFinding> findings;
    for (const QString& person : personRefs) {
        findings += check(person, m_spans.value(person), concerned);
        const double contracted = contractedHours(person);
        if (contracted <= 0.0)
            continue;
        const int away = daysAway.value(person);
        // With 40 hours contracted and one day away the target is 32, so 38 hours worked are
        // reported as over.
        const double target = contractAtWork(contracted, 1, away);
        const double hours = weekHours(person);
        // Differences under three minutes are ignored; they would mostly vanish in the rounding of
        // the message anyway.
        if (std::abs(hours - target) < 0.05)
            continue;
        WorkingTimeFinding finding;
        finding.kind = hours > target ? WorkingTimeFinding::Kind::OverContract
                                      : WorkingTimeFinding::Kind::UnderContract;
        finding.personRef = person;
        finding.text = (hours > target ? QStringLiteral("%1: %2 h in the week, over the %3 h "
                                                        "contracted")
                                       : QStringLiteral("%1: %2 h in the week, under the %3 h "
                                                        "contracted"))
                           .arg(name(person), hoursText(hours), hoursText(target));
        if (away > 0)
            finding.text += away == 1 ? QStringLiteral(" with a day away")
                                      : QStringLiteral(" with %1 days away").arg(away);
        findings.append(finding);
    }
    return findings;
}

QList<WorkingTimeFinding> WorkingTime::check(const QString& personRef, QList<DutySpan> spans,
                                             const QSet<QDate>& concerned)
{
    QList<WorkingTimeFinding> findings;
    auto found = [&](WorkingTimeFinding::Kind kind, const QDate& date, const QString& text) {
        findings.append({kind, personRef, date, text});
    };

    // Rest: from the last end of one working day to the first start of the next.
    if (m_rules.minimumRestHours > 0.0) {
        // One entry for each day with a timed duty, in date order. Gaps between duties of the same
        // day are not measured, so the break inside a split duty is no rest finding.
        std::map<QDate, std::pair<qint64, qint64>> days; // first start, last end
        std::map<QDate, QString> firstDuty;
        for (const DutySpan& span : spans) {
            if (!span.isTimed())
                continue;
            // The first duty of a day fills both values. Later ones can only widen them:
            // 06:00-10:00 and 14:00-18:00 become 06:00 to 18:00.
            auto [it, fresh] = days.try_emplace(span.day, span.start, span.end);
            if (fresh || span.start < it->second.first) {
                it->second.first = span.start;
                firstDuty[span.day] = span.dutyName;
            }
            if (span.end > it->second.second)
                it->second.second = span.end;
        }
        // The first test also covers an empty map, where std::next must not be taken. The
        // neighbour is the next day with a timed duty, which may be several dates later.
        for (auto it = days.begin(); it != days.end() && std::next(it) != days.end(); ++it) {
            const auto next = std::next(it);
            // One concerned day of the pair is enough, so the rest between the Sunday before and a
            // new Monday duty is checked too.
            if (!concerned.contains(it->first) && !concerned.contains(next->first))
                continue;
            // An end at 22:00 and a start at 06:00 give 8 hours, which breaks a limit of 11.
            // Duties that overlap give a negative rest and are reported as well. The small margin
            // below keeps rounding from failing a rest of exactly the limit.
            const double rest = double(next->second.first - it->second.second) / 60.0;
            if (rest + 1e-9 >= m_rules.minimumRestHours)
                continue;
            found(WorkingTimeFinding::Kind::Rest, next->first,
                  QStringLiteral("%1: %2 h rest before %3 on %4, %5 h required")
                      .arg(name(personRef), hoursText(rest), firstDuty[next->first],
                           dayText(next->first), hoursText(m_rules.minimumRestHours)));
        }
    }

    if (m_rules.mostDaysInRow > 0) {
        QList<QDate> dates;
        // A duty past midnight adds both of its dates, so a run can be longer than the number of
        // duties.
        for (const DutySpan& span : spans)
            dates += workedDates(span);
        std::sort(dates.begin(), dates.end());
        // A Monday night and a Tuesday duty both give Tuesday; without this the repeated date, 0
        // days apart, would cut the run in two.
        dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
        for (qsizetype i = 0; i < dates.size();) {
            qsizetype j = i;
            bool touches = concerned.contains(dates.at(i));
            // Extends j while the dates follow on directly. Monday to Saturday ends with j - i =
            // 5, a length of 6, and the next run starts at j + 1.
            while (j + 1 < dates.size() && dates.at(j).daysTo(dates.at(j + 1)) == 1) {
                ++j;
                touches = touches || concerned.contains(dates.at(j));
            }
            const int length = int(j - i + 1);
            if (touches && length > m_rules.mostDaysInRow)
                found(WorkingTimeFinding::Kind::DaysInRow, dates.at(j),
                      QStringLiteral("%1: %2 days in a row to %3, at most %4")
                          .arg(name(personRef))
                          .arg(length)
                          .arg(dayText(dates.at(j)))
                          .arg(m_rules.mostDaysInRow));
            i = j + 1;
        }
    }

    if (m_rules.mostDaysInWeek > 0) {
        QSet<QDate> inWeek;
        bool touches = false;
        for (const DutySpan& span : spans) {
            // Counts the days on which duties start, each once, unlike the run above: a night from
            // the last day before the week does not count for its first day.
            if (span.day >= m_week.firstDay() && span.day <= m_week.lastDay()) {
                inWeek.insert(span.day);
                touches = touches || concerned.contains(span.day);
            }
        }
        if (touches && inWeek.size() > m_rules.mostDaysInWeek)
            found(WorkingTimeFinding::Kind::DaysInWeek, {},
                  QStringLiteral("%1: %2 working days in week %3, at most %4")
                      .arg(name(personRef))
                      .arg(inWeek.size())
                      .arg(m_week.week())
                      .arg(m_rules.mostDaysInWeek));
    }
    return findings;
}

double WorkingTime::recentHours(const QString& personRef) const
{
    const QDate from = m_week.firstDay().addDays(-7 * kWeeksBack);
    double sum = 0.0;
    for (const DutySpan& span : m_spans.value(personRef))
        if (span.day >= from && span.day <= m_week.lastDay())
            sum += span.hours;
    return sum;
}

double WorkingTime::weekHours(const QString& personRef) const
{
    double sum = 0.0;
    for (const DutySpan& span : m_spans.value(personRef))
        if (span.day >= m_week.firstDay() && span.day <= m_week.lastDay())
            sum += span.hours;
    return sum;
}

double WorkingTime::shareKey(const QString& personRef) const
{
    double target = contractedHours(personRef);
    // Someone without a target is measured against the mean, so their key stays comparable with
    // the others'.
    if (target <= 0.0)
        target = m_meanTarget;
    // Needs a load with Extent::ShareKeys, which fills the days away and makes the week count at
    // least 1. For 40 hours, 3 weeks and 3 days away the share is 120 * 12 / 15 = 96; 72 recent
    // hours then give a key of 0.75.
    target = contractAtWork(target, m_weeksCounted, m_daysAway.value(personRef));
    const double hours = recentHours(personRef);
    // With no target, no mean, or nothing left after the days away, the plain hours are returned
    // in place of a ratio.
    return target > 0.0 ? hours / target : hours;
}

QString WorkingTime::name(const QString& personRef)
{
    // Names are looked up once per person and kept across loads.
    auto found = m_names.constFind(personRef);
    if (found != m_names.constEnd())
        return found.value();
    const QString text = m_week.app().lookups.personFullName(personRef);
    m_names.insert(personRef, text);
    return text;
}

QString WorkingTime::dayText(const QDate& day) const
{
    // The C locale gives the same English day and month names whatever the user's settings, as in
    // "Mon 03 Mar", to match the English messages.
    return QLocale::c().toString(day, QStringLiteral("ddd dd MMM"));
}

} // namespace Velstrom
