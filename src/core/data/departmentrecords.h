#pragma once

#include "record.h"

#include <QString>

#include <optional>

namespace Velstrom {

class Database;
class Prompter;
struct Terms;

// Departments and their people as the department and staff pages create and edit them. The
// checks the pages make on saving live here, so that every front end makes the same ones.
class DepartmentRecords
{
public:
    DepartmentRecords(Database& db, const Terms& terms, Prompter& prompter);

    // A new department with its key; not stored until saved. The key is empty when none could
    // be issued (the user has been told), and such a record is never stored.
    Record newDepartment();
    std::optional<Record> department(const QString& name);
    // Refuses a blank name and a name another department has (without regard to case). A
    // department saved for the first time receives the <Default> department's contents.
    bool saveDepartment(const Record& department);
    // newDepartment, the name, saveDepartment.
    bool createDepartment(const QString& name);

    Record newPerson(const QString& departmentRef);
    std::optional<Record> person(const QString& departmentRef, const QString& firstName,
                                 const QString& lastName);
    // Refuses a person without either name and a name pair another person of the department has.
    bool savePerson(const Record& person);

private:
    Database& m_db;
    const Terms& m_terms;
    Prompter& m_prompter;
};

} // namespace Velstrom
