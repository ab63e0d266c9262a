/*
 * Shows who belongs to one shift and who in the department does not, and writes each add, removal
 * or move as soon as the lists ask for it. On activation the shift is taken from another page of
 * the same window, and both lists are read for it. The three change slots go through Memberships,
 * report a refusal and then rebuild, so the lists follow the database and not the click. They
 * share m_assignmentRef, so activated has to run before a change has a shift to act on.
 */
#include "memberspage.h"

#include "app/appcontext.h"
#include "config/memberlists.h"
#include "config/propertywindow.h"
#include "data/assignmentrecords.h"
#include "data/memberships.h"

#include <QVBoxLayout>

namespace Velstrom {

namespace {

QList<ListEntry> entries(const QList<Record>& people)
{
    QList<ListEntry> list;
    for (const Record& person : people)
        list.append(
            {{person.text(QStringLiteral("FirstName")), person.text(QStringLiteral("LastName"))},
             person.ref()});
    return list;
}

} // namespace

MembersPage::MembersPage(PropertyWindow& host)
    : PropertyPage(host, PageId::AssignmentMembers),
      m_lists(new MemberLists(tr("Members"), tr("Not Members"), true, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lists);
    connect(m_lists, &MemberLists::addRequested, this, &MembersPage::add);
    connect(m_lists, &MemberLists::removeRequested, this, &MembersPage::remove);
    connect(m_lists, &MemberLists::moveRequested, this, &MembersPage::move);
}

QString MembersPage::caption() const
{
    return tr("%1 Members").arg(app().terms.shift);
}

void MembersPage::activated()
{
    const bool fromHistory = host().kind() == PropertyWindow::Kind::AssignmentHistory;
    const PropertyPage* source =
        host().page(fromHistory ? PageId::AssignmentHistory : PageId::Assignments);
    // Without a source page the ref is empty, which rebuild takes as no shift chosen.
    m_assignmentRef = source ? source->currentRef() : QString();
    host().setHeading(app().lookups.assignmentName(m_assignmentRef));
    rebuild();
}

void MembersPage::rebuild()
{
    AssignmentRecords assignments(app().database, app().terms);
    const QString department = host().departmentRef();
    // With no shift both lists are emptied and switched off, so the user cannot ask for a change
    // that has no shift to go to.
    if (m_assignmentRef.isEmpty()) {
        m_lists->fill({}, {});
        m_lists->setEnabled(false);
        return;
    }
    m_lists->setEnabled(true);
    m_lists->fill(entries(assignments.members(department, m_assignmentRef)),
                  entries(assignments.nonMembers(department, m_assignmentRef)));
}

void MembersPage::add(const QStringList& personRefs)
{
    const SaveResult result = Memberships(app().database, app().terms)
                                  .add(host().departmentRef(), m_assignmentRef, personRefs);
    if (!result)
        app().prompter.inform(result.message);
    // Read again after a refusal too, so the lists show what is stored.
    rebuild();
}

void MembersPage::remove(const QStringList& personRefs)
{
    const SaveResult result = Memberships(app().database, app().terms)
                                  .remove(host().departmentRef(), m_assignmentRef, personRefs);
    if (!result)
        app().prompter.inform(result.message);
    rebuild();
}

void MembersPage::move(const QString& personRef, int offset)
{
    const SaveResult result = Memberships(app().database, app().terms)
                                  .move(host().departmentRef(), m_assignmentRef, personRef, offset);
    if (!result)
        app().prompter.inform(result.message);
    rebuild();
    // Has to follow the rebuild, which refills the lists; selecting earlier would act on the old
    // rows.
    m_lists->selectIn(personRef);
}

} // namespace Velstrom
