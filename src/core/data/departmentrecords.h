#pragma once

#include "editfields.h"
#include "record.h"
#include "saveresult.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace Velstrom {

class Database;
class Lookups;
class Prompter;
struct Terms;

// Departments and their people as the department and staff pages and the command line create
// and edit them. Every check of saving lives here, so that every front end makes the same ones.
class DepartmentRecords
{
    Q_DECLARE_TR_FUNCTIONS(DepartmentRecords)

public:
    // The prompter, when given, hears when no key could be issued for a new record.
    DepartmentRecords(Database& db, Lookups& lookups, const Terms& terms,
                      Prompter* prompter = nullptr);

    // A new department with its key and the three planner flags set; not stored until saved.
    // The key is empty when none could be issued; saving such a record issues one.
    Record newDepartment();
    // The same without a key: saving it issues one, in the save's own transaction.
    static Record unsavedDepartment();
    std::optional<Record> department(const QString& name);
    // Puts the typed texts into the record and saves it in one transaction: a blank name and a
    // name another department has (without regard to case) are refused. A department saved
    // for the first time receives the <Default> department's contents in the same transaction.
    // On success the record holds what was stored.
    SaveResult saveDepartment(Record& department, const TypedValues& typed = {});
    // newDepartment, the name, saveDepartment.
    SaveResult createDepartment(const QString& name);

    Record newPerson(const QString& departmentRef);
    static Record unsavedPerson(const QString& departmentRef);
    std::optional<Record> person(const QString& departmentRef, const QString& firstName,
                                 const QString& lastName);
    // Refuses a person without either name and a name pair another person of the department
    // has (without regard to case).
    SaveResult savePerson(Record& person, const TypedValues& typed = {});

private:
    Database& m_db;
    Lookups& m_lookups;
    const Terms& m_terms;
    Prompter* m_prompter;
};

} // namespace Velstrom
