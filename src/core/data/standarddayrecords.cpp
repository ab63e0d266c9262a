/*
 * Creates, checks, saves and orders the standard days of a department, keeping their number within
 * the limit. Each save goes through saveWithOrder(), which opens one transaction, lets
 * checkAndWrite() handle the edited day and writeOrder() the list, and commits both together. A
 * refusal is a matter of the input and still lets the order be stored; a storage failure leaves
 * the transaction uncommitted. The two are told apart by the database's failure count.
 */
#include "standarddayrecords.h"

#include "recordwriter.h"
#include "refcounter.h"

namespace Velstrom {

namespace {

const QString kIndex = QStringLiteral("Index");
const QString kDepartmentRef = QStringLiteral("DepartmentRef");

int countIn(Database& db, const QString& departmentRef)
{
    return Table(db, Schema::standardDays())
        .count(Selection().where(kDepartmentRef, departmentRef));
}

} // namespace

StandardDayRecords::StandardDayRecords(Database& db, const Terms& terms, Prompter* prompter)
    : m_db(db), m_terms(terms), m_prompter(prompter)
{
}

QString StandardDayRecords::tooManyMessage()
{
    return tr("Only up to 15 Standard Days can be defined.");
}

std::optional<Record> StandardDayRecords::newStandardDay(const QString& departmentRef, QString* why)
{
    // The limit is checked here before a key is issued, and again in checkAndWrite(), as other
    // days may have been saved in between.
    if (countIn(m_db, departmentRef) >= kMaxPerDepartment) {
        if (why)
            *why = tooManyMessage();
        return std::nullopt;
    }
    Record day = unsavedStandardDay(departmentRef);
    day.setRef(newRef(m_db, m_prompter));
    return day;
}

Record StandardDayRecords::unsavedStandardDay(const QString& departmentRef)
{
    Record day(Schema::standardDays());
    day.setText(kDepartmentRef, departmentRef);
    day.setFlag(QStringLiteral("NoDayOnLegend"), false);
    day.setInteger(QStringLiteral("Color"), kNewColor);
    return day;
}

SaveResult StandardDayRecords::checkAndWrite(Record& standardDay, const TypedValues& typed)
{
    Record edited = standardDay;
    if (SaveResult applied = EditFields::apply(edited, EditFields::standardDay(), typed, m_terms);
        !applied)
        return applied;
    if (edited.text(QStringLiteral("StandardDay")).trimmed().isEmpty())
        return SaveResult::refused(tr("Can not have blank Standard Day name."));
    Table days(m_db, Schema::standardDays());
    // Only a day not yet stored counts against the limit. With 15 days stored, editing one of them
    // passes, while a record with no key, or with a key that finds no row, is refused as the
    // sixteenth.
    if ((edited.ref().isEmpty() || !days.findByRef(edited.ref())) &&
        countIn(m_db, edited.text(kDepartmentRef)) >= kMaxPerDepartment)
        return SaveResult::refused(tooManyMessage());
    // Every check is made before the first write, so a refused day leaves the transaction
    // clean for the list's order.
    if (edited.ref().isEmpty())
        edited.setRef(newRef(m_db));
    if (edited.ref().isEmpty())
        return storageFailure(m_db);
    // Positions in a full list run from 0 to 14, so 15 puts the new day behind them until the next
    // stored order numbers it.
    if (edited.isEmpty(kIndex))
        edited.setInteger(kIndex, kMaxPerDepartment);
    if (!writeRecord(days, edited))
        return storageFailure(m_db);
    edited.markUnchanged();
    standardDay = edited;
    return SaveResult::ok();
}

bool StandardDayRecords::writeOrder(const QStringList& standardDayRefs)
{
    Table days(m_db, Schema::standardDays());
    for (int position = 0; position < standardDayRefs.size(); ++position) {
        auto day = days.findByRef(standardDayRefs.at(position));
        // The fallback of -1 equals no position, so a day without one is written. A key that finds
        // no row is skipped but still uses up its number: for A, a missing key and C, A gets 0 and
        // C gets 2.
        if (!day || day->integer(kIndex, -1) == position)
            continue;
        day->setInteger(kIndex, position);
        if (!days.update(*day))
            return false;
    }
    return true;
}

SaveResult StandardDayRecords::saveStandardDay(Record& standardDay, const TypedValues& typed)
{
    return saveWithOrder(&standardDay, typed, {});
}

SaveResult StandardDayRecords::saveWithOrder(Record* standardDay, const TypedValues& typed,
                                             const QStringList& order)
{
    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return storageFailure(m_db);
    // Taken before any work, so that a rise in the count shows that the database failed and not
    // that the day was refused.
    const int failuresBefore = m_db.failureCount();
    Record edited = standardDay ? *standardDay : Record();
    const SaveResult result = standardDay ? checkAndWrite(edited, typed) : SaveResult::ok();
    if (!result && m_db.failureCount() != failuresBefore)
        return result; // a storage failure, not a refusal: nothing goes in
    if (!writeOrder(order))
        return storageFailure(m_db);
    if (!guard.commit())
        return storageFailure(m_db);
    // The caller's record is replaced only after the commit. On any failure it keeps its former
    // values and change marks, so the same save can be tried again.
    if (result && standardDay)
        *standardDay = edited;
    return result;
}

SaveResult StandardDayRecords::storeOrder(const QStringList& standardDayRefs)
{
    return saveWithOrder(nullptr, {}, standardDayRefs);
}

} // namespace Velstrom
