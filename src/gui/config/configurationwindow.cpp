/*
 * Runs the configuration window: a tree of departments and their contents on the left, the records
 * of the chosen content node on the right. Selecting a node sets m_listedNode, and reloadList()
 * fills the list from the database for it. Tree commands act on the current node, row commands on
 * the current row and m_listedNode, and both read the department name back out of the node
 * captions. Editing goes through the frame's shared property window, deleting and copying through
 * helper objects made for each call, after which the tree or the list is read again. Rows dragged
 * onto another department's matching node are moved or copied.
 */
#include "configurationwindow.h"

#include "app/actionbox.h"
#include "app/appcontext.h"
#include "app/applyterms.h"
#include "app/framewindow.h"
#include "app/windowplacement.h"
#include "app/windowstate.h"
#include "config/propertywindow.h"
#include "data/configtransfer.h"
#include "data/deletion.h"
#include "data/departmentdefaults.h"
#include "data/recordcopies.h"
#include "data/table.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragMoveEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

// The kind and category roles sit on tree nodes, the ref role on list rows, all in column 0. Kind
// is stored as an int and cast back in kindOf().
constexpr int kKindRole = Qt::UserRole;
constexpr int kRefRole = Qt::UserRole + 1;
constexpr int kCategoryRole = Qt::UserRole + 2;
constexpr int kDefaultTreeWidth = 190;

// The list's rows travel as the content kind, the department, the record's key and its
// caption, one a line.
class RecordList : public QTreeWidget
{
public:
    RecordList(const ConfigurationWindow& window, QWidget* parent)
        : QTreeWidget(parent), m_window(window)
    {
    }

protected:
    QStringList mimeTypes() const override { return {ConfigurationWindow::rowMimeType()}; }
    // Just the first item is carried, which matches the list's single selection. A null result
    // makes Qt start no drag.
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override
    {
        return items.isEmpty() ? nullptr : m_window.rowData(items.first());
    }

private:
    const ConfigurationWindow& m_window;
};

// Takes over the drag handling of QTreeWidget completely, without calling the base handlers, so a
// drop never inserts items into the tree by itself. What may be dropped is decided by the window's
// acceptsDrop(), and the change is made by its dropRow().
class DepartmentTree : public QTreeWidget
{
public:
    DepartmentTree(ConfigurationWindow& window, QWidget* parent)
        : QTreeWidget(parent), m_window(window)
    {
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // The format is enough here, because the node under the pointer is judged on each move.
        // Unless the enter event is accepted, Qt sends no move events.
        if (event->mimeData()->hasFormat(ConfigurationWindow::rowMimeType()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        const QTreeWidgetItem* node = itemAt(event->position().toPoint());
        if (m_window.acceptsDrop(node, event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override
    {
        const QTreeWidgetItem* node = itemAt(event->position().toPoint());
        if (!m_window.acceptsDrop(node, event->mimeData())) {
            event->ignore();
            return;
        }
        // The drop is accepted before the user has answered, so the drag can finish. A later "No"
        // simply leaves the data unchanged.
        event->acceptProposedAction();
        // The question comes after the drag has ended.
        const QByteArray data = event->mimeData()->data(ConfigurationWindow::rowMimeType());
        // The node is remembered by its captions and not by pointer, since a rebuild before the
        // queued call runs would delete the item. The bytes are copied for the same reason: the
        // event's data does not outlast the handler.
        const QString target = node->text(0);
        const QString parent = node->parent() ? node->parent()->text(0) : QString();
        // The queued call runs once control is back in the event loop, and is discarded if the
        // tree is destroyed first. If findNode() no longer finds the target it passes null, which
        // dropRow() refuses.
        QMetaObject::invokeMethod(
            this,
            [this, data, target, parent] {
                QMimeData carried;
                carried.setData(ConfigurationWindow::rowMimeType(), data);
                m_window.dropRow(m_window.findNode(target, parent), &carried);
            },
            Qt::QueuedConnection);
    }

private:
    ConfigurationWindow& m_window;
};

QIcon nodeIcon(ConfigurationTree::Kind kind)
{
    using Kind = ConfigurationTree::Kind;
    static const QHash<Kind, QString> names = {
        {Kind::Department, QStringLiteral("folder")},
        {Kind::DefaultDepartment, QStringLiteral("folder-templates")},
        {Kind::NoDepartment, QStringLiteral("dialog-information")},
        {Kind::Options, QStringLiteral("preferences-system")},
        {Kind::Staff, QStringLiteral("system-users")},
        {Kind::Duties, QStringLiteral("appointment-new")},
        {Kind::Assignments, QStringLiteral("view-calendar-week")},
        {Kind::StandardDays, QStringLiteral("view-calendar-day")},
        {Kind::OptionCategory, QStringLiteral("document-properties")},
    };
    // A kind without an entry in the table falls back to the folder icon.
    return QIcon::fromTheme(names.value(kind, QStringLiteral("folder")));
}

} // namespace

// ---- opening

ConfigurationWindow* ConfigurationWindow::open(FrameWindow& frame)
{
    // One configuration window per frame: an existing one is restored if minimized, brought to the
    // front and returned, with its tree and selection untouched.
    for (ChildWindow* child : frame.childWindows()) {
        if (auto* existing = qobject_cast<ConfigurationWindow*>(child)) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(existing->parentWidget());
                sub && sub->isMinimized())
                sub->showNormal();
            frame.bringToFront(existing);
            return existing;
        }
    }
    frame.createSharedWindows();
    auto* window = new ConfigurationWindow(frame);
    QMdiSubWindow* sub = frame.addChildWindow(window);
    // Only the splitter width comes back here; the window itself is maximized whatever geometry
    // was stored.
    window->restoreState();
    sub->showMaximized();
    return window;
}

ConfigurationWindow::ConfigurationWindow(FrameWindow& frame, QWidget* parent)
    : ChildWindow(parent), m_frame(frame), m_app(frame.app())
{
    // The file question is a replaceable callable. transfer() takes an empty path from it as a
    // cancelled choice.
    askTransferFile = [](QWidget* parent, bool exporting, const QString& suggested) {
        const QString filter = tr("Velstrom File (*.VLS);;All Files (*)");
        return exporting ? QFileDialog::getSaveFileName(parent, tr("Export"), suggested, filter)
                         : QFileDialog::getOpenFileName(parent, tr("Import"), suggested, filter);
    };
    setObjectName(QStringLiteral("fmSetup"));
    setWindowTitle(tr("Velstrom Configuration"));
    // Closing destroys the window, so the next open() builds a new one. What should survive has to
    // be stored in closeEvent().
    setAttribute(Qt::WA_DeleteOnClose);
    // By default the property window runs as a modal dialog, so code after showProperties() sees
    // the records as the user left them. setPropertyShower() can put another way of showing it in
    // place.
    m_showProperties = [](PropertyWindow& properties) { return properties.exec(); };

    m_newDepartment = new QPushButton(tr("&New Department"), this);
    m_newDepartment->setObjectName(QStringLiteral("newDepartment"));
    connect(m_newDepartment, &QPushButton::clicked, this, &ConfigurationWindow::newDepartment);

    m_splitter = new QSplitter(this);
    m_tree = new DepartmentTree(*this, m_splitter);
    m_tree->setObjectName(QStringLiteral("configurationTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setAcceptDrops(true);
    m_tree->setDropIndicatorShown(true);
    m_tree->setDragDropMode(QAbstractItemView::DropOnly);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list = new RecordList(*this, m_splitter);
    m_list->setObjectName(QStringLiteral("recordList"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows stay in the order in which ConfigurationTree::rows() delivers them. This matters for
    // standard days, whose order is itself something the user sets.
    m_list->setSortingEnabled(false);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_list);
    m_splitter->setStretchFactor(1, 1);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_newDepartment);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_splitter, 1);

    // Keyboard moves, clicks and setCurrentItem() all arrive here, so the list follows the tree
    // however the node was chosen. rebuildTree() blocks this signal and calls nodeSelected()
    // itself.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { nodeSelected(node); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        if (kindOf(node) == Kind::OptionCategory)
            openOptions();
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { editRecord(); });
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            &ConfigurationWindow::treeMenuRequested);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            &ConfigurationWindow::listMenuRequested);
    // Needs m_tree and m_list to exist already, because the shortcut actions are attached to them.
    buildMenus();
    applyTerms(this, m_app.terms);
}

ConfigurationWindow::~ConfigurationWindow() = default;

void ConfigurationWindow::setPropertyShower(std::function<int(PropertyWindow&)> shower)
{
    m_showProperties = std::move(shower);
}

int ConfigurationWindow::showProperties()
{
    PropertyWindow* properties = m_frame.propertyWindow();
    // Without a property window the result is 0, the same as a rejected dialog.
    return properties ? m_showProperties(*properties) : 0;
}

void ConfigurationWindow::showEvent(QShowEvent* event)
{
    ChildWindow::showEvent(event);
    // The tree is read from the database at the first show and not in the constructor. Later
    // shows, for example after minimizing, keep the tree and its selection.
    if (!m_built) {
        m_built = true;
        rebuildTree();
    }
}

// ---- menus

QAction* ConfigurationWindow::addAction(QMenu* menu, const QString& caption,
                                        const std::function<void()>& run,
                                        const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(caption);
    connect(action, &QAction::triggered, this, run);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutVisibleInContextMenu(true);
    }
    return action;
}

// Builds one menu for each sort of tree node, one for empty space and one for list rows, then the
// key actions. The commands look up the selected node when they are triggered, so the menus are
// built once and serve every department.
void ConfigurationWindow::buildMenus()
{
    // Returns a command bound to its own copy of the kinds, while the department is worked out at
    // the moment of the click. The local lambda itself may go out of scope after buildMenus().
    auto reapply = [this](DepartmentDefaults::Kinds kinds) {
        return [this, kinds] {
            DepartmentDefaults(m_app.database, m_app.terms, m_app.prompter)
                .applyDefaults(departmentOf(selectedNode()), kinds, true);
            reloadList();
        };
    };
    // Makes a fresh helper for each command, from the application context as it is at that moment.
    auto deletion = [this] {
        return Deletion(m_app.database, m_app.terms, m_app.prompter, m_app.clock);
    };
    auto collapse = [this] { m_tree->collapseAll(); };
    auto expand = [this] { m_tree->expandAll(); };
    auto refresh = [this] { rebuildTree(); };

    m_departmentMenu = new QMenu(this);
    m_departmentMenu->setObjectName(QStringLiteral("departmentMenu"));
    addAction(m_departmentMenu, tr("&New Department"), [this] { newDepartment(); });
    addAction(m_departmentMenu, tr("&View/Edit Department"), [this] { editDepartment(); });
    m_departmentMenu->addSeparator();
    addAction(m_departmentMenu, tr("Goto Rota"),
              [this] { m_frame.openRota(departmentOf(selectedNode())); });
    QAction* planner = addAction(m_departmentMenu, tr("Goto Year Planner"),
                                 [this] { m_frame.openYearPlanner(departmentOf(selectedNode())); });
    // treeMenuRequested() finds the entry by this name to enable or disable it, so the two strings
    // have to agree.
    planner->setObjectName(QStringLiteral("gotoYearPlanner"));
    m_departmentMenu->addSeparator();
    addAction(m_departmentMenu, tr("&Delete Department"), [this] { deleteDepartment(); });
    addAction(m_departmentMenu, tr("Delete Entire Rota"), [this, deletion] {
        deletion().deleteEntireRota(departmentOf(selectedNode()), true);
    });
    addAction(m_departmentMenu, tr("Delete Entire Year Planner"), [this, deletion] {
        deletion().deleteDepartmentYearPlanner(departmentOf(selectedNode()), true);
    });
    m_departmentMenu->addSeparator();
    // Each set has exactly one flag on, so each Re-Apply entry touches one kind of record and
    // leaves the other three alone.
    DepartmentDefaults::Kinds duties, shifts, days, yearPlanner;
    duties.duties = true;
    shifts.assignments = true;
    days.standardDays = true;
    yearPlanner.yearPlanner = true;
    addAction(m_departmentMenu, tr("Re-Apply <Default> Duties"), reapply(duties));
    addAction(m_departmentMenu, tr("Re-Apply <Default> Shifts"), reapply(shifts));
    addAction(m_departmentMenu, tr("Re-Apply <Default> Standard Days"), reapply(days));
    addAction(m_departmentMenu, tr("Re-Apply <Default> Year Planner"), reapply(yearPlanner));

    m_contentMenu = new QMenu(this);
    m_contentMenu->setObjectName(QStringLiteral("contentMenu"));
    addAction(m_contentMenu, tr("&New.."), [this] { newRecord(); });
    addAction(m_contentMenu, tr("&Delete All"), [this] { deleteAll(); });
    m_contentMenu->addSeparator();
    addAction(m_contentMenu, tr("Export..."), [this] { transfer(true); });
    addAction(m_contentMenu, tr("Import..."), [this] { transfer(false); });

    m_optionMenu = new QMenu(this);
    m_optionMenu->setObjectName(QStringLiteral("optionMenu"));
    addAction(m_optionMenu, tr("&View/Edit"), [this] { openOptions(); });

    m_generalMenu = new QMenu(this);
    m_generalMenu->setObjectName(QStringLiteral("generalMenu"));
    addAction(m_generalMenu, tr("&New Department"), [this] { newDepartment(); });
    // The four tree menus end in the same three entries. Each menu gets its own actions, all
    // running the same commands.
    for (QMenu* menu : {m_departmentMenu, m_contentMenu, m_optionMenu, m_generalMenu}) {
        menu->addSeparator();
        addAction(menu, tr("&Collapse Tree View"), collapse);
        addAction(menu, tr("&Expand Tree View"), expand);
        addAction(menu, tr("&Refresh"), refresh, QKeySequence(Qt::Key_F5));
    }

    m_listMenu = new QMenu(this);
    m_listMenu->setObjectName(QStringLiteral("listMenu"));
    addAction(
        m_listMenu, tr("New..."), [this] { newRecord(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    addAction(
        m_listMenu, tr("&View/Edit..."), [this] { editRecord(); },
        QKeySequence(Qt::CTRL | Qt::Key_E));
    // Kept in a member because listMenuRequested() hides it for kinds that cannot be duplicated.
    m_duplicate = addAction(
        m_listMenu, tr("D&uplicate"), [this] { duplicateRecord(); },
        QKeySequence(Qt::CTRL | Qt::Key_D));
    addAction(
        m_listMenu, tr("&Delete"), [this] { deleteRecord(); }, QKeySequence(Qt::Key_Delete));
    m_listMenu->addSeparator();
    addAction(
        m_listMenu, tr("&Refresh"), [this] { reloadList(); }, QKeySequence(Qt::Key_F5));

    // The keys act in the control that has the focus: in the tree New, Delete and Refresh of
    // the chosen node, in the list those of the chosen row.
    auto key = [this](QWidget* on, const QKeySequence& sequence, const std::function<void()>& run) {
        // The action is limited to its own widget, which lets F5, Delete and Ctrl+N mean one thing
        // in the tree and another in the list. With a wider context Qt would find the same key
        // twice and treat it as ambiguous.
        auto* action = new QAction(on);
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, run);
        on->addAction(action);
    };
    // New follows the node: a content node gets a new record, an option category opens its page,
    // and anything else starts a new department.
    key(m_tree, QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
        const Kind kind = kindOf(selectedNode());
        if (ConfigurationTree::isContent(kind))
            newRecord();
        else if (kind == Kind::OptionCategory)
            openOptions();
        else
            newDepartment();
    });
    // On a content node Delete stands for all the records under it, on a department for the
    // department itself. On option nodes it does nothing.
    key(m_tree, QKeySequence(Qt::Key_Delete), [this] {
        const Kind kind = kindOf(selectedNode());
        if (ConfigurationTree::isContent(kind))
            deleteAll();
        else if (ConfigurationTree::isDepartment(kind))
            deleteDepartment();
    });
    key(m_tree, QKeySequence(Qt::Key_F5), [this] { rebuildTree(); });
    key(m_list, QKeySequence(Qt::CTRL | Qt::Key_N), [this] { newRecord(); });
    key(m_list, QKeySequence(Qt::CTRL | Qt::Key_E), [this] { editRecord(); });
    key(m_list, QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
        if (m_duplicate->isVisible())
            duplicateRecord();
    });
    key(m_list, QKeySequence(Qt::Key_Delete), [this] { deleteRecord(); });
    key(m_list, QKeySequence(Qt::Key_F5), [this] { reloadList(); });
    // Menu shortcuts are shown in the menus but carried out by the keys above.
    for (QMenu* menu : {m_departmentMenu, m_contentMenu, m_optionMenu, m_generalMenu, m_listMenu})
        for (QAction* action : menu->actions())
            action->setShortcutContext(Qt::WidgetShortcut);
}

// Picks the menu by the kind of node, with null meaning empty space below the tree. A node of
// another kind, such as the options heading, gives a null menu, and the caller then shows nothing.
QMenu* ConfigurationWindow::menuFor(const QTreeWidgetItem* node) const
{
    if (!node)
        return m_generalMenu;
    const Kind kind = kindOf(node);
    if (ConfigurationTree::isDepartment(kind))
        return m_departmentMenu;
    if (ConfigurationTree::isContent(kind))
        return m_contentMenu;
    if (kind == Kind::OptionCategory)
        return m_optionMenu;
    return nullptr;
}

void ConfigurationWindow::treeMenuRequested(const QPoint& at)
{
    QTreeWidgetItem* node = m_tree->itemAt(at);
    // The clicked node is made current first, because the menu commands act on selectedNode() and
    // not on the click position. A click on empty space leaves the selection alone; the general
    // menu's commands do not need a node.
    if (node)
        m_tree->setCurrentItem(node);
    QMenu* menu = menuFor(node);
    if (!menu)
        return;
    // Asked anew each time the menu opens, as the frame's answer can change while this window is
    // open.
    const bool canPlan = m_frame.canHandle(Command::OpenYearPlanner);
    for (QAction* action : m_departmentMenu->actions())
        if (action->objectName() == QLatin1String("gotoYearPlanner"))
            action->setEnabled(canPlan);
    menu->popup(m_tree->viewport()->mapToGlobal(at));
}

void ConfigurationWindow::listMenuRequested(const QPoint& at)
{
    // The row menu depends on the listed node, so it does not open while the list is empty because
    // a department or option node is chosen.
    const Kind kind = kindOf(m_listedNode);
    if (!ConfigurationTree::isContent(kind))
        return;
    m_duplicate->setVisible(kind == Kind::Duties || kind == Kind::Assignments);
    m_listMenu->popup(m_list->viewport()->mapToGlobal(at));
}

// ---- the tree and the list

ConfigurationTree::Kind ConfigurationWindow::kindOf(const QTreeWidgetItem* node) const
{
    // A null node counts as NoDepartment, which lets callers pass the current item without testing
    // it first.
    return node ? Kind(node->data(0, kKindRole).toInt()) : Kind::NoDepartment;
}

// Gives the plain department name for a department node or for a content node under it, and an
// empty string for null and all other nodes. The name is taken from the caption, so a change to
// the caption's brackets has to be made here too.
QString ConfigurationWindow::departmentOf(const QTreeWidgetItem* node) const
{
    if (!node)
        return {};
    const Kind kind = kindOf(node);
    if (ConfigurationTree::isContent(kind))
        node = node->parent();
    else if (!ConfigurationTree::isDepartment(kind))
        return {};
    // "<" name ">"
    const QString caption = node ? node->text(0) : QString();
    // Drops the first and last character: "<Ward>" has six, and mid(1, 4) gives "Ward". A caption
    // of fewer than two characters gives an empty name.
    return caption.size() >= 2 ? caption.mid(1, caption.size() - 2) : QString();
}

QTreeWidgetItem* ConfigurationWindow::selectedNode() const
{
    return m_tree->currentItem();
}

QTreeWidgetItem* ConfigurationWindow::selectedRow() const
{
    return m_list->currentItem();
}

// Looks for a node by exact caption, among the top nodes if parentCaption is empty and otherwise
// among the children of the top node with that caption. Null if there is none, so callers must be
// ready for that.
QTreeWidgetItem* ConfigurationWindow::findNode(const QString& caption,
                                               const QString& parentCaption) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = m_tree->topLevelItem(i);
        if (parentCaption.isEmpty() && top->text(0) == caption)
            return top;
        if (top->text(0) != parentCaption)
            continue;
        for (int c = 0; c < top->childCount(); ++c)
            if (top->child(c)->text(0) == caption)
                return top->child(c);
    }
    return nullptr;
}

// Reads the whole tree again and selects its first node; the earlier selection and the open
// branches are not kept. Every tree item is deleted on the way, so no item pointer taken before
// the call may be used after it.
void ConfigurationWindow::rebuildTree()
{
    // Clearing and filling would otherwise fire currentItemChanged for items that are half built
    // or about to go. The one call to nodeSelected() at the end replaces those signals.
    const QSignalBlocker blocker(m_tree);
    m_tree->clear();
    // The item it points to has just been deleted by clear(), so it is reset before anything can
    // read it.
    m_listedNode = nullptr;
    m_list->clear();
    // Both settings switch a part of the tree off with "0" only; any other value shows it. The
    // options setting counts as "1" when it is absent.
    const QString showDefault =
        m_app.settings.value(QStringLiteral("ROTA"), QStringLiteral("DEFAULTDEPARTMENT"));
    const QString showOptions = m_app.settings.value(
        QStringLiteral("CONFIGURE"), QStringLiteral("DISPLAYAPPOPTIONS"), QStringLiteral("1"));
    const ConfigurationTree::Built built =
        ConfigurationTree::build(m_app.database, m_app.terms, showDefault != QLatin1String("0"),
                                 showOptions != QLatin1String("0"));
    // At most one message appears, and an unreadable database comes before a missing default
    // department. Whatever nodes were built are still shown.
    if (built.unreadable)
        m_app.prompter.error(tr("Unable to open %1 database").arg(m_app.terms.rota));
    else if (built.defaultMissing)
        m_app.prompter.inform(tr("Unable to create <Default>"));
    auto addNode = [](QTreeWidgetItem* item, const ConfigurationTree::Node& node) {
        item->setText(0, node.caption);
        item->setData(0, kKindRole, int(node.kind));
        item->setData(0, kCategoryRole, node.category);
        item->setIcon(0, nodeIcon(node.kind));
    };
    // The tree has two levels: top nodes and their direct children. Deeper children would not be
    // added.
    for (const ConfigurationTree::Node& node : built.nodes) {
        auto* top = new QTreeWidgetItem(m_tree);
        addNode(top, node);
        for (const ConfigurationTree::Node& child : node.children)
            addNode(new QTreeWidgetItem(top), child);
    }
    m_tree->collapseAll();
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    // Called directly because the signal is still blocked. It also handles an empty tree, where
    // the current item is null.
    nodeSelected(m_tree->currentItem());
}

// Brings the list in line with the chosen node. Content nodes become the listed node and load
// their rows; for all others the list is emptied and m_listedNode set to null, which is what makes
// the row commands do nothing.
void ConfigurationWindow::nodeSelected(QTreeWidgetItem* node)
{
    m_selectedCaption = node ? node->text(0) : QString();
    m_selectedParent = node && node->parent() ? node->parent()->text(0) : QString();
    const Kind kind = kindOf(node);
    if (ConfigurationTree::isContent(kind)) {
        // Standard days are listed afresh every time: their order is changed on their page.
        if (node != m_listedNode || kind == Kind::StandardDays) {
            m_listedNode = node;
            reloadList();
        }
        return;
    }
    m_listedNode = nullptr;
    m_list->clear();
    m_list->setHeaderLabels({QString()});
}

// Fills the list for m_listedNode and tries to keep the current row. With no listed content node
// it leaves the list empty.
void ConfigurationWindow::reloadList()
{
    const QSignalBlocker blocker(m_list);
    // Read before clear(), which deletes the row. The row is recognised by its record key, as its
    // caption or position may have changed.
    const QString current = selectedRow() ? selectedRow()->data(0, kRefRole).toString() : QString();
    m_list->clear();
    const Kind kind = kindOf(m_listedNode);
    if (!m_listedNode || !ConfigurationTree::isContent(kind))
        return;
    const QList<ConfigurationTree::Column> columns = ConfigurationTree::columns(kind, m_app.terms);
    m_list->setColumnCount(int(columns.size()));
    QStringList captions;
    for (const ConfigurationTree::Column& column : columns)
        captions.append(column.caption);
    m_list->setHeaderLabels(captions);
    for (int c = 0; c < columns.size(); ++c)
        m_list->setColumnWidth(c, columns.at(c).width);
    const QString departmentRef = m_app.lookups.departmentRefByName(departmentOf(m_listedNode));
    for (const ConfigurationTree::Row& row :
         ConfigurationTree::rows(m_app.database, kind, departmentRef)) {
        QStringList texts;
        for (const QString& text : row.captions)
            texts.append(text.simplified());
        auto* item = new QTreeWidgetItem(m_list, texts);
        item->setData(0, kRefRole, row.ref);
        if (row.ref == current)
            m_list->setCurrentItem(item);
    }
    // The earlier row is gone, for instance after a delete, or there was none: the first row
    // becomes current so that the keys have a row to act on.
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

void ConfigurationWindow::termsChanged()
{
    // The terms are built into node captions and column headings, so everything is read again and
    // not just relabelled.
    rebuildTree();
}

// ---- dragging rows onto the tree

QString ConfigurationWindow::rowMimeType()
{
    return QStringLiteral("application/x-velstrom-configuration-row");
}

// Packs a row for dragging, or returns null if there is no row or no listed node. The caller takes
// over the returned object.
QMimeData* ConfigurationWindow::rowData(const QTreeWidgetItem* row) const
{
    if (!row || !m_listedNode)
        return nullptr;
    auto* data = new QMimeData;
    // acceptsDrop() and dropRow() read these by position: 0 the kind as a number, 1 the node's
    // caption, 2 the department, 3 the record key, 4 the row's caption. The row caption was
    // simplified in reloadList(), so it holds no line break that would split it into further
    // fields.
    const QStringList fields = {QString::number(int(kindOf(m_listedNode))), m_listedNode->text(0),
                                departmentOf(m_listedNode), row->data(0, kRefRole).toString(),
                                row->text(0)};
    data->setData(rowMimeType(), fields.join(QLatin1Char('\n')).toUtf8());
    return data;
}

// Tells whether a dragged row may land on a node. It is asked on each drag move, at the drop and
// once more in dropRow(), so it only reads and never asks the user.
bool ConfigurationWindow::acceptsDrop(const QTreeWidgetItem* node, const QMimeData* data) const
{
    if (!node || !data || !data->hasFormat(rowMimeType()))
        return false;
    const QStringList fields =
        QString::fromUtf8(data->data(rowMimeType())).split(QLatin1Char('\n'));
    // Both this function and dropRow() index up to field 4, so shorter data is refused here.
    if (fields.size() < 5)
        return false;
    // Onto the same kind of node of another department.
    return ConfigurationTree::isContent(kindOf(node)) && node->text(0) == fields.at(1) &&
           departmentOf(node).compare(fields.at(2), Qt::CaseInsensitive) != 0;
}

// Carries out a drop after asking the user. People are moved, since a person's record changes
// department, while duties, assignments and standard days are copied and stay in the source
// department as well.
void ConfigurationWindow::dropRow(const QTreeWidgetItem* node, const QMimeData* data)
{
    // Tested again because the call arrives queued: the target node may have gone, in which case
    // node is null.
    if (!acceptsDrop(node, data))
        return;
    const QStringList fields =
        QString::fromUtf8(data->data(rowMimeType())).split(QLatin1Char('\n'));
    const Kind kind = Kind(fields.at(0).toInt());
    const QString ref = fields.at(3);
    const QString caption = fields.at(4);
    const QString target = departmentOf(node);
    const QString question = kind == Kind::Staff ? tr("Move %1 to %2?").arg(caption, target)
                                                 : tr("Copy %1 to %2?").arg(caption, target);
    if (m_app.prompter.ask(question, Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;
    const QString targetRef = m_app.lookups.departmentRefByName(target);
    RecordCopies copies(m_app.database, m_app.lookups, m_app.terms);
    RecordCopies::Result result;
    switch (kind) {
    case Kind::Staff:
        result = copies.movePerson(ref, targetRef);
        break;
    case Kind::Duties:
        result = copies.copyDuty(ref, targetRef);
        break;
    case Kind::Assignments:
        // The last argument is false here and true in duplicateRecord(), where the copy stays in
        // the same department.
        result = copies.copyAssignment(ref, targetRef, false);
        break;
    case Kind::StandardDays:
        result = copies.copyStandardDay(ref, targetRef);
        break;
    default:
        return;
    }
    if (!result)
        m_app.prompter.inform(result.message);
    // The list shows the selected node and not the drop target, so a moved person disappears from
    // it and a copied record changes nothing in view.
    reloadList();
}

// ---- commands

void ConfigurationWindow::newDepartment()
{
    // An empty name asks the property window for a new department. The tree is rebuilt even if the
    // dialog was cancelled or did not open.
    PropertyWindow* properties = m_frame.propertyWindow();
    if (properties && properties->showDepartment(QString()))
        showProperties();
    rebuildTree();
}

void ConfigurationWindow::editDepartment()
{
    PropertyWindow* properties = m_frame.propertyWindow();
    if (properties && properties->showDepartment(departmentOf(selectedNode())))
        showProperties();
    rebuildTree();
}

void ConfigurationWindow::deleteDepartment()
{
    Deletion(m_app.database, m_app.terms, m_app.prompter, m_app.clock)
        .deleteDepartment(departmentOf(selectedNode()));
    rebuildTree();
}

// Starts a new record of the kind of the selected tree node, even when called from the list.
// Departments and option categories are passed on to their own commands first, so the switch only
// has to deal with content nodes.
void ConfigurationWindow::newRecord()
{
    PropertyWindow* properties = m_frame.propertyWindow();
    QTreeWidgetItem* node = selectedNode();
    const Kind kind = kindOf(node);
    if (ConfigurationTree::isDepartment(kind) || kind == Kind::NoDepartment) {
        newDepartment();
        return;
    }
    if (kind == Kind::OptionCategory) {
        openOptions();
        return;
    }
    if (!properties || !ConfigurationTree::isContent(kind))
        return;
    const QString department = departmentOf(node);
    bool opened = false;
    switch (kind) {
    case Kind::Staff:
        // Empty names and keys stand for a record that does not exist yet; editRecord() calls the
        // same functions with them filled in.
        opened = properties->showStaff(department, QString(), QString());
        break;
    case Kind::Duties:
        opened = properties->showDuty(department, QString(), QString());
        break;
    case Kind::StandardDays:
        opened = properties->showStandardDay(department, QString());
        break;
    case Kind::Assignments:
        opened = properties->showAssignment(department, QString(), QString());
        break;
    default:
        return;
    }
    if (opened)
        showProperties();
    // Runs after a cancelled dialog too, which costs a read but needs no knowledge of what was
    // changed.
    reloadList();
}

// Opens the current row's record. The kind and department come from m_listedNode, the node the
// rows were loaded for.
void ConfigurationWindow::editRecord()
{
    PropertyWindow* properties = m_frame.propertyWindow();
    QTreeWidgetItem* row = selectedRow();
    const Kind kind = kindOf(m_listedNode);
    if (!properties || !row || !ConfigurationTree::isContent(kind))
        return;
    const QString department = departmentOf(m_listedNode);
    const QString ref = row->data(0, kRefRole).toString();
    bool opened = false;
    switch (kind) {
    case Kind::Staff:
        // A person is looked up by the texts of the first two columns, the other kinds by the
        // record key. A change to the order of the staff columns therefore has to be matched here.
        opened = properties->showStaff(department, row->text(0), row->text(1));
        break;
    case Kind::Duties:
        opened = properties->showDuty(department, row->text(0), ref);
        break;
    case Kind::StandardDays:
        opened = properties->showStandardDay(department, ref);
        break;
    case Kind::Assignments:
        opened = properties->showAssignment(department, row->text(0), ref);
        break;
    default:
        return;
    }
    if (opened)
        showProperties();
    reloadList();
}

void ConfigurationWindow::duplicateRecord()
{
    QTreeWidgetItem* row = selectedRow();
    const Kind kind = kindOf(m_listedNode);
    // The kind is checked here as well as in the menu, because hiding the entry does not stop
    // other callers.
    if (!row || (kind != Kind::Duties && kind != Kind::Assignments))
        return;
    const QString departmentRef = m_app.lookups.departmentRefByName(departmentOf(m_listedNode));
    RecordCopies copies(m_app.database, m_app.lookups, m_app.terms);
    const QString ref = row->data(0, kRefRole).toString();
    const RecordCopies::Result result = kind == Kind::Duties
                                            ? copies.copyDuty(ref, departmentRef)
                                            : copies.copyAssignment(ref, departmentRef, true);
    // A failed duplicate leaves the tree and the list as they were.
    if (result)
        reloadList();
}

// Deletes the record of the current row by its key and reloads the list. Once the record is gone
// its key is no longer found, so reloadList() makes the first row current.
void ConfigurationWindow::deleteRecord()
{
    QTreeWidgetItem* row = selectedRow();
    const Kind kind = kindOf(m_listedNode);
    if (!row)
        return;
    Deletion deletion(m_app.database, m_app.terms, m_app.prompter, m_app.clock);
    const QString ref = row->data(0, kRefRole).toString();
    switch (kind) {
    case Kind::Staff:
        deletion.deletePerson(ref);
        break;
    case Kind::Duties:
        deletion.deleteDuty(ref);
        break;
    case Kind::Assignments:
        deletion.deleteAssignment(ref);
        break;
    case Kind::StandardDays:
        deletion.deleteStandardDay(ref);
        break;
    default:
        return;
    }
    reloadList();
}

// Deletes all records of the selected node's kind in its department. On a department node the same
// command deletes the department.
void ConfigurationWindow::deleteAll()
{
    QTreeWidgetItem* node = selectedNode();
    const Kind kind = kindOf(node);
    if (ConfigurationTree::isDepartment(kind)) {
        deleteDepartment();
        return;
    }
    Deletion deletion(m_app.database, m_app.terms, m_app.prompter, m_app.clock);
    const QString department = departmentOf(node);
    switch (kind) {
    case Kind::Staff:
        deletion.deleteAllStaff(department, true, Deletion::Mode::Soft);
        break;
    case Kind::Duties:
        deletion.deleteAllDuties(department, true, Deletion::Mode::Soft);
        break;
    case Kind::Assignments:
        deletion.deleteAllAssignments(department, true, Deletion::Mode::Soft);
        break;
    case Kind::StandardDays:
        deletion.deleteAllStandardDays(department, true);
        break;
    default:
        return;
    }
    reloadList();
}

// Exports or imports all records of the selected content node, using one path for both directions
// so that the folder memory and the file ending work alike.
void ConfigurationWindow::transfer(bool exporting)
{
    QTreeWidgetItem* node = selectedNode();
    const Kind kind = kindOf(node);
    TransferKind transferKind;
    // Every branch that goes on sets transferKind, and the default leaves the function, so it is
    // never read unset.
    switch (kind) {
    case Kind::Staff:
        transferKind = TransferKind::Staff;
        break;
    case Kind::Duties:
        transferKind = TransferKind::Duties;
        break;
    case Kind::Assignments:
        transferKind = TransferKind::Assignments;
        break;
    case Kind::StandardDays:
        transferKind = TransferKind::StandardDays;
        break;
    default:
        return;
    }
    const QString department = departmentOf(node);
    // A reference to the member, so that the assignment after the question updates the remembered
    // folder. Export and import each remember their own, for as long as the window lives.
    QString& folder = exporting ? m_exportFolder : m_importFolder;
    const QString start = folder.isEmpty() ? QDir(m_app.paths.programDirectory)
                                                 .filePath(exporting ? QStringLiteral("Export")
                                                                     : QStringLiteral("Import"))
                                           : folder;
    // An export suggests a full file name made from the kind and the terms, an import just the
    // folder to start in.
    const QString suggested =
        exporting
            ? QDir(start).filePath(ConfigTransfer::suggestedFileName(transferKind, m_app.terms))
            : start;
    QString path = askTransferFile(this, exporting, suggested);
    if (path.isEmpty())
        return;
    // A name typed without an ending gets one: "staff" becomes "staff.VLS", while "staff.txt" is
    // left as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".VLS");
    // Set only after a file was chosen, so cancelling keeps the earlier folder.
    folder = QFileInfo(path).absolutePath();
    ConfigTransfer transfer(m_app.database, m_app.terms, m_app.prompter);
    // The progress box is optional. The transfer runs between showing and hiding it, on the same
    // thread.
    ActionBox* box = m_frame.actionBox();
    if (box)
        box->showAction(exporting ? tr("Exporting...") : tr("Importing..."));
    if (exporting)
        transfer.exportRows(transferKind, department, path);
    else
        transfer.importRows(transferKind, department, path);
    if (box)
        box->hideAction();
    // Only an import can add rows to the list.
    if (!exporting)
        reloadList();
}

void ConfigurationWindow::openOptions()
{
    QTreeWidgetItem* node = selectedNode();
    PropertyWindow* properties = m_frame.propertyWindow();
    // Reached from double click, menu and keys, so the kind is checked here for all of them. The
    // node carries the category in its own role, next to the caption shown to the user.
    if (!properties || kindOf(node) != Kind::OptionCategory)
        return;
    if (properties->showOptions(node->text(0), node->data(0, kCategoryRole).toString()))
        showProperties();
}

// ---- state

QStringList ConfigurationWindow::otherInfo() const
{
    // A tree pane that is collapsed or not yet laid out reports 0. The last restored width is
    // stored then, so that sizes of 0 and 800 with a width of 190 still save "190" and the tree is
    // visible next time.
    const QList<int> sizes = m_splitter->sizes();
    return {QString::number(sizes.isEmpty() || sizes.first() <= 0 ? m_treeWidth : sizes.first())};
}

void ConfigurationWindow::saveState()
{
    // Inside the MDI area the frame around this window holds the position, so its geometry is
    // stored; without a parent the window's own is used.
    const QWidget* placed = parentWidget() ? parentWidget() : this;
    WindowStateStore(m_frame.windowStateSettings(), stateName())
        .save(capturedGeometry(placed), otherInfo());
}

void ConfigurationWindow::restoreState()
{
    StoredWindowState ignored;
    QStringList texts;
    WindowStateStore(m_frame.windowStateSettings(), stateName()).load(ignored, texts);
    bool number = false;
    // A missing, non-numeric or non-positive text gives the default: "240" restores 240, while
    // "abc" or "-5" gives 190.
    const int width = texts.value(0).toInt(&number);
    m_treeWidth = number && width > 0 ? width : kDefaultTreeWidth;
    // The list is given at least 200: with a splitter 300 wide and a tree of 190, the remaining
    // 110 is raised to 200, and QSplitter scales the two to fit.
    m_splitter->setSizes({m_treeWidth, qMax(200, m_splitter->width() - m_treeWidth)});
}

void ConfigurationWindow::saveDesktopEntry(QSettings& settings)
{
    ChildWindow::saveDesktopEntry(settings);
}

void ConfigurationWindow::closeEvent(QCloseEvent* event)
{
    // The state has to be saved before the event is accepted, because the window is deleted once
    // it has closed.
    saveState();
    event->accept();
}

} // namespace Velstrom
