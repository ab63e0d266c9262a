#pragma once

#include "record.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

namespace Velstrom {

struct Terms;

// The choices of a shift's "Auto Allocate Method" page and exactly which values each stores in
// the shift's row, the values the allocator reads. The page, the command line and the tests all
// go through here, so what the page stores is what the allocator is tested with.
class AllocationRule
{
    Q_DECLARE_TR_FUNCTIONS(AllocationRule)

public:
    enum class Method
    {
        EvenTurns = 0, // "Members Take Even Turns"
        Always = 1,    // "All Members Always Do This Shift"
        Pattern = 2    // "Staff Follow Repeating Pattern"
    };
    // "If Unable To Allocate Shift"; the stored value is the number. None is no choice: a
    // stored value the method does not offer, which saving leaves as it was.
    enum class IfUnable
    {
        None = 0,
        TryOthersNotify = 1,
        StopNotify = 2,
        SkipIfNoMatch = 3,
        TryOthersIgnore = 4
    };
    // "Criteria": a whole-week match compares the shift held; a day match the day's display
    // text or its duty. Stored as 0 (both kinds of "equals"), 1 or 2.
    enum class Criteria
    {
        ShiftEquals,
        TextEquals,
        TextContains,
        DutyEquals
    };
    // "Match" entries: 0 the previous week's shift, 1..7 a day of the previous week, 8 this
    // week's shift, 9..15 a day of this week.
    static constexpr int kPreviousWeek = 0;
    static constexpr int kThisWeek = 8;
    static constexpr int kMatches = 16;

    struct Choices
    {
        Method method = Method::EvenTurns;
        IfUnable ifUnable = IfUnable::TryOthersNotify;
        bool ruleOn = false;
        int match = kPreviousWeek;
        Criteria criteria = Criteria::ShiftEquals;
        QString withRef;  // the shift (a week match) or the duty (DutyEquals) compared with
        QString withText; // the text compared with; kept while the rule is off
        bool operator==(const Choices&) const = default;
    };

    static bool isWeekMatch(int match) { return match == kPreviousWeek || match == kThisWeek; }
    // The week position a day match looks at (1..7); 0 for a week match.
    static int matchPosition(int match);
    static bool comparesText(Criteria criteria)
    {
        return criteria == Criteria::TextEquals || criteria == Criteria::TextContains;
    }
    // The "If Unable" entries a method offers, in list order.
    static QList<IfUnable> offered(Method method);
    // Choosing a method: Always turns the rule off (and locks it), Pattern turns it on, Even
    // Turns leaves it as it was.
    static bool ruleAfterChoosing(Method method, bool ruleWas);
    // The rule's action follows the method: a pattern allocates on a match, turns do not.
    static int actionFor(Method method) { return method == Method::Pattern ? 0 : 1; }
    // A match's criteria, as its list offers them.
    static QList<Criteria> criteriaFor(int match);

    // Choosing a method: the rule follows it (ruleAfterChoosing) and "If Unable" shows the
    // first value the method offers.
    static void chooseMethod(Choices& choices, Method method);
    // Choosing a "Match" entry: a whole week compares the shift held; a day keeps the place of
    // its criteria in the list (the first place reads "Display Text Equals" for a day).
    static void chooseMatch(Choices& choices, int match);

    // The choices the page shows for a stored shift, as its loading makes them.
    static Choices fromRecord(const Record& shift);
    // Writes the choices into the shift's rule fields as the page's save does.
    static void store(const Choices& choices, Record& shift);
    // Why the page would not let these choices be made; empty when it would.
    static QString refusal(const Choices& choices, const Terms& terms);

    // Captions, in the configured words.
    static QString methodCaption(Method method, const Terms& terms);
    static QString ifUnableCaption(IfUnable value);
    // The sixteen "Match" captions; dayNames holds the long names of week positions 1..7.
    static QStringList matchCaptions(const Terms& terms, const QStringList& dayNames);
    static QString criteriaCaption(Criteria criteria, const Terms& terms);
    static QString actionCaption(int action, const Terms& terms);

    // The words of the command line for the same choices.
    static QString methodWord(Method method);
    static QString ifUnableWord(IfUnable value);
    static QString matchWord(int match);
    static QString criteriaWord(Criteria criteria);
    static std::optional<Method> methodFromWord(const QString& word);
    static std::optional<IfUnable> ifUnableFromWord(const QString& word);
    static std::optional<int> matchFromWord(const QString& word);
    static std::optional<Criteria> criteriaFromWord(const QString& word);
};

} // namespace Velstrom
