/*
 * Lets the user move entries between an allocated and a not allocated list for one rota row and
 * choose the primary one. m_level selects what is shown: 1 to 7 is a day with its duties, 0 stands
 * for the shifts. prepare() must succeed first, as it sets the row and level that the rest works
 * on. Every change takes the same path: save pending edits of the row page, write through a
 * RowAllocation, then bring this page and the row page up to date.
 */
#include "allocationpage.h"

#include "app/appcontext.h"
#include "config/propertywindow.h"
#include "config/rotarowpage.h"
#include "data/calendarnames.h"
#include "rota/rotaheadings.h"
#include "rota/rotaweek.h"
#include "rota/rowallocation.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

constexpr int kRefRole = Qt::UserRole;

// Goes by position, so the refs come in list order whatever order the user selected them in.
QStringList selectedRefs(const QListWidget* list)
{
    QStringList refs;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            refs.append(list->item(i)->data(kRefRole).toString());
    return refs;
}

} // namespace

AllocationPage::AllocationPage(PropertyWindow& host) : PropertyPage(host, PageId::Allocation)
{
    m_levelList = new QComboBox(this);
    m_levelList->setObjectName(QStringLiteral("levelList"));
    m_dayList = new QComboBox(this);
    m_dayList->setObjectName(QStringLiteral("dayList"));
    m_information = new QLabel(this);
    m_information->setObjectName(QStringLiteral("information"));
    m_primaryCaption = new QLabel(this);
    m_primary = new QLineEdit(this);
    m_primary->setObjectName(QStringLiteral("primary"));
    m_primary->setReadOnly(true);
    m_allocated = new QListWidget(this);
    m_allocated->setObjectName(QStringLiteral("allocated"));
    m_notAllocated = new QListWidget(this);
    m_notAllocated->setObjectName(QStringLiteral("notAllocated"));
    for (QListWidget* list : {m_allocated, m_notAllocated})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_allocate = new QPushButton(QStringLiteral("<"), this);
    m_allocate->setObjectName(QStringLiteral("allocateButton"));
    m_allocate->setToolTip(tr("Allocate"));
    m_unallocate = new QPushButton(QStringLiteral(">"), this);
    m_unallocate->setObjectName(QStringLiteral("unallocateButton"));
    m_unallocate->setToolTip(tr("Un-allocate"));
    for (QPushButton* button : {m_allocate, m_unallocate}) {
        // In a dialog an auto-default button can be pressed by Enter; these two change data, so
        // they are left out of that.
        button->setAutoDefault(false);
        button->setMaximumWidth(40);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(m_levelList);
    top->addWidget(m_dayList);
    top->addStretch();
    auto* primaryRow = new QHBoxLayout;
    primaryRow->addWidget(m_primaryCaption);
    primaryRow->addWidget(m_primary, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_allocate);
    buttons->addWidget(m_unallocate);
    buttons->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(tr("Allocated"), this), 0, 0);
    lists->addWidget(new QLabel(tr("Not Allocated"), this), 0, 2);
    lists->addWidget(m_allocated, 1, 0);
    lists->addLayout(buttons, 1, 1);
    lists->addWidget(m_notAllocated, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_information);
    layout->addLayout(primaryRow);
    layout->addLayout(lists, 1);

    // activated comes from the user's choice only, so setCurrentIndex() in refresh() does not lead
    // back here. The shifts level leaves the day list at -1, so returning to duties gives max(1,
    // 0) = 1, the first day; with index 2 still chosen it gives 3.
    connect(m_levelList, &QComboBox::activated, this, [this](int index) {
        // "Duties" without a day chosen takes the first.
        m_level = index == 0 ? 0 : std::max(1, m_dayList->currentIndex() + 1);
        refresh();
    });
    connect(m_dayList, &QComboBox::activated, this, [this](int index) {
        m_level = index + 1;
        refresh();
    });
    connect(m_allocate, &QPushButton::clicked, this, &AllocationPage::allocateSelected);
    connect(m_unallocate, &QPushButton::clicked, this, &AllocationPage::unallocateSelected);
    connect(m_allocated, &QListWidget::itemSelectionChanged, this,
            &AllocationPage::allocatedSelectionChanged);
}

QString AllocationPage::caption() const
{
    return tr("%1/%2 Allocation").arg(app().terms.shift, app().terms.duty);
}

// Returns false, with the page's row and level unchanged, when there is no week or the row is not
// valid in it. The names are filled in here because they depend on the terms, the options and the
// week.
bool AllocationPage::prepare(const QString& rowRef, int level)
{
    RotaWeek* week = host().rotaWeek();
    if (!week || !RowAllocation(*week, rowRef).isValid())
        return false;
    m_rowRef = rowRef;
    m_level = level;
    const QSignalBlocker levels(m_levelList);
    const QSignalBlocker days(m_dayList);
    m_levelList->clear();
    m_levelList->addItems({app().terms.shifts, app().terms.duties});
    const CalendarNames names(&app().options);
    m_dayList->clear();
    // The entry at index p - 1 is named after the weekday the week has at position p, so index + 1
    // is always the level.
    for (int p = 1; p <= 7; ++p)
        m_dayList->addItem(names.dayName(week->weekdayOf(p)));
    refresh();
    return true;
}

// Rebuilds everything shown from m_rowRef and m_level, so it can be called after any change to
// either or to the data. The lists are emptied, which loses their selection.
void AllocationPage::refresh()
{
    RotaWeek* week = host().rotaWeek();
    if (!week)
        return;
    const bool day = m_level >= 1 && m_level <= 7;
    {
        const QSignalBlocker levels(m_levelList);
        const QSignalBlocker days(m_dayList);
        m_levelList->setCurrentIndex(day ? 1 : 0);
        // At the shifts level no day is current; the -1 set here is what the level list's handler
        // relies on.
        m_dayList->setCurrentIndex(day ? m_level - 1 : -1);
        m_dayList->setVisible(day);
    }
    m_primaryCaption->setText(tr("Primary %1").arg(day ? app().terms.duty : app().terms.shift));
    RowAllocation allocation(*week, m_rowRef);
    const auto [first, last] = app().lookups.personNames(allocation.personRef());
    const QString when = day ? week->dayCaption(m_level) : RotaHeadings::of(app(), *week).second;
    m_information->setText(tr("%1 %2, %3").arg(first, last, when));

    // While this is set, allocatedSelectionChanged() returns at once, so selection changes caused
    // by emptying and refilling the list are not taken for a choice of primary.
    m_refreshing = true;
    m_allocated->clear();
    m_notAllocated->clear();
    // Creating an item with the list as its parent adds it to the list, which then owns it. The
    // ref is stored beside the name because all later steps work with refs.
    for (const RowAllocation::Entry& entry : allocation.allocated(m_level))
        (new QListWidgetItem(entry.name, m_allocated))->setData(kRefRole, entry.ref);
    for (const RowAllocation::Entry& entry : allocation.notAllocated(m_level))
        (new QListWidgetItem(entry.name, m_notAllocated))->setData(kRefRole, entry.ref);
    m_refreshing = false;
    // No primary leaves the field empty without a lookup; otherwise the ref is a duty on a day and
    // an assignment at the shifts level, so each has its own lookup.
    const QString primary = allocation.primary(m_level);
    m_primary->setText(primary.isEmpty() ? QString()
                       : day             ? app().lookups.dutyName(primary)
                                         : app().lookups.assignmentName(primary));
}

// True means the caller may go on: either nothing was pending or the commit succeeded. On failure
// the user is told why and the caller stops before writing an allocation.
bool AllocationPage::saveRowPage()
{
    if (host().kind() != PropertyWindow::Kind::RotaRow || !host().isModified())
        return true;
    const SaveResult saved = host().page(PageId::RotaRow)->commit(true);
    if (!saved)
        app().prompter.inform(saved.message);
    return bool(saved);
}

void AllocationPage::reloadRowPage()
{
    // The cast holds because the kind is checked first; for other kinds there is no row page to
    // bring up to date.
    if (host().kind() == PropertyWindow::Kind::RotaRow)
        static_cast<RotaRowPage*>(host().page(PageId::RotaRow))->reload();
}

void AllocationPage::allocateSelected()
{
    RotaWeek* week = host().rotaWeek();
    const QStringList refs = selectedRefs(m_notAllocated);
    // The save comes last in the condition, so a click with nothing selected does not commit the
    // row page's edits.
    if (!week || refs.isEmpty() || !saveRowPage())
        return;
    // The refs were copied out beforehand, as refresh() deletes the items they came from.
    RowAllocation(*week, m_rowRef).allocate(m_level, refs);
    refresh();
    reloadRowPage();
}

void AllocationPage::unallocateSelected()
{
    RotaWeek* week = host().rotaWeek();
    const QStringList refs = selectedRefs(m_allocated);
    // Same order as in allocateSelected(): the row page's edits are stored before the allocation
    // is touched and before that page is reloaded.
    if (!week || refs.isEmpty() || !saveRowPage())
        return;
    RowAllocation(*week, m_rowRef).unallocate(m_level, refs);
    refresh();
    reloadRowPage();
}

void AllocationPage::allocatedSelectionChanged()
{
    RotaWeek* week = host().rotaWeek();
    const QStringList refs = selectedRefs(m_allocated);
    // Only a single selected entry names a primary. Selecting two or more, as for un-allocating
    // several together, gives a size other than 1 and leaves the primary alone.
    if (m_refreshing || !week || refs.size() != 1 || !saveRowPage())
        return;
    RowAllocation allocation(*week, m_rowRef);
    // Selecting the entry that is already primary writes nothing and reloads nothing.
    if (allocation.primary(m_level) == refs.first())
        return;
    allocation.makePrimary(m_level, refs.first());
    const bool day = m_level >= 1 && m_level <= 7;
    // Only the field is updated, because refresh() would rebuild the list and drop the selection
    // the user has just made.
    m_primary->setText(day ? app().lookups.dutyName(refs.first())
                           : app().lookups.assignmentName(refs.first()));
    reloadRowPage();
}

} // namespace Velstrom
