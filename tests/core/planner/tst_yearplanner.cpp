// The year planner's data: what its chart shows (cascade included), the rules of every change
// made from the chart, footnotes, the selected-days properties, the status line and weekly
// notes, and the flow of days between the planner and the rota.
#include "planner/yearplanner.h"

#include "data/table.h"
#include "rota/cellcommands.h"
#include "rota/rotaannotations.h"
#include "rotafixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

namespace {

constexpr int kHolidayColour = 40960;
constexpr int kNationalColour = 16711680;
constexpr int kTrainingColour = 10485888;

// Ward 7's planner for 2027, showing one of its people (or the department itself).
struct Planner
{
    explicit Planner(const QString& owner = QStringLiteral("p_priya"))
        : planner(t.app(), QStringLiteral("Ward 7"))
    {
        planner.setYear(2027);
        if (owner != QLatin1String("dept"))
            planner.setOwner(t.key(owner));
    }
    std::optional<Record> row(const ChartDay& day)
    {
        return planner.days().dayRow(planner.ownerRef(), day.date(2027));
    }
    qint64 key(const char* name) { return t.key(QLatin1String(name)).toLongLong(); }

    RotaFixture t;
    YearPlanner planner;
};

QList<ChartDay> daysOf(int month, int from, int to)
{
    QList<ChartDay> days;
    for (int d = from; d <= to; ++d)
        days.append({month, d});
    return days;
}

} // namespace

class YearPlannerTest : public QObject
{
    Q_OBJECT

private slots:
    void ownersAndLegend();
    void chartShowsCascadeUnderOwnDays();
    void colourChangesKeepFootnotesAndSameColours();
    void protectedDaysKeepTheirColourButNotAgainstTheRota();
    void deletingACascadedColourGivesThePersonAnEmptyDay();
    void pasteRules();
    void footnotesLiveOnlyWhileTheyOrAColourDo();
    void dayPropertiesFollowThePageRules();
    void statusLineAndWeeklyNotes();
    void plannerDaysReachTheRota();
    void rotaChangesReachThePlanner();
};

void YearPlannerTest::ownersAndLegend()
{
    Planner p(QStringLiteral("dept"));
    const QList<PlannerOwner> owners = p.planner.owners();
    QCOMPARE(owners.first().caption, QStringLiteral("*Ward 7"));
    QCOMPARE(owners.first().ref, p.planner.departmentRef());
    QCOMPARE(owners.at(1).caption, QStringLiteral("Aisha Begum"));
    QCOMPARE(owners.size(), 21); // the ward clerk has a planner though she is not on the rota
    QVERIFY(!p.planner.setOwner(QStringLiteral("999999")));
    QVERIFY(p.planner.isDepartmentPlanner());

    // Hidden standard days stay out of the legend.
    Table standardDays(p.t.app().database, Schema::standardDays());
    Record sickness = *standardDays.findByRef(p.t.key(u"sd_sickness"_s));
    sickness.setText(QStringLiteral("NoDayOnLegend"), QStringLiteral("T"));
    QVERIFY(standardDays.update(sickness));
    p.planner.refresh();
    const QList<LegendEntry> legend = p.planner.legend();
    QCOMPARE(legend.size(), 8);
    QCOMPARE(legend.at(1).name, QStringLiteral("Training"));
    QCOMPARE(legend.at(4).colour, 33023); // Time Off In Lieu
}

void YearPlannerTest::chartShowsCascadeUnderOwnDays()
{
    Planner p;
    // New Year's Day is cascaded to every member; Priya's own day on Good Friday wins over the
    // cascaded one; a department day that is not cascaded stays on the department's chart.
    QVERIFY(p.planner.applyStandardDay({{3, 26}}, p.key("sd_training")).ok);
    YearPlanner ward(p.t.app(), QStringLiteral("Ward 7"));
    ward.setYear(2027);
    QVERIFY(ward.applyColour({{6, 1}}, 255).ok);

    const YearChartDays priya = p.planner.loadChart();
    QCOMPARE(priya.at(1, 1), (ChartCell{kNationalColour, 0, false}));
    QCOMPARE(priya.at(3, 26), (ChartCell{kTrainingColour, p.key("sd_training"), false}));
    QCOMPARE(priya.at(6, 1), ChartCell());

    const YearChartDays department = ward.loadChart();
    QCOMPARE(department.at(1, 1), (ChartCell{kNationalColour, p.key("sd_national"), true}));
    QCOMPARE(department.at(6, 1), (ChartCell{255, 0, false}));

    // A standard day that has gone shows the day's own colour, without a tag.
    QVERIFY(Table(p.t.app().database, Schema::standardDays()).remove(p.t.key(u"sd_training"_s)));
    QCOMPARE(p.planner.loadChart().at(3, 26), (ChartCell{kTrainingColour, 0, false}));
}

void YearPlannerTest::colourChangesKeepFootnotesAndSameColours()
{
    Planner p;
    const ChartDay day{5, 12};
    QVERIFY(p.planner.setFootnote({day}, QStringLiteral("Dentist")));
    QCOMPARE(p.row(day)->integer(QStringLiteral("Color")), 0);

    PlannerChange change = p.planner.applyStandardDay({day}, p.key("sd_holiday"));
    QCOMPARE(change.changed, 1);
    QCOMPARE(p.row(day)->text(QStringLiteral("NOTES")), QStringLiteral("Dentist"));
    QCOMPARE(p.row(day)->integer(QStringLiteral("Color")), kHolidayColour);

    // A colour change rewrites the day's flags; the same colour leaves the day alone, standard
    // day and flags included.
    PlannerDayEdit available;
    available.available = true;
    QVERIFY(p.planner.editDays({day}, available).ok);
    Table standardDays(p.t.app().database, Schema::standardDays());
    Record request = *standardDays.findByRef(p.t.key(u"sd_request"_s));
    request.setInteger(QStringLiteral("Color"), kHolidayColour);
    QVERIFY(standardDays.update(request));
    change = p.planner.applyStandardDay({day}, p.key("sd_request"));
    QCOMPARE(change.changed, 0);
    QCOMPARE(p.row(day)->text(QStringLiteral("StandardDay")), p.t.key(u"sd_holiday"_s));
    QVERIFY(p.row(day)->flag(QStringLiteral("Available")));
    QVERIFY(p.planner.applyColour({day}, 255).ok);
    QCOMPARE(p.row(day)->text(QStringLiteral("StandardDay")), QString());
    QVERIFY(!p.row(day)->flag(QStringLiteral("Available")));

    // Deleting keeps a day with a footnote, without colour; a day without one goes.
    QVERIFY(p.planner.applyColour({{5, 13}}, 255).ok);
    QCOMPARE(p.planner.deleteDays({day, {5, 13}}).changed, 2);
    QCOMPARE(p.row(day)->integer(QStringLiteral("Color")), 0);
    QCOMPARE(p.row(day)->text(QStringLiteral("NOTES")), QStringLiteral("Dentist"));
    QVERIFY(!p.row({5, 13}));
}

void YearPlannerTest::protectedDaysKeepTheirColourButNotAgainstTheRota()
{
    Planner p;
    const ChartDay day{3, 2}; // the Tuesday of the fixture's rota week
    QVERIFY(p.planner.applyStandardDay({day}, p.key("sd_holiday")).ok);
    PlannerDayEdit protect;
    protect.protect = true;
    QCOMPARE(p.planner.editDays({day}, protect).changed, 1);

    QCOMPARE(p.planner.applyStandardDay({day, {3, 3}}, p.key("sd_training")).keptProtected, 1);
    QCOMPARE(p.planner.applyColour({day}, 255).keptProtected, 1);
    QCOMPARE(p.planner.deleteDays({day}).keptProtected, 1);
    QCOMPARE(p.planner.paste({day}, {{0, 255}}).keptProtected, 1);
    QCOMPARE(p.row(day)->integer(QStringLiteral("Color")), kHolidayColour);
    QCOMPARE(p.row({3, 3})->integer(QStringLiteral("Color")), kTrainingColour);

    p.t.addStaff();
    const CellSelection tuesday = CellSelection::day(p.t.key(u"p_priya"_s), 2);
    QVERIFY(RotaAnnotations(p.t.week()).applyStandardDay(tuesday, p.key("sd_sickness")));
    QCOMPARE(p.row(day)->text(QStringLiteral("StandardDay")), p.t.key(u"sd_sickness"_s));
    QVERIFY(!p.row(day)->flag(QStringLiteral("Protected")));
}

void YearPlannerTest::deletingACascadedColourGivesThePersonAnEmptyDay()
{
    Planner p;
    const ChartDay newYear{1, 1};
    QCOMPARE(p.planner.deleteDays({newYear}).changed, 1);
    QVERIFY(p.row(newYear));
    QCOMPARE(p.row(newYear)->integer(QStringLiteral("Color")), 0);
    // The department's day shows through again.
    QCOMPARE(p.planner.loadChart().at(newYear).colour, kNationalColour);
}

void YearPlannerTest::pasteRules()
{
    Planner p;
    const QList<PlannerClipboardEntry> three = {
        {p.key("sd_holiday"), kHolidayColour}, {0, 255}, {p.key("sd_training"), kTrainingColour}};
    PlannerChange change = p.planner.paste({{4, 30}}, three);
    QCOMPARE(change.changed, 1); // April ends on the 30th
    QCOMPARE(change.lastDay, (ChartDay{4, 30}));
    QVERIFY(!p.row({5, 1}));

    change = p.planner.paste({{6, 7}}, three);
    QCOMPARE(change.changed, 3);
    QCOMPARE(change.lastDay, (ChartDay{6, 9}));
    QCOMPARE(p.row({6, 8})->integer(QStringLiteral("Color")), 255);
    QCOMPARE(p.row({6, 9})->text(QStringLiteral("StandardDay")), p.t.key(u"sd_training"_s));

    QVERIFY(!p.planner.paste({{7, 1}, {7, 2}}, three).ok);
    QCOMPARE(p.t.prompter().texts().last(),
             QStringLiteral("Select single target cell for pasting."));
    QVERIFY(!p.row({7, 1}));

    // One copied day goes onto every selected day.
    QCOMPARE(p.planner.paste(daysOf(7, 1, 4), {three.first()}).changed, 4);
    QCOMPARE(p.row({7, 4})->text(QStringLiteral("StandardDay")), p.t.key(u"sd_holiday"_s));
}

void YearPlannerTest::footnotesLiveOnlyWhileTheyOrAColourDo()
{
    Planner p;
    QVERIFY(p.planner.setFootnote(daysOf(9, 6, 8), QStringLiteral("Course")));
    QCOMPARE(p.planner.footnote({9, 7}), QStringLiteral("Course"));
    QCOMPARE(p.planner.loadChart().at(9, 8).footnote, true);
    QVERIFY(p.planner.applyColour({{9, 7}}, 255).ok);
    QVERIFY(p.planner.setFootnote(daysOf(9, 6, 8), QString()));
    QVERIFY(!p.row({9, 6}));
    QVERIFY(p.row({9, 7})); // it keeps its colour
    QVERIFY(!p.row({9, 8}));
    QVERIFY(p.planner.setFootnote({{9, 10}}, QString())); // nothing to remove, nothing written
    QVERIFY(!p.row({9, 10}));
    QCOMPARE(p.planner.footnoteTitle({9, 7}), QStringLiteral("Priya Sharma - 7 Sep 2027"));
}

void YearPlannerTest::dayPropertiesFollowThePageRules()
{
    Planner p;
    const ChartDay holiday{10, 4};
    const ChartDay plain{10, 5};
    QVERIFY(p.planner.applyStandardDay({holiday}, p.key("sd_holiday")).ok);
    PlannerDayEdit flags;
    flags.am = false;
    flags.available = true;
    flags.cascade = true; // a person's planner has no cascade
    QCOMPARE(p.planner.editDays({holiday, plain}, flags).changed, 1);
    QVERIFY(!p.row(holiday)->flag(QStringLiteral("AM")));
    QVERIFY(p.row(holiday)->flag(QStringLiteral("Available")));
    QVERIFY(!p.row(holiday)->flag(QStringLiteral("Cascade")));
    QVERIFY(!p.row(plain)); // nothing to flag on a day without colour

    // A free colour takes the standard day off; the half-day counts stay as they were.
    PlannerDayEdit colour;
    colour.colour = 255;
    colour.am = true;
    QVERIFY(p.planner.editDays({holiday}, colour).ok);
    QCOMPARE(p.row(holiday)->text(QStringLiteral("StandardDay")), QString());
    QVERIFY(!p.row(holiday)->flag(QStringLiteral("AM")));
    QCOMPARE(p.planner.dayProperties(holiday).colour, 255);

    // White is no colour: the day, empty now, goes.
    PlannerDayEdit white;
    white.colour = YearPlanner::kWhite;
    QVERIFY(p.planner.editDays({holiday}, white).ok);
    QVERIFY(!p.row(holiday));

    Planner dept(QStringLiteral("dept"));
    PlannerDayEdit cascade;
    cascade.standardDay = dept.key("sd_training");
    cascade.cascade = true;
    QVERIFY(dept.planner.editDays({{10, 6}}, cascade).ok);
    QVERIFY(dept.row({10, 6})->flag(QStringLiteral("Cascade")));
    QCOMPARE(dept.row({10, 6})->integer(QStringLiteral("Color")), kTrainingColour);

    // Closing the page removes what was left empty, and only that.
    QVERIFY(p.planner.deleteDays({{1, 1}}).ok); // an empty day over the cascaded one
    QVERIFY(p.row({1, 1}));
    QVERIFY(p.planner.removeEmptyDays());
    QVERIFY(!p.row({1, 1}));
    QVERIFY(dept.row({10, 6}));
}

void YearPlannerTest::statusLineAndWeeklyNotes()
{
    Planner p;
    p.t.setOption(QStringLiteral("YP3"), QStringLiteral("F"));
    const YearChartDays chart = p.planner.loadChart();
    QCOMPARE(p.planner.statusText({1, 1}, chart.at(1, 1)),
             QStringLiteral("Friday 01 January,2027 - National Holiday"));
    p.t.app().state.dateOrder = QLatin1Char('M');
    QCOMPARE(p.planner.statusText({1, 4}, chart.at(1, 4)),
             QStringLiteral("Monday January 04,2027"));
    QCOMPARE(p.planner.statusText({2, 29}, ChartCell()), QString());

    // 30 December 2025 lies in week 1 of 2026, but the planner of 2025 keeps its notes under
    // 2025.
    p.planner.setYear(2025);
    const ChartDay day{12, 30};
    QCOMPARE(p.planner.weekOf(day), 1);
    QCOMPARE(p.planner.notesCaption(day), QStringLiteral("Weekly Notes - Week 1 (30/12/2025)"));
    WeeklyNotes notes = p.planner.weeklyNotes(p.planner.weekOf(day));
    QVERIFY(notes.enter());
    QVERIFY(notes.enter());
    QVERIFY(notes.setText(QStringLiteral("Christmas cover agreed")));
    const QList<Record> rows =
        Table(p.t.app().database, Schema::rotaNotes())
            .select(Selection()
                        .where(QStringLiteral("DepartmentRef"), p.planner.departmentRef())
                        .where(QStringLiteral("WeekRef"), QStringLiteral("1")));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().text(QStringLiteral("Year")), QStringLiteral("2025"));
    QCOMPARE(rows.first().text(QStringLiteral("Notes")), QStringLiteral("Christmas cover agreed"));
}

void YearPlannerTest::plannerDaysReachTheRota()
{
    Planner p;
    // A fortnight's holiday from Monday 1 March 2027, marked on the chart.
    QCOMPARE(p.planner.applyStandardDay(daysOf(3, 1, 14), p.key("sd_holiday")).changed, 14);
    p.t.addStaff();
    for (int position = 1; position <= 7; ++position) {
        QCOMPARE(p.t.cell(u"p_priya"_s, position, u"AM"_s), QStringLiteral("Hol"));
        QCOMPARE(p.t.cell(u"p_priya"_s, position, u"StandardDay"_s), p.t.key(u"sd_holiday"_s));
    }
    QCOMPARE(p.t.cell(u"p_thomas"_s, 1, u"AM"_s), QString());

    // Without ROT3 the rota takes the texts but not the standard day.
    p.t.setOption(QStringLiteral("ROT3"), QStringLiteral("F"));
    p.t.week().nextWeek();
    p.t.addStaff();
    QCOMPARE(p.t.cell(u"p_priya"_s, 7, u"AM"_s), QStringLiteral("Hol"));
    QCOMPARE(p.t.cell(u"p_priya"_s, 7, u"StandardDay"_s), QString());
}

void YearPlannerTest::rotaChangesReachThePlanner()
{
    Planner p;
    QVERIFY(p.planner.applyStandardDay({{3, 4}}, p.key("sd_holiday")).ok);
    p.t.addStaff();
    RotaAnnotations annotations(p.t.week());
    const QString priya = p.t.key(u"p_priya"_s);

    // With ROT5 off the rota adds planner days but leaves those there are.
    p.t.setOption(QStringLiteral("ROT5"), QStringLiteral("F"));
    QVERIFY(annotations.applyStandardDay(CellSelection::days(priya, 3, 4), p.key("sd_training")));
    QCOMPARE(p.planner.loadChart().at(3, 3).tag, p.key("sd_training"));
    QCOMPARE(p.planner.loadChart().at(3, 4).tag, p.key("sd_holiday"));

    p.t.setOption(QStringLiteral("ROT5"), QStringLiteral("T"));
    QVERIFY(annotations.applyStandardDay(CellSelection::day(priya, 4), p.key("sd_training")));
    QCOMPARE(p.planner.loadChart().at(3, 4).tag, p.key("sd_training"));

    // A footnote typed in the rota is the planner day's footnote, and back.
    QVERIFY(annotations.setFootnote(CellSelection::day(priya, 4), QStringLiteral("Swapped")));
    QCOMPARE(p.planner.footnote({3, 4}), QStringLiteral("Swapped"));
    QVERIFY(p.planner.setFootnote({{3, 5}}, QStringLiteral("Late start")));
    QCOMPARE(annotations.footnote(priya, 5), QStringLiteral("Late start"));

    // Clearing the day in the rota takes its standard day off the planner, keeping the
    // footnote.
    QVERIFY(CellCommands(p.t.week()).deleteCells(CellSelection::day(priya, 4)));
    QCOMPARE(p.row({3, 4})->integer(QStringLiteral("Color")), 0);
    QCOMPARE(p.row({3, 4})->text(QStringLiteral("NOTES")), QStringLiteral("Swapped"));
}

QTEST_GUILESS_MAIN(YearPlannerTest)
#include "tst_yearplanner.moc"
