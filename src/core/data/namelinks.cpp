/*
 * Turns names into rows or keys by searching a table in an order that starts with the name or with
 * the department. The department-bound lookups return early on an empty name or department, so a
 * blank never reaches the search. Most take the first row found; peopleNamed() collects every
 * match instead, and componentRef() also tests the row it found.
 */
#include "namelinks.h"

#include "table.h"

namespace Velstrom::NameLinks {

std::optional<Record> department(Database& db, const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    return Table(db, Schema::department())
        .first(Selection().onOrder(QStringLiteral("DEPARTMENT"), {name}));
}

QString departmentRef(Database& db, const QString& name)
{
    const auto row = department(db, name);
    return row ? row->ref() : QString();
}

// The filter drops only the row whose key is kDefaultDepartmentRef, so the template is recognised
// by its key even if its name changes.
QList<Record> plannedDepartments(Database& db)
{
    return Table(db, Schema::department())
        .select(Selection()
                    .onOrder(QStringLiteral("DEPARTMENT"))
                    .where(QStringLiteral("REF"), QString(kDefaultDepartmentRef),
                           Selection::Op::NotEqual));
}

// Reads all the department's people, because a full name does not show where the first name ends.
// "Ann Marie" with "Lee" and "Ann" with "Marie Lee" both match "ann  marie lee". Simplifying the
// joined name also removes the blank left by an empty first or last name.
QStringList peopleNamed(Database& db, const QString& departmentRef, const QString& fullName)
{
    const QString wanted = fullName.simplified();
    QStringList refs;
    if (wanted.isEmpty() || departmentRef.isEmpty())
        return refs;
    const QList<Record> people =
        Table(db, Schema::people())
            .select(Selection().onOrder(QStringLiteral("DEPT_FIRST"), {departmentRef}));
    for (const Record& person : people) {
        const QString name = (person.text(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                              person.text(QStringLiteral("LastName")))
                                 .simplified();
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            refs.append(person.ref());
    }
    return refs;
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

// The name is a filter and not part of the key, so the search walks the department's days in list
// order and the first match wins.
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
    // Only the first duty of that name is judged; if it is ownRef or a split duty, the result is
    // empty and no later namesake is tried.
    if (!row || row->ref() == ownRef || row->flag(QStringLiteral("SplitDuty")))
        return {};
    return row->ref();
}

} // namespace Velstrom::NameLinks
