#pragma once

#include <QString>

namespace Velstrom {

class Database;

// References between rows of a department are carried by name when rows move between
// departments or databases, and resolved again in the receiving department. Each lookup takes
// the first row of that name in the department's order (names compare without regard to case);
// empty when there is none.
namespace NameLinks {

QString departmentRef(Database& db, const QString& name);
QString dutyRef(Database& db, const QString& departmentRef, const QString& name);
QString assignmentRef(Database& db, const QString& departmentRef, const QString& name);
// The first standard day of that name in the department's list order.
QString standardDayRef(Database& db, const QString& departmentRef, const QString& name);

// A duty of that name to serve as a component of the split duty ownRef. A split duty never
// holds another split duty or itself (the duty page refuses both), so a namesake that is either
// resolves to nothing rather than to a loop.
QString componentRef(Database& db, const QString& departmentRef, const QString& ownRef,
                     const QString& name);

} // namespace NameLinks

} // namespace Velstrom
