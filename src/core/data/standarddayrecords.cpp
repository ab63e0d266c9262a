#include "standarddayrecords.h"

#include "app/prompter.h"
#include "recordwriter.h"
#include "refcounter.h"

namespace Velstrom {

namespace {

const QString kIndex = QStringLiteral("Index");

} // namespace

StandardDayRecords::StandardDayRecords(Database& db, Prompter& prompter)
    : m_db(db), m_prompter(prompter)
{
}

std::optional<Record> StandardDayRecords::newStandardDay(const QString& departmentRef)
{
    if (Table(m_db, Schema::standardDays())
            .count(Selection().where(QStringLiteral("DepartmentRef"), departmentRef)) >=
        kMaxPerDepartment) {
        m_prompter.inform(QStringLiteral("Only up to 15 Standard Days can be defined."));
        return std::nullopt;
    }
    Record day(Schema::standardDays());
    day.setRef(newRef(m_db, &m_prompter));
    day.setText(QStringLiteral("DepartmentRef"), departmentRef);
    day.setFlag(QStringLiteral("NoDayOnLegend"), false);
    day.setInteger(QStringLiteral("Color"), kNewColor);
    return day;
}

bool StandardDayRecords::saveStandardDay(Record& standardDay)
{
    if (standardDay.ref().isEmpty())
        return false;
    if (standardDay.isEmpty(QStringLiteral("StandardDay"))) {
        m_prompter.inform(QStringLiteral("Can not have blank Standard Day name."));
        return false;
    }
    if (standardDay.isEmpty(kIndex))
        standardDay.setInteger(kIndex, kMaxPerDepartment);
    Table days(m_db, Schema::standardDays());
    TransactionGuard guard(m_db);
    return guard.isActive() && writeRecord(days, standardDay) && guard.commit();
}

bool StandardDayRecords::storeOrder(const QStringList& standardDayRefs)
{
    Table days(m_db, Schema::standardDays());
    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return false;
    for (int position = 0; position < standardDayRefs.size(); ++position) {
        auto day = days.findByRef(standardDayRefs.at(position));
        if (!day)
            continue;
        day->setInteger(kIndex, position);
        if (!days.update(*day))
            return false;
    }
    return guard.commit();
}

} // namespace Velstrom
