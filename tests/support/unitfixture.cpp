/*
 * Adds a small department, "Unit", to the database of the sample fixture, with four people, two
 * duties and a standard day, and opens a week of its own on it. The department goes in first,
 * because insert() writes its key into the rows that follow. The week is opened last, when the
 * people it takes on as staff exist. The helpers work on that week and take people by first name.
 */
#include "unitfixture.h"

#include "data/refcounter.h"
#include "data/table.h"
#include "rota/calendar.h"

#include <QTest>

namespace Velstrom::Testing {

UnitFixture::UnitFixture(const QDate& week) : m_fixture(week)
{
    Database& db = app().database;
    // This row is not added through insert(), because insert() relies on m_ref, which is known
    // only once this row has its key.
    Table departments(db, Schema::department());
    Record unit = departments.newRecord();
    unit.setRef(newRef(db));
    unit.setText(QStringLiteral("DEPARTMENT"), QStringLiteral("Unit"));
    if (!departments.insert(unit))
        qFatal("cannot add the unit");
    m_ref = unit.ref();
    for (const char* name : {"Ann", "Ben", "Cat", "Dan"})
        m_people.insert(
            QLatin1String(name),
            insert(Schema::people(), {{QStringLiteral("FirstName"), QLatin1String(name)},
                                      {QStringLiteral("LastName"), QStringLiteral("Test")}}));
    // Both duties last eight hours by the clock but count 7.5 and 7 hours, so a sum taken from the
    // times differs from one taken from "NormalHours". They overlap from 13:00 to 15:00.
    m_early = insert(Schema::duties(), {{QStringLiteral("ShiftName"), QStringLiteral("Early")},
                                        {QStringLiteral("StartTime"), QStringLiteral("07:00")},
                                        {QStringLiteral("StopTime"), QStringLiteral("15:00")},
                                        {QStringLiteral("NormalHours"), QStringLiteral("7.5")}});
    m_late = insert(Schema::duties(), {{QStringLiteral("ShiftName"), QStringLiteral("Late")},
                                       {QStringLiteral("StartTime"), QStringLiteral("13:00")},
                                       {QStringLiteral("StopTime"), QStringLiteral("21:00")},
                                       {QStringLiteral("NormalHours"), QStringLiteral("7")}});
    m_holiday =
        insert(Schema::standardDays(), {{QStringLiteral("StandardDay"), QStringLiteral("Holiday")},
                                        {QStringLiteral("Abbr_AM"), QStringLiteral("Hol")},
                                        {QStringLiteral("Abbr_PM"), QStringLiteral("*")},
                                        {QStringLiteral("Color"), QStringLiteral("65280")}});
    m_week = std::make_unique<RotaWeek>(app(), QStringLiteral("Unit"));
    m_week->showWeek(week);
    if (!m_week->addStaff())
        qFatal("cannot add the unit's staff");
}

QString UnitFixture::insert(const TableDef& table, const Fields& fields)
{
    Table t(app().database, table);
    Record row = t.newRecord();
    row.setRef(newRef(app().database));
    // Tables without this field are left alone. The caller's fields are written afterwards, so a
    // "DepartmentRef" among them replaces the unit's key.
    if (row.hasField(QStringLiteral("DepartmentRef")))
        row.setText(QStringLiteral("DepartmentRef"), m_ref);
    for (const auto& [field, value] : fields)
        row.setText(field, value);
    if (!t.insert(row))
        qFatal("cannot insert into %s: %s", qPrintable(table.name), qPrintable(t.lastError()));
    // The key is returned so that the caller can link further rows to this one, as addMembers()
    // does with the key of an assignment.
    return row.ref();
}

void UnitFixture::addMembers(const QString& assignmentRef, const QStringList& firstNames)
{
    // Adds one row for each name in the list and does not look for rows already there, so a name
    // given twice is inserted twice.
    for (const QString& name : firstNames)
        insert(Schema::members(), {{QStringLiteral("ShiftRef"), assignmentRef},
                                   {QStringLiteral("PeopleRef"), person(name)}});
}

Record UnitFixture::row(const QString& firstName)
{
    const auto found = m_week->row(person(firstName));
    if (!found)
        qFatal("no row for %s", qPrintable(firstName));
    return *found;
}

QStringList UnitFixture::holders(const QString& assignmentRef)
{
    QStringList names;
    // The values select the rows of this unit, assignment, year and week, in the order the
    // "SHIFT1" index expects them. The year is passed as text and the week as a number.
    const QList<Record> rows = Table(app().database, Schema::shiftHistory())
                                   .select(Selection().onOrder(
                                       QStringLiteral("SHIFT1"),
                                       {m_ref, assignmentRef, m_week->yearText(), m_week->week()}));
    for (const Record& row : rows)
        names.append(app().lookups.personNames(row.text(QStringLiteral("PeopleRef"))).first);
    // The rows do not come in order of name, so sorting lets a test compare with a fixed
    // alphabetical list. Someone with two matching rows appears twice.
    names.sort();
    return names;
}

void UnitFixture::held(const QString& assignmentRef, const QString& firstName, int weeksBack)
{
    int week = m_week->week(), year = m_week->year();
    // Goes back one week at a time and carries week and year together, so that the year follows
    // when a step crosses into the one before. With weeksBack at 0 the assignment is recorded in
    // the week shown.
    for (int i = 0; i < weeksBack; ++i)
        std::tie(week, year) = Calendar::previousWeek(week, year, 1);
    QVERIFY(m_week->history().recordAssignment(
        {m_ref, QString::number(year), week, person(firstName)}, assignmentRef, false));
}

} // namespace Velstrom::Testing
