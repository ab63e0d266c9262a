#pragma once

#include "editfields.h"
#include "record.h"
#include "saveresult.h"

#include <QCoreApplication>
#include <QString>

namespace Velstrom {

class Database;
class Lookups;
class Prompter;
struct Terms;

// Duties as the duty page and the command line create and edit them, with the page's rules: a
// split duty is made of up to four duties of its department, is left out of the duty cover
// view, and never holds another split duty or itself; a duty's name is unique in its
// department.
class DutyRecords
{
    Q_DECLARE_TR_FUNCTIONS(DutyRecords)

public:
    static constexpr int kComponents = 4;

    DutyRecords(Database& db, Lookups& lookups, const Terms& terms, Prompter* prompter = nullptr);

    // A new working duty in black, not bold; not stored until saved.
    Record newDuty(const QString& departmentRef);
    // The same without a key: saving it issues one, in the save's own transaction.
    static Record unsavedDuty(const QString& departmentRef);
    // Ticking "Split Duty" also leaves the duty out of the duty cover view; unticking shows it.
    static void setSplitDuty(Record& duty, bool split);
    static QString componentField(int component); // "Duty1" ... "Duty4"
    // Why the duty could not take this duty as a component; empty when it can.
    QString componentRefusal(const Record& duty, const QString& componentRef);
    // Sets component 1..4, or clears it for an empty key. A duty that cannot be a component
    // leaves it empty and gives the message why.
    SaveResult setComponent(Record& duty, int component, const QString& componentRef);
    // Puts the typed texts into the record and saves it in one transaction: a name another duty
    // of the department has (without regard to case) and a split duty with a component that is
    // not a plain duty of the department are refused, and so is splitting a duty that is a
    // component of another split duty. A blank name is a name like any other.
    SaveResult saveDuty(Record& duty, const TypedValues& typed = {});

private:
    Database& m_db;
    Lookups& m_lookups;
    const Terms& m_terms;
    Prompter* m_prompter;
};

} // namespace Velstrom
