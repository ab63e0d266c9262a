#include "departmentdefaults.h"

#include "app/prompter.h"
#include "formats.h"
#include "namelinks.h"
#include "recordcopies.h"
#include "refcounter.h"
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
    const QString ref = newRef(db);
    if (ref.isEmpty())
        return std::nullopt;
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
    if (Formats::parseInteger(targetRef).value_or(-1) == 0) {
        m_prompter.inform(QStringLiteral("Can not re-apply default settings to default ") +
                          m_terms.department);
        return Result::Refused;
    }

    struct Step
    {
        bool chosen;
        QString question;
        std::function<bool(const QString&)> copy;
    };
    const QString toThis = QStringLiteral(" to this ") + m_terms.department + QLatin1Char('?');
    const Step steps[] = {
        {kinds.duties, QStringLiteral("Add Default ") + m_terms.duties + toThis,
         [this](const QString& ref) { return copyDuties(ref); }},
        {kinds.assignments, QStringLiteral("Add default ") + m_terms.shifts + toThis,
         [this](const QString& ref) { return copyAssignments(ref); }},
        {kinds.standardDays, QStringLiteral("Add Default Standard Days") + toThis,
         [this](const QString& ref) { return copyStandardDays(ref); }},
        {kinds.yearPlanner, QStringLiteral("Add Default ") + m_terms.yearPlanner + toThis,
         [this](const QString& ref) { return copyYearPlanner(ref); }},
    };
    for (const Step& step : steps) {
        if (!step.chosen || (ask && !confirm(step.question)))
            continue;
        // The question is asked outside the transaction, so no lock is held while the user
        // thinks; each kind is then written whole or not at all.
        TransactionGuard guard(m_db);
        if (!guard.isActive() || !step.copy(targetRef) || !guard.commit()) {
            m_prompter.inform(QStringLiteral("Error Reading <Default>"));
            return Result::Failed;
        }
    }
    return Result::Done;
}

bool DepartmentDefaults::copyInto(const QString& targetRef, Kinds kinds)
{
    if (!Table(m_db, Schema::department()).findByRef(kDefaultRef) ||
        Formats::parseInteger(targetRef).value_or(-1) == 0)
        return true;
    TransactionGuard guard(m_db);
    return guard.isActive() && (!kinds.duties || copyDuties(targetRef)) &&
           (!kinds.assignments || copyAssignments(targetRef)) &&
           (!kinds.standardDays || copyStandardDays(targetRef)) &&
           (!kinds.yearPlanner || copyYearPlanner(targetRef)) && guard.commit();
}

bool DepartmentDefaults::copyDuties(const QString& targetRef)
{
    Table duties(m_db, Schema::duties());
    const QList<Record> sources =
        duties.select(Selection().onOrder(QStringLiteral("SHIFTNAME"), {kDefaultRef}));
    for (const Record& source : sources) {
        auto copy = copyOf(m_db, source, targetRef);
        if (!copy || !duties.insert(*copy))
            return false;
        if (!copy->flag(QStringLiteral("SplitDuty")))
            continue;
        // Components are found by name after the copy is in place, so a split duty links only
        // to the duties the target has by now.
        RecordCopies::relinkComponents(m_db, source, *copy);
        if (!duties.update(*copy))
            return false;
    }
    return true;
}

bool DepartmentDefaults::copyAssignments(const QString& targetRef)
{
    Table shifts(m_db, Schema::shifts());
    const QList<Record> sources =
        shifts.select(Selection().onOrder(QStringLiteral("DEPT_PRIORITY"), {kDefaultRef}));
    for (const Record& source : sources) {
        auto copy = copyOf(m_db, source, targetRef);
        if (!copy)
            return false;
        RecordCopies::relinkDayDuties(m_db, source, *copy);
        if (!shifts.insert(*copy))
            return false;
    }
    return true;
}

bool DepartmentDefaults::copyStandardDays(const QString& targetRef)
{
    Table days(m_db, Schema::standardDays());
    const QList<Record> sources =
        days.select(Selection().onOrder(QStringLiteral("DeptIndex"), {kDefaultRef}));
    for (const Record& source : sources) {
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
    const auto first =
        chart.first(Selection().onOrder(QStringLiteral("PEOREF_Y_M_D"), {kDefaultRef}));
    if (!first)
        return true;
    const QList<Record> sources = chart.select(
        Selection().onOrder(QStringLiteral("PEOREF_Y_M_D"), {kDefaultRef, first->text(kYear)}));
    for (const Record& source : sources) {
        if (chart.count(Selection().onOrder(
                QStringLiteral("PEOREF_Y_M_D"),
                {targetRef, source.text(kYear), source.text(kMonth), source.text(kDay)})) > 0)
            continue;
        const QString ref = newRef(m_db);
        if (ref.isEmpty())
            return false;
        Record copy = source;
        copy.setRef(ref);
        copy.setText(kPeopleRef, targetRef);
        if (!chart.insert(copy))
            return false;
    }
    return true;
}

} // namespace Velstrom
