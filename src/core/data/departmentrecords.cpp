#include "departmentrecords.h"

#include "app/prompter.h"
#include "departmentdefaults.h"
#include "recordwriter.h"
#include "refcounter.h"
#include "terms.h"

namespace Velstrom {

namespace {

const QString kRef = QStringLiteral("REF");
const QString kName = QStringLiteral("DEPARTMENT");
const QString kFirstName = QStringLiteral("FirstName");
const QString kLastName = QStringLiteral("LastName");
const QString kDepartmentRef = QStringLiteral("DepartmentRef");

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool write(Database& db, const TableDef& def, const Record& record)
{
    if (record.ref().isEmpty())
        return false;
    Table table(db, def);
    TransactionGuard guard(db);
    return guard.isActive() && writeRecord(table, record) && guard.commit();
}

} // namespace

DepartmentRecords::DepartmentRecords(Database& db, const Terms& terms, Prompter& prompter)
    : m_db(db), m_terms(terms), m_prompter(prompter)
{
}

Record DepartmentRecords::newDepartment()
{
    Record department(Schema::department());
    department.setRef(newRef(m_db, &m_prompter));
    for (const char* flag : {"YP_UpdateRota", "YP_ColorsOnRota", "ROTA_UpdateYP"})
        department.setFlag(QLatin1String(flag), true);
    return department;
}

std::optional<Record> DepartmentRecords::department(const QString& name)
{
    return Table(m_db, Schema::department())
        .first(Selection().onOrder(QStringLiteral("DEPARTMENT"), {name}));
}

bool DepartmentRecords::saveDepartment(const Record& department)
{
    const QString name = department.text(kName);
    if (name.isEmpty()) {
        m_prompter.inform(QStringLiteral("Can not have blank ") + m_terms.department +
                          QStringLiteral(" name. Choose a name before saving."));
        return false;
    }
    Table departments(m_db, Schema::department());
    if (departments.count(Selection()
                              .onOrder(QStringLiteral("DEPARTMENT"), {name})
                              .where(kRef, department.ref(), Selection::Op::NotEqual)) > 0) {
        m_prompter.inform(m_terms.department + QStringLiteral(" name ") + quoted(name) +
                          QStringLiteral(" already exists. Choose a different name."));
        return false;
    }
    const bool isNew = !departments.findByRef(department.ref());
    if (!write(m_db, Schema::department(), department))
        return false;
    if (isNew)
        DepartmentDefaults(m_db, m_terms, m_prompter)
            .applyDefaults(name, DepartmentDefaults::Kinds::all(), false);
    return true;
}

bool DepartmentRecords::createDepartment(const QString& name)
{
    Record department = newDepartment();
    if (department.ref().isEmpty())
        return false;
    department.setText(kName, name);
    return saveDepartment(department);
}

Record DepartmentRecords::newPerson(const QString& departmentRef)
{
    Record person(Schema::people());
    person.setRef(newRef(m_db, &m_prompter));
    person.setText(kDepartmentRef, departmentRef);
    person.setFlag(QStringLiteral("DoNotRota"), false);
    return person;
}

std::optional<Record> DepartmentRecords::person(const QString& departmentRef,
                                                const QString& firstName, const QString& lastName)
{
    return Table(m_db, Schema::people())
        .first(Selection().onOrder(QStringLiteral("DEPT_FIRST"),
                                   {departmentRef, firstName, lastName}));
}

bool DepartmentRecords::savePerson(const Record& person)
{
    const QString first = person.text(kFirstName);
    const QString last = person.text(kLastName);
    if (first.isEmpty() && last.isEmpty()) {
        m_prompter.inform(
            QStringLiteral("Can not have blank name. Firstname or Lastname required."));
        return false;
    }
    if (Table(m_db, Schema::people())
            .count(Selection()
                       .onOrder(QStringLiteral("DEPT_FIRST"),
                                {person.text(kDepartmentRef), first, last})
                       .where(kRef, person.ref(), Selection::Op::NotEqual)) > 0) {
        m_prompter.inform(QStringLiteral("Name ") + quoted(first + QLatin1Char(' ') + last) +
                          QStringLiteral(" already exists. Choose a different name."));
        return false;
    }
    return write(m_db, Schema::people(), person);
}

} // namespace Velstrom
