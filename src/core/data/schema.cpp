/*
 * Describes the database's tables in code and derives from each description the SQL texts and name
 * lookups used to read and write its rows. A make function lists a table's fields and orders,
 * finish turns them into statements and position maps, and Schema::tables() builds the whole list
 * once, on first use. A field's place in its list is also its column in the select, insert and
 * update statements, so that order ties the pieces together. FieldPositions is the small hash
 * table behind the lookups, and the day helpers at the end map weekday positions 1 to 7 to field
 * names and positions.
 */
#include "schema.h"

#include <array>

using namespace Qt::StringLiterals;

namespace Velstrom {

namespace {

FieldDef text(const QString& name, int width, bool required = false)
{
    return {name, FieldType::Text, width, required};
}
// A key (REF) or a reference to another row's key.
FieldDef key(const QString& name, bool required = false)
{
    // The last value marks the field as a key; the other helpers leave it at its default. The
    // width is the one newRef checks before it issues a key.
    return {name, FieldType::Text, Schema::kKeyWidth, required, true};
}
FieldDef integer(const QString& name)
{
    return {name, FieldType::Integer, 0, false};
}
FieldDef real(const QString& name)
{
    return {name, FieldType::Float, 0, false};
}
FieldDef date(const QString& name)
{
    return {name, FieldType::Date, 0, false};
}
FieldDef memo(const QString& name)
{
    return {name, FieldType::Memo, 0, false};
}

// The order fixes the day positions: Mon is 1 and Sun is 7. The list is filled during static
// initialisation, so Schema::tables() must not be called from another file's static initialiser,
// where it could still be empty.
const QStringList kDayPrefixes = {
    QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
    QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};

// One field per day position: Mon<suffix> ... Sun<suffix>.
void addDays(QList<FieldDef>& fields, const QString& suffix, FieldType type, int width = 0)
{
    for (const QString& prefix : kDayPrefixes)
        fields.append({prefix + suffix, type, width, false});
}

// Unlike addDays, this goes through key(), so the fields get the key width and the key mark.
void addDayKeys(QList<FieldDef>& fields, const QString& suffix)
{
    for (const QString& prefix : kDayPrefixes)
        fields.append(key(prefix + suffix));
}

OrderDef order(const QString& name, const QStringList& fields, bool unique = false)
{
    return {name, fields, unique};
}

TableDef named(const char* name, const char* fileName, bool keyed = true)
{
    TableDef def;
    def.name = QLatin1String(name);
    def.fileName = QLatin1String(fileName);
    def.keyed = keyed;
    return def;
}

// Must run last, once the field list is complete: a field appended afterwards would be missing
// from the statements and from both lookups.
TableDef finish(TableDef def)
{
    QStringList columns;
    for (int i = 0; i < def.fields.size(); ++i) {
        def.indexByName.insert(def.fields.at(i).name, i);
        // The second map serves lookups in another letter case. Two names that differ only in case
        // would share one entry here, with the later position.
        def.indexByLowerName.insert(def.fields.at(i).name.toLower(), i);
        // Names are quoted because some, such as Index, are SQL keywords, and because quoting
        // keeps their mixed case on a server.
        columns.append(QLatin1Char('"') + def.fields.at(i).name + QLatin1Char('"'));
    }
    const QString table = QLatin1Char('"') + def.name + QLatin1Char('"');
    // Columns are listed by name rather than with a star, so result column i is field i whatever
    // order the stored table has.
    def.selectAll =
        QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table);
    QStringList marks, assignments;
    for (const QString& column : std::as_const(columns)) {
        marks.append(QStringLiteral("?"));
        assignments.append(column + QStringLiteral(" = ?"));
    }
    def.insertAll =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // Takes one value more than the insert: all fields in order, then the key that picks the row.
    // Members, with 4 fields, needs 5 values.
    def.updateAll = QStringLiteral("UPDATE %1 SET %2 WHERE \"REF\" = ?")
                        .arg(table, assignments.join(QStringLiteral(", ")));
    return def;
}

TableDef makePeople()
{
    TableDef t = named("People", "People.DAT");
    t.fields = {key(u"REF"_s, true),
                text(u"FirstName"_s, 15),
                text(u"LastName"_s, 15),
                text(u"Title"_s, 6),
                key(u"DepartmentRef"_s),
                text(u"StaffNumber"_s, 15),
                text(u"Extention"_s, 10),
                text(u"Address1"_s, 20),
                text(u"Address2"_s, 20),
                text(u"Phone"_s, 20),
                text(u"Phone2"_s, 20),
                text(u"JobTitle"_s, 15),
                integer(u"ContractedHours"_s),
                text(u"LoginID"_s, 10),
                text(u"Password"_s, 10),
                integer(u"Security"_s),
                text(u"UnavailableTextAM"_s, 5),
                text(u"UnavailableTextPM"_s, 5)};
    // The two halves of a day sit side by side: after the 18 fields above, MonAvailAM is at
    // position 18, MonAvailPM at 19 and SunAvailPM at 31.
    for (const QString& prefix : kDayPrefixes) {
        t.fields.append(text(prefix + QStringLiteral("AvailAM"), 1));
        t.fields.append(text(prefix + QStringLiteral("AvailPM"), 1));
    }
    t.fields += {text(u"DoNotRota"_s, 1), date(u"DeletedDate"_s), memo(u"Notes"_s)};
    // LOGINID is not marked unique, so this order does not stop two people from having the same
    // LoginID, an empty one included.
    t.orders = {order(u"DEPT_FIRST"_s, {u"DepartmentRef"_s, u"FirstName"_s, u"LastName"_s}),
                order(u"DEPT_LAST"_s, {u"DepartmentRef"_s, u"LastName"_s, u"FirstName"_s}),
                order(u"LOGINID"_s, {u"LoginID"_s})};
    return finish(t);
}

TableDef makeDepartment()
{
    TableDef t = named("Department", "Department.DAT");
    t.fields = {key(u"REF"_s, true),
                text(u"DEPARTMENT"_s, 40),
                text(u"LOCATION"_s, 20),
                text(u"ADDRESS1"_s, 20),
                text(u"ADDRESS2"_s, 20),
                text(u"MANAGER"_s, 20),
                text(u"PHONE"_s, 20),
                text(u"PHONE2"_s, 20),
                text(u"PHONE3"_s, 20),
                text(u"YP_UpdateRota"_s, 1),
                text(u"YP_ColorsOnRota"_s, 1),
                text(u"ROTA_UpdateYP"_s, 1),
                memo(u"Notes"_s)};
    t.orders = {order(u"DEPARTMENT"_s, {u"DEPARTMENT"_s})};
    return finish(t);
}

TableDef makeShifts()
{
    TableDef t = named("Shifts", "Shifts.DAT");
    t.fields = {key(u"REF"_s, true),         key(u"DepartmentRef"_s),   text(u"ShiftName"_s, 40),
                text(u"ShiftABBR"_s, 5),     integer(u"Priority"_s),    text(u"DefaultShift"_s, 1),
                text(u"ShiftDisabled"_s, 1), text(u"NoNameOnRota"_s, 1)};
    // Here the day comes last (WD_Mon ... WD_Sun), so addDays, which puts it first, cannot make
    // these fields.
    for (const QString& prefix : kDayPrefixes)
        t.fields.append(text(QStringLiteral("WD_") + prefix, 1));
    // MonShift ... SunShift hold keys of Duties rows. RelinkByName::linkFields builds the same
    // names, so a change of suffix has to be made in both places.
    addDayKeys(t.fields, QStringLiteral("Shift"));
    // AutoAllocatePrevShift holds the key of a duty or of another assignment, depending on
    // IfOption and OperatorOption; RelinkByName::kindOf tells which.
    t.fields += {real(u"TotalHours"_s),           text(u"AllocateMethod"_s, 1),
                 text(u"RuleEnabled"_s, 1),       text(u"IfOption"_s, 2),
                 text(u"OperatorOption"_s, 1),    text(u"ActionOption"_s, 1),
                 text(u"ContainsOption"_s, 40),   text(u"PatternMemberUnavailable"_s, 1),
                 key(u"AutoAllocatePrevShift"_s), text(u"MinimumMembers"_s, 5),
                 text(u"Unavailable"_s, 1),       memo(u"Notes"_s),
                 date(u"DeletedDate"_s)};
    t.orders = {order(u"DEPT_PRIORITY"_s, {u"DepartmentRef"_s, u"Priority"_s, u"ShiftName"_s}),
                order(u"DEPT_REF"_s, {u"DepartmentRef"_s, u"REF"_s}),
                order(u"DEPT_NAME"_s, {u"DepartmentRef"_s, u"ShiftName"_s}),
                order(u"DEPT_DEFAULT"_s, {u"DepartmentRef"_s, u"DefaultShift"_s})};
    return finish(t);
}

TableDef makeMembers()
{
    TableDef t = named("Members", "Members.dat");
    // A row ties one person to one assignment of a department. None of the orders is unique, so a
    // check for the same person listed twice is up to the code that adds rows.
    t.fields = {key(u"REF"_s, true), key(u"DepartmentRef"_s), key(u"ShiftRef"_s),
                key(u"PeopleRef"_s)};
    // Shift_People lists one assignment's members in the order they were added to it (ties of
    // an order keep the order rows were written in); the allocator's turns follow it.
    t.orders = {order(u"DEPT_SHIFT_PEOPLE"_s, {u"DepartmentRef"_s, u"ShiftRef"_s, u"PeopleRef"_s}),
                order(u"DEPT_PEOPLE_SHIFT"_s, {u"DepartmentRef"_s, u"PeopleRef"_s, u"ShiftRef"_s}),
                order(u"Shift_People"_s, {u"DepartmentRef"_s, u"ShiftRef"_s})};
    return finish(t);
}

TableDef makeDuties()
{
    TableDef t = named("Duties", "Duties.DAT");
    // Duty1 to Duty4 point back into this same table, at the components of a split duty.
    // RelinkByName counts them from 1 to 4 by name, so a fifth would need its loop extended.
    // ShiftName is 20 wide here, but 40 in Shifts.
    t.fields = {key(u"REF"_s, true),      text(u"ShiftName"_s, 20),  text(u"ShiftABBR"_s, 5),
                key(u"DepartmentRef"_s),  text(u"StartTime"_s, 8),   text(u"StopTime"_s, 8),
                real(u"NormalHours"_s),   real(u"OvertimeHours"_s),  real(u"OtherHours"_s),
                text(u"WorkingDay"_s, 1), date(u"DeletedDate"_s),    integer(u"Color"_s),
                text(u"Bold"_s, 1),       text(u"Available"_s, 1),   text(u"StandardDay"_s, 1),
                key(u"StandardDayRef"_s), memo(u"Notes"_s),          text(u"SplitDuty"_s, 1),
                key(u"Duty1"_s),          key(u"Duty2"_s),           key(u"Duty3"_s),
                key(u"Duty4"_s),          text(u"NoNameOnRota"_s, 1)};
    t.orders = {order(u"SHIFTNAME"_s, {u"DepartmentRef"_s, u"ShiftName"_s}),
                order(u"SHIFT_ID"_s, {u"DepartmentRef"_s, u"REF"_s})};
    return finish(t);
}

TableDef makeRotas()
{
    TableDef t = named("Rotas", "Rotas.DAT");
    // WeekRef and Year are text, so the orders below compare them as text: week "09" comes before
    // "10", but "9" would come after it.
    t.fields = {key(u"REF"_s, true),      key(u"DepartmentRef"_s),  text(u"WeekRef"_s, 2),
                text(u"Year"_s, 4),       date(u"WeekStartDate"_s), key(u"PeopleRef"_s),
                text(u"PeopleName"_s, 30)};
    // Only the AM and PM fields alternate by day (MonAM at 7, MonPM at 8, SunPM at 20). The other
    // day fields come in runs of seven with one suffix each, so MonBold to SunBold stand together.
    for (const QString& prefix : kDayPrefixes) {
        t.fields.append(text(prefix + QStringLiteral("AM"), 8));
        t.fields.append(text(prefix + QStringLiteral("PM"), 8));
    }
    t.fields += {key(u"ShiftRef"_s), text(u"ShiftName"_s, 40), text(u"BriefNote"_s, 30)};
    addDays(t.fields, QStringLiteral("ActualHours"), FieldType::Float);
    t.fields.append(real(u"TotalActualHours"_s));
    addDays(t.fields, QStringLiteral("Bold"), FieldType::Text, 1);
    addDays(t.fields, QStringLiteral("StandardDay"), FieldType::Integer);
    addDays(t.fields, QStringLiteral("Available"), FieldType::Text, 1);
    addDays(t.fields, QStringLiteral("Color"), FieldType::Integer);
    t.fields += {integer(u"NameColor"_s), integer(u"ShiftColor"_s), integer(u"BriefNoteColor"_s),
                 text(u"NameBold"_s, 1),  text(u"ShiftBold"_s, 1),  text(u"BriefNoteBold"_s, 1)};
    addDays(t.fields, QStringLiteral("Overtime"), FieldType::Float);
    t.fields.append(real(u"TotalOvertime"_s));
    addDays(t.fields, QStringLiteral("OtherHours"), FieldType::Float);
    t.fields.append(real(u"TotalOtherHours"_s));
    // These share their names with the day fields of Shifts but are integers, not keys, so code
    // must not treat the two tables' fields alike.
    addDays(t.fields, QStringLiteral("Shift"), FieldType::Integer);
    // A day's name is 20 wide, like ShiftName in Duties, while the row's own ShiftName above is 40
    // wide, like the one in Shifts.
    addDays(t.fields, QStringLiteral("ShiftName"), FieldType::Text, 20);
    addDays(t.fields, QStringLiteral("Duties"), FieldType::Integer);
    t.fields += {integer(u"ShiftCount"_s), memo(u"Notes"_s)};
    t.orders = {
        order(u"ROTAWEEK"_s, {u"DepartmentRef"_s, u"WeekRef"_s, u"Year"_s, u"PeopleName"_s}),
        order(u"ROTAWEEKPEOREF"_s, {u"DepartmentRef"_s, u"WeekRef"_s, u"Year"_s, u"PeopleRef"_s}),
        order(u"ROTAWEEKSHIFT"_s, {u"DepartmentRef"_s, u"WeekRef"_s, u"Year"_s, u"ShiftRef"_s}),
        order(u"ROTAWEEKSHIFNAME"_s, {u"DepartmentRef"_s, u"WeekRef"_s, u"Year"_s, u"ShiftName"_s}),
        order(u"ROTAPEOREF"_s, {u"DepartmentRef"_s, u"PeopleRef"_s}),
        // The department's latest week, found without reading its other weeks.
        order(u"DEPT_YEAR_WEEK"_s, {u"DepartmentRef"_s, u"Year"_s, u"WeekRef"_s})};
    return finish(t);
}

TableDef makeShiftHistory()
{
    TableDef t = named("ShiftHistory", "ShiftHistory.DAT");
    // WEEKREF is an integer here but text in Rotas and RotaNotes, so a week number has to be
    // converted when it passes between them. The upper-case names are still found as "Year" or
    // "WeekRef" through the lower-case lookup.
    t.fields = {key(u"REF"_s, true),   key(u"DepartmentRef"_s), text(u"YEAR"_s, 4),
                integer(u"WEEKREF"_s), key(u"SHIFTREF"_s),      key(u"PeopleRef"_s),
                integer(u"Day"_s)};
    // SHIFT1 and PERSON1 sort within a week by person alone; SHIFT2 and PERSON2 put Day before the
    // person, for reading a week day by day.
    t.orders = {order(u"SHIFT1"_s,
                      {u"DepartmentRef"_s, u"SHIFTREF"_s, u"YEAR"_s, u"WEEKREF"_s, u"PeopleRef"_s}),
                order(u"PERSON1"_s, {u"DepartmentRef"_s, u"YEAR"_s, u"WEEKREF"_s, u"PeopleRef"_s}),
                order(u"SHIFT2"_s, {u"DepartmentRef"_s, u"SHIFTREF"_s, u"YEAR"_s, u"WEEKREF"_s,
                                    u"Day"_s, u"PeopleRef"_s}),
                order(u"PERSON2"_s,
                      {u"DepartmentRef"_s, u"YEAR"_s, u"WEEKREF"_s, u"Day"_s, u"PeopleRef"_s}),
                order(u"PERSON_ORDER"_s, {u"DepartmentRef"_s, u"PeopleRef"_s, u"YEAR"_s,
                                          u"WEEKREF"_s, u"SHIFTREF"_s})};
    return finish(t);
}

TableDef makeYearChart()
{
    TableDef t = named("YearChart", "YearChart.DAT");
    // There is no DepartmentRef: a row belongs to a person, and the department is reached through
    // PeopleRef.
    t.fields = {key(u"REF"_s, true),     key(u"PeopleRef"_s),       text(u"Year"_s, 4),
                integer(u"Month"_s),     integer(u"Day"_s),         text(u"AM"_s, 1),
                text(u"PM"_s, 1),        integer(u"StandardDay"_s), integer(u"Color"_s),
                text(u"Protected"_s, 1), text(u"Available"_s, 1),   text(u"Cascade"_s, 1),
                memo(u"NOTES"_s)};
    t.orders = {order(u"PEOREF_Y_M_D"_s, {u"PeopleRef"_s, u"Year"_s, u"Month"_s, u"Day"_s}),
                // Everyone's days of a week, read by date when a week is loaded.
                order(u"Y_M_D"_s, {u"Year"_s, u"Month"_s, u"Day"_s})};
    return finish(t);
}

TableDef makeStandardDays()
{
    TableDef t = named("StandardDays", "StandardDays.DAT");
    t.fields = {key(u"REF"_s, true),        key(u"DepartmentRef"_s),    integer(u"Index"_s),
                text(u"StandardDay"_s, 20), text(u"Abbr_AM"_s, 8),      text(u"Abbr_PM"_s, 8),
                integer(u"Color"_s),        text(u"NoDayOnLegend"_s, 1)};
    t.orders = {order(u"DeptIndex"_s, {u"DepartmentRef"_s, u"Index"_s})};
    return finish(t);
}

TableDef makeRotaNotes()
{
    TableDef t = named("RotaNotes", "RotaNotes.DAT");
    // WeekRef and Year have the same type and width as in Rotas, so a week's values can be
    // compared between the two tables unchanged.
    t.fields = {key(u"REF"_s, true), key(u"DepartmentRef"_s), text(u"WeekRef"_s, 2),
                text(u"Year"_s, 4), memo(u"Notes"_s)};
    t.orders = {order(u"DEPT_WEEK"_s, {u"DepartmentRef"_s, u"WeekRef"_s, u"Year"_s})};
    return finish(t);
}

TableDef makeDutyList()
{
    TableDef t = named("DutyList", "DutyList.DAT");
    t.fields = {key(u"REF"_s, true),      key(u"DepartmentRef"_s), key(u"ShiftRef"_s),
                text(u"ShiftName"_s, 20), integer(u"_RecordID"_s), text(u"StartTime"_s, 6),
                text(u"StopTime"_s, 6)};
    addDayKeys(t.fields, QStringLiteral("People"));
    t.fields += {integer(u"Color"_s), text(u"LastDay"_s, 1)};
    // Both orders end in _RecordID, which settles the sequence of rows that share a name or a
    // ShiftRef.
    t.orders = {order(u"ShiftName"_s, {u"ShiftName"_s, u"_RecordID"_s}),
                order(u"ShiftRef"_s, {u"ShiftRef"_s, u"_RecordID"_s})};
    return finish(t);
}

TableDef makeOptions()
{
    TableDef t = named("Velstrom", "Velstrom.DAT");
    t.fields = {key(u"REF"_s, true),        text(u"ID"_s, 5, true), text(u"Category"_s, 5, true),
                integer(u"DisplayOrder"_s), text(u"Type"_s, 1),     text(u"Property"_s, 60),
                text(u"Value"_s, 120),      integer(u"Width"_s),    memo(u"Notes"_s)};
    // ID is the one order in the schema marked unique: an option is identified by its ID, whatever
    // its category.
    t.orders = {order(u"CAT_PROP"_s, {u"Category"_s, u"DisplayOrder"_s, u"Property"_s}),
                order(u"ID"_s, {u"ID"_s}, true)};
    return finish(t);
}

TableDef makeRefCounter()
{
    // Not keyed: REF is the counter's value here, not the key of a row, which is why
    // refcounter.cpp finds the row by rowid and largestKey skips this table.
    TableDef t = named("REF", "REF.DAT", false);
    // Version must stay second, since setDatabaseVersion takes its width from fields.at(1).
    t.fields = {text(u"REF"_s, Schema::kKeyWidth), text(u"Version"_s, 10)};
    return finish(t);
}

// Runs while the static list in Schema::tables() is being built, so no make function may call
// Schema::table() or an accessor such as Schema::duties(): that would enter the same
// initialisation again.
QList<TableDef> makeTables()
{
    return {makeRefCounter(), makeDepartment(),   makeRotas(),        makeShifts(),
            makeYearChart(),  makeOptions(),      makeMembers(),      makePeople(),
            makeRotaNotes(),  makeShiftHistory(), makeStandardDays(), makeDuties(),
            makeDutyList()};
}

// For names fixed in the code. A name that no table has is a programming error, stopped by the
// assert in debug builds only.
const TableDef& byName(const char* name)
{
    const TableDef* def = Schema::table(QLatin1String(name));
    Q_ASSERT(def);
    return *def;
}

} // namespace

quint32 FieldPositions::hashOf(QStringView name)
{
    // FNV-1a over the UTF-16 units: the names are short, known in advance and never hostile.
    quint32 hash = 2166136261u;
    for (const QChar c : name) {
        hash ^= c.unicode();
        // The product is meant to overflow: unsigned arithmetic wraps at 32 bits, which is part of
        // the hash.
        hash *= 16777619u;
    }
    return hash;
}

// Needs a free slot, or the loop would not end, and a name that is not in the table yet; insert
// sees to both.
void FieldPositions::place(Slot slot)
{
    // The mask works because the size is a power of two (16, then doubled). With 16 slots it is
    // 15, so a probe that passes slot 15 goes on at slot 0.
    const qsizetype mask = m_slots.size() - 1;
    for (qsizetype i = hashOf(slot.name) & mask;; i = (i + 1) & mask) {
        if (m_slots.at(i).position < 0) {
            m_slots[i] = std::move(slot);
            return;
        }
    }
}

qsizetype FieldPositions::slotOf(QStringView name) const
{
    // Before the first insert there are no slots, and the mask below would be -1.
    if (m_slots.isEmpty())
        return -1;
    const qsizetype mask = m_slots.size() - 1;
    for (qsizetype i = hashOf(name) & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots.at(i);
        // A free slot ends the search, since place would have used it for this name. This holds
        // because entries are never removed; a removal would cut the chain for names placed beyond
        // it.
        if (slot.position < 0)
            return -1;
        if (slot.name == name)
            return i;
    }
}

void FieldPositions::insert(const QString& name, int position)
{
    // A name given twice takes its later position, as a hash's insert would.
    if (const qsizetype given = slotOf(name); given >= 0) {
        m_slots[given].position = position;
        return;
    }
    // Grows so that at most a quarter of the slots are in use, which keeps probes short and leaves
    // a free slot to end them. The first name makes 16 slots, the fifth 32 (4 * 5 > 16), and the
    // 35 fields of People end with 256.
    if (4 * (m_count + 1) > m_slots.size()) {
        QList<Slot> old = std::move(m_slots);
        m_slots = QList<Slot>(qMax<qsizetype>(16, 2 * old.size()));
        // The old entries are placed afresh, because a larger mask can give a name another
        // starting slot.
        for (Slot& slot : old) {
            if (slot.position >= 0)
                place(std::move(slot));
        }
    }
    place({name, position});
    ++m_count;
}

int FieldPositions::find(QStringView name) const
{
    const qsizetype slot = slotOf(name);
    return slot < 0 ? -1 : m_slots.at(slot).position;
}

int TableDef::fieldIndex(const QString& fieldName) const
{
    // The exact spelling is tried first, which spares the usual case a lower-case copy. For
    // "WeekRef" in ShiftHistory it misses WEEKREF, and the second lookup returns 3. An unknown
    // name gives -1.
    const int exact = indexByName.find(fieldName);
    return exact >= 0 ? exact : indexByLowerName.find(fieldName.toLower());
}

// The pointer refers into this definition's own list and is valid only as long as the definition
// is; null means there is no such order.
const OrderDef* TableDef::order(const QString& orderName) const
{
    for (const OrderDef& o : orders)
        if (o.name.compare(orderName, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

namespace Schema {

const QList<TableDef>& tables()
{
    // Built by the first caller and unchanged afterwards, so pointers and references to a
    // definition, such as those RelinkByName keeps, stay valid until the program ends.
    static const QList<TableDef> all = makeTables();
    return all;
}

const TableDef* table(const QString& name)
{
    QString bare = name;
    // File names are accepted as well as table names: "People.DAT" loses its last four characters
    // and matches People in any letter case.
    if (bare.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
        bare.chop(4);
    for (const TableDef& def : tables())
        if (def.name.compare(bare, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

const TableDef& people()
{
    return byName("People");
}
const TableDef& department()
{
    return byName("Department");
}
const TableDef& shifts()
{
    return byName("Shifts");
}
const TableDef& members()
{
    return byName("Members");
}
const TableDef& duties()
{
    return byName("Duties");
}
const TableDef& rotas()
{
    return byName("Rotas");
}
const TableDef& shiftHistory()
{
    return byName("ShiftHistory");
}
const TableDef& yearChart()
{
    return byName("YearChart");
}
const TableDef& standardDays()
{
    return byName("StandardDays");
}
const TableDef& rotaNotes()
{
    return byName("RotaNotes");
}
const TableDef& dutyList()
{
    return byName("DutyList");
}
const TableDef& options()
{
    // The table's name differs from the accessor's: options are stored in the table Velstrom.
    return byName("Velstrom");
}
const TableDef& refCounter()
{
    return byName("REF");
}

QStringList templateTableOrder()
{
    // Names the same 13 tables in the same order as makeTables, but is kept by hand, so a new
    // table has to be added here too.
    return {u"REF"_s,          u"Department"_s, u"Rotas"_s,   u"Shifts"_s,    u"YearChart"_s,
            u"Velstrom"_s,     u"Members"_s,    u"People"_s,  u"RotaNotes"_s, u"ShiftHistory"_s,
            u"StandardDays"_s, u"Duties"_s,     u"DutyList"_s};
}

QStringList checkedTableOrder()
{
    // Holds 12 tables: DutyList is left out, and People, Shifts and Duties come last.
    return {u"REF"_s,      u"Department"_s, u"Rotas"_s,        u"YearChart"_s,
            u"Members"_s,  u"RotaNotes"_s,  u"ShiftHistory"_s, u"StandardDays"_s,
            u"Velstrom"_s, u"People"_s,     u"Shifts"_s,       u"Duties"_s};
}

} // namespace Schema

QString dayFieldPrefix(int position)
{
    if (position < 1 || position > 7)
        return {};
    return kDayPrefixes.at(position - 1);
}

QString dayField(int position, const QString& suffix)
{
    const QString prefix = dayFieldPrefix(position);
    // A bad position must give no name rather than the bare suffix: in Rotas "ShiftName" alone is
    // a real field, the row's own.
    return prefix.isEmpty() ? QString() : prefix + suffix;
}

const RotaDayFields& rotaDayFields(int position)
{
    // The names are resolved once, so reading a day of a rota row costs no lookup by name. For
    // Mon, AM is at position 7, PM at 8 and ShiftName at 89.
    static const std::array<RotaDayFields, 7> fields = [] {
        const TableDef& rotas = Schema::rotas();
        auto at = [&rotas](int p, const char* suffix) {
            return rotas.fieldIndex(dayField(p, suffix));
        };
        std::array<RotaDayFields, 7> made;
        // The values are matched to the members of RotaDayFields by order alone, so the two must
        // be changed together.
        for (int p = 1; p <= 7; ++p)
            made.at(std::size_t(p - 1)) = {at(p, "AM"),          at(p, "PM"),   at(p, "ShiftName"),
                                           at(p, "StandardDay"), at(p, "Bold"), at(p, "Color"),
                                           at(p, "Duties")};
        return made;
    }();
    // Static because a reference to it is returned; a position outside 1 to 7 gets this default
    // value instead of an access past the array.
    static const RotaDayFields none;
    return position >= 1 && position <= 7 ? fields.at(std::size_t(position - 1)) : none;
}

} // namespace Velstrom
