/*
 * Runs the main window: it builds the menus and the tool bar from one command table, holds the
 * child windows in an MDI area and carries out the commands that the window in front does not
 * take. A command travels from the table through the route to the active child, then to the frame,
 * which opens windows through the callbacks in m_openers. The constructor prepares the frame but
 * does not show it; start() restores the last session, so the openers have to be set before it.
 * Closing the frame writes that session back and only then shuts the database.
 */
#include "framewindow.h"

#include "app/actionbox.h"
#include "app/appcontext.h"
#include "app/applyterms.h"
#include "app/childwindow.h"
#include "app/desktoplauncher.h"
#include "app/helpwindow.h"
#include "app/menuprograms.h"
#include "app/printservice.h"
#include "app/progressdialog.h"
#include "app/splashwindow.h"
#include "app/startup.h"
#include "app/windowlistwindow.h"
#include "app/windowplacement.h"
#include "app/windowstate.h"
#include "config/pickerdialog.h"
#include "config/propertywindow.h"
#include "data/databaselocation.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace Velstrom {

namespace {

// The frame's own state is stored under this name: start() reads it and closeEvent() writes it, so
// both must use the same one.
const QString kMainform = QStringLiteral("Mainform");
// Marks the stored text that names the front window. closeEvent() writes it before the title, and
// start() cuts these 10 characters off again to get the title back.
const QString kTopWindow = QStringLiteral("TopWindow=");
constexpr int kSplashMilliseconds = 2000;
constexpr std::nullopt_t kSeparator = std::nullopt;

} // namespace

FrameWindow::FrameWindow(AppContext& app, QSettings& windowState, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_windowState(windowState),
      m_commands(new CommandTable(this)), m_ownLauncher(std::make_unique<DesktopLauncher>()),
      m_launcher(m_ownLauncher.get()), m_mdi(new QMdiArea(this)),
      m_toolBar(new QToolBar(tr("Tool Bar"), this)), m_databaseLabel(new QLabel(this)),
      m_progress(nullptr)
{
    setObjectName(QStringLiteral("FrameWindow"));
    setWindowTitle(QStringLiteral("Velstrom"));
    // The frame starts with the built-in words and the settings file; the configured words
    // come with the database and reach the captions when the frame is first shown.
    m_app.state.newDatabaseCreated = false;
    m_app.terms.loadDefaults();
    m_app.state.weekStartDay = 1;
    readSettingsFile(m_app);

    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setBackground(QColor(118, 128, 140));
    setCentralWidget(m_mdi);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(24, 24));
    addToolBar(m_toolBar);
    statusBar()->addPermanentWidget(m_databaseLabel);
    exemptFromTerms(m_databaseLabel); // a folder name is not a caption
    // Every window the program makes takes the configured words as it is first shown.
    m_windowTerms = new WindowTerms(m_app.terms, this);
    // A frame larger than a shrunken work area is made to fit it, as the dialogs are.
    keepInWorkArea(this);

    // Every command's shortcut works wherever the frame is active, in a menu or not.
    addActions(m_commands->actions());
    // The Help menu reads m_app.settings while it is built, so this has to stay after
    // readSettingsFile().
    buildMenus();
    // The list is made anew at each call, so a change of the active window needs no new route. Its
    // first entry is null while no child window is open.
    m_commands->setRoute([this] { return QList<CommandHandler*>{activeChild(), this}; });
    connect(m_commands, &CommandTable::commandRan, this, &FrameWindow::updateCommandState);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &FrameWindow::updateCommandState);

    m_progress = new ProgressDialog(this);
    resize(1024, 700);
    updateCommandState();
}

// The QWidget base destructor deletes the child widgets after the members of this class are gone.
// A child's destroyed signal would then run the lambda from addChildWindow() on a dead
// m_windowList, which is why the connections are cut here and not left to Qt.
FrameWindow::~FrameWindow()
{
    // The child windows go after this part of the frame: nothing may ask them or the frame
    // about commands any more.
    disconnect(m_mdi, nullptr, this, nullptr);
    m_commands->setRoute({});
    // Nor may the children themselves call back on their way out: every one, including a
    // window closed but not yet deleted, which the window list no longer shows.
    for (ChildWindow* child : findChildren<ChildWindow*>())
        disconnect(child, nullptr, this, nullptr);
}

void FrameWindow::createSharedWindows()
{
    // The picker stands for the whole set: these windows are made together, once, so any method
    // that needs one of them can call this first at no cost.
    if (m_picker)
        return;
    m_windowList = new WindowListWindow(m_windowState, this);
    m_picker = new PickerDialog(m_app.database, m_app.terms, m_windowState, this);
    m_picker->setPrompter(&m_app.prompter);
    m_picker->setWindowList(m_windowList);
    m_actionBox = new ActionBox(this);
    m_printService = new PrintService(m_app.prompter, this);
    connect(m_windowList, &WindowListWindow::visibilityChanged, this,
            &FrameWindow::updateCommandState);
    // addChildWindow() enters a child in the list only if the list exists, so children opened
    // earlier are added here.
    for (ChildWindow* child : childWindows())
        m_windowList->addWindow(child);
}

PropertyWindow* FrameWindow::propertyWindow()
{
    // Made at first use, after the shared windows, because it is handed m_windowList. Saving
    // options in it leads to applyNewTerms(), which brings changed words to the whole frame.
    if (!m_properties) {
        createSharedWindows();
        m_properties = new PropertyWindow(m_app, m_windowState, this);
        m_properties->setWindowList(m_windowList);
        m_properties->setHelpHandler([this](const QString& topic) { showHelp(topic); });
        connect(m_properties, &PropertyWindow::optionsSaved, this, &FrameWindow::applyNewTerms);
    }
    return m_properties;
}

// Which openers are set decides what canHandle() answers, so the actions are brought up to date at
// once. Without a year planner opener, for example, its command is off in the menus and on the
// tool bar alike.
void FrameWindow::setOpeners(const Openers& openers)
{
    m_openers = openers;
    updateCommandState();
}

// Null brings back the frame's own launcher. A launcher passed in is not owned here and must live
// for as long as the frame may use it. Help menu items look up m_launcher when they are triggered,
// so a change also reaches menus already built.
void FrameWindow::setLauncher(ProgramLauncher* launcher)
{
    m_launcher = launcher ? launcher : m_ownLauncher.get();
}

void FrameWindow::buildMenus()
{
    CommandTable& commands = *m_commands;
    commands.addTo(menuBar()->addMenu(tr("&File")),
                   {Command::OpenRota, Command::OpenYearPlanner, Command::Configure,
                    Command::CloseWindow, kSeparator, Command::ExportRota, kSeparator,
                    Command::PrintSetup, Command::Print, Command::PrintPreview, Command::ExportPdf,
                    kSeparator, Command::Exit});

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    commands.addTo(edit, {Command::Undo, Command::Redo, kSeparator, Command::Cut, Command::Copy,
                          Command::Paste, kSeparator, Command::ShowToolBar, Command::ShowStatusBar,
                          kSeparator});
    QMenu* rotaView = edit->addMenu(tr("Rota View"));
    rotaView->menuAction()->setObjectName(QStringLiteral("menuRotaView"));
    commands.addTo(rotaView,
                   {Command::ViewDutyHours, Command::ViewDutyNames, Command::ViewDutyCover,
                    kSeparator, Command::RotaTitleBar, Command::RotaWeeklyNotes,
                    Command::RotaCommentsField, Command::RotaNormalHours,
                    Command::RotaOvertimeHours, Command::RotaOtherHours});
    QMenu* plannerView = edit->addMenu(tr("Year Planner View"));
    plannerView->menuAction()->setObjectName(QStringLiteral("menuYearPlannerView"));
    commands.addTo(plannerView,
                   {Command::PlannerTitleBar, Command::PlannerLegend, Command::PlannerWeeklyNotes});
    // updateCommandState() switches these two submenus on and off as a whole, so a further submenu
    // of view commands has to be entered here too.
    m_viewMenus = {rotaView, plannerView};

    commands.addTo(menuBar()->addMenu(tr("&Rota")), {Command::OpenRota,
                                                     kSeparator,
                                                     Command::AddStaff,
                                                     Command::AutoAllocate,
                                                     Command::ApplyStandardDays,
                                                     Command::FillDefault,
                                                     Command::AllocateManually,
                                                     Command::UnallocateShifts,
                                                     Command::UnallocateDuties,
                                                     Command::ClearWeek,
                                                     kSeparator,
                                                     Command::Footnote,
                                                     Command::ShowHistory,
                                                     Command::CalculateHours,
                                                     Command::CheckWeek,
                                                     Command::EditCells,
                                                     kSeparator,
                                                     Command::DeleteStaff,
                                                     Command::DeleteRota,
                                                     kSeparator,
                                                     Command::Properties});
    commands.addTo(menuBar()->addMenu(tr("&Year Planner")),
                   {Command::OpenYearPlanner, kSeparator, Command::ApplyStandardDays,
                    Command::AvailabilitySummary, Command::StandardDaySummary,
                    Command::NationalHolidays, kSeparator, Command::Footnote, Command::ChooseColor,
                    Command::DeleteCells, Command::Refresh, kSeparator, Command::Properties});

    m_windowMenu = menuBar()->addMenu(tr("&Window"));
    // The separator at the end divides the fixed commands from the window entries that
    // rebuildWindowMenu() appends below them.
    commands.addTo(m_windowMenu,
                   {Command::MinimizeAll, Command::ArrangeAll, Command::WindowList, kSeparator});
    connect(m_windowMenu, &QMenu::aboutToShow, this, &FrameWindow::rebuildWindowMenu);

    buildHelpMenu(menuBar()->addMenu(tr("&Help")));

    commands.addTo(m_toolBar, {Command::Exit,
                               kSeparator,
                               Command::OpenRota,
                               Command::OpenYearPlanner,
                               Command::CloseWindow,
                               Command::Configure,
                               Command::QuickPrint,
                               kSeparator,
                               Command::AddStaff,
                               Command::AutoAllocate,
                               Command::FillDefault,
                               Command::AllocateManually,
                               Command::UnallocateShifts,
                               Command::Footnote,
                               Command::DeleteStaff,
                               Command::Properties,
                               kSeparator,
                               Command::AvailabilitySummary,
                               Command::StandardDaySummary,
                               Command::ChooseColor,
                               Command::DeleteCells,
                               kSeparator,
                               Command::HelpTopic});
}

// Built once, in the constructor, so the submenus and the two page entries follow the settings as
// they were then. Separators go in only where a group has something to show: with just SUPPORTPAGE
// set, the group is one separator and one item.
void FrameWindow::buildHelpMenu(QMenu* help)
{
    m_commands->addTo(help, {Command::HelpContents, Command::GettingStarted});
    const QList<HelpSubMenu> subMenus = helpSubMenus(m_app.settings);
    if (!subMenus.isEmpty())
        help->addSeparator();
    for (const HelpSubMenu& subMenu : subMenus) {
        QMenu* menu = help->addMenu(subMenu.caption);
        for (const QString& caption : subMenu.items) {
            // Items of the settings file, not commands: each starts the program its section
            // names. The shown text may take on the configured words, the section name must not.
            QAction* item = menu->addAction(caption);
            item->setData(caption);
            connect(item, &QAction::triggered, this, [this, item] {
                runMenuProgram(item->data().toString(), m_app.settings, m_app.paths, *m_launcher,
                               m_app.prompter);
            });
        }
    }
    // Kept as members because canHandle() tests them for being empty and handle() passes them to
    // the launcher.
    m_homePage = m_app.settings.value(QStringLiteral("HELPMENU"), QStringLiteral("HOMEPAGE"));
    m_supportPage = m_app.settings.value(QStringLiteral("HELPMENU"), QStringLiteral("SUPPORTPAGE"));
    if (!m_homePage.isEmpty() || !m_supportPage.isEmpty())
        help->addSeparator();
    if (!m_homePage.isEmpty())
        help->addAction(m_commands->action(Command::HomePage));
    if (!m_supportPage.isEmpty())
        help->addAction(m_commands->action(Command::SupportPage));
    m_commands->addTo(help, {kSeparator, Command::About});
}

void FrameWindow::rebuildWindowMenu()
{
    // Deleting an action also takes it out of the menu. The entries are made again each time the
    // menu is about to open, so the titles, the tick and the captured child pointers match the
    // windows open at that moment.
    qDeleteAll(m_windowMenuEntries);
    m_windowMenuEntries.clear();
    const ChildWindow* front = activeChild();
    for (ChildWindow* child : childWindows()) {
        QAction* entry = m_windowMenu->addAction(child->windowTitle());
        entry->setCheckable(true);
        entry->setChecked(child == front);
        connect(entry, &QAction::triggered, this, [this, child] { bringToFront(child); });
        m_windowMenuEntries.append(entry);
    }
}

QString FrameWindow::databaseStatusText() const
{
    return m_databaseLabel->text();
}

// ---- children

QMdiSubWindow* FrameWindow::addChildWindow(ChildWindow* child)
{
    QMdiSubWindow* sub = m_mdi->addSubWindow(child);
    // Closing the sub-window deletes it together with the child inside. The destroyed handler
    // below depends on this to keep the window list and the command state current.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The sub-window's own menu would bind Ctrl+W (Clear Week) to closing it; every key
    // belongs to the command table, where Close has its own.
    for (QAction* item : sub->systemMenu()->actions())
        item->setShortcuts({});
    connect(child, &ChildWindow::commandStateChanged, this, &FrameWindow::updateCommandState);
    connect(child, &QWidget::windowTitleChanged, this, [this, child] {
        if (m_windowList)
            m_windowList->updateWindow(child);
    });
    // When destroyed is emitted, the ChildWindow part of the object no longer exists, so the
    // pointer must not be used as one; the list is given null instead.
    connect(child, &QObject::destroyed, this, [this] {
        if (m_windowList)
            m_windowList->removeWindow(nullptr);
        // The area picks the next window in front once the old one is gone.
        QTimer::singleShot(0, this, &FrameWindow::updateCommandState);
    });
    if (m_windowList)
        m_windowList->addWindow(child);
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    updateCommandState();
    return sub;
}

// Gives the child windows oldest first, leaving out sub-windows that hold some other kind of
// widget. findChildWindow() and saveDesktop() walk this order backwards, so it matters to them.
QList<ChildWindow*> FrameWindow::childWindows() const
{
    QList<ChildWindow*> children;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* child = qobject_cast<ChildWindow*>(sub->widget()))
            children.append(child);
    }
    return children;
}

ChildWindow* FrameWindow::findChildWindow(const QString& caption) const
{
    const QList<ChildWindow*> children = childWindows();
    // Walks from the newest window to the oldest, so when two windows share a title the one opened
    // last is found. The title must match exactly, including case.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if ((*it)->windowTitle() == caption)
            return *it;
    }
    return nullptr;
}

void FrameWindow::bringToFront(ChildWindow* child)
{
    WindowListWindow::activate(child);
}

ChildWindow* FrameWindow::activeChild() const
{
    // currentSubWindow() still names a window while the application is not the active one, where
    // activeSubWindow() gives null. If there is no current window, the topmost one is taken, which
    // Qt puts last in stacking order. The result is null when the area is empty or the front
    // sub-window holds no ChildWindow.
    QMdiSubWindow* sub = m_mdi->currentSubWindow();
    if (!sub) {
        const QList<QMdiSubWindow*> stacked = m_mdi->subWindowList(QMdiArea::StackingOrder);
        sub = stacked.isEmpty() ? nullptr : stacked.last();
    }
    return sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr;
}

// ---- command state and forwarding

void FrameWindow::updateCommandState()
{
    // The table goes first, because the loop below reads the on/off state it has just set.
    m_commands->updateState();
    for (QMenu* menu : std::as_const(m_viewMenus)) {
        const QList<QAction*> items = menu->actions();
        menu->menuAction()->setEnabled(
            std::any_of(items.begin(), items.end(), [](const QAction* item) {
                // Separators are enabled actions too, so without this test a submenu whose
                // commands are all off would still open. A submenu is on as soon as one real
                // command in it is on.
                return !item->isSeparator() && item->isEnabled();
            }));
    }
}

// Answers for the frame alone; the active child is asked before it. Each command that can get true
// here needs its case in handle(). Commands that fall to the default, such as Undo or AddStaff,
// are on only when the child in front takes them.
bool FrameWindow::canHandle(Command command) const
{
    switch (command) {
    // On even without a rota opener, since openRota() then tells the user why no window appears.
    case Command::OpenRota:
    case Command::Exit:
    case Command::ShowToolBar:
    case Command::ShowStatusBar:
    case Command::WindowList:
    case Command::HelpContents:
    case Command::GettingStarted:
    case Command::About:
    case Command::HelpTopic:
        return true;
    case Command::OpenYearPlanner:
        return bool(m_openers.yearPlanner);
    case Command::Configure:
        return bool(m_openers.configuration);
    case Command::PrintSetup:
        return bool(m_openers.printSetup);
    case Command::CloseWindow:
        return activeChild() != nullptr;
    case Command::MinimizeAll:
    case Command::ArrangeAll:
        return !m_mdi->subWindowList().isEmpty();
    case Command::HomePage:
        return !m_homePage.isEmpty();
    case Command::SupportPage:
        return !m_supportPage.isEmpty();
    default:
        return false;
    }
}

bool FrameWindow::isChecked(Command command) const
{
    switch (command) {
    case Command::ShowToolBar:
        // isHidden() tells whether the bar itself was hidden. isVisible() would also be false
        // while the frame is not on screen, as before start() shows it, and the tick would then be
        // wrong.
        return !m_toolBar->isHidden();
    case Command::ShowStatusBar:
        return !statusBar()->isHidden();
    case Command::WindowList:
        // The list does not exist until createSharedWindows() has run; until then the command is
        // simply not ticked.
        return m_windowList && m_windowList->isVisible();
    default:
        return false;
    }
}

void FrameWindow::handle(Command command)
{
    switch (command) {
    case Command::OpenRota:
        openDepartmentWindow([this](const QString& name) { openRota(name); });
        break;
    case Command::OpenYearPlanner:
        openDepartmentWindow([this](const QString& name) { openYearPlanner(name); });
        break;
    case Command::Configure:
        openConfiguration();
        break;
    case Command::CloseWindow:
        closeActiveChild();
        break;
    case Command::PrintSetup:
        // Called without a test, because canHandle() offers this command only while the opener is
        // set.
        m_openers.printSetup();
        break;
    case Command::Exit:
        close();
        break;
    case Command::ShowToolBar:
        // Flips the bar: a hidden one gives true and is shown, a shown one gives false and is
        // hidden. The tick follows when the table reports the command as carried out.
        m_toolBar->setVisible(m_toolBar->isHidden());
        break;
    case Command::ShowStatusBar:
        statusBar()->setVisible(statusBar()->isHidden());
        break;
    case Command::WindowList:
        createSharedWindows();
        if (m_windowList->isVisible())
            m_windowList->close();
        else
            m_windowList->show();
        break;
    case Command::MinimizeAll:
        for (QMdiSubWindow* sub : m_mdi->subWindowList())
            sub->showMinimized();
        break;
    case Command::ArrangeAll:
        m_mdi->tileSubWindows();
        break;
    case Command::HelpContents:
        showHelp(HelpWindow::contentsTopic());
        break;
    case Command::GettingStarted:
        showHelp(HelpWindow::gettingStartedTopic());
        break;
    case Command::HelpTopic: {
        const ChildWindow* child = activeChild();
        showHelp(child ? child->helpTopic() : HelpWindow::contentsTopic());
        break;
    }
    case Command::HomePage:
    case Command::SupportPage:
        // Show mode \"0\" is one of the three that DesktopLauncher accepts; with another value it
        // would return before looking at the address.
        m_launcher->startProgram(command == Command::HomePage ? m_homePage : m_supportPage,
                                 QString(), QStringLiteral("0"));
        break;
    case Command::About:
        // The splash window doubles as the About box while it exists; otherwise one is made at
        // first use and kept for later calls.
        if (!m_aboutBox)
            m_aboutBox = m_splash ? m_splash : new SplashWindow(this);
        m_aboutBox->showAbout();
        break;
    default:
        break;
    }
}

// ---- opening windows

void FrameWindow::openDepartmentWindow(const std::function<void(const QString&)>& open)
{
    // Calls open with the caption of one department. With none defined, the user gets a hint or
    // the offer to open the configuration, and open is not called, even if a department is added
    // there. With exactly one, say \"Ward 7\", it is opened straight away, and the picker appears
    // only from two upwards.
    const QList<PickerDialog::Entry> departments = PickerDialog::departments(m_app.database);
    if (departments.isEmpty()) {
        const QString none = tr("There is no %1 defined.").arg(m_app.terms.department);
        if (!m_openers.configuration) {
            // No configuration window to offer: point to what makes a department today.
            m_app.prompter.inform(Prompter::lines({none, QString(), commandLineHint()}));
            return;
        }
        if (m_app.prompter.ask(Prompter::lines(
                {none, QString(),
                 tr("Would you like to open Velstrom Configuration to add one?")})) ==
            Prompter::Answer::Yes)
            openConfiguration();
        return;
    }
    if (departments.size() == 1) {
        open(departments.first().caption);
        return;
    }
    createSharedWindows();
    m_picker->pickDepartment();
    // Both tests are needed: the dialog can be accepted with nothing selected, and there would be
    // no caption to pass on.
    if (m_picker->exec() == QDialog::Accepted && m_picker->hasSelection())
        open(m_picker->selectedCaption());
}

void FrameWindow::openRota(const QString& department)
{
    if (!m_openers.rota) {
        // Say so rather than seem to do nothing: the department was found, its window is what
        // this version lacks.
        m_app.prompter.inform(
            tr("The %1 window for %2 is not part of this version of Velstrom yet.")
                .arg(m_app.terms.weeklyRota, department));
        return;
    }
    // Holds back painting while the opener builds its window, so no half-made state is drawn. The
    // two calls belong together: a return between them would leave the frame without repaints.
    setUpdatesEnabled(false);
    m_openers.rota(department);
    setUpdatesEnabled(true);
}

void FrameWindow::openYearPlanner(const QString& department, const QString& ownerRef, int year)
{
    // Quiet, unlike openRota(): the menu command is off without this opener, but restoreDesktop()
    // can still come here with an entry from an earlier session.
    if (!m_openers.yearPlanner)
        return;
    setUpdatesEnabled(false);
    m_openers.yearPlanner(department, ownerRef, year);
    setUpdatesEnabled(true);
}

void FrameWindow::openConfiguration()
{
    if (m_openers.configuration)
        m_openers.configuration();
}

void FrameWindow::applyNewTerms()
{
    // The saved options are read into the terms first, since applyChangedTerms() only spreads what
    // m_app.terms already holds.
    m_app.terms.load(m_app.options);
    applyChangedTerms();
}

void FrameWindow::closeActiveChild()
{
    if (ChildWindow* child = activeChild()) {
        // The sub-window is closed, not the child, because it carries the delete-on-close
        // attribute. Qt closes the inner widget first, so the child can still refuse.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget()))
            sub->close();
    }
}

void FrameWindow::showHelp(const QString& topic)
{
    if (!m_help)
        m_help = new HelpWindow(this);
    m_help->showTopic(topic);
}

// ---- start and close

void FrameWindow::setStatus(const QString& text)
{
    if (m_splash)
        m_splash->setStatus(text);
}

void FrameWindow::applyChangedTerms()
{
    // The frame's captions and the open windows take the new words before the children are told,
    // so termsChanged() runs with the rest already renamed. start() calls this directly, with the
    // terms as they then stand.
    m_commands->applyTerms(m_app.terms);
    m_windowTerms->applyToAll();
    for (ChildWindow* child : childWindows())
        child->termsChanged();
    updateCommandState();
}

void FrameWindow::start()
{
    // A second call does nothing, so the session is restored only once. The steps depend on each
    // other: stored state and words first, then the frame is shown, then the desktop is restored,
    // and last the old front window is raised.
    if (m_started)
        return;
    m_started = true;
    createSharedWindows();

    // The whole work area is the starting size; the stored placement is applied over it
    // afterwards, so this must come first.
    if (const QScreen* screen = QApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    StoredWindowState state;
    m_startTexts.clear();
    WindowStateStore(m_windowState, kMainform, &m_app.prompter).load(state, m_startTexts);
    applyStoredState(this, state);

    applyChangedTerms();
    // After the words: a folder name is not a caption.
    m_databaseLabel->setText(DatabaseLocation::displayed(m_app.state.databaseDirectory));
    updateCommandState();
    show();

    setStatus(tr("Restoring Desktop..."));
    restoreDesktop();
    // The default department is only for a session that brought back no window. The opener is
    // tested here because openRota() without one would show its message at every start.
    if (childWindows().isEmpty()) {
        const QString department =
            m_app.settings.value(QStringLiteral("Rota"), QStringLiteral("DefaultDepartment"));
        if (!department.isEmpty() && m_openers.rota)
            openRota(department);
    }
    if (m_splash)
        m_splash->finishAfter(kSplashMilliseconds);
    // Needs the restored windows, so it runs after restoreDesktop(). \"TopWindow=Ward 7\" raises
    // the window titled \"Ward 7\"; if several have that title, each is raised in turn and the one
    // created last is raised last.
    for (const QString& text : std::as_const(m_startTexts)) {
        if (!text.startsWith(kTopWindow))
            continue;
        const QString caption = text.mid(kTopWindow.size());
        for (ChildWindow* child : childWindows()) {
            if (child->windowTitle() == caption)
                bringToFront(child);
        }
    }
    // The list comes back as it was left, and its menu item says so.
    if (m_startTexts.contains(QStringLiteral("WindowListOn")))
        m_windowList->show();
    // Runs once control is back in the event loop, so start() has returned before a question can
    // hold things up.
    QTimer::singleShot(0, this, &FrameWindow::offerGettingStarted);
}

void FrameWindow::restoreDesktop()
{
    // The store without a name lists the saved desktop entries; each is then loaded under its own
    // name and passed to the matching opener. The kind is told from the name, which contains the
    // configured word for a rota or a planner. The rota is tested first, so it wins if a name
    // contains both. The loaded placement is not used here.
    WindowStateStore desktop(m_windowState, QString());
    for (const QString& name : desktop.desktopEntries()) {
        WindowStateStore entry(m_windowState, name);
        entry.setKeyName(WindowStateStore::desktopKey());
        StoredWindowState ignored;
        QStringList texts;
        entry.load(ignored, texts);
        if (name.contains(m_app.terms.weeklyRota)) {
            if (m_openers.rota)
                openRota(texts.value(0));
        } else if (name.contains(m_app.terms.yearPlanner)) {
            // A planner entry holds the department, the owner reference and the year, in this
            // order. \"2024\" gives 2024, while a missing or unreadable year gives 0; value()
            // returns an empty text where the list is too short.
            bool ok = false;
            const int year = texts.value(2).toInt(&ok);
            openYearPlanner(texts.value(0), texts.value(1), ok ? year : 0);
        } else if (name.compare(QLatin1String("CONFIGURATION"), Qt::CaseInsensitive) == 0) {
            openConfiguration();
        }
    }
}

QString FrameWindow::commandLineHint() const
{
    return Prompter::lines(
        {tr("Hint: \"velstrom-cli demo\" adds the sample ward \"Ward 7\" with its staff and "
            "shifts;"),
         tr("\"velstrom-cli department create NAME\" makes a new %1.")
             .arg(m_app.terms.department.toLower())});
}

void FrameWindow::offerGettingStarted()
{
    StartupState& state = m_app.state;
    if (state.tutorialOfferDone || !state.newDatabaseCreated)
        return;
    // Set before asking, so another call while the question is still open returns at once. The
    // offer then counts as made, whatever the answer.
    state.tutorialOfferDone = true;
    const Prompter::Answer answer = m_app.prompter.ask(
        Prompter::lines({tr("Thank you for using Velstrom."), QString(),
                         tr("As this is the first time you have run Velstrom we recommend "),
                         tr("you read the Getting Started guide."), QString(),
                         tr("The guide will only take 10 minutes and will introduce you"),
                         tr("to the main features and concepts in Velstrom."), QString(),
                         tr("Would you like to read the guide now?")}));
    if (answer == Prompter::Answer::Yes) {
        showHelp(HelpWindow::gettingStartedTopic());
        return;
    }
    QStringList lines = {tr("You can read the Getting Started guide at any time"),
                         tr("by clicking the Help Menu, Getting Started."), QString()};
    if (m_openers.configuration)
        lines += {tr("Hint: All configuration and setting up of Velstrom is"),
                  tr("done through the File, Configure... menu option.")};
    else
        lines += commandLineHint();
    m_app.prompter.inform(Prompter::lines(lines));
}

void FrameWindow::bringFrameToFront()
{
    // showNormal() is kept for a minimized frame, since it would also take a maximized one back to
    // its normal size.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void FrameWindow::saveDesktop()
{
    // The old entries go first; otherwise windows closed since the last save would come back at
    // the next start.
    WindowStateStore(m_windowState, QString()).removeDesktop();
    const QList<ChildWindow*> children = childWindows();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        (*it)->saveDesktopEntry(m_windowState);
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    saveDesktop();
    // Read before the list is closed below, or it would be stored as off every time. With the list
    // open and \"Ward 7\" in front, the texts are \"WindowListOn\" and \"TopWindow=Ward 7\".
    QStringList texts{isChecked(Command::WindowList) ? QStringLiteral("WindowListOn")
                                                     : QStringLiteral("WindowListOff")};
    if (const ChildWindow* front = activeChild())
        texts.append(kTopWindow + front->windowTitle());
    WindowStateStore(m_windowState, kMainform, &m_app.prompter).save(capturedGeometry(this), texts);
    if (m_windowList && m_windowList->isVisible())
        m_windowList->close();
    hide();
    // Comes last, when the children have written their entries and the frame is already hidden.
    shutdownDatabase(m_app);
    event->accept();
}

} // namespace Velstrom
