/*
 * Fills a department with copies of the contents kept under the department key "0". applyDefaults
 * serves the user: it asks per kind, writes each kind in its own transaction and reports failures.
 * copyInto does the same copying silently and as a single unit. Both share the copy methods, which
 * open no transaction of their own, and both copy duties before assignments because assignments
 * find their duties by name in the target.
 */
#include "departmentdefaults.h"

#include "app/prompter.h"
#include "formats.h"
#include "namelinks.h"
#include "refcounter.h"
#include "relinkbyname.h"
#include "table.h"
#include "terms.h"

#include <functional>

namespace Velstrom {

namespace {

const QString kDefaultRef = QStringLiteral("0");
const QString kDepartmentRef = QStringLiteral("DepartmentRef");

// A copy of a row with a new key, moved to the target department.
std::optional<Record> copyOf(Database& db, const Record& source, const QString& targetRef)
{
    // An empty key means none could be issued. Giving up here keeps a row without a key from being
    // inserted.
    const QString ref = newRef(db);
    if (ref.isEmpty())
        return std::nullopt;
    // Everything but the key and the department is taken over as it stands, including links that
    // still point at rows of the source department; copyLinkedRows puts those right.
    Record copy = source;
    copy.setRef(ref);
    copy.setText(kDepartmentRef, targetRef);
    return copy;
}

} // namespace

DepartmentDefaults::DepartmentDefaults(Database& db, const Terms& terms, Prompter& prompter)
    : m_db(db), m_terms(terms), m_prompter(prompter)
{
}

bool DepartmentDefaults::confirm(const QString& question)
{
    return m_prompter.ask(question, Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
}

DepartmentDefaults::Result DepartmentDefaults::applyDefaults(const QString& targetName, Kinds kinds,
                                                             bool ask)
{
    if (!Table(m_db, Schema::department()).findByRef(kDefaultRef))
        return Result::NoDefault;
    const QString targetRef = NameLinks::departmentRef(m_db, targetName);
    if (targetRef.isEmpty())
        return Result::NotFound;
    // Compared as a number, so "0" is refused, while a key that doesn't parse becomes -1 and
    // passes as an ordinary department.
    if (Formats::parseInteger(targetRef).value_or(-1) == 0) {
        m_prompter.inform(QStringLiteral("Can not re-apply default settings to default ") +
                          m_terms.department);
        return Result::Refused;
    }

    // One entry per kind, worked through in array order. Duties must stay ahead of assignments, or
    // an assignment copied in the same run couldn't find the duties it names.
    struct Step
    {
        Kind kind;
        bool chosen;
        QString question;
        std::function<bool(const QString&)> copy;
    };
    const QString toThis = QStringLiteral(" to this ") + m_terms.department + QLatin1Char('?');
    const Step steps[] = {
        {Kind::Duties, kinds.duties, QStringLiteral("Add Default ") + m_terms.duties + toThis,
         [this](const QString& ref) { return copyDuties(ref); }},
        {Kind::Assignments, kinds.assignments,
         QStringLiteral("Add default ") + m_terms.shifts + toThis,
         [this](const QString& ref) { return copyAssignments(ref); }},
        {Kind::StandardDays, kinds.standardDays,
         QStringLiteral("Add Default Standard Days") + toThis,
         [this](const QString& ref) { return copyStandardDays(ref); }},
        {Kind::YearPlanner, kinds.yearPlanner,
         QStringLiteral("Add Default ") + m_terms.yearPlanner + toThis,
         [this](const QString& ref) { return copyYearPlanner(ref); }},
    };
    m_applied.clear();
    m_declined.clear();
    for (const Step& step : steps) {
        if (!step.chosen)
            continue;
        // A No skips this kind only; the next one is still asked about.
        if (ask && !confirm(step.question)) {
            m_declined.append(step.kind);
            continue;
        }
        // The question is asked outside the transaction, so no lock is held while the user
        // thinks; each kind is then written whole or not at all.
        bool done = false;
        {
            // The inner block ends the guard's life before any message is shown. Without it the
            // transaction would still be open while the user reads.
            TransactionGuard guard(m_db);
            done = guard.isActive() && step.copy(targetRef) && guard.commit();
        }
        if (!done) {
            // Told once the transaction has ended; a key the counter could not issue is said as
            // such rather than as a failure to read.
            m_prompter.inform(keyCounterFailed(m_db) ? m_db.keyFailure()
                                                     : QStringLiteral("Error Reading <Default>"));
            return Result::Failed;
        }
        m_applied.append(step.kind);
    }
    // Also reached when no kind was chosen or every question was declined, so Done alone doesn't
    // mean that something was copied; applied() tells.
    return Result::Done;
}

bool DepartmentDefaults::copyInto(const QString& targetRef, Kinds kinds)
{
    // A missing source or the source itself as target is no error here, so a caller creating a
    // department can go on.
    if (!Table(m_db, Schema::department()).findByRef(kDefaultRef) ||
        Formats::parseInteger(targetRef).value_or(-1) == 0)
        return true;
    TransactionGuard guard(m_db);
    // A kind that isn't wanted counts as done, and the first failing copy stops the chain before
    // the commit. The order matters as in applyDefaults: duties first.
    return guard.isActive() && (!kinds.duties || copyDuties(targetRef)) &&
           (!kinds.assignments || copyAssignments(targetRef)) &&
           (!kinds.standardDays || copyStandardDays(targetRef)) &&
           (!kinds.yearPlanner || copyYearPlanner(targetRef)) && guard.commit();
}

bool DepartmentDefaults::copyDuties(const QString& targetRef)
{
    return copyLinkedRows(Schema::duties(), QStringLiteral("SHIFTNAME"), targetRef);
}

bool DepartmentDefaults::copyAssignments(const QString& targetRef)
{
    // Memberships are not copied: the target's people are not <Default>'s.
    return copyLinkedRows(Schema::shifts(), QStringLiteral("DEPT_PRIORITY"), targetRef);
}

bool DepartmentDefaults::copyLinkedRows(const TableDef& def, const QString& order,
                                        const QString& targetRef)
{
    Table table(m_db, def);
    // Lives for the whole loop, so it can take note of each copy made and use that for later rows.
    RelinkByName links(m_db, targetRef);
    const QList<Record> sources = table.select(Selection().onOrder(order, {kDefaultRef}));
    for (const Record& source : sources) {
        auto copy = copyOf(m_db, source, targetRef);
        if (!copy)
            return false;
        // The names are read from the source row, whose links still lead to the source
        // department's own rows.
        const LinkNames names = RelinkByName::namesOf(m_db, source);
        // Relinked before the insert, so the stored row already carries the new links; the copy is
        // reported to links only once it is in the table.
        links.relink(*copy, names);
        if (!table.insert(*copy))
            return false;
        links.copied(*copy, names);
    }
    // Called after the last row, and its result counts: a failure here fails the whole copy.
    return links.finish();
}

bool DepartmentDefaults::copyStandardDays(const QString& targetRef)
{
    Table days(m_db, Schema::standardDays());
    const QList<Record> sources =
        days.select(Selection().onOrder(QStringLiteral("DeptIndex"), {kDefaultRef}));
    for (const Record& source : sources) {
        // Standard days get a new key and department and nothing else, so no relinking by name is
        // needed.
        const auto copy = copyOf(m_db, source, targetRef);
        if (!copy || !days.insert(*copy))
            return false;
    }
    return true;
}

bool DepartmentDefaults::copyYearPlanner(const QString& targetRef)
{
    Table chart(m_db, Schema::yearChart());
    const QString kPeopleRef = QStringLiteral("PeopleRef");
    const QString kYear = QStringLiteral("Year");
    const QString kMonth = QStringLiteral("Month");
    const QString kDay = QStringLiteral("Day");
    // With only the owner given, the order yields the earliest row first, and its year is the one
    // copied. If the defaults hold 2023 and 2024, only 2023 is taken.
    const auto first =
        chart.first(Selection().onOrder(QStringLiteral("PEOREF_Y_M_D"), {kDefaultRef}));
    if (!first)
        return true;
    const QList<Record> sources = chart.select(
        Selection().onOrder(QStringLiteral("PEOREF_Y_M_D"), {kDefaultRef, first->text(kYear)}));
    for (const Record& source : sources) {
        // A day the target already has is left as it is, so applying the defaults again neither
        // doubles nor overwrites planner entries.
        if (chart.count(Selection().onOrder(
                QStringLiteral("PEOREF_Y_M_D"),
                {targetRef, source.text(kYear), source.text(kMonth), source.text(kDay)})) > 0)
            continue;
        const QString ref = newRef(m_db);
        if (ref.isEmpty())
            return false;
        // copyOf doesn't fit here, because a planner row names its owner in PeopleRef and not in
        // DepartmentRef.
        Record copy = source;
        copy.setRef(ref);
        copy.setText(kPeopleRef, targetRef);
        if (!chart.insert(copy))
            return false;
    }
    return true;
}

} // namespace Velstrom
