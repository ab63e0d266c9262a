#include "schema.h"

namespace Velstrom {

namespace {

FieldDef text(const QString& name, int width, bool required = false)
{
    return {name, FieldType::Text, width, required};
}
// A key (REF) or a reference to another row's key.
FieldDef key(const QString& name, bool required = false)
{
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

const QStringList kDayPrefixes = {
    QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
    QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};

// One field per day position: Mon<suffix> ... Sun<suffix>.
void addDays(QList<FieldDef>& fields, const QString& suffix, FieldType type, int width = 0)
{
    for (const QString& prefix : kDayPrefixes)
        fields.append({prefix + suffix, type, width, false});
}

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

TableDef finish(TableDef def)
{
    QStringList columns;
    for (int i = 0; i < def.fields.size(); ++i) {
        def.indexByName.insert(def.fields.at(i).name, i);
        def.indexByLowerName.insert(def.fields.at(i).name.toLower(), i);
        columns.append(QLatin1Char('"') + def.fields.at(i).name + QLatin1Char('"'));
    }
    const QString table = QLatin1Char('"') + def.name + QLatin1Char('"');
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
    def.updateAll = QStringLiteral("UPDATE %1 SET %2 WHERE \"REF\" = ?")
                        .arg(table, assignments.join(QStringLiteral(", ")));
    return def;
}

TableDef makePeople()
{
    TableDef t = named("People", "People.DAT");
    t.fields = {
        key("REF", true),           text("FirstName", 15),        text("LastName", 15),
        text("Title", 6),           key("DepartmentRef"),         text("StaffNumber", 15),
        text("Extention", 10),      text("Address1", 20),         text("Address2", 20),
        text("Phone", 20),          text("Phone2", 20),           text("JobTitle", 15),
        integer("ContractedHours"), text("LoginID", 10),          text("Password", 10),
        integer("Security"),        text("UnavailableTextAM", 5), text("UnavailableTextPM", 5)};
    for (const QString& prefix : kDayPrefixes) {
        t.fields.append(text(prefix + QStringLiteral("AvailAM"), 1));
        t.fields.append(text(prefix + QStringLiteral("AvailPM"), 1));
    }
    t.fields += {text("DoNotRota", 1), date("DeletedDate"), memo("Notes")};
    t.orders = {order("DEPT_FIRST", {"DepartmentRef", "FirstName", "LastName"}),
                order("DEPT_LAST", {"DepartmentRef", "LastName", "FirstName"}),
                order("LOGINID", {"LoginID"})};
    return finish(t);
}

TableDef makeDepartment()
{
    TableDef t = named("Department", "Department.DAT");
    t.fields = {key("REF", true),
                text("DEPARTMENT", 40),
                text("LOCATION", 20),
                text("ADDRESS1", 20),
                text("ADDRESS2", 20),
                text("MANAGER", 20),
                text("PHONE", 20),
                text("PHONE2", 20),
                text("PHONE3", 20),
                text("YP_UpdateRota", 1),
                text("YP_ColorsOnRota", 1),
                text("ROTA_UpdateYP", 1),
                memo("Notes")};
    t.orders = {order("DEPARTMENT", {"DEPARTMENT"})};
    return finish(t);
}

TableDef makeShifts()
{
    TableDef t = named("Shifts", "Shifts.DAT");
    t.fields = {key("REF", true),         key("DepartmentRef"),   text("ShiftName", 40),
                text("ShiftABBR", 5),     integer("Priority"),    text("DefaultShift", 1),
                text("ShiftDisabled", 1), text("NoNameOnRota", 1)};
    for (const QString& prefix : kDayPrefixes)
        t.fields.append(text(QStringLiteral("WD_") + prefix, 1));
    addDayKeys(t.fields, QStringLiteral("Shift"));
    t.fields += {real("TotalHours"),           text("AllocateMethod", 1),
                 text("RuleEnabled", 1),       text("IfOption", 2),
                 text("OperatorOption", 1),    text("ActionOption", 1),
                 text("ContainsOption", 40),   text("PatternMemberUnavailable", 1),
                 key("AutoAllocatePrevShift"), text("MinimumMembers", 5),
                 text("Unavailable", 1),       memo("Notes"),
                 date("DeletedDate")};
    t.orders = {order("DEPT_PRIORITY", {"DepartmentRef", "Priority", "ShiftName"}),
                order("DEPT_REF", {"DepartmentRef", "REF"}),
                order("DEPT_NAME", {"DepartmentRef", "ShiftName"}),
                order("DEPT_DEFAULT", {"DepartmentRef", "DefaultShift"})};
    return finish(t);
}

TableDef makeMembers()
{
    TableDef t = named("Members", "Members.dat");
    t.fields = {key("REF", true), key("DepartmentRef"), key("ShiftRef"), key("PeopleRef")};
    // Shift_People lists one assignment's members in the order they were added to it (ties of
    // an order keep the order rows were written in); the allocator's turns follow it.
    t.orders = {order("DEPT_SHIFT_PEOPLE", {"DepartmentRef", "ShiftRef", "PeopleRef"}),
                order("DEPT_PEOPLE_SHIFT", {"DepartmentRef", "PeopleRef", "ShiftRef"}),
                order("Shift_People", {"DepartmentRef", "ShiftRef"})};
    return finish(t);
}

TableDef makeDuties()
{
    TableDef t = named("Duties", "Duties.DAT");
    t.fields = {
        key("REF", true),     text("ShiftName", 20), text("ShiftABBR", 5),   key("DepartmentRef"),
        text("StartTime", 8), text("StopTime", 8),   real("NormalHours"),    real("OvertimeHours"),
        real("OtherHours"),   text("WorkingDay", 1), date("DeletedDate"),    integer("Color"),
        text("Bold", 1),      text("Available", 1),  text("StandardDay", 1), key("StandardDayRef"),
        memo("Notes"),        text("SplitDuty", 1),  key("Duty1"),           key("Duty2"),
        key("Duty3"),         key("Duty4"),          text("NoNameOnRota", 1)};
    t.orders = {order("SHIFTNAME", {"DepartmentRef", "ShiftName"}),
                order("SHIFT_ID", {"DepartmentRef", "REF"})};
    return finish(t);
}

TableDef makeRotas()
{
    TableDef t = named("Rotas", "Rotas.DAT");
    t.fields = {key("REF", true),      key("DepartmentRef"), text("WeekRef", 2),    text("Year", 4),
                date("WeekStartDate"), key("PeopleRef"),     text("PeopleName", 30)};
    for (const QString& prefix : kDayPrefixes) {
        t.fields.append(text(prefix + QStringLiteral("AM"), 8));
        t.fields.append(text(prefix + QStringLiteral("PM"), 8));
    }
    t.fields += {key("ShiftRef"), text("ShiftName", 40), text("BriefNote", 30)};
    addDays(t.fields, QStringLiteral("ActualHours"), FieldType::Float);
    t.fields.append(real("TotalActualHours"));
    addDays(t.fields, QStringLiteral("Bold"), FieldType::Text, 1);
    addDays(t.fields, QStringLiteral("StandardDay"), FieldType::Integer);
    addDays(t.fields, QStringLiteral("Available"), FieldType::Text, 1);
    addDays(t.fields, QStringLiteral("Color"), FieldType::Integer);
    t.fields += {integer("NameColor"), integer("ShiftColor"), integer("BriefNoteColor"),
                 text("NameBold", 1),  text("ShiftBold", 1),  text("BriefNoteBold", 1)};
    addDays(t.fields, QStringLiteral("Overtime"), FieldType::Float);
    t.fields.append(real("TotalOvertime"));
    addDays(t.fields, QStringLiteral("OtherHours"), FieldType::Float);
    t.fields.append(real("TotalOtherHours"));
    addDays(t.fields, QStringLiteral("Shift"), FieldType::Integer);
    addDays(t.fields, QStringLiteral("ShiftName"), FieldType::Text, 20);
    addDays(t.fields, QStringLiteral("Duties"), FieldType::Integer);
    t.fields += {integer("ShiftCount"), memo("Notes")};
    t.orders = {order("ROTAWEEK", {"DepartmentRef", "WeekRef", "Year", "PeopleName"}),
                order("ROTAWEEKPEOREF", {"DepartmentRef", "WeekRef", "Year", "PeopleRef"}),
                order("ROTAWEEKSHIFT", {"DepartmentRef", "WeekRef", "Year", "ShiftRef"}),
                order("ROTAWEEKSHIFNAME", {"DepartmentRef", "WeekRef", "Year", "ShiftName"}),
                order("ROTAPEOREF", {"DepartmentRef", "PeopleRef"}),
                // The department's latest week, found without reading its other weeks.
                order("DEPT_YEAR_WEEK", {"DepartmentRef", "Year", "WeekRef"})};
    return finish(t);
}

TableDef makeShiftHistory()
{
    TableDef t = named("ShiftHistory", "ShiftHistory.DAT");
    t.fields = {key("REF", true), key("DepartmentRef"), text("YEAR", 4), integer("WEEKREF"),
                key("SHIFTREF"),  key("PeopleRef"),     integer("Day")};
    t.orders = {
        order("SHIFT1", {"DepartmentRef", "SHIFTREF", "YEAR", "WEEKREF", "PeopleRef"}),
        order("PERSON1", {"DepartmentRef", "YEAR", "WEEKREF", "PeopleRef"}),
        order("SHIFT2", {"DepartmentRef", "SHIFTREF", "YEAR", "WEEKREF", "Day", "PeopleRef"}),
        order("PERSON2", {"DepartmentRef", "YEAR", "WEEKREF", "Day", "PeopleRef"}),
        order("PERSON_ORDER", {"DepartmentRef", "PeopleRef", "YEAR", "WEEKREF", "SHIFTREF"})};
    return finish(t);
}

TableDef makeYearChart()
{
    TableDef t = named("YearChart", "YearChart.DAT");
    t.fields = {key("REF", true),     key("PeopleRef"),       text("Year", 4),
                integer("Month"),     integer("Day"),         text("AM", 1),
                text("PM", 1),        integer("StandardDay"), integer("Color"),
                text("Protected", 1), text("Available", 1),   text("Cascade", 1),
                memo("NOTES")};
    t.orders = {order("PEOREF_Y_M_D", {"PeopleRef", "Year", "Month", "Day"}),
                // Everyone's days of a week, read by date when a week is loaded.
                order("Y_M_D", {"Year", "Month", "Day"})};
    return finish(t);
}

TableDef makeStandardDays()
{
    TableDef t = named("StandardDays", "StandardDays.DAT");
    t.fields = {key("REF", true),        key("DepartmentRef"),    integer("Index"),
                text("StandardDay", 20), text("Abbr_AM", 8),      text("Abbr_PM", 8),
                integer("Color"),        text("NoDayOnLegend", 1)};
    t.orders = {order("DeptIndex", {"DepartmentRef", "Index"})};
    return finish(t);
}

TableDef makeRotaNotes()
{
    TableDef t = named("RotaNotes", "RotaNotes.DAT");
    t.fields = {key("REF", true), key("DepartmentRef"), text("WeekRef", 2), text("Year", 4),
                memo("Notes")};
    t.orders = {order("DEPT_WEEK", {"DepartmentRef", "WeekRef", "Year"})};
    return finish(t);
}

TableDef makeDutyList()
{
    TableDef t = named("DutyList", "DutyList.DAT");
    t.fields = {key("REF", true),      key("DepartmentRef"), key("ShiftRef"),
                text("ShiftName", 20), integer("_RecordID"), text("StartTime", 6),
                text("StopTime", 6)};
    addDayKeys(t.fields, QStringLiteral("People"));
    t.fields += {integer("Color"), text("LastDay", 1)};
    t.orders = {order("ShiftName", {"ShiftName", "_RecordID"}),
                order("ShiftRef", {"ShiftRef", "_RecordID"})};
    return finish(t);
}

TableDef makeOptions()
{
    TableDef t = named("Velstrom", "Velstrom.DAT");
    t.fields = {key("REF", true),        text("ID", 5, true), text("Category", 5, true),
                integer("DisplayOrder"), text("Type", 1),     text("Property", 60),
                text("Value", 120),      integer("Width"),    memo("Notes")};
    t.orders = {order("CAT_PROP", {"Category", "DisplayOrder", "Property"}),
                order("ID", {"ID"}, true)};
    return finish(t);
}

TableDef makeRefCounter()
{
    TableDef t = named("REF", "REF.DAT", false);
    t.fields = {text("REF", Schema::kKeyWidth), text("Version", 10)};
    return finish(t);
}

QList<TableDef> makeTables()
{
    return {makeRefCounter(), makeDepartment(),   makeRotas(),        makeShifts(),
            makeYearChart(),  makeOptions(),      makeMembers(),      makePeople(),
            makeRotaNotes(),  makeShiftHistory(), makeStandardDays(), makeDuties(),
            makeDutyList()};
}

const TableDef& byName(const char* name)
{
    const TableDef* def = Schema::table(QLatin1String(name));
    Q_ASSERT(def);
    return *def;
}

} // namespace

int TableDef::fieldIndex(const QString& fieldName) const
{
    const auto exact = indexByName.constFind(fieldName);
    if (exact != indexByName.constEnd())
        return *exact;
    return indexByLowerName.value(fieldName.toLower(), -1);
}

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
    static const QList<TableDef> all = makeTables();
    return all;
}

const TableDef* table(const QString& name)
{
    QString bare = name;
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
    return byName("Velstrom");
}
const TableDef& refCounter()
{
    return byName("REF");
}

QStringList templateTableOrder()
{
    return {"REF",          "Department", "Rotas",   "Shifts",    "YearChart",
            "Velstrom",     "Members",    "People",  "RotaNotes", "ShiftHistory",
            "StandardDays", "Duties",     "DutyList"};
}

QStringList checkedTableOrder()
{
    return {"REF",          "Department",   "Rotas",    "YearChart", "Members", "RotaNotes",
            "ShiftHistory", "StandardDays", "Velstrom", "People",    "Shifts",  "Duties"};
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
    return prefix.isEmpty() ? QString() : prefix + suffix;
}

} // namespace Velstrom
