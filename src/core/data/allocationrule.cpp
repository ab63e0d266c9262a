/*
 * Translates a shift's automatic allocation settings between three forms: the number and text
 * fields of its stored row, the Choices struct that is edited in memory, and the captions or
 * command words shown and typed. fromRecord reads a row into Choices, chooseMethod and chooseMatch
 * keep the dependent choices consistent as one of them changes, refusal checks the combination,
 * and store writes it back. Nothing is held between calls, so a caller runs refusal before store
 * itself, because store writes whatever it is given. The lists from offered and criteriaFor are
 * what both the loading and the checking rest on.
 */
#include "allocationrule.h"

#include "formats.h"
#include "terms.h"

namespace Velstrom {

namespace {

// Field names of the shift row. fromRecord and store share them, so a value written under one name
// is read back under the same one.
const QString kAllocateMethod = QStringLiteral("AllocateMethod");
const QString kRuleEnabled = QStringLiteral("RuleEnabled");
const QString kIfOption = QStringLiteral("IfOption");
const QString kOperatorOption = QStringLiteral("OperatorOption");
const QString kActionOption = QStringLiteral("ActionOption");
const QString kContainsOption = QStringLiteral("ContainsOption");
const QString kPrevShift = QStringLiteral("AutoAllocatePrevShift");
const QString kUnavailable = QStringLiteral("PatternMemberUnavailable");

// The fallbacks passed in below for the method (0) and for the unable choice (1) are the same
// values a new assignment starts with, so a row lacking them loads like a fresh one.
int numberOr(const Record& row, const QString& field, int fallback)
{
    return Formats::integerOr(row.text(field), fallback);
}

// ShiftEquals and TextEquals share the number 0, so the number alone does not say which was meant.
// fromRecord settles it from the match: 0 with match 8 reads as ShiftEquals, 0 with match 10 as
// TextEquals.
int storedCriteria(AllocationRule::Criteria criteria)
{
    switch (criteria) {
    case AllocationRule::Criteria::ShiftEquals:
    case AllocationRule::Criteria::TextEquals:
        return 0;
    case AllocationRule::Criteria::TextContains:
        return 1;
    case AllocationRule::Criteria::DutyEquals:
        return 2;
    }
    return 0;
}

} // namespace

// Both weeks map onto the same positions: match 3 and match 11 each give 3, since 11 - 8 = 3. The
// gaps at 0 and 8 are the whole-week entries, and they share the result 0 with numbers outside the
// list.
int AllocationRule::matchPosition(int match)
{
    if (match >= 1 && match <= 7)
        return match;
    if (match >= 9 && match <= 15)
        return match - 8;
    return 0;
}

// The order matters as well as the content: chooseMethod takes the first entry as the new default,
// so each list must stay non-empty and begin with the value wanted there.
QList<AllocationRule::IfUnable> AllocationRule::offered(Method method)
{
    if (method == Method::Pattern)
        return {IfUnable::TryOthersNotify, IfUnable::TryOthersIgnore, IfUnable::StopNotify,
                IfUnable::SkipIfNoMatch};
    return {IfUnable::TryOthersNotify, IfUnable::TryOthersIgnore};
}

// Applied both when a method is chosen and when a row is loaded, so a stored flag that contradicts
// its method is overridden: a Pattern row with the rule flag off still loads with the rule on.
bool AllocationRule::ruleAfterChoosing(Method method, bool ruleWas)
{
    switch (method) {
    case Method::Always:
        return false;
    case Method::Pattern:
        return true;
    case Method::EvenTurns:
        break;
    }
    return ruleWas;
}

// Every number that is not a whole-week match is treated as a day here, even one outside the list,
// so the range has to be checked separately, as refusal does first.
QList<AllocationRule::Criteria> AllocationRule::criteriaFor(int match)
{
    if (isWeekMatch(match))
        return {Criteria::ShiftEquals};
    return {Criteria::TextEquals, Criteria::TextContains, Criteria::DutyEquals};
}

// The earlier unable choice is dropped rather than carried over, because the new method may not
// offer it: SkipIfNoMatch under Pattern becomes TryOthersNotify under EvenTurns.
void AllocationRule::chooseMethod(Choices& choices, Method method)
{
    choices.method = method;
    choices.ruleOn = ruleAfterChoosing(method, choices.ruleOn);
    choices.ifUnable = offered(method).constFirst();
}

// Going through a whole week loses a day's criteria. TextContains on match 2 becomes ShiftEquals
// on match 8, and going back to match 2 then gives TextEquals. Moving from one day to another
// changes nothing but the match.
void AllocationRule::chooseMatch(Choices& choices, int match)
{
    choices.match = match;
    if (isWeekMatch(match))
        choices.criteria = Criteria::ShiftEquals;
    else if (choices.criteria == Criteria::ShiftEquals)
        choices.criteria = Criteria::TextEquals;
}

// Out-of-range numbers are replaced by defaults instead of failing: an unknown method becomes
// EvenTurns, a match of 20 becomes the previous week, and an unknown criteria on a day match
// becomes TextEquals.
AllocationRule::Choices AllocationRule::fromRecord(const Record& shift)
{
    Choices choices;
    const int method = numberOr(shift, kAllocateMethod, 0);
    choices.method = method == 1   ? Method::Always
                     : method == 2 ? Method::Pattern
                                   : Method::EvenTurns;
    choices.ruleOn = ruleAfterChoosing(choices.method, shift.flag(kRuleEnabled));
    const int match = numberOr(shift, kIfOption, 0);
    choices.match = match >= 0 && match < kMatches ? match : kPreviousWeek;
    const int criteria = numberOr(shift, kOperatorOption, 0);
    // The match must be settled first, because it decides how the criteria number is read. On a
    // whole-week match the stored number is ignored.
    if (isWeekMatch(choices.match))
        choices.criteria = Criteria::ShiftEquals;
    else
        choices.criteria = criteria == 1   ? Criteria::TextContains
                           : criteria == 2 ? Criteria::DutyEquals
                                           : Criteria::TextEquals;
    // A stored value the method does not offer shows as no choice.
    const int unavailable = numberOr(shift, kUnavailable, 1);
    // Starting from None means only a value found in the method's list is taken. A stored 2 is
    // kept as StopNotify for Pattern but stays None for EvenTurns, and store then leaves the 2 in
    // the row.
    choices.ifUnable = IfUnable::None;
    for (IfUnable value : offered(choices.method))
        if (int(value) == unavailable)
            choices.ifUnable = value;
    choices.withRef = shift.text(kPrevShift);
    choices.withText = shift.text(kContainsOption);
    return choices;
}

// Changes only the record in memory; saving the row is left to the caller. The enum numbers of
// Method and IfUnable are the stored values, so renumbering them would change the meaning of
// existing rows.
void AllocationRule::store(const Choices& choices, Record& shift)
{
    shift.setText(kAllocateMethod, QString::number(int(choices.method)));
    // A stored value the method does not offer shows as no choice and stays as it was.
    if (choices.ifUnable != IfUnable::None)
        shift.setText(kUnavailable, QString::number(int(choices.ifUnable)));
    shift.setFlag(kRuleEnabled, choices.ruleOn);
    // Four rule fields are emptied, so match, criteria and reference return to their defaults at
    // the next load. The text field is not written at all here, so a changed withText is not
    // stored while the rule is off.
    if (!choices.ruleOn) {
        // The text compared with is kept for when the rule is ticked again.
        for (const QString& field : {kPrevShift, kIfOption, kOperatorOption, kActionOption})
            shift.clear(field);
        return;
    }
    shift.setText(kIfOption, QString::number(choices.match));
    shift.setText(kOperatorOption, QString::number(storedCriteria(choices.criteria)));
    // The action is not part of Choices; it is derived from the method on each store, so a
    // differing number already in the row is replaced.
    shift.setText(kActionOption, QString::number(actionFor(choices.method)));
    if (choices.withRef.isEmpty())
        shift.clear(kPrevShift);
    else
        shift.setText(kPrevShift, choices.withRef);
    shift.setText(kContainsOption, choices.withText);
}

// The first problem found is returned. The unable choice is checked before the rule flag because
// it applies with or without a rule. Whether withRef or withText is filled in is not checked.
QString AllocationRule::refusal(const Choices& choices, const Terms& terms)
{
    if (choices.ifUnable != IfUnable::None && !offered(choices.method).contains(choices.ifUnable))
        return tr("\"%1\" offers \"%2\" only.").arg(methodCaption(choices.method, terms), [&] {
            QStringList captions;
            for (IfUnable value : offered(choices.method))
                captions.append(ifUnableCaption(value));
            // The joiner closes one quotation and opens the next, so the pair of quotes in the
            // message ends up around each caption separately.
            return captions.join(QStringLiteral("\", \""));
        }());
    // Match and criteria are not checked with the rule off, since store then clears their fields.
    if (!choices.ruleOn)
        return {};
    if (choices.method == Method::Always)
        return tr("\"%1\" takes no additional rule.").arg(methodCaption(choices.method, terms));
    // This has to precede the criteria check, which would otherwise take a number such as 20 for a
    // day.
    if (choices.match < 0 || choices.match >= kMatches)
        return tr("The rule's match is one of the %1 entries of its list.").arg(kMatches);
    if (!criteriaFor(choices.match).contains(choices.criteria))
        return isWeekMatch(choices.match)
                   ? tr("A whole week's match compares the %1 held: \"%2\".")
                         .arg(terms.shift, criteriaCaption(Criteria::ShiftEquals, terms))
                   : tr("A day's match compares its display text or its %1, not the %2 held.")
                         .arg(terms.duty, terms.shift);
    return {};
}

QString AllocationRule::methodCaption(Method method, const Terms& terms)
{
    switch (method) {
    case Method::EvenTurns:
        return tr("Members Take Even Turns");
    case Method::Always:
        return terms.applyTo(tr("All Members Always Do This Shift"));
    case Method::Pattern:
        return terms.applyTo(tr("Staff Follow Repeating Pattern"));
    }
    return {};
}

QString AllocationRule::ifUnableCaption(IfUnable value)
{
    switch (value) {
    case IfUnable::TryOthersNotify:
        return tr("Try Other Members then Notify Problem");
    case IfUnable::StopNotify:
        return tr("Stop Auto Allocating, Notify Problem");
    case IfUnable::SkipIfNoMatch:
        return tr("Don't Allocate If Previous Match Not Found");
    case IfUnable::TryOthersIgnore:
        return tr("Try Other Members then Ignore");
    case IfUnable::None:
        break;
    }
    return {};
}

// A caption's index is its match number, so the order of appending must follow the numbering:
// index 0, then 1 to 7, then 8, then 9 to 15. A dayNames list that is too short gives an empty day
// name and does not shift the later entries.
QStringList AllocationRule::matchCaptions(const Terms& terms, const QStringList& dayNames)
{
    QStringList captions{tr("Previous Week %1").arg(terms.shift)};
    for (int p = 1; p <= 7; ++p)
        captions.append(tr("Previous %1").arg(dayNames.value(p - 1)));
    captions.append(tr("This Week %1").arg(terms.shift));
    for (int p = 1; p <= 7; ++p)
        captions.append(tr("This %1").arg(dayNames.value(p - 1)));
    return captions;
}

QString AllocationRule::criteriaCaption(Criteria criteria, const Terms& terms)
{
    switch (criteria) {
    case Criteria::ShiftEquals:
        return tr("Allocated %1 Equals").arg(terms.shift);
    case Criteria::TextEquals:
        return tr("Display Text Equals");
    case Criteria::TextContains:
        return tr("Display Text Contains");
    case Criteria::DutyEquals:
        return tr("Allocated %1 Equals").arg(terms.duty);
    }
    return {};
}

// Any action other than 0 reads as not allocating.
QString AllocationRule::actionCaption(int action, const Terms& terms)
{
    return terms.applyTo(action == 0 ? tr("Allocate This Shift")
                                     : tr("DO NOT Allocate This Shift"));
}

// methodFromWord searches through these words, so they must stay distinct, and changing one
// changes what the command line accepts.
QString AllocationRule::methodWord(Method method)
{
    switch (method) {
    case Method::EvenTurns:
        return QStringLiteral("even-turns");
    case Method::Always:
        return QStringLiteral("always");
    case Method::Pattern:
        return QStringLiteral("pattern");
    }
    return {};
}

QString AllocationRule::ifUnableWord(IfUnable value)
{
    switch (value) {
    case IfUnable::TryOthersNotify:
        return QStringLiteral("try-others-notify");
    case IfUnable::StopNotify:
        return QStringLiteral("stop-notify");
    case IfUnable::SkipIfNoMatch:
        return QStringLiteral("skip-if-no-match");
    case IfUnable::TryOthersIgnore:
        return QStringLiteral("try-others-ignore");
    case IfUnable::None:
        break;
    }
    return QStringLiteral("none");
}

// The position restarts for this week: match 3 gives previous-day-3 and match 11 gives this-day-3.
QString AllocationRule::matchWord(int match)
{
    if (match == kPreviousWeek)
        return QStringLiteral("previous-week");
    if (match == kThisWeek)
        return QStringLiteral("this-week");
    const int position = matchPosition(match);
    return (match < kThisWeek ? QStringLiteral("previous-day-%1") : QStringLiteral("this-day-%1"))
        .arg(position);
}

QString AllocationRule::criteriaWord(Criteria criteria)
{
    switch (criteria) {
    case Criteria::ShiftEquals:
        return QStringLiteral("shift-equals");
    case Criteria::TextEquals:
        return QStringLiteral("text-equals");
    case Criteria::TextContains:
        return QStringLiteral("text-contains");
    case Criteria::DutyEquals:
        return QStringLiteral("duty-equals");
    }
    return {};
}

// The comparison is exact, including case. Looking the word up through methodWord keeps both
// directions in step without a second table.
std::optional<AllocationRule::Method> AllocationRule::methodFromWord(const QString& word)
{
    for (Method method : {Method::EvenTurns, Method::Always, Method::Pattern})
        if (methodWord(method) == word)
            return method;
    return std::nullopt;
}

// None is left out of the search, so "none" gives no value although ifUnableWord can produce it.
std::optional<AllocationRule::IfUnable> AllocationRule::ifUnableFromWord(const QString& word)
{
    for (IfUnable value : {IfUnable::TryOthersNotify, IfUnable::StopNotify, IfUnable::SkipIfNoMatch,
                           IfUnable::TryOthersIgnore})
        if (ifUnableWord(value) == word)
            return value;
    return std::nullopt;
}

std::optional<int> AllocationRule::matchFromWord(const QString& word)
{
    for (int match = 0; match < kMatches; ++match)
        if (matchWord(match) == word)
            return match;
    return std::nullopt;
}

// ShiftEquals and TextEquals have separate words here although they are stored as the same number,
// so a word that does not suit the match can still be refused.
std::optional<AllocationRule::Criteria> AllocationRule::criteriaFromWord(const QString& word)
{
    for (Criteria criteria : {Criteria::ShiftEquals, Criteria::TextEquals, Criteria::TextContains,
                              Criteria::DutyEquals})
        if (criteriaWord(criteria) == word)
            return criteria;
    return std::nullopt;
}

} // namespace Velstrom
