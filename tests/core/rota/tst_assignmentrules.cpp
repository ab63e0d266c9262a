// The choices of a shift's allocation page and the values they store, read back from the table,
// and for each kind of choice one allocator run that shows it taking effect. Every shift here is
// saved through the same save as the page and the command line.
#include "data/allocationrule.h"
#include "data/assignmentrecords.h"

#include "app/progresssink.h"
#include "data/table.h"
#include "rota/autoallocator.h"
#include "data/terms.h"
#include "unitfixture.h"

#include <QTest>

using namespace Velstrom;
using Velstrom::Testing::Fields;
using Velstrom::Testing::UnitFixture;
using Rule = Velstrom::AllocationRule;

namespace {

// What a user does on the page, in the page's order: choose a method, an "If Unable" entry,
// tick or untick the rule, choose a match, a criteria and what to compare with. Empty words
// leave that control alone. "with" names a shift or duty of the unit ("Early", "Late",
// "Nights") or is the text compared with.
struct PageSteps
{
    QString method;
    QString ifUnable;
    QString rule; // "on", "off" or empty
    QString match;
    QString criteria;
    QString with;
};

class Site : public UnitFixture
{
public:
    Site() { m_nights = saveShift(QStringLiteral("Nights"), {}); }

    QString nights() const { return m_nights; }

    QString refOf(const QString& name) const
    {
        if (name == QLatin1String("Early"))
            return early();
        if (name == QLatin1String("Late"))
            return late();
        if (name == QLatin1String("Nights"))
            return m_nights;
        return {};
    }

    Rule::Choices apply(Rule::Choices choices, const PageSteps& steps) const
    {
        if (!steps.method.isEmpty())
            Rule::chooseMethod(choices, *Rule::methodFromWord(steps.method));
        if (!steps.ifUnable.isEmpty())
            choices.ifUnable = *Rule::ifUnableFromWord(steps.ifUnable);
        if (!steps.rule.isEmpty())
            choices.ruleOn = steps.rule == QLatin1String("on");
        if (!steps.match.isEmpty())
            Rule::chooseMatch(choices, *Rule::matchFromWord(steps.match));
        if (!steps.criteria.isEmpty())
            choices.criteria = *Rule::criteriaFromWord(steps.criteria);
        if (!steps.with.isEmpty()) {
            if (Rule::comparesText(choices.criteria))
                choices.withText = steps.with;
            else
                choices.withRef = refOf(steps.with);
        }
        return choices;
    }

    // A Monday-to-Friday shift of Early duties, saved as the page saves it after the steps.
    QString saveShift(const QString& name, const PageSteps& steps, const Fields& more = {},
                      SaveResult* outcome = nullptr)
    {
        AssignmentRecords records(app().database, app().terms);
        Record shift = AssignmentRecords::unsavedAssignment(departmentRef());
        for (const auto& [field, value] : more)
            shift.setText(field, value);
        TypedValues typed = {{QStringLiteral("ShiftName"), name}};
        for (int p = 1; p <= 5; ++p)
            typed += {{QStringLiteral("WD_") + dayFieldPrefix(p), QStringLiteral("T")},
                      {dayField(p, QStringLiteral("Shift")), early()}};
        const SaveResult result =
            records.saveAssignment(shift, typed, apply(Rule::fromRecord(shift), steps));
        if (outcome)
            *outcome = result;
        return result ? shift.ref() : QString();
    }

    Record stored(const QString& ref)
    {
        return *Table(app().database, Schema::shifts()).findByRef(ref);
    }

    AutoAllocator::Outcome allocate()
    {
        HeadlessProgress progress(ProgressSink::Answer::Continue);
        return AutoAllocator(week(), progress).run();
    }

private:
    QString m_nights;
};

const QStringList kRuleFields = {QStringLiteral("AllocateMethod"),
                                 QStringLiteral("RuleEnabled"),
                                 QStringLiteral("IfOption"),
                                 QStringLiteral("OperatorOption"),
                                 QStringLiteral("ActionOption"),
                                 QStringLiteral("PatternMemberUnavailable"),
                                 QStringLiteral("AutoAllocatePrevShift"),
                                 QStringLiteral("ContainsOption")};

} // namespace

Q_DECLARE_METATYPE(PageSteps)

class AssignmentRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void storedValues_data();
    void storedValues();
    void refusedChoices_data();
    void refusedChoices();
    void loadingShowsWhatIsStored();
    void alwaysGoesToEveryMember();
    void turnRuleSkipsLastWeeksHolder();
    void patternFollowsLastWeeksHolder();
    void dayRuleLooksAtTheDay();
};

void AssignmentRulesTest::storedValues_data()
{
    QTest::addColumn<PageSteps>("before"); // the steps of a first save
    QTest::addColumn<PageSteps>("steps");  // then the shift is opened again and these are made
    // AllocateMethod, RuleEnabled, IfOption, OperatorOption, ActionOption,
    // PatternMemberUnavailable, AutoAllocatePrevShift (by name), ContainsOption
    QTest::addColumn<QStringList>("expected");

    const PageSteps none;
    const PageSteps dayText{"", "", "on", "previous-day-3", "text-contains", "hol"};
    const PageSteps dayDuty{"pattern", "", "", "this-day-2", "duty-equals", "Early"};
    QTest::newRow("new shift: even turns without a rule")
        << none << none << QStringList{"0", "F", "", "", "", "1", "", ""};
    QTest::newRow("even turns, then ignore") << none << PageSteps{"even-turns", "try-others-ignore"}
                                             << QStringList{"0", "F", "", "", "", "4", "", ""};
    QTest::newRow("always") << none << PageSteps{"always"}
                            << QStringList{"1", "F", "", "", "", "1", "", ""};
    QTest::newRow("always clears a rule and keeps its text")
        << dayText << PageSteps{"always"} << QStringList{"1", "F", "", "", "", "1", "", "hol"};
    QTest::newRow("pattern turns the rule on and allocates on a match")
        << none << PageSteps{"pattern", "", "", "", "", "Nights"}
        << QStringList{"2", "T", "0", "0", "0", "1", "Nights", ""};
    QTest::newRow("pattern, stop and notify")
        << none << PageSteps{"pattern", "stop-notify", "", "", "", "Nights"}
        << QStringList{"2", "T", "0", "0", "0", "2", "Nights", ""};
    QTest::newRow("pattern, don't allocate without a match")
        << none << PageSteps{"pattern", "skip-if-no-match", "", "", "", "Nights"}
        << QStringList{"2", "T", "0", "0", "0", "3", "Nights", ""};
    QTest::newRow("even turns, not who holds a shift this week")
        << none << PageSteps{"even-turns", "", "on", "this-week", "", "Nights"}
        << QStringList{"0", "T", "8", "0", "1", "1", "Nights", ""};
    QTest::newRow("previous day's text contains")
        << none << dayText << QStringList{"0", "T", "3", "1", "1", "1", "", "hol"};
    QTest::newRow("this day's text equals")
        << none << PageSteps{"", "", "on", "this-day-1", "text-equals", "Off"}
        << QStringList{"0", "T", "9", "0", "1", "1", "", "Off"};
    QTest::newRow("this day's duty equals, as a pattern")
        << none << dayDuty << QStringList{"2", "T", "10", "2", "0", "1", "Early", ""};
    QTest::newRow("a day's match after a week's keeps the first criteria")
        << PageSteps{"even-turns", "", "on", "this-week", "", "Nights"}
        << PageSteps{"", "", "", "this-day-4"}
        << QStringList{"0", "T", "12", "0", "1", "1", "Nights", ""};
    QTest::newRow("a week's match after a day's compares the shift")
        << dayDuty << PageSteps{"", "", "", "previous-week", "", "Nights"}
        << QStringList{"2", "T", "0", "0", "0", "1", "Nights", ""};
    QTest::newRow("unticking the rule keeps the text")
        << dayText << PageSteps{"", "", "off"} << QStringList{"0", "F", "", "", "", "1", "", "hol"};
    QTest::newRow("another method shows its first If Unable entry")
        << PageSteps{"pattern", "stop-notify", "", "", "", "Nights"} << PageSteps{"even-turns"}
        << QStringList{"0", "T", "0", "0", "1", "1", "Nights", ""};
}

void AssignmentRulesTest::storedValues()
{
    QFETCH(PageSteps, before);
    QFETCH(PageSteps, steps);
    QFETCH(QStringList, expected);
    Site site;
    const QString ref = site.saveShift(QStringLiteral("Turns"), before);
    QVERIFY(!ref.isEmpty());
    Record shift = site.stored(ref);
    const SaveResult saved =
        AssignmentRecords(site.app().database, site.app().terms)
            .saveAssignment(shift, {}, site.apply(Rule::fromRecord(shift), steps));
    QVERIFY2(saved, qPrintable(saved.message));
    expected[6] = site.refOf(expected.at(6));
    const Record stored = site.stored(ref);
    QStringList actual;
    for (const QString& field : kRuleFields)
        actual.append(stored.text(field));
    QCOMPARE(actual, expected);
    // What the page shows when the shift is opened again is what was chosen.
    QCOMPARE(Rule::fromRecord(stored), site.apply(Rule::fromRecord(shift), {}));
}

void AssignmentRulesTest::refusedChoices_data()
{
    QTest::addColumn<PageSteps>("steps");
    QTest::addColumn<QString>("message");
    QTest::newRow("always does not stop")
        << PageSteps{"always", "stop-notify"}
        << "\"All Members Always Do This Shift\" offers \"Try Other Members then Notify "
           "Problem\", \"Try Other Members then Ignore\" only.";
    QTest::newRow("even turns has no pattern to match")
        << PageSteps{"even-turns", "skip-if-no-match"}
        << "\"Members Take Even Turns\" offers \"Try Other Members then Notify Problem\", "
           "\"Try Other Members then Ignore\" only.";
    QTest::newRow("always takes no rule")
        << PageSteps{"always", "", "on", "this-week", "", "Nights"}
        << "\"All Members Always Do This Shift\" takes no additional rule.";
    QTest::newRow("a week compares the shift held")
        << PageSteps{"", "", "on", "this-week", "text-equals", "x"}
        << "A whole week's match compares the Shift held: \"Allocated Shift Equals\".";
    QTest::newRow("a day does not compare a shift")
        << PageSteps{"", "", "on", "previous-day-2", "shift-equals", "Nights"}
        << "A day's match compares its display text or its Duty, not the Shift held.";
}

void AssignmentRulesTest::refusedChoices()
{
    QFETCH(PageSteps, steps);
    QFETCH(QString, message);
    Site site;
    Table shifts(site.app().database, Schema::shifts());
    const int before = shifts.count(Selection());
    SaveResult result;
    QVERIFY(site.saveShift(QStringLiteral("Refused"), steps, {}, &result).isEmpty());
    QCOMPARE(result.message, message);
    QCOMPARE(shifts.count(Selection()), before);
}

void AssignmentRulesTest::loadingShowsWhatIsStored()
{
    Record shift = AssignmentRecords::unsavedAssignment(QStringLiteral("1"));
    // A stored pattern without its rule turns the rule on; always with one turns it off.
    shift.setText(QStringLiteral("AllocateMethod"), QStringLiteral("2"));
    shift.setFlag(QStringLiteral("RuleEnabled"), false);
    QVERIFY(Rule::fromRecord(shift).ruleOn);
    shift.setText(QStringLiteral("AllocateMethod"), QStringLiteral("1"));
    shift.setFlag(QStringLiteral("RuleEnabled"), true);
    QVERIFY(!Rule::fromRecord(shift).ruleOn);
    // Text that is no number reads as the first entry.
    shift.setText(QStringLiteral("AllocateMethod"), QStringLiteral("x"));
    shift.setText(QStringLiteral("IfOption"), QStringLiteral("x"));
    QCOMPARE(Rule::fromRecord(shift).method, Rule::Method::EvenTurns);
    QCOMPARE(Rule::fromRecord(shift).match, Rule::kPreviousWeek);
    // An If Unable value the method does not offer shows as no choice and is kept on saving.
    shift.setText(QStringLiteral("PatternMemberUnavailable"), QStringLiteral("3"));
    const Rule::Choices choices = Rule::fromRecord(shift);
    QCOMPARE(choices.ifUnable, Rule::IfUnable::None);
    QVERIFY(Rule::refusal(choices, Terms()).isEmpty());
    Rule::store(choices, shift);
    QCOMPARE(shift.text(QStringLiteral("PatternMemberUnavailable")), QStringLiteral("3"));
}

void AssignmentRulesTest::alwaysGoesToEveryMember()
{
    Site site;
    const QString team = site.saveShift(QStringLiteral("Team"), {"always"});
    site.addMembers(team, {"Ann", "Ben", "Cat"});
    QCOMPARE(site.allocate(), AutoAllocator::Outcome::Finished);
    QCOMPARE(site.holders(team), (QStringList{"Ann", "Ben", "Cat"}));
}

void AssignmentRulesTest::turnRuleSkipsLastWeeksHolder()
{
    // Ann held Nights last week; Early Week is nobody's yet, so Ann's turn comes first, unless
    // the rule keeps last week's Nights off it.
    for (const bool withRule : {false, true}) {
        Site site;
        const QString earlyWeek = site.saveShift(
            QStringLiteral("Early Week"),
            withRule ? PageSteps{"even-turns", "", "on", "previous-week", "", "Nights"}
                     : PageSteps{"even-turns"},
            {{QStringLiteral("Priority"), QStringLiteral("1")}});
        site.addMembers(earlyWeek, {"Ann", "Ben"});
        site.held(site.nights(), QStringLiteral("Ann"), 1);
        QCOMPARE(site.allocate(), AutoAllocator::Outcome::Finished);
        QCOMPARE(site.holders(earlyWeek), QStringList{withRule ? "Ben" : "Ann"});
    }
}

void AssignmentRulesTest::patternFollowsLastWeeksHolder()
{
    // Cat held Nights last week; a pattern on Nights gives her this week's shift although Ann's
    // turn would come first.
    for (const bool pattern : {false, true}) {
        Site site;
        const QString follow =
            site.saveShift(QStringLiteral("After Nights"),
                           pattern ? PageSteps{"pattern", "", "", "previous-week", "", "Nights"}
                                   : PageSteps{"even-turns"},
                           {{QStringLiteral("Priority"), QStringLiteral("1")}});
        site.addMembers(follow, {"Ann", "Ben", "Cat"});
        site.held(site.nights(), QStringLiteral("Cat"), 1);
        QCOMPARE(site.allocate(), AutoAllocator::Outcome::Finished);
        QCOMPARE(site.holders(follow), QStringList{pattern ? "Cat" : "Ann"});
    }
}

void AssignmentRulesTest::dayRuleLooksAtTheDay()
{
    // Ann's third day last week showed her holiday: "previous day 3 contains hol" keeps the
    // turn from her.
    Site site;
    const QString shift =
        site.saveShift(QStringLiteral("Back From Leave"),
                       {"even-turns", "", "on", "previous-day-3", "text-contains", "HOL"},
                       {{QStringLiteral("Priority"), QStringLiteral("1")}});
    site.addMembers(shift, {"Ann", "Ben"});
    RotaWeek& week = site.week();
    QVERIFY(week.priorWeek());
    QVERIFY(week.addStaff());
    Record ann = site.row(QStringLiteral("Ann"));
    ann.setText(dayField(3, QStringLiteral("AM")), QStringLiteral("Hol"));
    QVERIFY(week.saveRow(ann));
    QVERIFY(week.nextWeek());
    QCOMPARE(site.allocate(), AutoAllocator::Outcome::Finished);
    QCOMPARE(site.holders(shift), QStringList{"Ben"});
}

QTEST_GUILESS_MAIN(AssignmentRulesTest)
#include "tst_assignmentrules.moc"
