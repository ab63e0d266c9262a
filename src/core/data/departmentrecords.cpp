/*
 * Creates, finds and saves departments and people. A save applies the typed values to a working
 * copy, checks the name, and then issues a missing key, tests that the name is free and writes the
 * row, all inside one transaction. The caller's record is replaced only after the commit, so a
 * refused or failed save leaves it as it was. A department stored for the first time also receives
 * the default contents in that same transaction.
 */
#include "departmentrecords.h"

#include "app/prompter.h"
#include "departmentdefaults.h"
#include "lookups.h"
#include "namelinks.h"
#include "recordwriter.h"
#include "refcounter.h"
#include "terms.h"

namespace Velstrom {

namespace {

const QString kName = QStringLiteral("DEPARTMENT");
const QString kFirstName = QStringLiteral("FirstName");
const QString kLastName = QStringLiteral("LastName");
const QString kDepartmentRef = QStringLiteral("DepartmentRef");

} // namespace

DepartmentRecords::DepartmentRecords(Database& db, Lookups& lookups, const Terms& terms,
                                     Prompter* prompter)
    : m_db(db), m_lookups(lookups), m_terms(terms), m_prompter(prompter)
{
}

// Issues the key at once, before anything is stored. If no key could be had the record comes back
// with an empty one, and saveDepartment tries again.
Record DepartmentRecords::newDepartment()
{
    Record department = unsavedDepartment();
    department.setRef(newRef(m_db, m_prompter));
    return department;
}

Record DepartmentRecords::unsavedDepartment()
{
    Record department(Schema::department());
    // These three options start switched on for a new department; typed values applied by the save
    // can still change them.
    for (const char* flag : {"YP_UpdateRota", "YP_ColorsOnRota", "ROTA_UpdateYP"})
        department.setFlag(QLatin1String(flag), true);
    return department;
}

std::optional<Record> DepartmentRecords::department(const QString& name)
{
    return NameLinks::department(m_db, name);
}

SaveResult DepartmentRecords::saveDepartment(Record& department, const TypedValues& typed)
{
    Record edited = department;
    if (SaveResult applied = EditFields::apply(edited, EditFields::department(), typed, m_terms);
        !applied)
        return applied;
    // Checked before the transaction starts, so a blank name takes neither a lock nor a key. A
    // name of spaces alone counts as blank.
    const QString name = edited.text(kName);
    if (name.trimmed().isEmpty())
        return SaveResult::refused(
            tr("Can not have blank %1 name. Choose a name before saving.").arg(m_terms.department));

    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return storageFailure(m_db);
    // A record that already has a key keeps it, whether it was loaded or came from newDepartment.
    if (edited.ref().isEmpty())
        edited.setRef(newRef(m_db));
    if (edited.ref().isEmpty())
        return storageFailure(m_db);
    // The record's own key is passed along so that saving a department under its present name
    // isn't taken for a clash.
    if (!m_lookups.departmentNameIsFree(name, edited.ref()))
        return SaveResult::refused(tr("%1 name \"%2\" already exists. Choose a different name.")
                                       .arg(m_terms.department, name));
    Table departments(m_db, Schema::department());
    // Must be found out before the write, after which the row would exist in any case. Having a
    // key proves nothing, since newDepartment issues one for a row not yet stored.
    const bool isNew = !departments.findByRef(edited.ref());
    if (!writeRecord(departments, edited))
        return storageFailure(m_db);
    RecordingPrompter silent; // copying asks nothing and tells nothing
    // Runs before the commit, so if the copying fails the new department isn't kept either. An
    // existing department is never given the defaults by a save.
    if (isNew && !DepartmentDefaults(m_db, m_terms, silent)
                      .copyInto(edited.ref(), DepartmentDefaults::Kinds::all()))
        return SaveResult::refused(keyCounterFailed(m_db)
                                       ? m_db.keyFailure()
                                       : tr("Error Reading <Default>\n\n%1").arg(m_db.lastError()));
    if (!guard.commit())
        return storageFailure(m_db);
    // Only now do the stored row and the record agree; marking it earlier would hide unsaved edits
    // if the commit failed.
    edited.markUnchanged();
    department = edited;
    return SaveResult::ok();
}

SaveResult DepartmentRecords::createDepartment(const QString& name)
{
    // The key is issued by the save, inside its transaction: a refused name uses none.
    Record department = unsavedDepartment();
    // The name goes in as a typed value, so it passes the same checks as one entered by the user.
    return saveDepartment(department, {{kName, name}});
}

Record DepartmentRecords::newPerson(const QString& departmentRef)
{
    Record person = unsavedPerson(departmentRef);
    person.setRef(newRef(m_db, m_prompter));
    return person;
}

// The person has no key yet; savePerson issues one when it finds the key empty.
Record DepartmentRecords::unsavedPerson(const QString& departmentRef)
{
    Record person(Schema::people());
    person.setText(kDepartmentRef, departmentRef);
    person.setFlag(QStringLiteral("DoNotRota"), false);
    return person;
}

// Matches all three values, so a person with just a first name is found by passing an empty last
// name.
std::optional<Record> DepartmentRecords::person(const QString& departmentRef,
                                                const QString& firstName, const QString& lastName)
{
    return Table(m_db, Schema::people())
        .first(Selection().onOrder(QStringLiteral("DEPT_FIRST"),
                                   {departmentRef, firstName, lastName}));
}

SaveResult DepartmentRecords::savePerson(Record& person, const TypedValues& typed)
{
    Record edited = person;
    if (SaveResult applied = EditFields::apply(edited, EditFields::person(), typed, m_terms);
        !applied)
        return applied;
    const QString first = edited.text(kFirstName);
    const QString last = edited.text(kLastName);
    // One of the two names is enough: "Ann" with no last name is accepted, two blanks are not.
    if (first.trimmed().isEmpty() && last.trimmed().isEmpty())
        return SaveResult::refused(tr("Can not have blank name. Firstname or Lastname required."));

    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return storageFailure(m_db);
    if (edited.ref().isEmpty())
        edited.setRef(newRef(m_db));
    if (edited.ref().isEmpty())
        return storageFailure(m_db);
    // The person's department is part of the test, and their own key lets an unchanged name
    // through.
    if (!m_lookups.personNameIsFree(edited.text(kDepartmentRef), first, last, edited.ref()))
        return SaveResult::refused(
            tr("Name \"%1 %2\" already exists. Choose a different name.").arg(first, last));
    Table people(m_db, Schema::people());
    // The commit is tried only after a successful write, and either failure leaves the caller's
    // record untouched.
    if (!writeRecord(people, edited) || !guard.commit())
        return storageFailure(m_db);
    edited.markUnchanged();
    person = edited;
    return SaveResult::ok();
}

} // namespace Velstrom
