#include "namelinks.h"

#include "table.h"

namespace Velstrom::NameLinks {

QString departmentRef(Database& db, const QString& name)
{
    const auto row = Table(db, Schema::department())
                         .first(Selection().onOrder(QStringLiteral("DEPARTMENT"), {name}));
    return row ? row->ref() : QString();
}

QString dutyRef(Database& db, const QString& departmentRef, const QString& name)
{
    if (name.isEmpty() || departmentRef.isEmpty())
        return {};
    const auto row =
        Table(db, Schema::duties())
            .first(Selection().onOrder(QStringLiteral("SHIFTNAME"), {departmentRef, name}));
    return row ? row->ref() : QString();
}

QString assignmentRef(Database& db, const QString& departmentRef, const QString& name)
{
    if (name.isEmpty() || departmentRef.isEmpty())
        return {};
    const auto row =
        Table(db, Schema::shifts())
            .first(Selection().onOrder(QStringLiteral("DEPT_NAME"), {departmentRef, name}));
    return row ? row->ref() : QString();
}

QString standardDayRef(Database& db, const QString& departmentRef, const QString& name)
{
    if (name.isEmpty() || departmentRef.isEmpty())
        return {};
    const auto row = Table(db, Schema::standardDays())
                         .first(Selection()
                                    .onOrder(QStringLiteral("DeptIndex"), {departmentRef})
                                    .where(QStringLiteral("StandardDay"), name));
    return row ? row->ref() : QString();
}

QString componentRef(Database& db, const QString& departmentRef, const QString& ownRef,
                     const QString& name)
{
    if (name.isEmpty() || departmentRef.isEmpty())
        return {};
    const auto row =
        Table(db, Schema::duties())
            .first(Selection().onOrder(QStringLiteral("SHIFTNAME"), {departmentRef, name}));
    if (!row || row->ref() == ownRef || row->flag(QStringLiteral("SplitDuty")))
        return {};
    return row->ref();
}

} // namespace Velstrom::NameLinks
