/*
 * Moves rows from an old database into a new one: readAll() queries the old side, and Table writes
 * records on the new side. copyTableRows() carries a table over by field name, mergeOptions()
 * updates options the new table already has, and buildDutiesFromOldDays() turns times held in old
 * assignments into duties that the new assignments name. That last step looks up departments and
 * assignments in the new database, so their rows must be there first. The bool functions return
 * false on failure, and an error from reading the old rows is handed to the target for the caller
 * to find.
 */
#include "upgraderows.h"

#include "data/database.h"
#include "data/refcounter.h"
#include "data/table.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Velstrom::UpgradeRows {

namespace {

// Rows of an old table, every column, in the order they were written.
bool readAll(Database& old, const QString& tableName, const QString& orderBy, QSqlQuery* query)
{
    *query = QSqlQuery(old.connection());
    // The callers walk the rows once from first to last, so the driver need not keep earlier rows
    // in memory.
    query->setForwardOnly(true);
    if (query->exec(
            QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(Sql::quoted(tableName), orderBy)))
        return true;
    // The error lands on the old database; each caller copies it to the target before returning
    // false.
    old.setLastError(query->lastError());
    return false;
}

// A text as the field stores it (cut to its width), so that what is compared is what is kept.
QString fitted(const TableDef& table, const QString& field, const QString& text)
{
    return Record::toStorage(table.field(table.fieldIndex(field)), text).toString();
}

// The few fields of a duty that matching needs, kept in memory so that the table is not queried
// again for each day.
struct Duty
{
    QString ref;
    QString name;
    QString start;
    QString stop;
};

} // namespace

bool copyTableRows(Database& target, Database& old, const QString& tableName)
{
    const TableDef* def = Schema::table(tableName);
    if (!def) {
        target.setLastError(QStringLiteral("There is no table %1").arg(tableName));
        return false;
    }
    if (!old.hasTable(def->name))
        return true;
    const QSqlRecord columns = old.connection().record(def->name);
    // One entry per field of the new table, holding the column's position in the old table or -1
    // where it is absent. The positions are used on the SELECT * result below, so both must list
    // the columns in the same order.
    QList<int> oldIndex;
    for (const FieldDef& field : def->fields)
        oldIndex.append(columns.indexOf(field.name));
    QSqlQuery rows;
    if (!readAll(old, def->name, QStringLiteral("rowid"), &rows)) {
        target.setLastError(old.lastError());
        return false;
    }
    Table table(target, *def);
    // Each record starts from newRecord(), and a field with index -1 keeps what that gave it. The
    // first failed insert stops the copy, and the rows already inserted are left for the caller's
    // transaction to undo.
    while (rows.next()) {
        Record record = table.newRecord();
        for (int i = 0; i < oldIndex.size(); ++i)
            if (oldIndex.at(i) >= 0)
                record.setStorageValue(i, rows.value(oldIndex.at(i)));
        if (!table.insert(record))
            return false;
    }
    return true;
}

bool emptyTablesExcept(Database& db, const QString& keptTableName)
{
    // A name the schema does not know gives null, which matches no table, so nothing is spared.
    const TableDef* kept = Schema::table(keptTableName);
    for (const QString& name : Schema::checkedTableOrder()) {
        const TableDef* table = Schema::table(name);
        if (!table || table == kept || !db.hasTable(table->name))
            continue;
        if (!db.exec(QStringLiteral("DELETE FROM %1").arg(Sql::quoted(table->name))))
            return false;
    }
    return true;
}

// The rules run in order and a later one overwrites the text of an earlier one, so their order
// matters. "08:00" and "16:00" give "08:00 - 16:00", "*" and "16:00" give "- 16:00", "08:00" and
// "*" give "08:00", and "*" with "*" ends as "*". Two empty texts give an empty one.
QString combineStartStop(const QString& start, const QString& stop)
{
    const bool hasStart = !start.isEmpty();
    const bool hasStop = !stop.isEmpty();
    QString text;
    if (hasStart && hasStop)
        text = start + QStringLiteral(" - ") + stop;
    if (!hasStart && !hasStop)
        text.clear();
    if ((!hasStart || start == QLatin1String("*")) && hasStop)
        text = QStringLiteral("- ") + stop;
    if (hasStart && (!hasStop || stop == QLatin1String("*")))
        text = start;
    // A leading "+" joins the rest with a space and a leading "&" joins it directly: "Late" with
    // "+A" gives "Late A", with "&A" it gives "LateA". A lone "+" or "&" has nothing to join and
    // stays an ordinary stop text.
    if (hasStart && hasStop && stop.size() > 1 && stop.startsWith(QLatin1Char('+')))
        text = start + QLatin1Char(' ') + stop.mid(1);
    if (hasStart && hasStop && stop.size() > 1 && stop.startsWith(QLatin1Char('&')))
        text = start + stop.mid(1);
    return text;
}

QString replaceYearFields(const QString& value, QStringList* shown)
{
    QString result = value;
    // The replacement contains neither searched text, so the second pass cannot hit the result of
    // the first. For "[STARTYEAR]-[YEAR]", shown receives that text and then
    // "[CURRENTYEAR]-[YEAR]", and the result is "[CURRENTYEAR]-[CURRENTYEAR]".
    for (const QLatin1String field : {QLatin1String("[STARTYEAR]"), QLatin1String("[YEAR]")}) {
        const qsizetype at = result.indexOf(field, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        if (shown)
            shown->append(result);
        result.replace(at, field.size(), QStringLiteral("[CURRENTYEAR]"));
    }
    return result;
}

bool mergeOptions(Database& target, Database& old, QStringList* shown)
{
    const TableDef& def = Schema::options();
    if (!old.hasTable(def.name))
        return true;
    QSqlQuery rows;
    if (!readAll(old, def.name, QStringLiteral("\"ID\""), &rows)) {
        target.setLastError(old.lastError());
        return false;
    }
    const QSqlRecord columns = rows.record();
    const int idColumn = columns.indexOf(QStringLiteral("ID"));
    const int valueColumn = columns.indexOf(QStringLiteral("Value"));
    if (idColumn < 0 || valueColumn < 0)
        return true;
    Table options(target, def);
    while (rows.next()) {
        const QString id = rows.value(idColumn).toString();
        // Options are matched by ID and only updated: one that exists solely in the old database
        // is dropped, and one that exists solely in the new database keeps its value.
        auto row = options.first(Selection().where(QStringLiteral("ID"), id));
        if (!row)
            continue;
        const QString oldValue = rows.value(valueColumn).toString();
        // The raw old value is compared, before any year field is replaced, so an option equal on
        // both sides is neither written nor shown.
        if (oldValue == row->text(QStringLiteral("Value")))
            continue;
        row->setText(QStringLiteral("Value"), replaceYearFields(oldValue, shown));
        if (!options.update(*row))
            return false;
    }
    return true;
}

// Walks the old assignments and, for each of the seven days with times, finds or creates a duty in
// the assignment's department. The reference of that duty goes into the day's Shift field of the
// new assignment. Assignments without a department, or whose department or own reference is
// missing from the new database, are passed over.
bool buildDutiesFromOldDays(Database& target, Database& old)
{
    const TableDef& dutiesDef = Schema::duties();
    if (!old.hasTable(Schema::shifts().name))
        return true;
    QSqlQuery rows;
    // Keys are decimal numbers held as text: shorter ones come first.
    if (!readAll(old, Schema::shifts().name, QStringLiteral("length(\"REF\"), \"REF\""), &rows)) {
        target.setLastError(old.lastError());
        return false;
    }
    const QSqlRecord columns = rows.record();
    Table departments(target, Schema::department());
    Table shifts(target, Schema::shifts());
    Table duties(target, dutiesDef);
    // The duties of each department met so far, loaded on first use. New duties are appended as
    // they are made, so later days and assignments reuse them instead of creating duplicates.
    QHash<QString, QList<Duty>> dutiesOf;
    // Returns a reference into the hash. Adding another department may move the lists, so the
    // reference is fetched anew for each day and not kept across rows.
    auto departmentDuties = [&](const QString& department) -> QList<Duty>& {
        auto found = dutiesOf.find(department);
        if (found != dutiesOf.end())
            return *found;
        QList<Duty> list;
        for (const Record& duty :
             duties.select(Selection().where(QStringLiteral("DepartmentRef"), department)))
            list.append({duty.ref(), duty.text(QStringLiteral("ShiftName")),
                         duty.text(QStringLiteral("StartTime")),
                         duty.text(QStringLiteral("StopTime"))});
        return *dutiesOf.insert(department, list);
    };
    const auto text = [&](const QString& field) {
        return rows.value(columns.indexOf(field)).toString();
    };
    while (rows.next()) {
        const QString department = text(QStringLiteral("DepartmentRef"));
        if (department.isEmpty() || !departments.findByRef(department))
            continue;
        auto shift = shifts.findByRef(text(QStringLiteral("REF")));
        if (!shift)
            continue;
        bool changed = false;
        for (int day = 1; day <= 7; ++day) {
            const QString prefix = dayFieldPrefix(day);
            const QString startField = prefix + QStringLiteral("Start");
            const QString stopField = prefix + QStringLiteral("Stop");
            const QString hoursField = prefix + QStringLiteral("Hours");
            const QString workingField = QStringLiteral("WD_") + prefix;
            // A day is converted only when the old table has all four of its columns; otherwise
            // the new assignment's day is left alone.
            if (columns.indexOf(startField) < 0 || columns.indexOf(stopField) < 0 ||
                columns.indexOf(hoursField) < 0 || columns.indexOf(workingField) < 0)
                continue;
            // Both times are cut to the duty's field width first; otherwise a long text would
            // never equal the stored duty and each day would add another one.
            const QString start = fitted(dutiesDef, QStringLiteral("StartTime"), text(startField));
            const QString stop = fitted(dutiesDef, QStringLiteral("StopTime"), text(stopField));
            if (start.isEmpty() && stop.isEmpty())
                continue;
            // At least one of the two is filled here, so at(0) below has a character to read.
            const QString first = start.isEmpty() ? stop : start;
            // Times that begin with a digit are named after their start: "08:00" to "16:00"
            // becomes "08:00 Start". Words are combined instead, so "Off" with "*" becomes "Off".
            const QString name = first.at(0).isDigit() ? start + QStringLiteral(" Start")
                                                       : combineStartStop(start, stop);
            QList<Duty>& known = departmentDuties(department);
            // The pointers returned point into the known list and are valid only until something
            // is appended to it; the searches below are done with them before that happens.
            auto named = [&](const QString& candidate) {
                QList<const Duty*> found;
                const QString stored = fitted(dutiesDef, QStringLiteral("ShiftName"), candidate);
                for (const Duty& duty : std::as_const(known))
                    if (duty.name == stored)
                        found.append(&duty);
                return found;
            };
            auto sameTimes = [&](const Duty* duty) {
                return duty->start == start && duty->stop == stop;
            };
            QString match;
            // The same name alone is not enough, since "08:00 Start" may stand for several stop
            // times; both times must agree as well.
            for (const Duty* duty : named(name))
                if (sameTimes(duty)) {
                    match = duty->ref;
                    break;
                }
            QString freeName;
            // Looks through the numbered names. If "08:00 Start" ends at 16:00 and this day ends
            // at 12:00, "08:00 Start(2)" is tried: it is reused if it has the same times, and
            // becomes the free name if no duty holds it.
            if (match.isEmpty()) {
                for (int k = 2;; ++k) {
                    const QString candidate = name + QStringLiteral("(%1)").arg(k);
                    const QList<const Duty*> inUse = named(candidate);
                    if (inUse.isEmpty()) {
                        freeName = candidate;
                        break;
                    }
                    for (const Duty* duty : inUse)
                        if (sameTimes(duty))
                            match = duty->ref;
                }
            }
            if (match.isEmpty()) {
                Record duty = duties.newRecord();
                // An empty reference means that none could be made, and the whole conversion
                // stops.
                const QString ref = newRef(target);
                if (ref.isEmpty())
                    return false;
                duty.setRef(ref);
                duty.setText(QStringLiteral("DepartmentRef"), department);
                // The plain name is preferred; the numbered one serves when another duty of the
                // department already holds it.
                duty.setText(QStringLiteral("ShiftName"), named(name).isEmpty() ? name : freeName);
                duty.setText(QStringLiteral("StartTime"), start);
                duty.setText(QStringLiteral("StopTime"), stop);
                // Hours and the working day flag come from the first day that needs the duty. They
                // take no part in matching, so a later day with the same times shares the duty
                // even if its own hours differ.
                duty.setText(QStringLiteral("NormalHours"), text(hoursField).trimmed());
                duty.setText(QStringLiteral("WorkingDay"), text(workingField));
                for (const char* flag :
                     {"Bold", "SplitDuty", "NoNameOnRota", "Available", "StandardDay"})
                    duty.setText(QLatin1String(flag), QStringLiteral("F"));
                duty.setInteger(QStringLiteral("Color"), 0);
                if (!duties.insert(duty))
                    return false;
                // The name is read back from the record, so that it is compared in the form the
                // record holds.
                known.append({ref, duty.text(QStringLiteral("ShiftName")), start, stop});
                match = ref;
            }
            shift->setText(prefix + QStringLiteral("Shift"), match);
            changed = true;
        }
        // The assignment is written once after its seven days, and not at all when no day had
        // times.
        if (changed && !shifts.update(*shift))
            return false;
    }
    return true;
}

// The statements run in order and stop at the first failure. They touch only empty values, so
// running them again changes nothing more.
bool fillEmptyFields(Database& target)
{
    return target.exec(QStringLiteral(
               "UPDATE \"ShiftHistory\" SET \"Day\" = 0 WHERE \"Day\" IS NULL OR \"Day\" = ''")) &&
           target.exec(QStringLiteral("UPDATE \"StandardDays\" SET \"NoDayOnLegend\" = 'F' "
                                      "WHERE \"NoDayOnLegend\" = ''")) &&
           target.exec(QStringLiteral(
               "UPDATE \"Shifts\" SET \"NoNameOnRota\" = 'F' WHERE \"NoNameOnRota\" = ''"));
}

} // namespace Velstrom::UpgradeRows
