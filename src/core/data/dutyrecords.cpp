/*
 * Builds duty records and stores them once the name and split-duty rules hold. A record starts in
 * newDuty or unsavedDuty, takes its parts through setComponent or typed texts, and is written by
 * saveDuty. componentRefusal is the one test of a single part: setComponent asks it while the duty
 * is edited, and saveDuty asks it again inside the transaction, since typed texts can fill Duty1
 * to Duty4 directly.
 */
#include "dutyrecords.h"

#include "lookups.h"
#include "recordwriter.h"
#include "refcounter.h"
#include "terms.h"

namespace Velstrom {

namespace {

const QString kSplitDuty = QStringLiteral("SplitDuty");
const QString kShiftName = QStringLiteral("ShiftName");
const QString kDepartmentRef = QStringLiteral("DepartmentRef");

} // namespace

DutyRecords::DutyRecords(Database& db, Lookups& lookups, const Terms& terms, Prompter* prompter)
    : m_db(db), m_lookups(lookups), m_terms(terms), m_prompter(prompter)
{
}

Record DutyRecords::newDuty(const QString& departmentRef)
{
    Record duty = unsavedDuty(departmentRef);
    duty.setRef(newRef(m_db, m_prompter));
    return duty;
}

Record DutyRecords::unsavedDuty(const QString& departmentRef)
{
    Record duty(Schema::duties());
    duty.setText(kDepartmentRef, departmentRef);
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
    // Both flags change together here; saveDuty writes them as it finds them.
    duty.setFlag(kSplitDuty, split);
    duty.setFlag(QStringLiteral("NoNameOnRota"), split);
}

QString DutyRecords::componentField(int component)
{
    return QStringLiteral("Duty%1").arg(component);
}

QString DutyRecords::componentRefusal(const Record& duty, const QString& componentRef)
{
    // The empty slot has to come first: a duty without a key yet would otherwise equal it and seem
    // to contain itself.
    if (componentRef.isEmpty())
        return {};
    if (componentRef == duty.ref() || m_lookups.isSplitDuty(componentRef))
        return tr("You can not nest a Split %1 in another Split %1").arg(m_terms.duty);
    // A key that matches no duty ends here too, because isSplitDuty and dutyInDepartment both
    // answer false for it.
    if (!m_lookups.dutyInDepartment(componentRef, duty.text(kDepartmentRef)))
        return tr("A Split %1 is made of %2 of its own %3.")
            .arg(m_terms.duty, m_terms.duties, m_terms.department);
    return {};
}

SaveResult DutyRecords::setComponent(Record& duty, int component, const QString& componentRef)
{
    // A number such as 0 or 5 stops here, before componentField could name a field outside Duty1
    // to Duty4, and the record stays as it was.
    if (component < 1 || component > kComponents)
        return SaveResult::refused(
            tr("A Split %1 has at most %2 parts.").arg(m_terms.duty).arg(kComponents));
    const QString field = componentField(component);
    const QString why = componentRefusal(duty, componentRef);
    if (!why.isEmpty() || componentRef.isEmpty()) {
        duty.clear(field);
        return why.isEmpty() ? SaveResult::ok() : SaveResult::refused(why);
    }
    duty.setText(field, componentRef);
    return SaveResult::ok();
}

SaveResult DutyRecords::saveDuty(Record& duty, const TypedValues& typed)
{
    // Everything below works on a copy, so a refusal or a failed write leaves the caller's record
    // unchanged, without a key issued on the way.
    Record edited = duty;
    if (SaveResult applied = EditFields::apply(edited, EditFields::duty(), typed, m_terms);
        !applied)
        return applied;

    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return storageFailure(m_db);
    // The key must exist before the checks below: the name check leaves out the row with this key,
    // and the nesting checks compare parts with it.
    if (edited.ref().isEmpty())
        edited.setRef(newRef(m_db));
    if (edited.ref().isEmpty())
        return storageFailure(m_db);
    const QString departmentRef = edited.text(kDepartmentRef);
    const QString name = edited.text(kShiftName);
    if (!m_lookups.dutyNameIsFree(departmentRef, name, edited.ref()))
        return SaveResult::refused(
            tr("Name \"%1\" already exists. Choose a different name.").arg(name));
    Table duties(m_db, Schema::duties());
    if (edited.flag(kSplitDuty)) {
        for (int k = 1; k <= kComponents; ++k) {
            const QString why = componentRefusal(edited, edited.text(componentField(k)));
            if (!why.isEmpty())
                return SaveResult::refused(why);
        }
        // Splitting a duty that another split duty is made of would nest one in the other.
        Selection partOfAnother;
        partOfAnother.onOrder(QStringLiteral("SHIFTNAME"), {departmentRef})
            .where(kSplitDuty, QStringLiteral("T"));
        // The duty's own stored row is passed over. If A is a split duty with Duty2 = B, saving B
        // as a split duty is refused here.
        for (const Record& other : duties.select(partOfAnother))
            for (int k = 1; k <= kComponents; ++k)
                if (other.ref() != edited.ref() && other.text(componentField(k)) == edited.ref())
                    return SaveResult::refused(
                        tr("You can not nest a Split %1 in another Split %1").arg(m_terms.duty));
    }
    // The commit is tried only after a successful write, and the caller's record is replaced only
    // after both.
    if (!writeRecord(duties, edited) || !guard.commit())
        return storageFailure(m_db);
    edited.markUnchanged();
    duty = edited;
    return SaveResult::ok();
}

} // namespace Velstrom
