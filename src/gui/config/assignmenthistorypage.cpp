/*
 * Shows the shift history of the department open in the property window as two lists side by side.
 * The left list holds the department's shifts or its people, according to the view list, and the
 * right list holds the weeks recorded for the chosen left row. Control runs one way: load() or a
 * change of view calls fillLeft(), which ends in fillRight(), while choosing another left row
 * calls fillRight() alone. Refs travel as item data on the rows, and currentRef() reads them back
 * to tell which shift is selected.
 */
#include "assignmenthistorypage.h"

#include "app/appcontext.h"
#include "config/propertywindow.h"
#include "data/table.h"
#include "rota/historylisting.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QTreeWidget>

namespace Velstrom {

namespace {

// Carried by rows of the left list: a shift's ref or a person's ref depending on the view, so the
// view must be checked before the value is used.
constexpr int kRefRole = Qt::UserRole;
// Carried by rows of the right list: the shift's ref in both views, though currentRef() needs it
// only in the view by staff.
constexpr int kAssignmentRole = Qt::UserRole + 1;

QTreeWidget* readOnlyList(const QString& name, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

} // namespace

AssignmentHistoryPage::AssignmentHistoryPage(PropertyWindow& host)
    : PropertyPage(host, PageId::AssignmentHistory), m_view(new QComboBox(this)),
      m_left(readOnlyList(QStringLiteral("historyLeft"), this)),
      m_right(readOnlyList(QStringLiteral("historyRight"), this))
{
    m_view->setObjectName(QStringLiteral("historyView"));
    // The items go in before the signals are connected. The first item added to an empty combo box
    // becomes current and emits currentIndexChanged, which would otherwise run fillLeft() before
    // load().
    m_view->addItems({tr("History by Assignment"), tr("History by Staff")});
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_view, 0, 0);
    layout->addWidget(m_left, 1, 0);
    layout->addWidget(m_right, 1, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    connect(m_view, &QComboBox::currentIndexChanged, this, &AssignmentHistoryPage::fillLeft);
    connect(m_left, &QTreeWidget::currentItemChanged, this, &AssignmentHistoryPage::fillRight);
}

QString AssignmentHistoryPage::caption() const
{
    return tr("%1 History").arg(app().terms.shift);
}

void AssignmentHistoryPage::load(int view)
{
    // With the signal blocked, the explicit fillLeft() below is the one fill. Relying on the
    // signal instead would leave old rows standing when the requested view is already the current
    // one.
    const QSignalBlocker blocker(m_view);
    m_view->setCurrentIndex(view == ByStaff ? ByStaff : ByAssignment);
    fillLeft();
}

// The heading belongs to the window, so it is put back from the chosen row without reading the
// lists again. With no row chosen it is left as it is.
void AssignmentHistoryPage::activated()
{
    if (QTreeWidgetItem* item = m_left->currentItem())
        host().setHeading(item->text(0));
}

void AssignmentHistoryPage::fillLeft()
{
    Database& db = app().database;
    const Terms& terms = app().terms;
    // Clearing the list and choosing its first row would each emit currentItemChanged and run
    // fillRight() in the middle of the fill. The single call at the end replaces them, and also
    // empties the right list when there are no rows.
    const QSignalBlocker blocker(m_left);
    m_left->clear();
    if (m_view->currentIndex() == ByAssignment) {
        m_left->setColumnCount(2);
        m_left->setHeaderLabels({terms.shifts, tr("P")});
        for (const Record& shift : Table(db, Schema::shifts())
                                       .select(Selection().onOrder(QStringLiteral("DEPT_PRIORITY"),
                                                                   {host().departmentRef()}))) {
            auto* item = new QTreeWidgetItem(m_left, {shift.text(QStringLiteral("ShiftName")),
                                                      shift.text(QStringLiteral("Priority"))});
            item->setData(0, kRefRole, shift.ref());
        }
        m_left->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        m_left->header()->setStretchLastSection(false);
    } else {
        // Needed because setHeaderLabels() adds missing columns but does not remove surplus ones;
        // without it the priority column would remain after a switch from the view by assignment.
        m_left->setColumnCount(1);
        m_left->setHeaderLabels({terms.staff});
        m_left->header()->setStretchLastSection(true);
        for (const Record& person : Table(db, Schema::people())
                                        .select(Selection().onOrder(QStringLiteral("DEPT_FIRST"),
                                                                    {host().departmentRef()}))) {
            auto* item = new QTreeWidgetItem(m_left, {person.text(QStringLiteral("FirstName")) +
                                                      QLatin1Char(' ') +
                                                      person.text(QStringLiteral("LastName"))});
            item->setData(0, kRefRole, person.ref());
        }
    }
    if (m_left->topLevelItemCount() > 0)
        m_left->setCurrentItem(m_left->topLevelItem(0));
    fillRight();
}

void AssignmentHistoryPage::fillRight()
{
    AppContext& context = app();
    m_right->clear();
    const bool byAssignment = m_view->currentIndex() == ByAssignment;
    m_right->setHeaderLabels({tr("WK"), byAssignment ? context.terms.staff : context.terms.shift});
    QTreeWidgetItem* chosen = m_left->currentItem();
    host().setHeading(chosen ? chosen->text(0) : QString());
    // The right list and the heading are already cleared here, so nothing of an earlier choice
    // remains.
    if (!chosen)
        return;
    const QString ref = chosen->data(0, kRefRole).toString();
    const QList<HistoryListing::Line> lines =
        byAssignment
            ? HistoryListing::weeksHeld(context.database, host().departmentRef(), ref)
            : HistoryListing::assignmentsHeld(context.database, host().departmentRef(), ref);
    for (const HistoryListing::Line& line : lines) {
        const QString name = byAssignment ? context.lookups.personFullName(line.personRef)
                                          : context.lookups.assignmentName(line.assignmentRef);
        auto* item = new QTreeWidgetItem(m_right, {QString::number(line.week), name});
        item->setData(0, kAssignmentRole, line.assignmentRef);
    }
    // The most recent week is the one in view.
    if (m_right->topLevelItemCount() > 0) {
        // Taking the last row as the most recent week relies on the listing giving its lines in
        // ascending order of week.
        QTreeWidgetItem* last = m_right->topLevelItem(m_right->topLevelItemCount() - 1);
        m_right->setCurrentItem(last);
        m_right->scrollToItem(last);
    }
}

// In the view by staff the left row is a person, so the shift comes from the chosen right line
// instead. The result is empty when the list consulted has no current row.
QString AssignmentHistoryPage::currentRef() const
{
    if (m_view->currentIndex() == ByAssignment) {
        const QTreeWidgetItem* item = m_left->currentItem();
        return item ? item->data(0, kRefRole).toString() : QString();
    }
    const QTreeWidgetItem* line = m_right->currentItem();
    return line ? line->data(0, kAssignmentRole).toString() : QString();
}

} // namespace Velstrom
