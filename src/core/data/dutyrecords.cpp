#include "dutyrecords.h"

#include "app/prompter.h"
#include "recordwriter.h"
#include "refcounter.h"
#include "terms.h"

namespace Velstrom {

namespace {

const QString kSplitDuty = QStringLiteral("SplitDuty");
const QString kShiftName = QStringLiteral("ShiftName");

} // namespace

DutyRecords::DutyRecords(Database& db, const Terms& terms, Prompter& prompter)
    : m_db(db), m_terms(terms), m_prompter(prompter)
{
}

Record DutyRecords::newDuty(const QString& departmentRef)
{
    Record duty(Schema::duties());
    duty.setRef(newRef(m_db, &m_prompter));
    duty.setText(QStringLiteral("DepartmentRef"), departmentRef);
    duty.setFlag(QStringLiteral("Bold"), false);
    duty.setFlag(QStringLiteral("WorkingDay"), true);
    duty.setFlag(kSplitDuty, false);
    duty.setInteger(QStringLiteral("Color"), 0);
    duty.setFlag(QStringLiteral("NoNameOnRota"), false);
    duty.setFlag(QStringLiteral("Available"), false);
    duty.setFlag(QStringLiteral("StandardDay"), false);
    return duty;
}

void DutyRecords::setSplitDuty(Record& duty, bool split)
{
    duty.setFlag(kSplitDuty, split);
    duty.setFlag(QStringLiteral("NoNameOnRota"), split);
}

bool DutyRecords::setComponent(Record& duty, int component, const QString& dutyRef)
{
    if (component < 1 || component > 4)
        return false;
    const QString field = QStringLiteral("Duty%1").arg(component);
    if (dutyRef.isEmpty()) {
        duty.clear(field);
        return true;
    }
    const auto chosen = Table(m_db, Schema::duties()).findByRef(dutyRef);
    if (dutyRef == duty.ref() || (chosen && chosen->flag(kSplitDuty))) {
        m_prompter.inform(QStringLiteral("You can not nest a Split ") + m_terms.duty +
                          QStringLiteral(" in another Split ") + m_terms.duty);
        duty.clear(field);
        return false;
    }
    duty.setText(field, dutyRef);
    return true;
}

bool DutyRecords::saveDuty(const Record& duty)
{
    if (duty.ref().isEmpty())
        return false;
    const QString name = duty.text(kShiftName);
    Table duties(m_db, Schema::duties());
    if (duties.count(Selection()
                         .onOrder(QStringLiteral("SHIFTNAME"),
                                  {duty.text(QStringLiteral("DepartmentRef")), name})
                         .where(QStringLiteral("REF"), duty.ref(), Selection::Op::NotEqual)) > 0) {
        m_prompter.inform(QStringLiteral("Name \"") + name +
                          QStringLiteral("\" already exists. Choose a different name."));
        return false;
    }
    TransactionGuard guard(m_db);
    return guard.isActive() && writeRecord(duties, duty) && guard.commit();
}

} // namespace Velstrom
