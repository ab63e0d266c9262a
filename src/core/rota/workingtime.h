#pragma once

#include "data/record.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace Velstrom {

class AppContext;
class OptionsStore;
class RotaWeek;

// The working-time limits of the options. A database made before these options existed has no
// rows for them, which reads as every limit off and turns shared as before.
struct WorkingTimeRules
{
    double minimumRestHours = 0.0; // between the duties of two days; 0: not checked
    int mostDaysInRow = 0;         // 0: not checked
    int mostDaysInWeek = 0;        // 0: not checked
    bool shareTurnsByHours = false;

    static WorkingTimeRules fromOptions(const OptionsStore& options);
    bool limitsAnything() const
    {
        return minimumRestHours > 0.0 || mostDaysInRow > 0 || mostDaysInWeek > 0;
    }
};

// One duty worked on one day. A duty whose stop time is not after its start runs past midnight
// and ends on the next day. Times are wall-clock minutes counted from a fixed day, so a rest
// break is the plain difference of two of them (a night across a clock change counts as its
// wall-clock length, as the duty's hours do).
struct DutySpan
{
    static constexpr qint64 kUntimed = -1;

    QDate day;
    qint64 start = kUntimed; // kUntimed when the duty has no times
    qint64 end = kUntimed;
    double hours = 0.0;
    QString dutyRef;
    QString dutyName;

    bool isTimed() const { return start != kUntimed && end != kUntimed; }
    // The last day the duty keeps the person at work: its own day or, past midnight, the next.
    QDate lastDay() const;
};

// Something the working-time rules find about a person: a rest break, a run of days or the days
// of the week over a limit, or the week's hours off the contracted hours.
struct WorkingTimeFinding
{
    enum class Kind
    {
        Rest,
        DaysInRow,
        DaysInWeek,
        OverContract,
        UnderContract
    };
    Kind kind = Kind::Rest;
    QString personRef;
    QDate date; // the day it concerns; invalid when it concerns the whole week
    QString text;
};

// The duties of a department's people around one rota week, read from the shift history in one
// read per week (four weeks before it, the week, the week after), and the limits checked on them.
// The allocator asks whether a person can take an assignment's duties and adds what it gives; the
// week check lists what breaks a limit.
class WorkingTime
{
public:
    WorkingTime(RotaWeek& week, const WorkingTimeRules& rules);

    const WorkingTimeRules& rules() const { return m_rules; }
    // What a load reads besides the duties of the weeks around the week shown.
    enum class Extent
    {
        Duties,    // nothing more: the limits
        Contracts, // the contracted hours of the people on its rota: the week check
        ShareKeys  // those, their mean and the days away: turns shared by hours
    };
    void load(Extent extent);

    // The duties an assignment puts on the days of the week shown; split duties as their parts.
    QList<DutySpan> assignmentDuties(const Record& assignment);
    // What would break a limit if the person took these duties as well; empty when nothing.
    QList<WorkingTimeFinding> refusals(const QString& personRef, const QList<DutySpan>& added);
    void add(const QString& personRef, const QList<DutySpan>& added);

    // Every limit broken in the week shown, and hours against contract, row by row.
    QList<WorkingTimeFinding> weekFindings(const QStringList& personRefs);

    // Hours worked from four weeks before the week shown up to its end.
    double recentHours(const QString& personRef) const;
    double weekHours(const QString& personRef) const;
    // The person's duties read and given so far, in day order.
    QList<DutySpan> spansOf(const QString& personRef) const { return m_spans.value(personRef); }
    double contractedHours(const QString& personRef) const { return m_contracted.value(personRef); }
    // The recent hours against the person's weekly target, less the part of it that falls on
    // their days away; people without a target are measured against the mean target of the
    // people who have one.
    double shareKey(const QString& personRef) const;

private:
    struct DutyInfo
    {
        QString name;
        int startMinute = -1; // of the day; -1 when the duty has no times
        int stopMinute = -1;
        double hours = 0.0;
        QStringList parts; // of a split duty
    };
    const DutyInfo* duty(const QString& dutyRef);
    DutySpan span(const QDate& day, const QString& dutyRef);
    QList<WorkingTimeFinding> check(const QString& personRef, QList<DutySpan> spans,
                                    const QSet<QDate>& concerned);
    QString name(const QString& personRef);
    QString dayText(const QDate& day) const;

    RotaWeek& m_week;
    WorkingTimeRules m_rules;
    QHash<QString, DutyInfo> m_duties;
    QHash<QString, QList<DutySpan>> m_assignmentDuties; // by assignment, for the week shown
    QHash<QString, QList<DutySpan>> m_spans;            // by person
    QHash<QString, double> m_contracted;
    // The weeks recent hours are counted over: from the first with any history, at most four
    // before the week shown, to the week shown; and each person's days away in them.
    int m_weeksCounted = 1;
    QHash<QString, int> m_daysAway;
    QHash<QString, QString> m_names;
    double m_meanTarget = 0.0;
};

} // namespace Velstrom
