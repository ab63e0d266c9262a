/*
 * Shows which shifts of the current department a person belongs to and which not, and changes this
 * through the buttons of MemberLists. The person is the one on the staff page. A click reaches
 * change(), which writes through Memberships and then calls activated() to fill both lists from
 * the records again.
 */
#include "memberofpage.h"

#include "app/appcontext.h"
#include "config/memberlists.h"
#include "config/propertywindow.h"
#include "data/assignmentrecords.h"
#include "data/memberships.h"

#include <QVBoxLayout>

namespace Velstrom {

namespace {

QList<ListEntry> entries(const QList<Record>& assignments)
{
    QList<ListEntry> list;
    for (const Record& assignment : assignments)
        list.append({{assignment.text(QStringLiteral("ShiftName"))}, assignment.ref()});
    return list;
}

} // namespace

MemberOfPage::MemberOfPage(PropertyWindow& host)
    : PropertyPage(host, PageId::MemberOf),
      m_lists(new MemberLists(tr("Member Of"), tr("Not Member Of"), false, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lists);
    connect(m_lists, &MemberLists::addRequested, this,
            [this](const QStringList& refs) { change(refs, true); });
    connect(m_lists, &MemberLists::removeRequested, this,
            [this](const QStringList& refs) { change(refs, false); });
}

QString MemberOfPage::caption() const
{
    return tr("Member Of %1").arg(app().terms.shifts);
}

QString MemberOfPage::personRef() const
{
    // Asked anew at each use, so no copy can fall behind the staff page; without that page the key
    // is empty.
    const PropertyPage* staff = host().page(PageId::Staff);
    return staff ? staff->currentRef() : QString();
}

void MemberOfPage::activated()
{
    AssignmentRecords assignments(app().database, app().terms);
    const QString department = host().departmentRef();
    m_lists->fill(entries(assignments.memberOf(department, personRef())),
                  entries(assignments.notMemberOf(department, personRef())));
}

void MemberOfPage::change(const QStringList& assignmentRefs, bool add)
{
    Memberships members(app().database, app().terms);
    for (const QString& assignment : assignmentRefs) {
        const SaveResult result =
            add ? members.add(host().departmentRef(), assignment, {personRef()})
                : members.remove(host().departmentRef(), assignment, {personRef()});
        // The first refusal ends the loop without undoing earlier changes: if the second of three
        // is refused, the first has gone through and the third is not tried.
        if (!result) {
            app().prompter.inform(result.message);
            break;
        }
    }
    // Runs after a refusal too, so the lists show how far the change got.
    activated();
}

} // namespace Velstrom
