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

using namespace Qt::StringLiterals;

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
    // Precondition on the words: method, ifUnable, match and criteria must each be known to the
    // matching FromWord function of the rule, because Site::apply() dereferences the result
    // without a check.
    QString method;
    QString ifUnable;
    // Site::apply() compares this with "on", so a non-empty word other than that unticks the rule.
    QString rule; // "on", "off" or empty
    QString match;
    QString criteria;
    // Where this ends up depends on the criteria in force after the other steps: "Early" with
    // duty-equals becomes the duty's ref, while "hol" with text-contains stays text.
    QString with;
};

// A fixture unit with one more shift, Nights, for rules to point at. A test saves its shift here,
// adds members and history through the base class, then allocates and reads the holders or the
// stored record.
class Site : public UnitFixture
{
public:
    // The base fixture is complete by now, which saveShift() needs for the department and the
    // Early duty. With no steps, Nights keeps the choices a new shift starts with.
    Site() { m_nights = saveShift(QStringLiteral("Nights"), {}); }

    QString nights() const { return m_nights; }

    // Refs exist only once the database of this run does, so the data rows name shifts and duties
    // and this turns the names into refs.
    QString refOf(const QString& name) const
    {
        if (name == QLatin1String("Early"))
            return early();
        if (name == QLatin1String("Late"))
            return late();
        if (name == QLatin1String("Nights"))
            return m_nights;
        // An empty or unknown name gives an empty ref. storedValues() relies on that for the rows
        // that expect no shift or duty to be stored.
        return {};
    }

    // Works on its own copy of the choices and follows the order of the page. The order matters
    // because choosing a method or a match also changes other choices; the later steps then
    // override those, even with a combination that the save refuses.
    Rule::Choices apply(Rule::Choices choices, const PageSteps& steps) const
    {
        // Goes through chooseMethod() because a new method brings more with it: pattern ticks the
        // rule, always unticks it, and "If Unable" returns to its first entry.
        if (!steps.method.isEmpty())
            Rule::chooseMethod(choices, *Rule::methodFromWord(steps.method));
        // After the method, which would otherwise reset the entry. Set directly, so an entry the
        // method does not offer still reaches the save, as refusedChoices() needs.
        if (!steps.ifUnable.isEmpty())
            choices.ifUnable = *Rule::ifUnableFromWord(steps.ifUnable);
        if (!steps.rule.isEmpty())
            choices.ruleOn = steps.rule == QLatin1String("on");
        // Before the criteria, since a new match can replace them: going from this-day-2 with
        // duty-equals to previous-week brings the criteria back to the first one.
        if (!steps.match.isEmpty())
            Rule::chooseMatch(choices, *Rule::matchFromWord(steps.match));
        if (!steps.criteria.isEmpty())
            choices.criteria = *Rule::criteriaFromWord(steps.criteria);
        // Last, because the criteria decide which of the two fields is filled. The other field
        // keeps what it held, so an old text or ref can outlive a change of criteria.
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
        // Starts from the defaults of an unsaved shift, so the first data row also pins down what
        // a new shift stores when the page is left alone.
        Record shift = AssignmentRecords::unsavedAssignment(departmentRef());
        // Extra fields go in before the choices are read from the record, so they are part of what
        // the steps start from.
        for (const auto& [field, value] : more)
            shift.setText(field, value);
        TypedValues typed = {{QStringLiteral("ShiftName"), name}};
        // Positions 1 to 5 are Monday to Friday: the day is ticked as worked and given the Early
        // duty.
        for (int p = 1; p <= 5; ++p)
            typed += {{QStringLiteral("WD_") + dayFieldPrefix(p), QStringLiteral("T")},
                      {dayField(p, QStringLiteral("Shift")), early()}};
        const SaveResult result =
            records.saveAssignment(shift, typed, apply(Rule::fromRecord(shift), steps));
        // Filled in for success and refusal alike, so a caller can compare the message.
        if (outcome)
            *outcome = result;
        // An empty ref means the save was refused; storedValues() and refusedChoices() both test
        // for it.
        return result ? shift.ref() : QString();
    }

    // Reads the row afresh from the table, so a test sees what was written and not the record it
    // saved from. The ref must exist, as the result is dereferenced unchecked.
    Record stored(const QString& ref)
    {
        return *Table(app().database, Schema::shifts()).findByRef(ref);
    }

    // Runs on the week that is shown at the moment. Problems are answered with Continue, so the
    // run does not wait for a user.
    AutoAllocator::Outcome allocate()
    {
        HeadlessProgress progress(ProgressSink::Answer::Continue);
        return AutoAllocator(week(), progress).run();
    }

private:
    QString m_nights;
};

// The order is that of the expected lists in storedValues_data(). Position 6,
// AutoAllocatePrevShift, is also addressed by number in storedValues(), so a change of order has
// to be made in three places.
const QStringList kRuleFields = {QStringLiteral("AllocateMethod"),
                                 QStringLiteral("RuleEnabled"),
                                 QStringLiteral("IfOption"),
                                 QStringLiteral("OperatorOption"),
                                 QStringLiteral("ActionOption"),
                                 QStringLiteral("PatternMemberUnavailable"),
                                 QStringLiteral("AutoAllocatePrevShift"),
                                 QStringLiteral("ContainsOption")};

} // namespace

// Lets PageSteps travel through the QTest data table. It has to stand at global scope and ahead of
// the addColumn and QFETCH calls that use the type.
Q_DECLARE_METATYPE(PageSteps)

class AssignmentRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs the slots in this order and calls a test once for each row of the _data slot of
    // the same name.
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

// Taken together the rows show the coding of IfOption: previous-week is 0, previous-day-3 is 3,
// this-week is 8 and this-day-4 is 8 + 4 = 12.
void AssignmentRulesTest::storedValues_data()
{
    QTest::addColumn<PageSteps>("before"); // the steps of a first save
    QTest::addColumn<PageSteps>("steps");  // then the shift is opened again and these are made
    // AllocateMethod, RuleEnabled, IfOption, OperatorOption, ActionOption,
    // PatternMemberUnavailable, AutoAllocatePrevShift (by name), ContainsOption
    QTest::addColumn<QStringList>("expected");

    const PageSteps none;
    const PageSteps dayText{u""_s,   u""_s, u"on"_s, u"previous-day-3"_s, u"text-contains"_s,
                            u"hol"_s};
    // No word for the rule is needed here, as choosing the pattern method ticks it.
    const PageSteps dayDuty{u"pattern"_s,     u""_s,     u""_s, u"this-day-2"_s,
                            u"duty-equals"_s, u"Early"_s};
    QTest::newRow("new shift: even turns without a rule")
        << none << none << QStringList{u"0"_s, u"F"_s, u""_s, u""_s, u""_s, u"1"_s, u""_s, u""_s};
    QTest::newRow("even turns, then ignore")
        << none << PageSteps{u"even-turns"_s, u"try-others-ignore"_s}
        << QStringList{u"0"_s, u"F"_s, u""_s, u""_s, u""_s, u"4"_s, u""_s, u""_s};
    QTest::newRow("always") << none << PageSteps{u"always"_s}
                            << QStringList{u"1"_s, u"F"_s, u""_s, u""_s,
                                           u""_s,  u"1"_s, u""_s, u""_s};
    // With the rule off, the If, Operator and Action fields are blanked, but ContainsOption keeps
    // "hol", so ticking the rule again need not lose the text.
    QTest::newRow("always clears a rule and keeps its text")
        << dayText << PageSteps{u"always"_s}
        << QStringList{u"1"_s, u"F"_s, u""_s, u""_s, u""_s, u"1"_s, u""_s, u"hol"_s};
    // ActionOption is 0 for a pattern, which gives the shift on a match, and 1 for even turns,
    // which keeps it from whoever matches.
    QTest::newRow("pattern turns the rule on and allocates on a match")
        << none << PageSteps{u"pattern"_s, u""_s, u""_s, u""_s, u""_s, u"Nights"_s}
        << QStringList{u"2"_s, u"T"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"Nights"_s, u""_s};
    QTest::newRow("pattern, stop and notify")
        << none << PageSteps{u"pattern"_s, u"stop-notify"_s, u""_s, u""_s, u""_s, u"Nights"_s}
        << QStringList{u"2"_s, u"T"_s, u"0"_s, u"0"_s, u"0"_s, u"2"_s, u"Nights"_s, u""_s};
    QTest::newRow("pattern, don't allocate without a match")
        << none << PageSteps{u"pattern"_s, u"skip-if-no-match"_s, u""_s, u""_s, u""_s, u"Nights"_s}
        << QStringList{u"2"_s, u"T"_s, u"0"_s, u"0"_s, u"0"_s, u"3"_s, u"Nights"_s, u""_s};
    QTest::newRow("even turns, not who holds a shift this week")
        << none << PageSteps{u"even-turns"_s, u""_s, u"on"_s, u"this-week"_s, u""_s, u"Nights"_s}
        << QStringList{u"0"_s, u"T"_s, u"8"_s, u"0"_s, u"1"_s, u"1"_s, u"Nights"_s, u""_s};
    QTest::newRow("previous day's text contains")
        << none << dayText
        << QStringList{u"0"_s, u"T"_s, u"3"_s, u"1"_s, u"1"_s, u"1"_s, u""_s, u"hol"_s};
    // Operator 0 means equality of text for a day's match and equality of the shift held for a
    // week's match, so the number can be read only together with IfOption.
    QTest::newRow("this day's text equals")
        << none << PageSteps{u""_s, u""_s, u"on"_s, u"this-day-1"_s, u"text-equals"_s, u"Off"_s}
        << QStringList{u"0"_s, u"T"_s, u"9"_s, u"0"_s, u"1"_s, u"1"_s, u""_s, u"Off"_s};
    QTest::newRow("this day's duty equals, as a pattern")
        << none << dayDuty
        << QStringList{u"2"_s, u"T"_s, u"10"_s, u"2"_s, u"0"_s, u"1"_s, u"Early"_s, u""_s};
    // Nights stays stored although the first criteria of a day's match compare text, since the
    // steps name nothing new to compare with.
    QTest::newRow("a day's match after a week's keeps the first criteria")
        << PageSteps{u"even-turns"_s, u""_s, u"on"_s, u"this-week"_s, u""_s, u"Nights"_s}
        << PageSteps{u""_s, u""_s, u""_s, u"this-day-4"_s}
        << QStringList{u"0"_s, u"T"_s, u"12"_s, u"0"_s, u"1"_s, u"1"_s, u"Nights"_s, u""_s};
    // The criteria fall from 2 to 0 with the new match, and Nights takes the place of the Early
    // duty in the same field.
    QTest::newRow("a week's match after a day's compares the shift")
        << dayDuty << PageSteps{u""_s, u""_s, u""_s, u"previous-week"_s, u""_s, u"Nights"_s}
        << QStringList{u"2"_s, u"T"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"Nights"_s, u""_s};
    QTest::newRow("unticking the rule keeps the text")
        << dayText << PageSteps{u""_s, u""_s, u"off"_s}
        << QStringList{u"0"_s, u"F"_s, u""_s, u""_s, u""_s, u"1"_s, u""_s, u"hol"_s};
    // Two values change without being chosen: "If Unable" goes from 2 to 1 and ActionOption from 0
    // to 1. The rule itself stays ticked.
    QTest::newRow("another method shows its first If Unable entry")
        << PageSteps{u"pattern"_s, u"stop-notify"_s, u""_s, u""_s, u""_s, u"Nights"_s}
        << PageSteps{u"even-turns"_s}
        << QStringList{u"0"_s, u"T"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s, u"Nights"_s, u""_s};
}

// Saves twice, as a user who comes back to a shift would: once with the first steps, then from the
// stored record with the second ones.
void AssignmentRulesTest::storedValues()
{
    QFETCH(PageSteps, before);
    QFETCH(PageSteps, steps);
    QFETCH(QStringList, expected);
    Site site;
    const QString ref = site.saveShift(QStringLiteral("Turns"), before);
    QVERIFY(!ref.isEmpty());
    // Reloaded so that the second steps start from what the first save wrote.
    Record shift = site.stored(ref);
    // Nothing is typed this time, so only the choices differ from the first save.
    const SaveResult saved =
        AssignmentRecords(site.app().database, site.app().terms)
            .saveAssignment(shift, {}, site.apply(Rule::fromRecord(shift), steps));
    QVERIFY2(saved, qPrintable(saved.message));
    // The row gives a name; the ref it stands for is known only now that the site exists.
    expected[6] = site.refOf(expected.at(6));
    const Record stored = site.stored(ref);
    QStringList actual;
    for (const QString& field : kRuleFields)
        actual.append(stored.text(field));
    QCOMPARE(actual, expected);
    // What the page shows when the shift is opened again is what was chosen.
    QCOMPARE(Rule::fromRecord(stored), site.apply(Rule::fromRecord(shift), {}));
}

// The messages are compared whole, so a change of wording in the rule has to be made here too.
void AssignmentRulesTest::refusedChoices_data()
{
    QTest::addColumn<PageSteps>("steps");
    QTest::addColumn<QString>("message");
    QTest::newRow("always does not stop")
        << PageSteps{u"always"_s, u"stop-notify"_s}
        << u"\"All Members Always Do This Shift\" offers \"Try Other Members then Notify "_s
           u"Problem\", \"Try Other Members then Ignore\" only."_s;
    QTest::newRow("even turns has no pattern to match")
        << PageSteps{u"even-turns"_s, u"skip-if-no-match"_s}
        << u"\"Members Take Even Turns\" offers \"Try Other Members then Notify Problem\", "_s
           u"\"Try Other Members then Ignore\" only."_s;
    // The tick comes after the method has cleared it, which is how an always shift with a rule
    // reaches the save.
    QTest::newRow("always takes no rule")
        << PageSteps{u"always"_s, u""_s, u"on"_s, u"this-week"_s, u""_s, u"Nights"_s}
        << u"\"All Members Always Do This Shift\" takes no additional rule."_s;
    // The criteria are set after the match has chosen fitting ones, which makes the pair
    // contradictory; the next row does the reverse for a day.
    QTest::newRow("a week compares the shift held")
        << PageSteps{u""_s, u""_s, u"on"_s, u"this-week"_s, u"text-equals"_s, u"x"_s}
        << u"A whole week's match compares the Shift held: \"Allocated Shift Equals\"."_s;
    QTest::newRow("a day does not compare a shift")
        << PageSteps{u""_s, u""_s, u"on"_s, u"previous-day-2"_s, u"shift-equals"_s, u"Nights"_s}
        << u"A day's match compares its display text or its Duty, not the Shift held."_s;
}

void AssignmentRulesTest::refusedChoices()
{
    QFETCH(PageSteps, steps);
    QFETCH(QString, message);
    Site site;
    Table shifts(site.app().database, Schema::shifts());
    // Taken after the site has saved Nights, so the later comparison is with this number and not
    // with zero.
    const int before = shifts.count(Selection());
    SaveResult result;
    QVERIFY(site.saveShift(QStringLiteral("Refused"), steps, {}, &result).isEmpty());
    QCOMPARE(result.message, message);
    // A refusal has to come before anything is written: no half-saved shift may be left in the
    // table.
    QCOMPARE(shifts.count(Selection()), before);
}

// Works on a record in memory alone, without a site, so the department ref "1" need not exist.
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
    // The method still holds "x" and so reads as even turns, while 3 is the pattern's "don't
    // allocate without a match".
    const Rule::Choices choices = Rule::fromRecord(shift);
    QCOMPARE(choices.ifUnable, Rule::IfUnable::None);
    // No choice at all passes the check, unlike a wrong choice, so such a shift can still be
    // opened and saved.
    QVERIFY(Rule::refusal(choices, Terms()).isEmpty());
    Rule::store(choices, shift);
    QCOMPARE(shift.text(QStringLiteral("PatternMemberUnavailable")), QStringLiteral("3"));
}

// A shift given by turns would go to one of the three; always gives it to them together in one
// run.
void AssignmentRulesTest::alwaysGoesToEveryMember()
{
    Site site;
    const QString team = site.saveShift(QStringLiteral("Team"), {u"always"_s});
    site.addMembers(team, {u"Ann"_s, u"Ben"_s, u"Cat"_s});
    QCOMPARE(site.allocate(), AutoAllocator::Outcome::Finished);
    QCOMPARE(site.holders(team), (QStringList{u"Ann"_s, u"Ben"_s, u"Cat"_s}));
}

// The run without the rule is the control: it shows that Ann would get the shift, so Ben's getting
// it in the other run is due to the rule.
void AssignmentRulesTest::turnRuleSkipsLastWeeksHolder()
{
    // Ann held Nights last week; Early Week is nobody's yet, so Ann's turn comes first, unless
    // the rule keeps last week's Nights off it.
    for (const bool withRule : {false, true}) {
        // A new site for each pass, so that the first run's allocation does not count as history
        // in the second.
        Site site;
        const QString earlyWeek =
            site.saveShift(QStringLiteral("Early Week"),
                           withRule ? PageSteps{u"even-turns"_s, u""_s, u"on"_s, u"previous-week"_s,
                                                u""_s, u"Nights"_s}
                                    : PageSteps{u"even-turns"_s},
                           {{QStringLiteral("Priority"), QStringLiteral("1")}});
        site.addMembers(earlyWeek, {u"Ann"_s, u"Ben"_s});
        // The last argument counts weeks back: 1 is last week, the one the rule looks at.
        site.held(site.nights(), QStringLiteral("Ann"), 1);
        QCOMPARE(site.allocate(), AutoAllocator::Outcome::Finished);
        QCOMPARE(site.holders(earlyWeek), QStringList{withRule ? u"Ben"_s : u"Ann"_s});
    }
}

// As with the turn rule, the pass with plain even turns proves that the pattern makes the
// difference.
void AssignmentRulesTest::patternFollowsLastWeeksHolder()
{
    // Cat held Nights last week; a pattern on Nights gives her this week's shift although Ann's
    // turn would come first.
    for (const bool pattern : {false, true}) {
        Site site;
        const QString follow = site.saveShift(
            QStringLiteral("After Nights"),
            pattern ? PageSteps{u"pattern"_s, u""_s, u""_s, u"previous-week"_s, u""_s, u"Nights"_s}
                    : PageSteps{u"even-turns"_s},
            {{QStringLiteral("Priority"), QStringLiteral("1")}});
        site.addMembers(follow, {u"Ann"_s, u"Ben"_s, u"Cat"_s});
        site.held(site.nights(), QStringLiteral("Cat"), 1);
        QCOMPARE(site.allocate(), AutoAllocator::Outcome::Finished);
        QCOMPARE(site.holders(follow), QStringList{pattern ? u"Cat"_s : u"Ann"_s});
    }
}

// The rule says "HOL" and the cell "Hol", so the test also shows that case does not matter.
void AssignmentRulesTest::dayRuleLooksAtTheDay()
{
    // Ann's third day last week showed her holiday: "previous day 3 contains hol" keeps the
    // turn from her.
    Site site;
    const QString shift = site.saveShift(
        QStringLiteral("Back From Leave"),
        {u"even-turns"_s, u""_s, u"on"_s, u"previous-day-3"_s, u"text-contains"_s, u"HOL"_s},
        {{QStringLiteral("Priority"), QStringLiteral("1")}});
    site.addMembers(shift, {u"Ann"_s, u"Ben"_s});
    // The order is needed: go back a week, put the staff on it so that Ann has a row, change and
    // save the row, then return, because the allocator works on the week shown.
    RotaWeek& week = site.week();
    QVERIFY(week.priorWeek());
    QVERIFY(week.addStaff());
    Record ann = site.row(QStringLiteral("Ann"));
    ann.setText(dayField(3, QStringLiteral("AM")), QStringLiteral("Hol"));
    QVERIFY(week.saveRow(ann));
    QVERIFY(week.nextWeek());
    QCOMPARE(site.allocate(), AutoAllocator::Outcome::Finished);
    // Neither has held the shift before, so without the rule Ann would win as the first member.
    QCOMPARE(site.holders(shift), QStringList{u"Ben"_s});
}

QTEST_GUILESS_MAIN(AssignmentRulesTest)
#include "tst_assignmentrules.moc"
