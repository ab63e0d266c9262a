#pragma once

#include <QString>
#include <QStringList>

namespace Velstrom {

class Database;

// The option rows of the template that a database made from an older template lacks. The
// program reads every option by its ID, and a missing row reads as the option's default, but
// only a row shows on the options pages. Adding the missing rows from the template makes every
// option visible and editable there. An option whose template value would change what an
// existing department gets is added with the value that keeps the older behaviour: the
// working-time limits come in off.
namespace TemplateOptions {

// The IDs of the template's options that the database has no row for, in template order; none
// for a file without any option row (it was not made from a template).
QStringList missing(Database& db);
// Adds those rows (ID, category, order, kind, caption, width and description as the template
// has them) in one transaction; false, with nothing written, when the storage fails.
bool addMissing(Database& db, QStringList* added = nullptr);
// The value an option is given when it is added to an older database.
QString valueForOlderDatabase(const QString& id, const QString& templateValue);

} // namespace TemplateOptions

} // namespace Velstrom
