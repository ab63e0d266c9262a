/*
 * Edits one department record on two tabs, its fields tied by name to the department table.
 * startNew() and load() put a record into m_record and show it; commit() hands that record and
 * typedValues() to DepartmentRecords and, once saved, passes the name on to the host window. The
 * list side works with record keys while the host opens departments by name, so openEntry()
 * translates from one to the other.
 */
#include "departmentpage.h"

#include "app/appcontext.h"
#include "config/propertywindow.h"
#include "data/departmentrecords.h"
#include "data/namelinks.h"
#include "data/table.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Velstrom {

DepartmentPage::DepartmentPage(PropertyWindow& host) : PropertyPage(host, PageId::Department)
{
    const TableDef& table = Schema::department();
    QTabWidget* tabs = makeSubPages();
    auto* details = new QWidget(tabs);
    auto* form = new QFormLayout(details);
    m_name = lineEdit(table, QStringLiteral("DEPARTMENT"));
    form->addRow(tr("Department Name"), m_name);
    form->addRow(tr("Location"), lineEdit(table, QStringLiteral("LOCATION")));
    form->addRow(tr("Address"), lineEdit(table, QStringLiteral("ADDRESS1")));
    form->addRow(QString(), lineEdit(table, QStringLiteral("ADDRESS2")));
    form->addRow(tr("Notes"), notesEdit(QStringLiteral("Notes")));
    tabs->addTab(details, tr("Details"));

    auto* contact = new QWidget(tabs);
    auto* contactForm = new QFormLayout(contact);
    contactForm->addRow(tr("Manager"), lineEdit(table, QStringLiteral("MANAGER")));
    contactForm->addRow(tr("Phone"), lineEdit(table, QStringLiteral("PHONE")));
    contactForm->addRow(tr("Phone 2"), lineEdit(table, QStringLiteral("PHONE2")));
    contactForm->addRow(tr("Fax"), lineEdit(table, QStringLiteral("PHONE3")));
    tabs->addTab(contact, tr("Contact Info"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs);
    watchEdits();
}

QString DepartmentPage::caption() const
{
    return app().terms.department;
}

QStringList DepartmentPage::listColumns() const
{
    return {app().terms.department};
}

QList<ListEntry> DepartmentPage::listEntries()
{
    QList<ListEntry> entries;
    // The <Default> department is the others' template: opened by name, never listed.
    for (const Record& department : NameLinks::plannedDepartments(app().database))
        entries.append({{department.text(QStringLiteral("DEPARTMENT"))}, department.ref()});
    return entries;
}

bool DepartmentPage::openEntry(const QString& ref)
{
    if (ref.isEmpty())
        return host().showDepartment(QString());
    // A key without a record ends like an empty key, in a call with an empty name.
    const auto department = Table(app().database, Schema::department()).findByRef(ref);
    return host().showDepartment(department ? department->text(QStringLiteral("DEPARTMENT"))
                                            : QString());
}

void DepartmentPage::startNew()
{
    DepartmentRecords records(app().database, app().lookups, app().terms, &app().prompter);
    m_record = records.newDepartment();
    // Lets commit() save the department even when nothing was typed.
    m_isNew = true;
    showRecord(m_record);
}

void DepartmentPage::load(const QString& departmentRef)
{
    // When the key finds nothing, an empty record takes the place of the previous department.
    m_record =
        Table(app().database, Schema::department()).findByRef(departmentRef).value_or(Record());
    m_isNew = false;
    showRecord(m_record);
}

SaveResult DepartmentPage::commit(bool modified)
{
    // An existing department without edits is not written, yet this counts as success.
    if (!modified && !m_isNew)
        return SaveResult::ok();
    DepartmentRecords records(app().database, app().lookups, app().terms, &app().prompter);
    const SaveResult result = records.saveDepartment(m_record, typedValues());
    if (result) {
        // A refused save skips this block, so a new department stays new and the next commit()
        // tries again. The name comes from m_record after the save, not from the edit field.
        m_isNew = false;
        host().setDepartmentName(m_record.text(QStringLiteral("DEPARTMENT")));
        host().setHeading(m_record.text(QStringLiteral("DEPARTMENT")));
    }
    return result;
}

void DepartmentPage::cancelEdits()
{
    // Loading by its own key replaces typed text with the stored values; a new department is left
    // as it is.
    if (!m_isNew)
        load(m_record.ref());
}

QWidget* DepartmentPage::nameField() const
{
    return m_name;
}

} // namespace Velstrom
