#pragma once

#include "data/record.h"
#include "planner/yearchartdays.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace Velstrom {

class AppContext;

// A department's standard day as the planner uses it.
struct PlannerStandardDay
{
    qint64 ref = 0;
    QString name;
    QString abbrAM;
    QString abbrPM;
    int colour = 0;
    bool onLegend = true; // NoDayOnLegend is not "T"
};

// The year planner's day rows (one per owner and date; the owner is a person, or the department
// for the department planner) and the rules every writer of them keeps. The planner window, the
// command line and the rota's write-back all change days through here.
class PlannerDays
{
public:
    explicit PlannerDays(AppContext& app);

    std::optional<Record> dayRow(const QString& ownerRef, const QDate& date);
    // A row not yet stored, with the defaults of a new planner day.
    Record newDayRow(const QString& ownerRef, const QDate& date);
    // The owner's rows of a year in date order.
    QList<Record> yearRows(const QString& ownerRef, int year);
    // The department's standard days in list order.
    QList<PlannerStandardDay> standardDays(const QString& departmentRef);

    // The chart of an owner's year: each stored day in its standard day's colour (its own colour
    // when it has none, or the standard day is gone) with the standard day as tag and its
    // footnote mark; then the department's cascaded days colour the days still without one.
    YearChartDays loadChart(const QString& ownerRef, const QString& departmentRef, int year);
    // The colour and tag a stored row shows; the standard days' colours by key.
    static ChartCell shownCell(const Record& row, const QHash<qint64, int>& standardDayColours);

    // Protected days keep their colour through the planner's own changes.
    bool isProtected(const QString& ownerRef, const QDate& date);

    // Gives a day a colour from the chart (0 takes it off), with the standard day it comes from
    // (0 for a free colour). A new colour rewrites the day; the same colour leaves it as it is;
    // a day without colour lives on only while it has a footnote. Protection is the caller's
    // test, made before.
    bool writeDayColour(const QString& ownerRef, const QDate& date, int colour, qint64 standardDay);

    // The rota changed the standard day of the day at `position` (0..6) of the week starting on
    // weekFirstDay; an empty or "0" standard day takes it off. Only with option ROT2 "T"; an
    // existing day is overwritten only with ROT5 "T", protected or not.
    bool setPlannerDayFromRota(const QString& personRef, const QDate& weekFirstDay, int position,
                               const QString& standardDayRef);
    // Sets a day's footnote; a day left with no footnote and no colour goes.
    bool setPlannerFootnote(const QString& ownerRef, int year, int month, int day,
                            const QString& text);

    QString footnote(const QString& ownerRef, const QDate& date);

    // A day's colour and standard day as a chart change gives them: AM and PM count, and the
    // day is neither protected, available nor cascaded.
    static void giveColour(Record& row, int colour, qint64 standardDay);

private:
    bool insertRow(Record& row);
    // A stored day without colour lives on only while it has a footnote.
    bool takeColourOff(Record& row);

    AppContext& m_app;
};

} // namespace Velstrom
