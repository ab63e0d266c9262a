#pragma once

#include "record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Velstrom {

class Database;

// Names resolved to rows: what a person types on the command line or picks in a window, and the
// references between rows of a department that travel by name when rows move between departments
// or databases. One rule per kind of name, used by every caller. Each lookup takes the first row
// of that name in the department's order (names compare without regard to case); empty when
// there is none.
namespace NameLinks {

// The template department whose contents new departments receive.
inline constexpr QLatin1String kDefaultDepartmentRef("0");

std::optional<Record> department(Database& db, const QString& name);
QString departmentRef(Database& db, const QString& name);
// Every department a rota or a planner is kept for, by name: all but <Default>.
QList<Record> plannedDepartments(Database& db);

// The department's people whose "FIRST LAST" is the name given. Blanks around and between the
// words do not count, nor does case; either name may be empty, and a first or last name may
// itself hold a blank. More than one key when namesakes share the department.
QStringList peopleNamed(Database& db, const QString& departmentRef, const QString& fullName);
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
