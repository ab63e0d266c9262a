/*
 * Runs one window for records of several kinds, shows the tabs a kind uses and decides when edits
 * are saved or dropped. A show operation calls beginOpen(), sets the department where it needs
 * one, loads or starts the record and ends with finishOpen(), which clears the modified flag; a
 * failure sets m_openFailed and returns false before that. Pages raise the modified flag through
 * edited(), and leaveCheck() and reject() ask the user when it is set. The left-hand list belongs
 * to the kind's list page, and its signals are blocked while code fills or marks it, so that this
 * isn't taken for a choice.
 */
#include "propertywindow.h"

#include "app/appcontext.h"
#include "app/applyterms.h"
#include "config/allocationpage.h"
#include "config/assignmenthistorypage.h"
#include "config/assignmentpage.h"
#include "config/availabilitypage.h"
#include "config/departmentpage.h"
#include "config/dutypage.h"
#include "config/memberofpage.h"
#include "config/memberspage.h"
#include "config/nationalholidayspage.h"
#include "config/plannerdayspage.h"
#include "config/optionspage.h"
#include "config/rotarowpage.h"
#include "config/staffpage.h"
#include "config/standarddaypage.h"
#include "config/standarddaysummarypage.h"
#include "data/namelinks.h"
#include "data/table.h"
#include "rota/rotaweek.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

// The key of an entry's record is kept under this role in column 0.
constexpr int kRefRole = Qt::UserRole;

} // namespace

PropertyWindow::PropertyWindow(AppContext& app, QSettings& settings, QWidget* parent)
    : AutoSaveDialog(settings, QStringLiteral("Properties"), parent), m_app(app)
{
    setObjectName(QStringLiteral("propertyWindow"));
    setWindowTitle(tr("Properties"));
    setCentredByDefault(true);
    setPrompter(&app.prompter);
    setModal(true);
    resize(760, 520);

    m_listPanel = new QWidget(this);
    auto* listLayout = new QVBoxLayout(m_listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto* moves = new QHBoxLayout;
    m_up = new QToolButton(m_listPanel);
    m_up->setObjectName(QStringLiteral("moveUp"));
    m_up->setArrowType(Qt::UpArrow);
    m_up->setToolTip(tr("Move Up"));
    m_down = new QToolButton(m_listPanel);
    m_down->setObjectName(QStringLiteral("moveDown"));
    m_down->setArrowType(Qt::DownArrow);
    m_down->setToolTip(tr("Move Down"));
    moves->addWidget(m_up);
    moves->addWidget(m_down);
    moves->addStretch();
    listLayout->addLayout(moves);
    m_list = new QTreeWidget(m_listPanel);
    m_list->setObjectName(QStringLiteral("recordList"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    listLayout->addWidget(m_list);
    m_listPanel->setMinimumWidth(170);
    m_listPanel->setMaximumWidth(240);
    // One click can both change the current item and report a click. entryChosen() ignores an
    // entry whose key is already the page's current one, so the second signal doesn't open the
    // record again.
    connect(m_list, &QTreeWidget::itemClicked, this, &PropertyWindow::entryChosen);
    connect(m_list, &QTreeWidget::itemActivated, this, &PropertyWindow::entryChosen);
    // This one covers moving through the list with the arrow keys, where nothing is clicked.
    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { entryChosen(item); });
    connect(m_up, &QToolButton::clicked, this, [this] { moveEntry(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { moveEntry(1); });

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("heading"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_heading->setFont(bold);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    connect(m_pages, &QTabWidget::currentChanged, this, &PropertyWindow::pageActivated);

    m_new = new QPushButton(tr("&New"), this);
    m_new->setObjectName(QStringLiteral("newButton"));
    m_ok = new QPushButton(tr("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_help = new QPushButton(tr("&Help"), this);
    m_help->setObjectName(QStringLiteral("helpButton"));
    // Enter is handled in eventFilter(); an auto-default button would otherwise take it when it
    // has the focus.
    for (QPushButton* button : {m_new, m_ok, m_cancel, m_help})
        button->setAutoDefault(false);
    connect(m_new, &QPushButton::clicked, this, &PropertyWindow::newRecord);
    connect(m_ok, &QPushButton::clicked, this, &PropertyWindow::ok);
    connect(m_cancel, &QPushButton::clicked, this, &PropertyWindow::reject);
    connect(m_help, &QPushButton::clicked, this, &PropertyWindow::help);

    auto* right = new QVBoxLayout;
    right->addWidget(m_heading);
    right->addWidget(m_pages, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_listPanel);
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_new);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    addPage(new DepartmentPage(*this));
    addPage(new StaffPage(*this));
    addPage(new MemberOfPage(*this));
    addPage(new AssignmentPage(*this));
    addPage(new MembersPage(*this));
    addPage(new AssignmentHistoryPage(*this));
    addPage(new DutyPage(*this));
    addPage(new StandardDayPage(*this));
    addPage(new OptionsPage(*this));
    addPage(new RotaRowPage(*this));
    addPage(new AllocationPage(*this));
    // The first page named for a kind is the one brought to the front, while the tab order comes
    // from PageId. The flag says whether New is offered, and a kind without a list page hides the
    // left-hand list.
    defineKind(Kind::Department, {PageId::Department}, true, PageId::Department);
    defineKind(Kind::Staff, {PageId::Staff, PageId::MemberOf}, true, PageId::Staff);
    defineKind(Kind::Assignment, {PageId::Assignments, PageId::AssignmentMembers}, true,
               PageId::Assignments);
    defineKind(Kind::AssignmentHistory, {PageId::AssignmentHistory, PageId::AssignmentMembers},
               false);
    defineKind(Kind::Duty, {PageId::Duties}, true, PageId::Duties);
    defineKind(Kind::RotaRow, {PageId::RotaRow, PageId::Allocation}, false, PageId::RotaRow);
    defineKind(Kind::Allocation, {PageId::Allocation}, false);
    defineKind(Kind::StandardDays, {PageId::StandardDays}, true, PageId::StandardDays);
    addPage(new PlannerDaysPage(*this));
    addPage(new AvailabilityPage(*this));
    addPage(new StandardDaySummaryPage(*this));
    addPage(new NationalHolidaysPage(*this));
    defineKind(Kind::PlannerDays, {PageId::PlannerDays}, false);
    defineKind(Kind::AvailabilitySummary, {PageId::AvailabilitySummary}, false);
    defineKind(Kind::StandardDaySummary, {PageId::StandardDaySummary}, false);
    defineKind(Kind::NationalHolidays, {PageId::NationalHolidays}, false);
    defineKind(Kind::Options, {PageId::Options}, false);
    applyTerms(this, app.terms);
}

PropertyWindow::~PropertyWindow() = default;

void PropertyWindow::setHelpHandler(std::function<void(const QString&)> handler)
{
    m_helpHandler = std::move(handler);
}

void PropertyWindow::addPage(PropertyPage* page)
{
    // The window's widget tree owns the page from here on, also after its tab is removed, because
    // removeTab() doesn't delete the widget. Hiding it keeps a page without a tab from appearing
    // as a loose child when the window is shown.
    page->setParent(this);
    page->hide();
    m_pageById.insert(int(page->id()), page);
    connect(page, &PropertyPage::edited, this, [this] { m_modified = true; });
    applyTerms(page, m_app.terms);
}

void PropertyWindow::defineKind(Kind kind, const QList<PageId>& pages, bool canCreate,
                                std::optional<PageId> listPage)
{
    m_kinds.insert(kind, {pages, canCreate, listPage});
}

PropertyPage* PropertyWindow::listPage() const
{
    // A kind that was not defined yields an empty layout, and so no list page.
    const auto layout = m_kinds.value(m_kind);
    return layout.listPage ? page(*layout.listPage) : nullptr;
}

PropertyPage* PropertyWindow::currentPage() const
{
    return qobject_cast<PropertyPage*>(m_pages->currentWidget());
}

// The tabs are filled in beginOpen() with property pages alone, which is what makes the static
// cast valid here.
QList<PropertyPage*> PropertyWindow::shownPages() const
{
    QList<PropertyPage*> shown;
    for (int i = 0; i < m_pages->count(); ++i)
        shown.append(static_cast<PropertyPage*>(m_pages->widget(i)));
    return shown;
}

// ---- the steps every open operation takes

void PropertyWindow::beginOpen(Kind kind, const QString& heading)
{
    m_openFailed = false;
    m_isNewRecord = false;
    // Another record of the same kind keeps the tabs. The count matters for the first open, when
    // m_kind may already equal the kind although no tab exists yet.
    const bool sameKind = kind == m_kind && m_pages->count() > 0;
    m_kind = kind;
    const KindLayout layout = m_kinds.value(kind);
    if (!sameKind) {
        // Changing the tabs emits currentChanged, which would call activated() on a page whose
        // record isn't loaded yet. finishOpen() makes that call once the record is there.
        const QSignalBlocker blocker(m_pages);
        while (m_pages->count() > 0)
            m_pages->removeTab(0);
        QList<PageId> ordered = layout.pages;
        // Sorting by PageId gives the tab order; for staff, Staff comes before MemberOf. The
        // unsorted layout is kept, since its first page is the one to show.
        std::sort(ordered.begin(), ordered.end());
        for (PageId id : std::as_const(ordered))
            if (PropertyPage* shown = page(id))
                m_pages->addTab(shown, shown->caption());
    }
    // Kept tabs get their captions again too, not just newly added ones.
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->setTabText(i, static_cast<PropertyPage*>(m_pages->widget(i))->caption());
    // Each open starts on the kind's first page and that page's first sub-page, even when the user
    // had left another one in front.
    if (!layout.pages.isEmpty()) {
        const QSignalBlocker blocker(m_pages);
        m_pages->setCurrentWidget(page(layout.pages.first()));
        if (QTabWidget* sub = page(layout.pages.first())->subPages())
            sub->setCurrentIndex(0);
    }
    m_new->setVisible(layout.canCreate);
    PropertyPage* owner = listPage();
    m_listPanel->setVisible(owner != nullptr);
    m_up->setVisible(owner && owner->listReorders());
    m_down->setVisible(owner && owner->listReorders());
    if (owner) {
        const QStringList columns = owner->listColumns();
        m_list->setColumnCount(int(columns.size()));
        m_list->setHeaderLabels(columns);
        // A single column fills the width; with several, the first takes the spare room and the
        // others keep their size.
        m_list->header()->setStretchLastSection(columns.size() == 1);
        if (columns.size() > 1)
            m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    setHeading(heading);
}

// Finds the department and makes it the window's current one. On failure the previous department
// stays set, and quiet suppresses the message but not the failure flag.
bool PropertyWindow::useDepartment(const QString& name, bool quiet)
{
    const auto found = NameLinks::department(m_app.database, name);
    if (!found) {
        failOpen(quiet ? QString() : tr("%1 not found.").arg(name));
        return false;
    }
    // The name is taken from the record found, not from the argument, so that it matches what is
    // stored.
    m_departmentName = found->text(QStringLiteral("DEPARTMENT"));
    m_departmentRef = found->ref();
    // An open started from the visible list leaves the entries alone; entryChosen() refills them
    // afterwards if there had been edits. Other opens rebuild the list here, after the department
    // is set.
    if (!(m_openingFromList && isVisible()))
        refillList();
    return true;
}

// Marks the open as failed; an empty message does so without telling the user.
void PropertyWindow::failOpen(const QString& message)
{
    if (!message.isEmpty())
        m_app.prompter.error(message);
    m_openFailed = true;
}

void PropertyWindow::finishOpen()
{
    // m_isNewRecord has to be set before this function is called, because it chooses the focus. A
    // new record puts it in the name field; otherwise Ok gets it, unless the user is in the list
    // and may want to keep moving through it with the keys.
    markCurrentEntry();
    if (PropertyPage* front = currentPage()) {
        if (m_isNewRecord && front->nameField())
            front->nameField()->setFocus();
        else if (!m_list->hasFocus())
            m_ok->setFocus();
        front->activated();
    }
    // Cleared last, so that edits reported while the record was loaded or the page activated don't
    // count as the user's.
    m_modified = false;
}

void PropertyWindow::setHeading(const QString& text)
{
    m_heading->setText(text);
}

QString PropertyWindow::heading() const
{
    return m_heading->text();
}

void PropertyWindow::refillList()
{
    const QSignalBlocker blocker(m_list);
    // A kind without a list page ends up with an empty list, not with the entries of the kind
    // before it.
    m_list->clear();
    PropertyPage* owner = listPage();
    if (!owner)
        return;
    for (const ListEntry& entry : owner->listEntries()) {
        auto* item = new QTreeWidgetItem(m_list, entry.captions);
        item->setData(0, kRefRole, entry.ref);
    }
    markCurrentEntry();
}

QStringList PropertyWindow::listRefs() const
{
    // The keys come in the order shown, so moves made with moveEntry() are already in it.
    QStringList refs;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        refs.append(m_list->topLevelItem(i)->data(0, kRefRole).toString());
    return refs;
}

void PropertyWindow::markCurrentEntry()
{
    const QSignalBlocker blocker(m_list);
    PropertyPage* owner = listPage();
    const QString current = owner ? owner->currentRef() : QString();
    // The old mark is removed first, so a new record, whose page has no current key, leaves
    // nothing marked. An entry with an empty key isn't matched either.
    m_list->setCurrentItem(nullptr);
    m_list->clearSelection();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (!current.isEmpty() && item->data(0, kRefRole).toString() == current) {
            m_list->setCurrentItem(item);
            item->setSelected(true);
            m_list->scrollToItem(item);
        }
    }
}

// ---- commands

void PropertyWindow::entryChosen(QTreeWidgetItem* item)
{
    PropertyPage* owner = listPage();
    // The item is null when the list loses its current item. The flag stops list signals raised
    // during openEntry() from starting a second open.
    if (!item || !owner || m_openingFromList)
        return;
    const QString ref = item->data(0, kRefRole).toString();
    // While a new record is being entered, even the entry with the current key may be chosen.
    if (ref == owner->currentRef() && !m_isNewRecord)
        return;
    // Read before leaveCheck(), which clears the flag when it saves or drops the edits.
    const bool wasModified = m_modified;
    if (!leaveCheck()) {
        // The list has already moved to the chosen entry, so the mark goes back to the record
        // still shown.
        markCurrentEntry();
        return;
    }
    // Tells the show operations to keep the list as it is while the entry is opened.
    m_openingFromList = true;
    owner->openEntry(ref);
    m_openingFromList = false;
    // A saved change may have renamed the record the list showed.
    if (wasModified)
        refillList();
}

void PropertyWindow::moveEntry(int offset)
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const int from = m_list->indexOfTopLevelItem(item);
    const int to = from + offset;
    // Moving the first entry up gives -1 and moving the last one down gives the count; both do
    // nothing.
    if (to < 0 || to >= m_list->topLevelItemCount())
        return;
    const QSignalBlocker blocker(m_list);
    // Taking the item out first makes the target index right in the shortened list: with A, B, C,
    // moving B down takes it from 1, leaves A, C and inserts it at 2, giving A, C, B.
    m_list->takeTopLevelItem(from);
    m_list->insertTopLevelItem(to, item);
    m_list->setCurrentItem(item);
    item->setSelected(true);
    // The new order counts as an edit, so leaving the record asks about saving it.
    m_modified = true;
}

void PropertyWindow::pageActivated(int)
{
    if (PropertyPage* front = currentPage())
        front->activated();
}

// Commits the shown pages in their save order and returns true when none refused. A refusal
// doesn't stop the later sections: each one is reported, and the first page that refused comes to
// the front. The modified flag then stays set, so the next attempt passes it to every section
// again.
bool PropertyWindow::save()
{
    QList<PropertyPage*> sections = shownPages();
    // A stable sort leaves pages with the same save order in tab order.
    std::stable_sort(sections.begin(), sections.end(), [](PropertyPage* a, PropertyPage* b) {
        return a->saveOrder() < b->saveOrder();
    });
    PropertyPage* refused = nullptr;
    for (PropertyPage* section : std::as_const(sections)) {
        if (section->saveOrder() == PropertyPage::kNoSave)
            continue;
        // The flag belongs to the window, so a section may be told of edits made on another page.
        // commit() is also called when nothing was edited, since a new record may still have to be
        // saved.
        const SaveResult result = section->commit(m_modified);
        if (!result) {
            m_app.prompter.inform(result.message);
            if (!refused)
                refused = section;
        }
    }
    if (refused) {
        m_pages->setCurrentWidget(refused);
        return false;
    }
    m_modified = false;
    m_isNewRecord = false;
    return true;
}

void PropertyWindow::cancelEdits()
{
    for (PropertyPage* shown : shownPages())
        shown->cancelEdits();
    m_modified = false;
}

// Returns true when the caller may leave the current record: nothing was edited, the edits were
// saved, or the user dropped them. A refused save or a cancelled question returns false, and the
// record stays.
bool PropertyWindow::leaveCheck()
{
    if (!m_modified) {
        // Done without edits too, so that a new record nobody filled in is dropped.
        cancelEdits();
        return true;
    }
    switch (m_app.prompter.ask(tr("Save Current Record?"), Prompter::Buttons::YesNoCancel)) {
    case Prompter::Answer::Yes:
        return save();
    case Prompter::Answer::No:
        cancelEdits();
        return true;
    default:
        return false;
    }
}

// A refused save leaves the window open on the page that refused.
void PropertyWindow::ok()
{
    if (save())
        done(QDialog::Accepted);
}

// Serves the Cancel button, the Escape key and the title bar's close button, which QDialog also
// sends here. Saving from the question closes the window as accepted, not as rejected; a refused
// save or a cancelled question keeps it open.
void PropertyWindow::reject()
{
    if (!m_modified) {
        cancelEdits();
        done(QDialog::Rejected);
        return;
    }
    switch (m_app.prompter.ask(tr("Save Current Record Before Exiting? "),
                               Prompter::Buttons::YesNoCancel)) {
    case Prompter::Answer::Yes:
        if (save())
            done(QDialog::Accepted);
        return;
    case Prompter::Answer::No:
        cancelEdits();
        done(QDialog::Rejected);
        return;
    default:
        return;
    }
}

void PropertyWindow::newRecord()
{
    PropertyPage* owner = listPage();
    // leaveCheck() comes last, so the user isn't asked about saving when the kind can't create a
    // record anyway.
    if (!owner || !m_kinds.value(m_kind).canCreate || !leaveCheck())
        return;
    {
        const QSignalBlocker blocker(m_list);
        m_list->clearSelection();
        m_list->setCurrentItem(nullptr);
    }
    // An empty key asks the page to start a new record.
    owner->openEntry(QString());
}

void PropertyWindow::help()
{
    if (m_helpHandler && currentPage())
        m_helpHandler(currentPage()->helpTopic());
}

// ---- showing

void PropertyWindow::showEvent(QShowEvent* event)
{
    // The flag is cleared after the base class has shown the window, so edits reported on the way
    // don't count.
    AutoSaveDialog::showEvent(event);
    m_modified = false;
    if (!m_keysInstalled) {
        // The filter sits on the application, so it sees a key press before the focused control
        // does. It is installed just while the window is shown, and hideEvent() takes it out
        // again.
        qApp->installEventFilter(this);
        m_keysInstalled = true;
    }
}

void PropertyWindow::hideEvent(QHideEvent* event)
{
    if (m_keysInstalled) {
        qApp->removeEventFilter(this);
        m_keysInstalled = false;
    }
    AutoSaveDialog::hideEvent(event);
}

bool PropertyWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter confirms the whole window and Escape cancels it, whichever control has the focus,
    // a multi-line notes field included. Boxes and drop-downs over the window keep their keys.
    if (event->type() == QEvent::KeyPress) {
        // Key presses also pass through here for objects that aren't widgets, such as the native
        // window; the cast drops those, so one press isn't handled twice.
        auto* widget = qobject_cast<QWidget*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A message box or an open drop-down is a window of its own, so its widgets fail this
        // test.
        if (widget && widget->window() == this && isActiveWindow()) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ok();
                // The key is consumed even if the save was refused, so a notes field doesn't get a
                // line break.
                return true;
            }
            if (key == Qt::Key_Escape) {
                reject();
                return true;
            }
        }
    }
    return AutoSaveDialog::eventFilter(watched, event);
}

// ---- open operations of the department, staff, duty, standard-day and history kinds

bool PropertyWindow::showDepartment(const QString& name)
{
    beginOpen(Kind::Department, name);
    auto* departmentPage = static_cast<DepartmentPage*>(page(PageId::Department));
    // The placeholder is built from the configured word: with "Department" it reads "<No
    // Department Defined>". Being given that text means the same as an empty name, a new
    // department.
    const QString placeholder = tr("<No %1 Defined>").arg(m_app.terms.department);
    if (name.isEmpty() || name == placeholder) {
        // Cleared before the list is refilled, so its page doesn't work with the department shown
        // before. The other branch leaves the refill to useDepartment().
        m_departmentName.clear();
        m_departmentRef.clear();
        if (!(m_openingFromList && isVisible()))
            refillList();
        departmentPage->startNew();
        m_isNewRecord = true;
    } else {
        if (!useDepartment(name))
            return false;
        departmentPage->load(m_departmentRef);
    }
    finishOpen();
    return true;
}

bool PropertyWindow::showStaff(const QString& department, const QString& firstName,
                               const QString& lastName)
{
    beginOpen(Kind::Staff, firstName + QLatin1Char(' ') + lastName);
    if (!useDepartment(department))
        return false;
    auto* staffPage = static_cast<StaffPage*>(page(PageId::Staff));
    // A new person needs both names empty; with one of them given, the record is looked up.
    if (firstName.isEmpty() && lastName.isEmpty()) {
        staffPage->startNew();
        m_isNewRecord = true;
    } else if (!staffPage->load(firstName, lastName)) {
        failOpen(tr("%1 %2 not found.").arg(firstName, lastName));
        return false;
    }
    finishOpen();
    return true;
}

bool PropertyWindow::showDuty(const QString& department, const QString& dutyName,
                              const QString& dutyRef)
{
    beginOpen(Kind::Duty, dutyName);
    if (!useDepartment(department))
        return false;
    auto* dutyPage = static_cast<DutyPage*>(page(PageId::Duties));
    // The key decides between a new duty and a stored one; the name serves the heading and the
    // message.
    if (dutyRef.isEmpty()) {
        dutyPage->startNew();
        m_isNewRecord = true;
    } else if (!dutyPage->load(dutyRef)) {
        failOpen(tr("%1 not found.").arg(dutyName));
        return false;
    }
    finishOpen();
    return true;
}

bool PropertyWindow::showAssignment(const QString& department, const QString& assignmentName,
                                    const QString& assignmentRef)
{
    beginOpen(Kind::Assignment, assignmentName);
    if (!useDepartment(department))
        return false;
    auto* assignmentPage = static_cast<AssignmentPage*>(page(PageId::Assignments));
    // As with duties, an empty key starts a new record, whatever the name says.
    if (assignmentRef.isEmpty()) {
        assignmentPage->startNew();
        m_isNewRecord = true;
    } else if (!assignmentPage->load(assignmentRef)) {
        failOpen(tr("%1 not found.").arg(assignmentName));
        return false;
    }
    finishOpen();
    return true;
}

bool PropertyWindow::showStandardDay(const QString& department, const QString& standardDayRef)
{
    beginOpen(Kind::StandardDays, department);
    if (!useDepartment(department))
        return false;
    // Replaces the heading set from the argument with the department's stored name.
    setHeading(m_departmentName);
    auto* dayPage = static_cast<StandardDayPage*>(page(PageId::StandardDays));
    if (standardDayRef.isEmpty()) {
        // With fifteen days already the page stays on none: the user is told and may still
        // edit and order the others.
        m_isNewRecord = dayPage->startNew();
    } else if (!dayPage->load(standardDayRef)) {
        failOpen(tr("Standard Day not found."));
        return false;
    }
    finishOpen();
    return true;
}

bool PropertyWindow::showRotaWeekRow(const QString& rowRef, RotaWeek* week)
{
    beginOpen(Kind::RotaRow, QString());
    m_rotaWeek = week;
    auto* rowPage = static_cast<RotaRowPage*>(page(PageId::RotaRow));
    // The test stops at the first failure: no week, then the row, then the allocation page, which
    // is prepared for the same row with day 0 because this kind shows it as the second tab.
    if (!week || !rowPage->load(rowRef) ||
        !static_cast<AllocationPage*>(page(PageId::Allocation))->prepare(rowRef, 0)) {
        failOpen(tr("%1 Record not found.").arg(m_app.terms.rota));
        return false;
    }
    // The department comes from the week, so useDepartment() isn't called and the list is refilled
    // here instead.
    m_departmentName = week->departmentName();
    m_departmentRef = week->departmentRef();
    if (!(m_openingFromList && isVisible()))
        refillList();
    // The heading has to wait until the row is loaded, because it comes from the row page.
    setHeading(rowPage->peopleName());
    finishOpen();
    return true;
}

bool PropertyWindow::showAllocation(const QString& rowRef, const QString& level, RotaWeek* week)
{
    beginOpen(Kind::Allocation, QString());
    m_rotaWeek = week;
    bool known = false;
    // The level arrives as text: "3" prepares day 3, while "8" or "abc" skips prepare() and the
    // open still succeeds. Without a week, prepare() is skipped as well.
    const int day = level.toInt(&known);
    // A level beyond the week's days leaves the page as it was.
    if (week && known && day >= 0 && day <= 7 &&
        !static_cast<AllocationPage*>(page(PageId::Allocation))->prepare(rowRef, day)) {
        failOpen(tr("%1 Record not found.").arg(m_app.terms.rota));
        return false;
    }
    if (week) {
        m_departmentName = week->departmentName();
        m_departmentRef = week->departmentRef();
    }
    finishOpen();
    return true;
}

bool PropertyWindow::showAssignmentHistory(const QString& department, int view)
{
    beginOpen(Kind::AssignmentHistory, QString());
    if (!useDepartment(department))
        return false;
    // The view is passed on to the page as it is, and the heading stays empty.
    static_cast<AssignmentHistoryPage*>(page(PageId::AssignmentHistory))->load(view);
    finishOpen();
    return true;
}

bool PropertyWindow::showOptions(const QString& caption, const QString& category)
{
    beginOpen(Kind::Options, caption);
    if (!static_cast<OptionsPage*>(page(PageId::Options))->load(caption, category)) {
        // Sets the flag directly and shows no message of its own.
        m_openFailed = true;
        return false;
    }
    finishOpen();
    return true;
}

} // namespace Velstrom
