#pragma once

#include "record.h"

#include <QString>

namespace Velstrom {

class Database;
class Prompter;
struct Terms;

// Duties as the duty page creates and edits them, with the page's rules: a split duty is left
// out of the duty cover view, never holds another split duty or itself, and a duty's name is
// unique in its department.
class DutyRecords
{
public:
    DutyRecords(Database& db, const Terms& terms, Prompter& prompter);

    // A new working duty in black, not bold; not stored until saved.
    Record newDuty(const QString& departmentRef);
    // Ticking "Split Duty" also leaves the duty out of the duty cover view; unticking shows it.
    static void setSplitDuty(Record& duty, bool split);
    // Sets component 1..4. A split duty, or the duty itself, is refused with the nesting message
    // and leaves the component empty. An empty key clears the component.
    bool setComponent(Record& duty, int component, const QString& dutyRef);
    // Refuses a name another duty of the department has (without regard to case); a blank name
    // is a name like any other.
    bool saveDuty(const Record& duty);

private:
    Database& m_db;
    const Terms& m_terms;
    Prompter& m_prompter;
};

} // namespace Velstrom
