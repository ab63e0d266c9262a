// The allocator on a small unit of four people: who gets what in each stage, the problem pauses,
// turns by rank, rules on last week and this week, and a run that can be repeated or cancelled.
#include "rota/allocationtests.h"
#include "rota/autoallocator.h"

#include "app/progresssink.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "rota/calendar.h"
#include "rota/rotaannotations.h"
#include "rota/weekcheck.h"
#include "rotafixture.h"
#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

using Cells = QList<QPair<QString, QString>>;

namespace {

// Minimum rest, days in a row, days in the week, share turns by hours.
const char* const kWorkingTimeOptions[] = {"ROT14", "ROT15", "ROT16", "ROT17"};

// A unit of four (Ann, Ben, Cat, Dan) with an Early duty and a holiday, in the fixture's
// database, its week open on 1 March 2027 with everybody on it.
class Unit
{
public:
    // Builds in order of dependence: the department, whose ref insert() puts on later rows, then
    // people and duties, and last the week, whose staff can be added only once the people exist.
    explicit Unit(const QDate& week = QDate(2027, 3, 1)) : m_fixture(week)
    {
        Database& db = app().database;
        Table departments(db, Schema::department());
        Record unit = departments.newRecord();
        unit.setRef(newRef(db));
        unit.setText(QStringLiteral("DEPARTMENT"), QStringLiteral("Unit"));
        departments.insert(unit);
        // Has to be set before the first insert(), which copies it into DepartmentRef.
        m_ref = unit.ref();
        for (const QString& name : {u"Ann"_s, u"Ben"_s, u"Cat"_s, u"Dan"_s})
            m_people.insert(name, insert(Schema::people(),
                                         {{u"FirstName"_s, name}, {u"LastName"_s, u"Test"_s}}));
        // Eight hours long but counted as 7.5, the figure behind the hour totals in the tests on
        // shared turns and the week check: two Earlies make 15 h.
        m_early = insert(Schema::duties(), {{u"ShiftName"_s, u"Early"_s},
                                            {u"StartTime"_s, u"07:00"_s},
                                            {u"StopTime"_s, u"15:00"_s},
                                            {u"NormalHours"_s, u"7.5"_s}});
        // Ends at 21:00. The tests on rest make a later duty of the same name, 15:00 to 23:00, so
        // the two must not be mixed up.
        m_late = insert(Schema::duties(), {{u"ShiftName"_s, u"Late"_s},
                                           {u"StartTime"_s, u"13:00"_s},
                                           {u"StopTime"_s, u"21:00"_s}});
        // Not marked as available, so a day that carries it stops its person from being given a
        // shift worked on that day.
        m_holiday = insert(
            Schema::standardDays(),
            {{u"StandardDay"_s, u"Holiday"_s}, {u"Abbr_AM"_s, u"Hol"_s}, {u"Abbr_PM"_s, u"*"_s}});
        // As in a database made before the working-time options: no rows, every limit off.
        for (const char* id : kWorkingTimeOptions)
            Table(db, Schema::options())
                .removeWhere(Selection().where(QStringLiteral("ID"), QLatin1String(id)));
        // Opened by the department's name, so the department row must be there. The week is shown
        // before the staff are added, as they are added to the week on show.
        m_week = std::make_unique<RotaWeek>(app(), QStringLiteral("Unit"));
        m_week->showWeek(week);
        m_week->addStaff();
    }

    AppContext& app() { return m_fixture.app(); }
    RotaWeek& week() { return *m_week; }
    RecordingPrompter& prompter() { return m_fixture.prompter(); }
    // An unknown name gives an empty ref, not an error.
    QString person(const char* name) const { return m_people.value(QLatin1String(name)); }
    QString early() const { return m_early; }
    QString late() const { return m_late; }

    // Inserts one row into a table of any kind and returns its new ref. The given fields are
    // written last, so they can replace the department filled in before them.
    QString insert(const TableDef& table, const QList<QPair<QString, QString>>& fields)
    {
        Table t(app().database, table);
        Record row = t.newRecord();
        row.setRef(newRef(app().database));
        // Not each table belongs to a department; the check lets one helper serve them all.
        if (row.hasField(QStringLiteral("DepartmentRef")))
            row.setText(QStringLiteral("DepartmentRef"), m_ref);
        for (const auto& [field, value] : fields)
            row.setText(field, value);
        // QVERIFY cannot be used here, since it returns without a value. Stopping the program
        // keeps a failed set-up from showing up later as a puzzling test result.
        if (!t.insert(row))
            qFatal("cannot insert into %s: %s", qPrintable(table.name), qPrintable(t.lastError()));
        return row.ref();
    }

    // An assignment worked Monday to Friday with the given duty, members in the order given.
    QString assignment(const QString& name, const QString& method, const QStringList& members,
                       const QList<QPair<QString, QString>>& fields = {}, const QString& duty = {})
    {
        // Written straight to the tables and not through the page's save, so tests can store
        // values the page would not offer, such as an "If Unable" of 9 or an empty method.
        QList<QPair<QString, QString>> all = {{u"ShiftName"_s, name},
                                              {u"AllocateMethod"_s, method}};
        // Ticks Monday to Friday as worked and gives those days the duty, Early unless another is
        // named.
        for (int p = 1; p <= 5; ++p) {
            all.append({QStringLiteral("WD_") + dayFieldPrefix(p), QStringLiteral("T")});
            all.append({dayField(p, QStringLiteral("Shift")), duty.isEmpty() ? m_early : duty});
        }
        // Appended last, so that a field given by the caller wins over the ones set above.
        all += fields;
        const QString ref = insert(Schema::shifts(), all);
        // The order of insertion matters: members of equal rank get their turn in this order.
        for (const QString& member : members)
            insert(Schema::members(),
                   {{u"ShiftRef"_s, ref}, {u"PeopleRef"_s, person(qPrintable(member))}});
        return ref;
    }

    // The working-time options as a new database has them, or with the values given.
    void workingTime(const QStringList& values = {u"11"_s, u"6"_s, u"5"_s, u"T"_s})
    {
        // The constructor has removed these four rows, so one call for a unit adds them without
        // duplicates.
        Table options(app().database, Schema::options());
        for (int i = 0; i < 4; ++i) {
            Record row = options.newRecord();
            row.setRef(newRef(app().database));
            row.setText(QStringLiteral("ID"), QLatin1String(kWorkingTimeOptions[i]));
            row.setText(QStringLiteral("Category"), QStringLiteral("ROTA"));
            // The values follow the order of kWorkingTimeOptions: hours of rest, days in a row,
            // days in the week, share by hours. A list that is too short leaves the rest empty.
            row.setText(QStringLiteral("Value"), values.value(i));
            // In a helper, QVERIFY records the failure and leaves only the helper; the calling
            // test goes on.
            QVERIFY(options.insert(row));
        }
    }

    QString duty(const QString& name, const QString& start, const QString& stop,
                 const QString& hours = QStringLiteral("7.5"))
    {
        return insert(Schema::duties(), {{u"ShiftName"_s, name},
                                         {u"StartTime"_s, start},
                                         {u"StopTime"_s, stop},
                                         {u"NormalHours"_s, hours}});
    }

    // A duty worked on a day of a week before (weeksBack > 0), of this week (0) or after (< 0),
    // as the history keeps it.
    void worked(const char* name, const QString& dutyRef, int weeksBack, int position)
    {
        // Any day of the week would do to name it; the first is moved by whole weeks, so a
        // negative count leads forward.
        const QDate day = m_week->firstDay().addDays(-7 * weeksBack);
        // Year and week are both worked out from the date, so a week on the other side of New Year
        // gets the year it belongs to.
        const PersonWeek who{m_ref, QString::number(Calendar::weekYear(day, 1)),
                             Calendar::weekNumber(day, 1), person(name)};
        // Goes into the history and leaves the cells of the week alone. Two calls for one day keep
        // two duties, which is how a split duty is laid down.
        QVERIFY(m_week->history().recordDayDuty(who, position, dutyRef));
    }

    // Zero stands for no contract in the tests on shared turns.
    void contract(const char* name, int hours)
    {
        Table people(app().database, Schema::people());
        Record row = *people.findByRef(person(name));
        row.setText(QStringLiteral("ContractedHours"), QString::number(hours));
        QVERIFY(people.update(row));
    }

    // Puts the holiday on the week on show, where the person must already have a row. Positions
    // run from 1 for Monday to 7 for Sunday.
    void holiday(const char* name, int position)
    {
        QVERIFY(RotaAnnotations(*m_week).applyStandardDay(
            CellSelection::day(person(name), position), m_holiday.toLongLong()));
    }

    // Moves the shown week back, makes sure the staff have rows there, and returns. Without the
    // return, the rest of the test would work on last week.
    void holidayLastWeek(const char* name, int position)
    {
        m_week->priorWeek();
        m_week->addStaff();
        holiday(name, position);
        m_week->nextWeek();
    }

    // Who holds the assignment this week.
    QStringList holders(const QString& assignmentRef)
    {
        // Read from the history table and not from the allocator, so it shows what was saved.
        QStringList names;
        const QList<Record> rows =
            Table(app().database, Schema::shiftHistory())
                .select(Selection().onOrder(
                    QStringLiteral("SHIFT1"),
                    {m_ref, assignmentRef, m_week->yearText(), m_week->week()}));
        // First names are enough to tell the four apart and match the names the tests use.
        for (const Record& row : rows)
            names.append(app().lookups.personNames(row.text(QStringLiteral("PeopleRef"))).first);
        // Sorted, so that tests can compare lists without depending on the order of the rows.
        names.sort();
        return names;
    }

    // The assignment held in an earlier week, as if allocated then.
    void held(const QString& assignmentRef, const char* name, int weeksBack)
    {
        int week = m_week->week(), year = m_week->year();
        // Steps back one week at a time, because the number of weeks differs between years: one
        // step from week 1 of 2027 leads to week 53 of 2026.
        for (int i = 0; i < weeksBack; ++i)
            std::tie(week, year) = Calendar::previousWeek(week, year, 1);
        // Records who held the assignment but no duties, so it counts for turns and patterns
        // without adding hours or working days.
        QVERIFY(m_week->history().recordAssignment(
            {m_ref, QString::number(year), week, person(name)}, assignmentRef, false));
    }

    // onProblem takes effect only when no progress is passed in; a caller's own progress gives its
    // own answer.
    AutoAllocator::Outcome run(ProgressSink::Answer onProblem, HeadlessProgress* progress = nullptr)
    {
        HeadlessProgress own(onProblem);
        AutoAllocator allocator(*m_week, progress ? *progress : own);
        return allocator.run();
    }

    QStringList logLines()
    {
        // Where start-up put the log: beside the file, or in the PC's data folder on a server.
        QFile log(app().state.logFileName);
        // A log that cannot be opened reads as empty, so a test that looks for a line then fails
        // on that line.
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        // Only the part up to the first comma is cut off. Later commas stay, which the messages
        // need: "8 h rest before Early on Mon 01 Mar, 11 h required" has one of its own.
        for (const QString& line :
             QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines.append(line.section(QLatin1Char(','), 1));
        return lines;
    }

private:
    RotaFixture m_fixture;
    QString m_ref;
    QHash<QString, QString> m_people;
    QString m_early, m_late, m_holiday;
    // Declared last and so destroyed first, while the fixture with the application and database
    // that the week works on is still there.
    std::unique_ptr<RotaWeek> m_week;
};

} // namespace

// Each test or data row builds its own unit, so history and allocations do not carry over. Most
// tests check the stored holders and, where it matters why, the log or the progress lines.
class AutoAllocatorTest : public QObject
{
    Q_OBJECT

private slots:
    void alwaysWithAnAbsentMember_data();
    void alwaysWithAnAbsentMember();
    void turnsByRank_data();
    void turnsByRank();
    void ranks_data();
    void ranks();
    void prioritiesCompeteForTheSameDays();
    void defaultAndDisabledAreNeverGiven();
    void patternFollowsLastWeeksHolder();
    void patternWithNobodyToFollow_data();
    void patternWithNobodyToFollow();
    void runningTwiceGivesNothingNew();
    void cancelKeepsWhatWasGiven();
    void noLockIsHeldWhileAProblemWaits();
    void failureLeavesTheWeekAsItWas();
    void availability_data();
    void availability();
    void dayRules_data();
    void dayRules();
    void weekOneLooksBackIntoLastYear();
    void nothingToAllocate();
    void workingTimeLimits_data();
    void workingTimeLimits();
    void refusalNamesTheRuleInTheProblem_data();
    void refusalNamesTheRuleInTheProblem();
    void turnsSharedByHours_data();
    void turnsSharedByHours();
    void weekCheckOnAHandBuiltWeek();
};

// For an always shift, an empty value, 0 and 1 report the absent member; the others stay silent.
// The same number can mean something else to a pattern, where 2 does report.
void AutoAllocatorTest::alwaysWithAnAbsentMember_data()
{
    QTest::addColumn<QString>("ifUnable");
    QTest::addColumn<bool>("problem");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("0") << "0" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("2") << "2" << false;
    QTest::newRow("3") << "3" << false;
    QTest::newRow("4") << "4" << false;
    QTest::newRow("other") << "9" << false;
}

void AutoAllocatorTest::alwaysWithAnAbsentMember()
{
    QFETCH(QString, ifUnable);
    QFETCH(bool, problem);
    Unit unit;
    const QString team =
        unit.assignment(QStringLiteral("Team"), QStringLiteral("1"), {u"Ann"_s, u"Ben"_s, u"Cat"_s},
                        {{u"PatternMemberUnavailable"_s, ifUnable}});
    // One day off out of the five worked is enough to keep the whole shift from Cat.
    unit.holiday("Cat", 3);
    // Kept by the test and not left to run(), because its lines and modes are read afterwards.
    HeadlessProgress progress(ProgressSink::Answer::Continue);
    QCOMPARE(unit.run(ProgressSink::Answer::Continue, &progress), AutoAllocator::Outcome::Finished);
    // Cat's absence does not cost the other two their shift, whatever the setting.
    QCOMPARE(unit.holders(team), (QStringList{u"Ann"_s, u"Ben"_s}));
    const QString line =
        QStringLiteral("PROBLEM:Unable to allocate normal Shift \"Team\" to Cat Test");
    QCOMPARE(progress.details().contains(line), problem);
    QCOMPARE(progress.modes().contains(ProgressSink::Mode::Problem), problem);
    // The log has the reason in the silent cases too, so they can still be traced.
    QVERIFY(unit.logLines().contains(QStringLiteral("ALWAYS Member Unavailable - Cat Test")));
    QCOMPARE(progress.details().first(), QStringLiteral("Starting Auto Allocate..."));
    QCOMPARE(progress.details().last(), QStringLiteral("Finished Auto Allocate"));
}

// The three histories stay the same while one more person is away in each row, which walks down
// the ranking one place at a time.
void AutoAllocatorTest::turnsByRank_data()
{
    QTest::addColumn<QStringList>("away");
    QTest::addColumn<QString>("expected");
    QTest::newRow("longest without it") << QStringList{} << u"Ann"_s;
    QTest::newRow("next longest") << QStringList{u"Ann"_s} << u"Ben"_s;
    QTest::newRow("last week's holder last") << QStringList{u"Ann"_s, u"Ben"_s} << u"Cat"_s;
    QTest::newRow("nobody") << QStringList{u"Ann"_s, u"Ben"_s, u"Cat"_s} << u""_s;
}

void AutoAllocatorTest::turnsByRank()
{
    QFETCH(QStringList, away);
    QFETCH(QString, expected);
    Unit unit;
    const QString turns =
        unit.assignment(QStringLiteral("Turns"), QStringLiteral("0"),
                        {u"Ann"_s, u"Ben"_s, u"Cat"_s}, {{u"Priority"_s, u"1"_s}});
    // Three, two and one weeks back: Ann has waited longest and comes first, Cat held it last and
    // comes last.
    unit.held(turns, "Ann", 3);
    unit.held(turns, "Ben", 2);
    unit.held(turns, "Cat", 1);
    for (const QString& name : away)
        unit.holiday(qPrintable(name), 1);
    HeadlessProgress progress(ProgressSink::Answer::Continue);
    unit.run(ProgressSink::Answer::Continue, &progress);
    QCOMPARE(unit.holders(turns), expected.isEmpty() ? QStringList() : QStringList{expected});
    // Running down the ranking is no problem in itself; the message comes only when it is
    // exhausted.
    QCOMPARE(
        progress.details().contains(QStringLiteral("PROBLEM:No one available for Shift:Turns")),
        expected.isEmpty());
}

// The rank counts the turns others have had since the member's own last one. After A B C A, Ann
// has 0, Cat 1 and Ben 2. Who has not had a turn gets 7, be the history full or empty.
void AutoAllocatorTest::ranks_data()
{
    QTest::addColumn<QStringList>("history"); // oldest first
    QTest::addColumn<QList<int>>("ranks");    // Ann, Ben, Cat
    QTest::newRow("A B C A") << QStringList{u"Ann"_s, u"Ben"_s, u"Cat"_s, u"Ann"_s}
                             << QList<int>{0, 2, 1};
    QTest::newRow("B seven times") << QStringList(7, QStringLiteral("Ben")) << QList<int>{7, 0, 7};
    QTest::newRow("no history") << QStringList{} << QList<int>{7, 7, 7};
}

void AutoAllocatorTest::ranks()
{
    QFETCH(QStringList, history);
    QFETCH(QList<int>, ranks);
    Unit unit;
    const QString turns = unit.assignment(QStringLiteral("Turns"), QStringLiteral("0"),
                                          {u"Ann"_s, u"Ben"_s, u"Cat"_s});
    // Turns the list into weeks back: of four entries the first lands four weeks ago and the last
    // one week ago.
    for (qsizetype i = 0; i < history.size(); ++i)
        unit.held(turns, qPrintable(history.at(i)), int(history.size() - i));
    AllocationTests tests(unit.week());
    const auto list =
        tests.rankMembers(*Table(unit.app().database, Schema::shifts()).findByRef(turns));
    QCOMPARE(list.size(), 3);
    // The list comes back in member order and not sorted by rank, so position i is the person of
    // the same place in the data row.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(list.at(i).rank, ranks.at(i));
    // With three members tied on rank 7, the last argument picks among them, counting from 1. A
    // fourth does not exist, and an empty ref says so.
    if (history.isEmpty()) {
        QCOMPARE(AllocationTests::nextCandidate(list, 7, 1), unit.person("Ann"));
        QCOMPARE(AllocationTests::nextCandidate(list, 7, 2), unit.person("Ben"));
        QCOMPARE(AllocationTests::nextCandidate(list, 7, 4), QString());
    }
}

// Both shifts use the same five days, so whoever gets the first cannot take the second.
void AutoAllocatorTest::prioritiesCompeteForTheSameDays()
{
    Unit unit;
    // Name and order of creation both speak for this shift, so only the priority can explain why
    // the other one is served first.
    const QString second = unit.assignment(QStringLiteral("A Second"), QStringLiteral("0"),
                                           {u"Ann"_s, u"Ben"_s}, {{u"Priority"_s, u"2"_s}});
    const QString first = unit.assignment(QStringLiteral("Z First"), QStringLiteral("0"),
                                          {u"Ann"_s, u"Ben"_s}, {{u"Priority"_s, u"1"_s}});
    unit.run(ProgressSink::Answer::Continue);
    QCOMPARE(unit.holders(first), QStringList{u"Ann"_s});
    QCOMPARE(unit.holders(second), QStringList{u"Ben"_s});
}

// Three reasons to be passed over: the default shift, a disabled shift and one without a method.
// Each has a member who is free, so an empty result cannot come from a lack of people.
void AutoAllocatorTest::defaultAndDisabledAreNeverGiven()
{
    Unit unit;
    const QString fallback =
        unit.assignment(QStringLiteral("Days Off"), QStringLiteral("0"), {u"Ann"_s},
                        {{u"Priority"_s, u"1"_s}, {u"DefaultShift"_s, u"T"_s}});
    const QString off = unit.assignment(QStringLiteral("Off"), QStringLiteral("1"), {u"Ben"_s},
                                        {{u"ShiftDisabled"_s, u"T"_s}});
    const QString blank = unit.assignment(QStringLiteral("Blank"), QString(), {u"Cat"_s});
    unit.run(ProgressSink::Answer::Continue);
    QVERIFY(unit.holders(fallback).isEmpty());
    QVERIFY(unit.holders(off).isEmpty());
    QVERIFY(unit.holders(blank).isEmpty());
    QCOMPARE(unit.logLines().count(QStringLiteral("Shift Disabled - going to next shift")),
             2); // stages 1 and 3
}

void AutoAllocatorTest::patternFollowsLastWeeksHolder()
{
    Unit unit;
    const QString late = unit.assignment(QStringLiteral("Late"), QStringLiteral("0"),
                                         {u"Ann"_s, u"Ben"_s, u"Cat"_s});
    // The rule reads: if last week's shift equals Late, allocate. AutoAllocatePrevShift holds the
    // ref of the shift to follow.
    const QString early = unit.assignment(QStringLiteral("Early After Late"), QStringLiteral("2"),
                                          {u"Ann"_s, u"Ben"_s, u"Cat"_s},
                                          {{u"RuleEnabled"_s, u"T"_s},
                                           {u"IfOption"_s, u"0"_s},
                                           {u"OperatorOption"_s, u"0"_s},
                                           {u"ActionOption"_s, u"0"_s},
                                           {u"AutoAllocatePrevShift"_s, late},
                                           {u"PatternMemberUnavailable"_s, u"1"_s}});
    // Ben is second in member order, so his getting the shift shows the pattern at work and not
    // the turns.
    unit.held(late, "Ben", 1);
    unit.run(ProgressSink::Answer::Continue);
    QCOMPARE(unit.holders(early), QStringList{u"Ben"_s});
    QVERIFY(unit.logLines().contains(QStringLiteral("Allocating LAST SHIFT Shift to - Ben Test")));

    // Ben away: the turns search picks someone else, and its rule passes over Ben.
    Unit away;
    const QString late2 = away.assignment(QStringLiteral("Late"), QStringLiteral("0"),
                                          {u"Ann"_s, u"Ben"_s, u"Cat"_s});
    // Ben is listed first here, so the turns search meets him before Ann and has to pass over him.
    const QString early2 = away.assignment(QStringLiteral("Early After Late"), QStringLiteral("2"),
                                           {u"Ben"_s, u"Ann"_s, u"Cat"_s},
                                           {{u"RuleEnabled"_s, u"T"_s},
                                            {u"IfOption"_s, u"0"_s},
                                            {u"OperatorOption"_s, u"0"_s},
                                            {u"ActionOption"_s, u"0"_s},
                                            {u"AutoAllocatePrevShift"_s, late2},
                                            {u"PatternMemberUnavailable"_s, u"1"_s}});
    away.held(late2, "Ben", 1);
    away.holiday("Ben", 2);
    away.run(ProgressSink::Answer::Continue);
    QCOMPARE(away.holders(early2), QStringList{u"Ann"_s});
}

// Both rows are about a shift that nobody held last week; they differ only in whether that is
// reported.
void AutoAllocatorTest::patternWithNobodyToFollow_data()
{
    QTest::addColumn<QString>("ifUnable");
    QTest::addColumn<QString>("problem");
    QTest::newRow("3: silent") << "3"
                               << "";
    // There is no person to name, so the text ends after "to" and its blank. The blank is part of
    // the comparison.
    QTest::newRow("2: names an empty person")
        << "2"
        << "PROBLEM:Unable to allocate next Shift pattern \"Follow\" to ";
}

void AutoAllocatorTest::patternWithNobodyToFollow()
{
    QFETCH(QString, ifUnable);
    QFETCH(QString, problem);
    Unit unit;
    // Has neither members nor history, so there is nobody for the pattern to follow.
    const QString late = unit.assignment(QStringLiteral("Late"), QStringLiteral("1"), {});
    const QString follow =
        unit.assignment(QStringLiteral("Follow"), QStringLiteral("2"), {u"Ann"_s},
                        {{u"RuleEnabled"_s, u"T"_s},
                         {u"IfOption"_s, u"0"_s},
                         {u"OperatorOption"_s, u"0"_s},
                         {u"ActionOption"_s, u"0"_s},
                         {u"AutoAllocatePrevShift"_s, late},
                         {u"PatternMemberUnavailable"_s, ifUnable}});
    HeadlessProgress progress(ProgressSink::Answer::Continue);
    unit.run(ProgressSink::Answer::Continue, &progress);
    // Ann is a free member, yet she gets nothing: with 2 or 3 the pattern does not fall back on
    // turns.
    QVERIFY(unit.holders(follow).isEmpty());
    QStringList problems;
    // Collects the problems instead of looking for one, so that an unexpected extra line fails the
    // test as well.
    for (const QString& line : progress.details())
        if (line.startsWith(QStringLiteral("PROBLEM")))
            problems.append(line);
    QCOMPARE(problems, problem.isEmpty() ? QStringList() : QStringList{problem});
}

// The second run has to recognise what is already given, both for an always shift with several
// holders and for one given by turns.
void AutoAllocatorTest::runningTwiceGivesNothingNew()
{
    Unit unit;
    const QString team =
        unit.assignment(QStringLiteral("Team"), QStringLiteral("1"), {u"Ann"_s, u"Ben"_s});
    const QString turns = unit.assignment(QStringLiteral("Turns"), QStringLiteral("0"),
                                          {u"Cat"_s, u"Dan"_s}, {{u"Priority"_s, u"1"_s}});
    HeadlessProgress progress(ProgressSink::Answer::Continue);
    AutoAllocator first(unit.week(), progress);
    first.run();
    // Ann and Ben for the team and Cat for the turns.
    QCOMPARE(first.allocationsMade(), 3);
    AutoAllocator second(unit.week(), progress);
    second.run();
    QCOMPARE(second.allocationsMade(), 0);
    QCOMPARE(unit.holders(team), (QStringList{u"Ann"_s, u"Ben"_s}));
    // Dan would be next in turn, so a second run that did not notice Cat's allocation would show
    // here.
    QCOMPARE(unit.holders(turns), QStringList{u"Cat"_s});
    QVERIFY(unit.logLines().contains(QStringLiteral("ALWAYS MEMBER already allocated Ann Test")));
    QVERIFY(
        unit.logLines().contains(QStringLiteral("Shift Already Allocated or No Members - Turns")));
}

void AutoAllocatorTest::cancelKeepsWhatWasGiven()
{
    Unit unit;
    const QString team = unit.assignment(QStringLiteral("Team"), QStringLiteral("1"),
                                         {u"Ann"_s, u"Ben"_s, u"Cat"_s});
    const QString turns = unit.assignment(QStringLiteral("Turns"), QStringLiteral("0"), {u"Dan"_s},
                                          {{u"Priority"_s, u"1"_s}});
    unit.holiday("Ben", 1);
    // The team has no "If Unable" value, which reports the absent Ben, and the answer Cancel then
    // ends the run.
    QCOMPARE(unit.run(ProgressSink::Answer::Cancel), AutoAllocator::Outcome::Cancelled);
    QCOMPARE(unit.holders(team), QStringList{u"Ann"_s}); // Cat came after the problem
    // Shifts given by turns come after the always shifts, so the cancelled run does not get to
    // this one although Dan is free.
    QVERIFY(unit.holders(turns).isEmpty());
    // The flag has to be cleared on this way out too, not only after a finished run.
    QCOMPARE(unit.app().state.bulkOperationRunning, false);
    // Ann's allocation is whole: her history rows and her cells.
    QCOMPARE(unit.week().row(unit.person("Ann"))->text(QStringLiteral("MonAM")),
             QStringLiteral("07:00"));
}

// While a problem waits for Continue or Cancel, another copy of the program can write, and it
// sees what was given before the problem.
void AutoAllocatorTest::noLockIsHeldWhileAProblemWaits()
{
    Unit unit;
    const QString team = unit.assignment(QStringLiteral("Team"), QStringLiteral("1"),
                                         {u"Ann"_s, u"Ben"_s, u"Cat"_s});
    unit.holiday("Ben", 1);
    // Stands in for a second copy of the program: at the moment a problem is shown, it opens the
    // same database through its own connection and notes what it can see.
    class OtherCopy : public HeadlessProgress
    {
    public:
        QString file;
        QString team;
        QStringList seen;
        void setMode(Mode mode) override
        {
            // The base class still records the mode, so the recording works as for other tests.
            HeadlessProgress::setMode(mode);
            if (mode != Mode::Problem)
                return;
            OpenOptions impatient;
            // With no waiting time, a lock held by the run shows as a failure at once and not as a
            // delay.
            impatient.busyTimeoutMs = 0;
            Database other;
            // A failure to open or to begin a transaction is noted as a "locked" entry, which the
            // comparison at the end of the test does not accept.
            if (!other.open(file, impatient) || !other.begin()) {
                seen.append(QStringLiteral("locked: ") + other.lastError());
                return;
            }
            // A separate connection sees only what is committed, so a count of 1 proves that Ann's
            // allocation was written before the pause.
            seen.append(
                QString::number(Table(other, Schema::shiftHistory())
                                    .count(Selection().where(QStringLiteral("SHIFTREF"), team))));
            // Ends the transaction before the run goes on, so that the check itself does not hold
            // up the next allocation.
            other.rollback();
        }
    } progress;
    // Set on the object itself, since run() ignores its own answer when it is handed a progress.
    progress.setProblemAnswer(ProgressSink::Answer::Continue);
    progress.file = unit.app().database.filePath();
    progress.team = team;
    QCOMPARE(unit.run(ProgressSink::Answer::Continue, &progress), AutoAllocator::Outcome::Finished);
    QCOMPARE(progress.seen, QStringList{QStringLiteral("1")}); // Ann's assignment row, committed
    // After the pause the run carried on and could write again, so Cat has the shift as well.
    QCOMPARE(unit.holders(team), (QStringList{u"Ann"_s, u"Cat"_s}));
}

// A run without a pause writes its week whole or not at all: the allocation that cannot be saved
// takes the ones before it back, and the run says why.
void AutoAllocatorTest::failureLeavesTheWeekAsItWas()
{
    Unit unit;
    const QString team = unit.assignment(QStringLiteral("Team"), QStringLiteral("1"),
                                         {u"Ann"_s, u"Ben"_s, u"Cat"_s});
    // Lets the rows for Ann and Ben through and refuses only Cat's, so there is earlier work in
    // the run to take back. Nobody is away, so no pause commits it in between.
    QVERIFY(
        Testing::refuseInserts(unit.app().database, QStringLiteral("ShiftHistory"),
                               QStringLiteral("database or disk is full"),
                               QStringLiteral("NEW.\"PeopleRef\" = '%1'").arg(unit.person("Cat"))));
    HeadlessProgress progress(ProgressSink::Answer::Continue);
    AutoAllocator allocator(unit.week(), progress);
    QCOMPARE(allocator.run(), AutoAllocator::Outcome::Failed);
    // The database's own message has to survive up to the caller, not just the fact of a failure.
    QVERIFY2(allocator.failure().contains(QStringLiteral("database or disk is full")),
             qPrintable(allocator.failure()));
    QVERIFY(unit.holders(team).isEmpty());
    // The cells must go back together with the history, or the week would show duties with no
    // allocation behind them.
    QVERIFY(unit.week().row(unit.person("Ann"))->text(QStringLiteral("MonAM")).isEmpty());
    // A transaction left open would swallow whatever is written next.
    QVERIFY(!unit.app().database.inTransaction());
    QCOMPARE(unit.app().state.bulkOperationRunning, false);
    // The user is told once, not once for each allocation taken back.
    QCOMPARE(unit.prompter().messages().size(), 1);
    QCOMPARE(unit.prompter().messages().first().kind, QStringLiteral("error"));
}

void AutoAllocatorTest::availability_data()
{
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<bool>("available");
    QTest::newRow("empty week") << Cells{} << true;
    // Saturday is not among the days asked about, so a duty there does no harm.
    QTest::newRow("duty off the working days") << Cells{{u"SatAM"_s, u"07:00"_s}} << true;
    // The same text without the available mark would block the day.
    QTest::newRow("available standard day")
        << Cells{{u"TueAM"_s, u"Hol"_s}, {u"TueAvailable"_s, u"T"_s}} << true;
    // Text typed by hand blocks the day like a duty does, in the afternoon cell as well as the
    // morning one.
    QTest::newRow("typed text") << Cells{{u"WedPM"_s, u"x"_s}} << false;
}

void AutoAllocatorTest::availability()
{
    QFETCH(Cells, cells);
    QFETCH(bool, available);
    Unit unit;
    Record row = *unit.week().row(unit.person("Ann"));
    for (const auto& [field, value] : cells)
        row.setText(field, value);
    QVERIFY(unit.week().saveRow(row));
    AllocationTests tests(unit.week());
    // One character for each day from Monday, 1 where the shift is worked: this asks about Monday
    // to Friday.
    const auto result = tests.isAvailable(unit.person("Ann"), QStringLiteral("1111100"));
    QCOMPARE(result.available, available);
    QVERIFY(result.onRota);
    // Added to the unit after the staff were put on the week, so Eve exists but has no row there.
    // That is reported separately from being unavailable.
    const QString stranger =
        unit.insert(Schema::people(), {{u"FirstName"_s, u"Eve"_s}, {u"LastName"_s, u"Late"_s}});
    QCOMPARE(tests.isAvailable(stranger, QStringLiteral("1111100")).onRota, false);
    QVERIFY(unit.logLines().contains(QStringLiteral("IDEAL MEMBER NOT ON ROTA Eve Late")));
}

// An ActionOption of 1 turns the outcome round: a match then fails the rule. That is why pairs of
// rows with the same condition have opposite results.
void AutoAllocatorTest::dayRules_data()
{
    QTest::addColumn<QString>("ifOption");
    QTest::addColumn<QString>("operatorOption");
    QTest::addColumn<QString>("actionOption");
    QTest::addColumn<QString>("contains");
    QTest::addColumn<bool>("useLateDuty"); // AutoAllocatePrevShift = the Late duty
    QTest::addColumn<bool>("annPasses");   // Ann: Hol on day 3 last week, Late on day 2 this week
    QTest::addColumn<bool>("benPasses");   // Ben: nothing
    // Ann's "Hol" contains "hol", so she matches and is kept out, while Ben has no text there and
    // passes.
    QTest::newRow("last week day 3 contains hol: not") << "3"
                                                       << "1"
                                                       << "1"
                                                       << "hol" << false << false << true;
    // Equality ignores case as well: "HOL" finds the "Hol" of the holiday.
    QTest::newRow("last week day 3 equals HOL") << "3"
                                                << "0"
                                                << "0"
                                                << "HOL" << false << true << false;
    // IfOption 10 is day 2 of this week, and operator 2 compares the duty instead of the text.
    QTest::newRow("this week day 2 has the Late duty") << "10"
                                                       << "2"
                                                       << "0"
                                                       << "" << true << true << false;
    QTest::newRow("this week day 2 has not the Late duty") << "10"
                                                           << "2"
                                                           << "1"
                                                           << "" << true << false << true;
    // An empty text counts as no match, even for Ann, whose cell is filled. Otherwise a rule left
    // blank would match everybody.
    QTest::newRow("empty contains never occurs") << "3"
                                                 << "1"
                                                 << "0"
                                                 << "" << false << false << false;
}

void AutoAllocatorTest::dayRules()
{
    QFETCH(QString, ifOption);
    QFETCH(QString, operatorOption);
    QFETCH(QString, actionOption);
    QFETCH(QString, contains);
    QFETCH(bool, useLateDuty);
    QFETCH(bool, annPasses);
    QFETCH(bool, benPasses);
    Unit unit;
    const QString rule =
        unit.assignment(QStringLiteral("Ruled"), QStringLiteral("0"), {u"Ann"_s, u"Ben"_s},
                        {{u"RuleEnabled"_s, u"T"_s},
                         {u"IfOption"_s, ifOption},
                         {u"OperatorOption"_s, operatorOption},
                         {u"ActionOption"_s, actionOption},
                         {u"ContainsOption"_s, contains},
                         {u"AutoAllocatePrevShift"_s, useLateDuty ? unit.late() : QString()}});
    // Read and saved while this week is on show, before the step back to last week.
    Record annNow = *unit.week().row(unit.person("Ann"));
    annNow.setText(QStringLiteral("TueShift"), unit.late());
    QVERIFY(unit.week().saveRow(annNow));
    unit.week().priorWeek();
    unit.week().addStaff();
    // Applied to last week, where the rules with IfOption 3 look, and not to the week being
    // allocated.
    unit.holiday("Ann", 3);
    unit.week().nextWeek();
    // Made after the return to this week, because "last week" is counted from the week on show.
    AllocationTests tests(unit.week());
    const Record assignment = *Table(unit.app().database, Schema::shifts()).findByRef(rule);
    // Asks the rule directly without a run, so member order and availability play no part.
    QCOMPARE(tests.passesRule(unit.person("Ann"), assignment), annPasses);
    QCOMPARE(tests.passesRule(unit.person("Ben"), assignment), benPasses);
}

void AutoAllocatorTest::weekOneLooksBackIntoLastYear()
{
    Unit unit(QDate(2027, 1, 6)); // week 1 of 2027; the week before is week 53 of 2026
    QCOMPARE(unit.week().week(), 1);
    const QString late =
        unit.assignment(QStringLiteral("Late"), QStringLiteral("0"), {u"Ann"_s, u"Ben"_s});
    const QString follow =
        unit.assignment(QStringLiteral("Follow"), QStringLiteral("2"), {u"Ann"_s, u"Ben"_s},
                        {{u"RuleEnabled"_s, u"T"_s},
                         {u"IfOption"_s, u"0"_s},
                         {u"OperatorOption"_s, u"0"_s},
                         {u"ActionOption"_s, u"0"_s},
                         {u"AutoAllocatePrevShift"_s, late},
                         {u"PatternMemberUnavailable"_s, u"1"_s}});
    // Recorded for week 53 of 2026; a search that only took one from the week number would look
    // for week 0 of 2027.
    unit.held(late, "Ben", 1);
    // Checks the look back by itself first, so a failure can be told apart from one in the
    // allocator.
    QCOMPARE(unit.week().whoHeldAssignment(late, true), unit.person("Ben"));
    unit.run(ProgressSink::Answer::Continue);
    QCOMPARE(unit.holders(follow), QStringList{u"Ben"_s});
}

// A unit without shifts gets an outcome and a message of its own, not a finished run that did
// nothing.
void AutoAllocatorTest::nothingToAllocate()
{
    Unit unit;
    QCOMPARE(unit.run(ProgressSink::Answer::Continue), AutoAllocator::Outcome::NothingToAllocate);
    QCOMPARE(unit.prompter().texts().last(), QStringLiteral("There are no Shifts to allocate."));
}

// The tests below can follow this point because the class already declares them.
QTEST_GUILESS_MAIN(AutoAllocatorTest)
#include "tst_autoallocator.moc"

void AutoAllocatorTest::workingTimeLimits_data()
{
    // Ann comes first in member order; when what she already works would break a limit with
    // Monday-to-Friday Earlies (07:00-15:00), Ben gets them and the log names the rule.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("limitsOn");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("reason");
    // Off at 23:00 on Sunday and on at 07:00 on Monday makes 8 h.
    QTest::newRow("late then early across the week boundary")
        << "late last Sunday" << true << "Ben"
        << "Ann Test: 8 h rest before Early on Mon 01 Mar, 11 h required";
    QTest::newRow("limits off: as before") << "late last Sunday" << false << "Ann"
                                           << "";
    // The first part ends at 11:00 and alone would leave 20 h. Only the second part, ending at
    // 23:00, breaks the limit.
    QTest::newRow("a split duty's second part")
        << "split last Sunday" << true << "Ben"
        << "Ann Test: 8 h rest before Early on Mon 01 Mar, 11 h required";
    // The duty starts on Sunday but ends at 06:00 on Monday, an hour before the Early.
    QTest::newRow("a night past midnight, then an early")
        << "night last Sunday" << true << "Ben"
        << "Ann Test: 1 h rest before Early on Mon 01 Mar, 11 h required";
    // Looks forward as well as back: Friday's Early ends at 15:00 and the Dawn starts at 01:00 on
    // Saturday, which is 10 h.
    QTest::newRow("rest after the new duties")
        << "dawn this Saturday" << true << "Ben"
        << "Ann Test: 10 h rest before Dawn on Sat 06 Mar, 11 h required";
    // The night runs into Sunday, so Saturday and Sunday both count, and with Monday to Friday
    // they make 7. The rest is no issue: 06:00 on Sunday to 07:00 on Monday is 25 h.
    QTest::newRow("a night past midnight counts into the next day")
        << "night last Saturday" << true << "Ben"
        << "Ann Test: 7 days in a row to Fri 05 Mar, at most 6";
    // Here only the weekly limit is broken: 5 + 1 is 6 days, which is still allowed in a row, and
    // the rest from Friday 15:00 to Saturday 13:00 is 22 h.
    QTest::newRow("days in the week") << "late this Saturday" << true << "Ben"
                                      << "Ann Test: 6 working days in week 9, at most 5";
    // This duty ends before midnight, so Sunday stays free, and the count in a row starts afresh
    // on Monday.
    QTest::newRow("within every limit") << "late last Saturday" << true << "Ann"
                                        << "";
}

void AutoAllocatorTest::workingTimeLimits()
{
    QFETCH(QString, setup);
    QFETCH(bool, limitsOn);
    QFETCH(QString, expected);
    QFETCH(QString, reason);
    Unit unit;
    // Sharing by hours stays off, so that member order alone puts Ann first. With the limits off,
    // the four rows do not exist at all.
    if (limitsOn)
        unit.workingTime({u"11"_s, u"6"_s, u"5"_s, u"F"_s});
    // Later than the unit's own Late, so that it ends 8 h before an Early.
    const QString late = unit.duty(QStringLiteral("Late"), u"15:00"_s, u"23:00"_s);
    const QString night = unit.duty(QStringLiteral("Night"), u"19:30"_s, u"06:00"_s);
    const QString morning = unit.duty(QStringLiteral("Morning"), u"07:00"_s, u"11:00"_s);
    const QString split = unit.insert(Schema::duties(), {{u"ShiftName"_s, u"Split"_s},
                                                         {u"SplitDuty"_s, u"T"_s},
                                                         {u"Duty1"_s, morning},
                                                         {u"Duty2"_s, late}});
    // The split duty's own ref is not needed, since the history keeps the two parts.
    Q_UNUSED(split);
    if (setup == QLatin1String("late last Sunday")) {
        unit.worked("Ann", late, 1, 7);
    } else if (setup == QLatin1String("split last Sunday")) {
        unit.worked("Ann", morning, 1, 7); // a split duty is kept as its parts
        unit.worked("Ann", late, 1, 7);
    } else if (setup == QLatin1String("night last Sunday")) {
        unit.worked("Ann", night, 1, 7);
    } else if (setup == QLatin1String("dawn this Saturday")) {
        unit.worked("Ann", unit.duty(QStringLiteral("Dawn"), u"01:00"_s, u"07:00"_s), 0, 6);
    } else if (setup == QLatin1String("night last Saturday")) {
        unit.worked("Ann", night, 1, 6);
    } else if (setup == QLatin1String("late this Saturday")) {
        // The unit's own Late, which starts at 13:00 and leaves enough rest after Friday.
        unit.worked("Ann", unit.late(), 0, 6);
    } else if (setup == QLatin1String("late last Saturday")) {
        unit.worked("Ann", late, 1, 6);
    }
    const QString early = unit.assignment(QStringLiteral("Early"), QStringLiteral("0"),
                                          {u"Ann"_s, u"Ben"_s}, {{u"Priority"_s, u"1"_s}});
    unit.run(ProgressSink::Answer::Continue);
    QCOMPARE(unit.holders(early), QStringList{expected});
    const QStringList log = unit.logLines();
    // The refusal must be in the log exactly when a reason is expected, so the rows that give Ann
    // the shift also prove that she was not refused first.
    QCOMPARE(log.contains(QStringLiteral("Ideal Member Unavailable - Ann Test")),
             !reason.isEmpty());
    if (!reason.isEmpty())
        QVERIFY2(log.contains(reason), qPrintable(log.join(QLatin1Char('\n'))));
}

// The two methods word the problem differently: always names the person, turns names only the
// shift.
void AutoAllocatorTest::refusalNamesTheRuleInTheProblem_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("problem");
    QTest::newRow("always") << "1"
                            << "PROBLEM:Unable to allocate normal Shift \"Early\" to Ann Test";
    QTest::newRow("turns") << "0"
                           << "PROBLEM:No one available for Shift:Early";
}

void AutoAllocatorTest::refusalNamesTheRuleInTheProblem()
{
    QFETCH(QString, method);
    QFETCH(QString, problem);
    Unit unit;
    unit.workingTime();
    unit.worked("Ann", unit.duty(QStringLiteral("Late"), u"15:00"_s, u"23:00"_s), 1, 7);
    // Ann is the only member, so her refusal leaves nobody to give the shift to and a problem has
    // to follow.
    const QString early =
        unit.assignment(QStringLiteral("Early"), method, {u"Ann"_s}, {{u"Priority"_s, u"1"_s}});
    HeadlessProgress progress(ProgressSink::Answer::Continue);
    unit.run(ProgressSink::Answer::Continue, &progress);
    QVERIFY(unit.holders(early).isEmpty());
    const QStringList details = progress.details();
    const qsizetype at = details.indexOf(problem);
    // Must be above 0 and not just found, because the entry before it is read next.
    QVERIFY2(at > 0, qPrintable(details.join(QLatin1Char('\n'))));
    // The reason stands directly before the problem, so the user sees why it arose.
    QCOMPARE(details.at(at - 1),
             QStringLiteral("Ann Test: 8 h rest before Early on Mon 01 Mar, 11 h required"));
}

void AutoAllocatorTest::turnsSharedByHours_data()
{
    // Earlies (7.5 h) worked in the four weeks before, contracted hours (0: none), and days on
    // holiday (Sunday, then Saturday: days the assignment does not use) this week, or last week
    // when negative.
    QTest::addColumn<bool>("share");
    QTest::addColumn<QList<int>>("earlies"); // Ann, Ben, Cat
    QTest::addColumn<QList<int>>("contract");
    QTest::addColumn<QList<int>>("away");
    QTest::addColumn<QString>("expected");
    const QList<int> none{0, 0, 0};
    QTest::newRow("off: member order") << false << QList<int>{4, 0, 2} << none << none << "Ann";
    // The hours are 30, 0 and 15, so Ben is first although Ann leads in member order.
    QTest::newRow("fewest hours") << true << QList<int>{4, 0, 2} << none << none << "Ben";
    // Ben has worked the most, 30 h, but against his 38 that is the smallest share: about 0.8,
    // where Ann has 15 of 8 and Cat 22.5 of 15.
    QTest::newRow("against the contract")
        << true << QList<int>{2, 4, 3} << QList<int>{8, 38, 15} << none << "Ben";
    // Ben has no contract and is measured against the mean of 38 and 8, which is 23. His 7.5 h are
    // about a third of that; Cat's 7.5 h nearly fill her 8.
    QTest::newRow("no target: the mean of the others")
        << true << QList<int>{4, 1, 1} << QList<int>{38, 0, 8} << none << "Ben";
    QTest::newRow("equal: member order") << true << QList<int>{1, 1, 1} << none << none << "Ann";
    // Ann's hours came in fewer days at work: her share of the weeks counted is smaller.
    QTest::newRow("days away count against the share")
        << true << QList<int>{3, 3, 3} << QList<int>{37, 37, 37} << QList<int>{2, 0, 0} << "Ben";
    // With history from last week only, two days away are two of fourteen, not of five weeks.
    QTest::newRow("days away in the weeks the history covers")
        << true << QList<int>{3, 4, 5} << QList<int>{37, 44, 37} << QList<int>{2, 0, 0} << "Ben";
    // The row before with the days off moved into last week. Ann's 22.5 h of 37 are 0.61 and Ben's
    // 30 of 44 are 0.68, so Ann would lead. Two days off in fourteen bring her 37 down to about
    // 31.7 and her share up to 0.71, and Ben goes first. Counted over five weeks, the two days
    // would give only 0.64 and leave Ann in front.
    QTest::newRow("days away last week")
        << true << QList<int>{3, 4, 5} << QList<int>{37, 44, 37} << QList<int>{-2, 0, 0} << "Ben";
}

void AutoAllocatorTest::turnsSharedByHours()
{
    QFETCH(bool, share);
    QFETCH(QList<int>, earlies);
    QFETCH(QList<int>, contract);
    QFETCH(QList<int>, away);
    QFETCH(QString, expected);
    Unit unit;
    // A limit of 0 is no limit, so only the sharing can decide who gets the shift.
    unit.workingTime({u"0"_s, u"0"_s, u"0"_s, share ? u"T"_s : u"F"_s});
    const char* names[] = {"Ann", "Ben", "Cat"};
    for (int i = 0; i < 3; ++i) {
        // Fills Monday to Friday of last week first; a sixth Early would go to Monday of the week
        // before.
        for (int n = 0; n < earlies.at(i); ++n)
            unit.worked(names[i], unit.early(), 1 + n / 5, 1 + n % 5);
        unit.contract(names[i], contract.at(i));
        // The number gives the days and its sign the week. Counting down from 7 keeps them on the
        // weekend, so they lower the share without making the person unavailable for the shift.
        for (int d = 0; d < qAbs(away.at(i)); ++d) {
            if (away.at(i) > 0)
                unit.holiday(names[i], 7 - d);
            else
                unit.holidayLastWeek(names[i], 7 - d);
        }
    }
    const QString turns =
        unit.assignment(QStringLiteral("Turns"), QStringLiteral("0"),
                        {u"Ann"_s, u"Ben"_s, u"Cat"_s}, {{u"Priority"_s, u"1"_s}});
    unit.held(turns, "Dan", 1); // a turn that ties all three
    unit.run(ProgressSink::Answer::Continue);
    QCOMPARE(unit.holders(turns), QStringList{expected});
}

// Builds a week that breaks several limits at once, straight in the history and without the
// allocator, and compares the complete list of findings.
void AutoAllocatorTest::weekCheckOnAHandBuiltWeek()
{
    Unit unit;
    unit.workingTime();
    unit.worked("Ann", unit.duty(QStringLiteral("Late"), u"15:00"_s, u"23:00"_s), 1, 7);
    // Six Earlies from Monday to Saturday are one more than the week allows, and with last
    // Sunday's Late they make 7 days in a row.
    for (int p = 1; p <= 6; ++p)
        unit.worked("Ann", unit.early(), 0, p);
    // Two Earlies are 15 h for both; only the contracts below decide that Ben is under and Cat
    // over.
    for (const char* name : {"Ben", "Cat"})
        for (int p = 1; p <= 2; ++p)
            unit.worked(name, unit.early(), 0, p);
    unit.contract("Ben", 37);
    unit.contract("Cat", 8);
    // Each day away takes a fifth off the contract: with three days away Dan's 35 h are 14.
    unit.worked("Dan", unit.early(), 0, 1);
    unit.worked("Dan", unit.early(), 0, 2);
    // Without the days away, 15 h would be under 35. Three of five days off leave 35 x 2 / 5 = 14,
    // so the same hours are over.
    unit.contract("Dan", 35);
    for (int p = 3; p <= 5; ++p)
        unit.holiday("Dan", p);
    const WeekCheck check = WeekCheck::run(unit.week());
    QStringList found;
    for (const WeekCheck::Finding& finding : check.findings)
        found.append(QStringLiteral("%1 %2 %3")
                         .arg(WeekCheck::kindKey(finding.kind))
                         .arg(finding.position)
                         .arg(finding.text));
    // The number after the kind is the day on which a limit breaks, or 0 where the finding is
    // about the whole week. Ann has no contract, so her hours bring no finding. The order is part
    // of the comparison.
    QCOMPARE(found, (QStringList{
                        u"rest 1 Ann Test: 8 h rest before Early on Mon 01 Mar, 11 h required"_s,
                        u"days-in-row 6 Ann Test: 7 days in a row to Sat 06 Mar, at most 6"_s,
                        u"days-in-week 0 Ann Test: 6 working days in week 9, at most 5"_s,
                        u"under-contract 0 Ben Test: 15 h in the week, under the 37 h contracted"_s,
                        u"over-contract 0 Cat Test: 15 h in the week, over the 8 h contracted"_s,
                        u"over-contract 0 Dan Test: 15 h in the week, over the 14 h contracted "
                        u"with 3 days away"_s}));
    // People counted for each day and duty: four on Monday and Tuesday, then Ann alone until
    // Saturday. Sunday has no entry, and last Sunday's Late does not appear, as it belongs to the
    // week before.
    QStringList cover;
    for (const WeekCheck::Cover& entry : check.cover)
        cover.append(
            QStringLiteral("%1 %2 %3").arg(entry.position).arg(entry.dutyName).arg(entry.people));
    QCOMPARE(cover, (QStringList{u"1 Early 4"_s, u"2 Early 4"_s, u"3 Early 1"_s, u"4 Early 1"_s,
                                 u"5 Early 1"_s, u"6 Early 1"_s}));
    QVERIFY(!check.isClear());
}
