/*
 * Moves the links of copied duty and assignment rows from the keys of their old department to
 * those of the new one, with names as the bridge. namesOf reads the names while the source row's
 * links can still be followed, relink turns each name into a key, and copied records the written
 * row for later lookups. finish then resolves the recorded rows again in one transaction, because
 * a link may name a row that was copied after it.
 */
#include "relinkbyname.h"

#include "formats.h"
#include "namelinks.h"
#include "table.h"

namespace Velstrom {

namespace {

const QString kShiftName = QStringLiteral("ShiftName");
const QString kSplitDuty = QStringLiteral("SplitDuty");
const QString kPrevShift = QStringLiteral("AutoAllocatePrevShift");

QString nameOf(Database& db, const TableDef& table, const QString& ref)
{
    if (ref.isEmpty())
        return {};
    const auto row = Table(db, table).findByRef(ref);
    return row ? row->text(kShiftName) : QString();
}

// A rule that compares a day of a week (positions 1 to 7 of the previous or of this week) with
// an allocated duty names a duty; every other rule names an assignment.
bool ruleNamesDuty(const Record& assignment)
{
    // Text that is no number gives -1, which lies in neither range. With OperatorOption 2, an
    // IfOption of 9 names a duty, while 8 falls between the ranges and names an assignment.
    const int match = Formats::integerOr(assignment.text(QStringLiteral("IfOption")), -1);
    const bool dayMatch = (match >= 1 && match <= 7) || (match >= 9 && match <= 15);
    return dayMatch && assignment.text(QStringLiteral("OperatorOption")) == QLatin1String("2");
}

} // namespace

RelinkByName::RelinkByName(Database& db, const QString& departmentRef)
    : m_db(db), m_departmentRef(departmentRef)
{
}

QStringList RelinkByName::linkFields(const TableDef& table)
{
    QStringList fields;
    if (table.name == Schema::duties().name) {
        for (int k = 1; k <= 4; ++k)
            fields.append(QStringLiteral("Duty%1").arg(k));
    } else if (table.name == Schema::shifts().name) {
        for (int position = 1; position <= 7; ++position)
            fields.append(dayField(position, QStringLiteral("Shift")));
        fields.append(kPrevShift);
    }
    return fields;
}

// The answer for the rule field depends on IfOption and OperatorOption, so a copy needs both
// filled in before it is relinked.
RelinkByName::Kind RelinkByName::kindOf(const Record& row, const QString& field)
{
    if (row.table()->name == Schema::duties().name)
        return Kind::Component;
    if (field == kPrevShift && !ruleNamesDuty(row))
        return Kind::Assignment;
    return Kind::Duty;
}

LinkNames RelinkByName::namesOf(Database& db, const Record& row)
{
    LinkNames names;
    for (const QString& field : linkFields(*row.table())) {
        const QString name =
            nameOf(db, kindOf(row, field) == Kind::Assignment ? Schema::shifts() : Schema::duties(),
                   row.text(field));
        if (!name.isEmpty())
            names.insert(field, name);
    }
    return names;
}

QString RelinkByName::resolve(Kind kind, const QString& name, const QString& ownRef) const
{
    if (name.isEmpty())
        return {};
    const QString key = name.toLower();
    switch (kind) {
    case Kind::Duty:
        return m_copiedDuties.contains(key) ? m_copiedDuties.value(key)
                                            : NameLinks::dutyRef(m_db, m_departmentRef, name);
    case Kind::Component: {
        // A row must not become its own component: when the copied namesake is the row itself, the
        // lookup goes on in the department, with ownRef passed along.
        const QString copied = m_copiedComponents.value(key);
        if (!copied.isEmpty() && copied != ownRef)
            return copied;
        return NameLinks::componentRef(m_db, m_departmentRef, ownRef, name);
    }
    case Kind::Assignment:
        break;
    }
    return m_copiedAssignments.contains(key)
               ? m_copiedAssignments.value(key)
               : NameLinks::assignmentRef(m_db, m_departmentRef, name);
}

void RelinkByName::relink(Record& copy, const LinkNames& names) const
{
    // A field with no entry in names gets an empty name and so an empty key, which clears the key
    // of the old department.
    for (const QString& field : linkFields(*copy.table())) {
        const QString ref = resolve(kindOf(copy, field), names.value(field), copy.ref());
        if (copy.text(field) != ref)
            copy.setText(field, ref);
    }
}

void RelinkByName::copied(const Record& copy, const LinkNames& names)
{
    // Only duties and assignments are named by links; people and other rows pass through.
    const bool isDuty = copy.table()->name == Schema::duties().name;
    if (!isDuty && copy.table()->name != Schema::shifts().name)
        return;
    const QString key = copy.text(kShiftName).toLower();
    if (isDuty) {
        // value() falls back to the new ref only when the name is not there yet, so the first copy
        // stays: with refs 12 and 15 under one name, 12 is kept.
        m_copiedDuties.insert(key, m_copiedDuties.value(key, copy.ref()));
        if (!copy.flag(kSplitDuty))
            m_copiedComponents.insert(key, m_copiedComponents.value(key, copy.ref()));
    } else {
        m_copiedAssignments.insert(key, m_copiedAssignments.value(key, copy.ref()));
    }
    m_copies.append({copy.ref(), copy.table(), names});
}

bool RelinkByName::finish()
{
    TransactionGuard guard(m_db);
    if (!guard.isActive())
        return false;
    for (const Copy& copy : std::as_const(m_copies)) {
        Table table(m_db, *copy.table);
        auto row = table.findByRef(copy.ref);
        if (!row) {
            m_db.setLastError(QStringLiteral("The copied row %1 of %2 has gone")
                                  .arg(copy.ref, copy.table->fileName));
            return false;
        }
        // Change marks are reset first so that they show just what relink sets; a row whose links
        // come out the same is not written.
        row->markUnchanged();
        relink(*row, copy.names);
        bool changed = false;
        for (int i = 0; i < copy.table->fields.size() && !changed; ++i)
            changed = row->isChanged(i);
        if (changed && !table.update(*row))
            return false;
    }
    m_copies.clear();
    return guard.commit();
}

bool RelinkByName::insertCopy(Database& db, Record& copy, const LinkNames& names)
{
    RelinkByName links(db, copy.text(QStringLiteral("DepartmentRef")));
    // The outer guard spans the insert and the second pass, so both are committed together. The
    // second pass matters even for one row: a rule that names its own assignment can find the
    // copy's key only once the row is in.
    TransactionGuard guard(db);
    if (!guard.isActive())
        return false;
    links.relink(copy, names);
    if (!Table(db, *copy.table()).insert(copy))
        return false;
    links.copied(copy, names);
    return links.finish() && guard.commit();
}

} // namespace Velstrom
