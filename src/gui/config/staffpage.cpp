/*
 * Shows and edits one person of a department on two sub-pages, and supplies the list of the
 * department's people. startNew() or load() puts a record into m_record and shows it in the
 * fields. commit() saves the typed values through DepartmentRecords, while cancelEdits() reads the
 * stored record again and shows that. m_isNew marks a person from startNew() that has not been
 * saved yet, and both commit() and cancelEdits() decide by it.
 */
#include "staffpage.h"

#include "app/appcontext.h"
#include "config/propertywindow.h"
#include "data/departmentrecords.h"
#include "data/table.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Velstrom {

StaffPage::StaffPage(PropertyWindow& host) : PropertyPage(host, PageId::Staff)
{
    const TableDef& table = Schema::people();
    QTabWidget* tabs = makeSubPages();
    auto* details = new QWidget(tabs);
    auto* form = new QFormLayout(details);
    // Only this field is kept in a member, because nameField() hands it out.
    m_firstName = lineEdit(table, QStringLiteral("FirstName"));
    form->addRow(tr("First Name"), m_firstName);
    form->addRow(tr("Last Name"), lineEdit(table, QStringLiteral("LastName")));
    form->addRow(tr("Job Title"), lineEdit(table, QStringLiteral("JobTitle")));
    form->addRow(tr("Employee No."), lineEdit(table, QStringLiteral("StaffNumber")));
    form->addRow(tr("Title"), lineEdit(table, QStringLiteral("Title")));
    form->addRow(tr("Extension"), lineEdit(table, QStringLiteral("Extention")));
    auto* notOnRota = new QCheckBox(tr("Do not include this person in Rota."), details);
    bind(notOnRota, QStringLiteral("DoNotRota"));
    form->addRow(QString(), notOnRota);
    tabs->addTab(details, tr("Details"));

    auto* other = new QWidget(tabs);
    auto* otherForm = new QFormLayout(other);
    otherForm->addRow(tr("Home Address"), lineEdit(table, QStringLiteral("Address1")));
    otherForm->addRow(QString(), lineEdit(table, QStringLiteral("Address2")));
    otherForm->addRow(tr("Home Phone"), lineEdit(table, QStringLiteral("Phone")));
    otherForm->addRow(tr("Phone 2"), lineEdit(table, QStringLiteral("Phone2")));
    otherForm->addRow(tr("Notes"), notesEdit(QStringLiteral("Notes")));
    tabs->addTab(other, tr("Other Info"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs);
    watchEdits();
}

QString StaffPage::caption() const
{
    return app().terms.staff;
}

QStringList StaffPage::listColumns() const
{
    return {app().terms.staff};
}

QList<ListEntry> StaffPage::listEntries()
{
    QList<ListEntry> entries;
    // Each entry has a single text, first and last name joined by a space, to match the one
    // heading of listColumns(). The reference stored with it is what openEntry() takes.
    for (const Record& person :
         Table(app().database, Schema::people())
             .select(Selection().onOrder(QStringLiteral("DEPT_FIRST"), {host().departmentRef()})))
        entries.append({{person.text(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                         person.text(QStringLiteral("LastName"))},
                        person.ref()});
    return entries;
}

bool StaffPage::openEntry(const QString& ref)
{
    // showStaff() finds a person by names, so the reference is turned into first and last name
    // beforehand.
    const auto [first, last] = app().lookups.personNames(ref);
    return host().showStaff(host().departmentName(), first, last);
}

void StaffPage::startNew()
{
    m_record = DepartmentRecords(app().database, app().lookups, app().terms, &app().prompter)
                   .newPerson(host().departmentRef());
    m_isNew = true;
    showRecord(m_record);
}

bool StaffPage::load(const QString& firstName, const QString& lastName)
{
    const auto person = DepartmentRecords(app().database, app().lookups, app().terms)
                            .person(host().departmentRef(), firstName, lastName);
    m_isNew = false;
    // When nobody has these names, m_record becomes an empty record, the fields are shown for it,
    // and commit() and cancelEdits() then do nothing.
    m_record = person.value_or(Record());
    showRecord(m_record);
    return person.has_value();
}

SaveResult StaffPage::commit(bool modified)
{
    // A new person is saved even without an edit. With nothing to save the result is still ok.
    if ((!modified && !m_isNew) || m_record.isNull())
        return SaveResult::ok();
    const SaveResult result =
        DepartmentRecords(app().database, app().lookups, app().terms, &app().prompter)
            .savePerson(m_record, typedValues());
    // m_isNew is cleared only after a successful save, so a new person whose save failed is tried
    // again by the next commit(), edited or not.
    if (result) {
        m_isNew = false;
        host().setHeading(m_record.text(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                          m_record.text(QStringLiteral("LastName")));
    }
    return result;
}

void StaffPage::cancelEdits()
{
    // A new person has no saved state to go back to, so the fields are left as they are.
    if (m_isNew || m_record.isNull())
        return;
    // If the row can no longer be found, the copy held in memory is shown instead.
    m_record = Table(app().database, Schema::people()).findByRef(m_record.ref()).value_or(m_record);
    showRecord(m_record);
}

QWidget* StaffPage::nameField() const
{
    return m_firstName;
}

} // namespace Velstrom
