/*
 * Answers questions about people, duties, assignments, departments and standard days by reading
 * their rows, mostly from a key. Names, abbreviations and colours of missing rows come back as an
 * empty text or 0, while the duty details come back as nullopt. Rows read through held can be kept
 * in memory between calls, which holdRows turns on and off; the checks for free names always count
 * in the table itself. Two methods also write, each inside its own transaction.
 */
#include "lookups.h"

#include "bracketfields.h"
#include "namelinks.h"
#include "optionsstore.h"
#include "table.h"

namespace Velstrom {

namespace {

const QString kRef = QStringLiteral("REF");

std::optional<Record> byRef(Database& db, const TableDef& table, const QString& ref)
{
    return Table(db, table).findByRef(ref);
}

QString textOf(const std::optional<Record>& row, const QString& field)
{
    return row ? row->text(field) : QString();
}

} // namespace

Lookups::Lookups(Database& db, OptionsStore& options) : m_db(&db), m_options(&options) {}

void Lookups::holdRows(bool hold)
{
    // The kept rows are dropped on every call, so holdRows(true) while already holding starts
    // afresh with current rows.
    m_holding = hold;
    m_heldRows.clear();
}

std::optional<Record> Lookups::held(const TableDef& table, const QString& ref)
{
    if (!m_holding)
        return byRef(*m_db, table, ref);
    // The table name is part of the key because rows of different tables can have the same ref,
    // and all of them share this one map.
    const QString key = table.name + QLatin1Char('/') + ref;
    auto found = m_heldRows.constFind(key);
    // A missing row is kept as well, as an empty optional, so it is searched for only once. The
    // other side of this is that a row added or changed later is not seen until holdRows is called
    // again.
    if (found == m_heldRows.constEnd())
        found = m_heldRows.insert(key, byRef(*m_db, table, ref));
    return *found;
}

QString Lookups::personDisplayName(const QString& personRef)
{
    // The option is read only while no template is kept; later calls format with the kept one,
    // which spares a read for each name.
    if (!m_nameTemplate)
        m_nameTemplate =
            m_options->getOption(QStringLiteral("ROT8"), QStringLiteral("[FIRSTNAME] [LASTNAME]"));
    const auto person = byRef(*m_db, Schema::people(), personRef);
    if (!person)
        return {};
    return formatPersonName(*m_nameTemplate, person->text(QStringLiteral("FirstName")),
                            person->text(QStringLiteral("Title")),
                            person->text(QStringLiteral("LastName")));
}

QString Lookups::personFullName(const QString& personRef)
{
    const auto person = byRef(*m_db, Schema::people(), personRef);
    if (!person)
        return {};
    return person->text(QStringLiteral("FirstName")) + QLatin1Char(' ') +
           person->text(QStringLiteral("LastName"));
}

std::pair<QString, QString> Lookups::personNames(const QString& personRef)
{
    const auto person = byRef(*m_db, Schema::people(), personRef);
    if (!person)
        return {};
    return {person->text(QStringLiteral("FirstName")), person->text(QStringLiteral("LastName"))};
}

// The exact first and last name, as the staff page keeps them unique; a typed "FIRST LAST" is
// NameLinks::peopleNamed.
QString Lookups::personRefByName(const QString& departmentRef, const QString& firstName,
                                 const QString& lastName)
{
    const auto person = Table(*m_db, Schema::people())
                            .first(Selection().onOrder(QStringLiteral("DEPT_FIRST"),
                                                       {departmentRef, firstName, lastName}));
    return person ? person->ref() : QString();
}

bool Lookups::personNameIsFree(const QString& departmentRef, const QString& firstName,
                               const QString& lastName, const QString& ownRef)
{
    // The record's own row is left out of the count, so saving a person under an unchanged name
    // does not clash with itself. The two other checks for free names work the same way.
    return Table(*m_db, Schema::people())
               .count(
                   Selection()
                       .onOrder(QStringLiteral("DEPT_FIRST"), {departmentRef, firstName, lastName})
                       .where(kRef, ownRef, Selection::Op::NotEqual)) == 0;
}

bool Lookups::movePersonToDepartment(const QString& personRef, const QString& departmentRef)
{
    Table people(*m_db, Schema::people());
    auto person = people.findByRef(personRef);
    // An unknown person or an empty target is turned away before anything is written, so no person
    // ends up without a department through this call.
    if (!person || departmentRef.isEmpty())
        return false;
    TransactionGuard guard(*m_db);
    Table members(*m_db, Schema::members());
    const QString current = person->text(QStringLiteral("DepartmentRef"));
    // The member rows of the old department go before the person's department changes, as they are
    // found by the old key. A negative result means failure; 0 rows removed is fine, for a person
    // who had none. Moving someone to the department they are already in removes their member rows
    // too.
    if (members.removeWhere(
            Selection().onOrder(QStringLiteral("DEPT_PEOPLE_SHIFT"), {current, personRef})) < 0)
        return false;
    person->setText(QStringLiteral("DepartmentRef"), departmentRef);
    // The commit is reached only when the update succeeded, so the removal and the move are
    // committed together.
    return people.update(*person) && guard.commit();
}

QString Lookups::dutyName(const QString& dutyRef)
{
    return textOf(held(Schema::duties(), dutyRef), QStringLiteral("ShiftName"));
}

bool Lookups::isSplitDuty(const QString& dutyRef)
{
    const auto duty = dutyRow(dutyRef);
    // An unknown key gives false, the same answer as a plain duty. A caller that must tell them
    // apart needs a second question, as DutyRecords::componentRefusal does with dutyInDepartment.
    return duty && duty->flag(QStringLiteral("SplitDuty"));
}

std::optional<QStringList> Lookups::splitDutyParts(const QString& dutyRef)
{
    const auto duty = dutyRow(dutyRef);
    if (!duty)
        return std::nullopt;
    // The list has four entries whatever the duty holds, with empty texts for unused slots, so
    // entry 0 is Duty1 and entry 3 is Duty4. The SplitDuty flag is not looked at here. The count
    // has to keep in step with DutyRecords::kComponents.
    QStringList parts;
    for (int i = 1; i <= 4; ++i)
        parts.append(duty->text(QStringLiteral("Duty%1").arg(i)));
    return parts;
}

std::optional<DutyAttributes> Lookups::dutyAttributes(const QString& dutyRef)
{
    const auto duty = dutyRow(dutyRef);
    if (!duty)
        return std::nullopt;
    // The values are matched to the members of DutyAttributes by position, so a change of order
    // there needs the same change here. The flags stay as their stored text, and an unset colour
    // becomes 0.
    return DutyAttributes{
        duty->text(QStringLiteral("ShiftName")), duty->text(QStringLiteral("StartTime")),
        duty->text(QStringLiteral("StopTime")),  duty->text(QStringLiteral("Bold")),
        duty->text(QStringLiteral("Available")), duty->integer(QStringLiteral("Color"), 0)};
}

std::optional<DutyHours> Lookups::dutyHours(const QString& dutyRef)
{
    const auto duty = dutyRow(dutyRef);
    if (!duty)
        return std::nullopt;
    // The hours are passed on as text, which keeps an empty field distinct from a stored 0.
    return DutyHours{duty->text(QStringLiteral("NormalHours")),
                     duty->text(QStringLiteral("OvertimeHours")),
                     duty->text(QStringLiteral("OtherHours"))};
}

bool Lookups::dutyInDepartment(const QString& dutyRef, const QString& departmentRef)
{
    const auto duty = dutyRow(dutyRef);
    // The department key is compared exactly, not without case.
    return duty && duty->text(QStringLiteral("DepartmentRef")) == departmentRef;
}

bool Lookups::dutyNameIsFree(const QString& departmentRef, const QString& name,
                             const QString& ownRef)
{
    return Table(*m_db, Schema::duties())
               .count(Selection()
                          .onOrder(QStringLiteral("SHIFTNAME"), {departmentRef, name})
                          .where(kRef, ownRef, Selection::Op::NotEqual)) == 0;
}

QString Lookups::assignmentName(const QString& assignmentRef)
{
    return textOf(held(Schema::shifts(), assignmentRef), QStringLiteral("ShiftName"));
}

QString Lookups::assignmentAbbreviation(const QString& assignmentRef)
{
    return textOf(held(Schema::shifts(), assignmentRef), QStringLiteral("ShiftABBR"));
}

bool Lookups::showAssignmentNameOnRota(const QString& assignmentRef)
{
    const auto shift = held(Schema::shifts(), assignmentRef);
    // The flag has to be set on an existing row to hide the name; an assignment that cannot be
    // found counts as shown.
    return !(shift && shift->flag(QStringLiteral("NoNameOnRota")));
}

QString Lookups::defaultAssignment(const QString& departmentRef)
{
    // If several assignments of the department are marked as default, the first in this order
    // wins; with none, the key is empty.
    const auto shift = Table(*m_db, Schema::shifts())
                           .first(Selection().onOrder(QStringLiteral("DEPT_DEFAULT"),
                                                      {departmentRef, QStringLiteral("T")}));
    return shift ? shift->ref() : QString();
}

// By the one rule of department names the command line and the windows share.
QString Lookups::departmentRefByName(const QString& name)
{
    return NameLinks::departmentRef(*m_db, name);
}

bool Lookups::departmentExists(const QString& name)
{
    return NameLinks::department(*m_db, name).has_value();
}

bool Lookups::departmentNameIsFree(const QString& name, const QString& ownRef)
{
    return Table(*m_db, Schema::department())
               .count(Selection()
                          .onOrder(QStringLiteral("DEPARTMENT"), {name})
                          .where(kRef, ownRef, Selection::Op::NotEqual)) == 0;
}

QString Lookups::standardDayName(qint64 number)
{
    // The number of a standard day is also its key, written as decimal text: 3 looks up the row
    // with ref "3".
    const auto day = held(Schema::standardDays(), QString::number(number));
    return day ? day->text(QStringLiteral("StandardDay")) : QString();
}

QString Lookups::standardDayAbbrAM(qint64 number)
{
    const auto day = held(Schema::standardDays(), QString::number(number));
    return day ? day->text(QStringLiteral("Abbr_AM")) : QString();
}

QString Lookups::standardDayAbbrPM(qint64 number)
{
    const auto day = held(Schema::standardDays(), QString::number(number));
    return day ? day->text(QStringLiteral("Abbr_PM")) : QString();
}

int Lookups::standardDayColor(qint64 number)
{
    const auto day = held(Schema::standardDays(), QString::number(number));
    // A missing day and a day stored with colour 0 give the same answer, so 0 does not tell
    // whether the day exists.
    return day ? day->integer(QStringLiteral("Color"), 0) : 0;
}

bool Lookups::setStandardDayPosition(const QString& standardDayRef, int position)
{
    Table days(*m_db, Schema::standardDays());
    auto day = days.findByRef(standardDayRef);
    if (!day)
        return false;
    // Only the Index field changes. The positions of other days are not moved, so a caller who
    // reorders the list has to set each affected day.
    day->setInteger(QStringLiteral("Index"), position);
    TransactionGuard guard(*m_db);
    return days.update(*day) && guard.commit();
}

} // namespace Velstrom
