#include "framewindow.h"

#include "app/actionbox.h"
#include "app/appcontext.h"
#include "app/applyterms.h"
#include "app/childwindow.h"
#include "app/desktoplauncher.h"
#include "app/helpwindow.h"
#include "app/menuprograms.h"
#include "app/progressdialog.h"
#include "app/splashwindow.h"
#include "app/startup.h"
#include "app/windowlistwindow.h"
#include "app/windowplacement.h"
#include "app/windowstate.h"
#include "config/pickerdialog.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace Velstrom {

namespace {

constexpr unsigned bit(CommandMode mode)
{
    return 1u << unsigned(mode);
}

constexpr unsigned kRota = bit(CommandMode::Rota);
constexpr unsigned kRotaEmpty = bit(CommandMode::RotaEmpty);
constexpr unsigned kDutyCover = bit(CommandMode::DutyCover);
constexpr unsigned kPlanner = bit(CommandMode::YearPlanner);
constexpr unsigned kConfiguration = bit(CommandMode::Configuration);
constexpr unsigned kAnyChild = kRota | kRotaEmpty | kDutyCover | kPlanner | kConfiguration;

const QString kMainform = QStringLiteral("Mainform");
const QString kTopWindow = QStringLiteral("TopWindow=");
constexpr int kSplashMilliseconds = 2000;

QKeySequence key(QKeyCombination combination)
{
    return QKeySequence(combination);
}

// Tool buttons carry a small drawn badge, so that the bar reads the same on every desktop theme.
QIcon badge(const QString& glyph, const QColor& colour)
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(130));
    painter.drawRoundedRect(QRectF(3, 3, 42, 42), 9, 9);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(glyph.size() > 1 ? 18 : 24);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 48, 48), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

} // namespace

FrameWindow::FrameWindow(AppContext& app, QSettings& windowState, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_windowState(windowState),
      m_ownLauncher(std::make_unique<DesktopLauncher>()), m_launcher(m_ownLauncher.get()),
      m_mdi(new QMdiArea(this)), m_toolBar(new QToolBar(QStringLiteral("Tool Bar"), this)),
      m_databaseLabel(new QLabel(this)), m_progress(nullptr)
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

    buildMenus();
    buildToolBar();
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &FrameWindow::updateCommandState);

    m_progress = new ProgressDialog(this);
    resize(1024, 700);
    updateCommandState();
}

FrameWindow::~FrameWindow() = default;

void FrameWindow::createSharedWindows()
{
    if (m_picker)
        return;
    m_windowList = new WindowListWindow(m_windowState, this);
    m_picker = new PickerDialog(m_app.database, m_app.terms, m_windowState, this);
    m_picker->setPrompter(&m_app.prompter);
    m_picker->setWindowList(m_windowList);
    m_actionBox = new ActionBox(this);
    connect(m_windowList, &WindowListWindow::visibilityChanged, this, [this](bool visible) {
        QAction* item = actionFor(Command::WindowList);
        const QSignalBlocker blocker(item);
        item->setChecked(visible);
    });
    for (ChildWindow* child : childWindows())
        m_windowList->addWindow(child);
}

void FrameWindow::setOpeners(const Openers& openers)
{
    m_openers = openers;
    updateCommandState();
}

void FrameWindow::setLauncher(ProgramLauncher* launcher)
{
    m_launcher = launcher ? launcher : m_ownLauncher.get();
}

QAction* FrameWindow::addCommand(QMenu* menu, const char* name, const QString& text,
                                 Command command, const QList<QKeySequence>& keys, ModeMask modes)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    menu->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, command, action] { forward(command, action); });
    m_slots.append({action, command, modes});
    return action;
}

QAction* FrameWindow::addToolButton(const char* name, const QString& hint, Command command,
                                    ModeMask modes, const QString& glyph, const QColor& colour)
{
    auto* action = new QAction(badge(glyph, colour), hint.section(QLatin1Char('|'), 0, 0), this);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    action->setStatusTip(hint.section(QLatin1Char('|'), -1));
    m_toolBar->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, command, action] { forward(command, action); });
    m_slots.append({action, command, modes});
    return action;
}

QAction* FrameWindow::addViewToggle(QMenu* menu, const char* name, const QString& text,
                                    Command command, bool checked)
{
    QAction* action = addCommand(menu, name, text, command);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

void FrameWindow::buildMenus()
{
    const ModeMask rotaItems = kRota;
    const ModeMask plannerItems = kPlanner;

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* openRota = addCommand(file, "menuOpenRota", QStringLiteral("&Open Rota..."),
                                   Command::OpenRota, {key(Qt::CTRL | Qt::Key_O)});
    QAction* openPlanner =
        addCommand(file, "menuOpenYearPlanner", QStringLiteral("Open &Year Planner..."),
                   Command::OpenYearPlanner, {key(Qt::CTRL | Qt::Key_Y)});
    addCommand(file, "menuConfigure", QStringLiteral("Configure..."), Command::Configure,
               {key(Qt::Key_F9)});
    addCommand(file, "menuClose", QStringLiteral("&Close"), Command::CloseWindow, {}, kAnyChild);
    file->addSeparator();
    addCommand(file, "menuExportRota", QStringLiteral("&Export Rota..."), Command::ExportRota, {},
               kRota | kDutyCover);
    file->addSeparator();
    addCommand(file, "menuPrintSetup", QStringLiteral("Print &Setup"), Command::PrintSetup);
    addCommand(file, "menuPrint", QStringLiteral("&Print"), Command::Print,
               {key(Qt::CTRL | Qt::Key_P)}, kRota | kDutyCover | kPlanner);
    file->addSeparator();
    addCommand(file, "menuExit", QStringLiteral("E&xit"), Command::Exit,
               {key(Qt::ALT | Qt::Key_X)});

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    addCommand(edit, "menuCut", QStringLiteral("Cu&t"), Command::Cut, {QKeySequence::Cut});
    addCommand(edit, "menuCopy", QStringLiteral("&Copy"), Command::Copy, {QKeySequence::Copy});
    addCommand(edit, "menuPaste", QStringLiteral("&Paste"), Command::Paste, {QKeySequence::Paste});
    edit->addSeparator();
    addViewToggle(edit, "menuToolBar", QStringLiteral("Toolbar"), Command::ShowToolBar, true);
    addViewToggle(edit, "menuStatusBar", QStringLiteral("Status Bar"), Command::ShowStatusBar,
                  true);
    edit->addSeparator();
    QMenu* rotaView = edit->addMenu(QStringLiteral("Rota View"));
    rotaView->menuAction()->setObjectName(QStringLiteral("menuRotaView"));
    m_slots.append({rotaView->menuAction(), std::nullopt, kRota | kDutyCover});
    auto* views = new QActionGroup(this);
    views->addAction(addViewToggle(rotaView, "menuViewDutyHours",
                                   QStringLiteral("View - Duty &Hours"), Command::ViewDutyHours,
                                   true));
    views->addAction(addViewToggle(rotaView, "menuViewDutyNames",
                                   QStringLiteral("View - Duty &Names"), Command::ViewDutyNames,
                                   false));
    views->addAction(addViewToggle(rotaView, "menuViewDutyCover",
                                   QStringLiteral("View - Duty &Cover"), Command::ViewDutyCover,
                                   false));
    rotaView->addSeparator();
    addViewToggle(rotaView, "menuRotaTitleBar", QStringLiteral("Title Bar"), Command::RotaTitleBar,
                  true);
    addViewToggle(rotaView, "menuRotaWeeklyNotes", QStringLiteral("Weekly Notes"),
                  Command::RotaWeeklyNotes, true);
    addViewToggle(rotaView, "menuRotaCommentsField", QStringLiteral("Comments Field"),
                  Command::RotaCommentsField, false);
    addViewToggle(rotaView, "menuRotaNormalHours", QStringLiteral("Normal Hours"),
                  Command::RotaNormalHours, false);
    addViewToggle(rotaView, "menuRotaOvertimeHours", QStringLiteral("Overtime Hours"),
                  Command::RotaOvertimeHours, false);
    addViewToggle(rotaView, "menuRotaOtherHours", QStringLiteral("Other Hours"),
                  Command::RotaOtherHours, false);
    QMenu* plannerView = edit->addMenu(QStringLiteral("Year Planner View"));
    plannerView->menuAction()->setObjectName(QStringLiteral("menuYearPlannerView"));
    m_slots.append({plannerView->menuAction(), std::nullopt, kPlanner});
    addViewToggle(plannerView, "menuPlannerTitleBar", QStringLiteral("Title Bar"),
                  Command::PlannerTitleBar, true);
    addViewToggle(plannerView, "menuPlannerLegend", QStringLiteral("Legend"),
                  Command::PlannerLegend, true);
    addViewToggle(plannerView, "menuPlannerWeeklyNotes", QStringLiteral("Weekly Notes"),
                  Command::PlannerWeeklyNotes, true);

    QMenu* rota = menuBar()->addMenu(QStringLiteral("&Rota"));
    rota->addAction(openRota);
    rota->addSeparator();
    addCommand(rota, "menuAddStaff", QStringLiteral("Add Staff To &Rota"), Command::AddStaff,
               {key(Qt::CTRL | Qt::Key_R)}, rotaItems | kRotaEmpty);
    addCommand(rota, "menuAutoAllocate", QStringLiteral("&Auto Allocate Shifts"),
               Command::AutoAllocate, {key(Qt::CTRL | Qt::Key_A)}, rotaItems);
    addCommand(rota, "menuRotaApplyStandardDays", QStringLiteral("Apply &Standard Days"),
               Command::ApplyStandardDays, {key(Qt::CTRL | Qt::Key_S)}, rotaItems);
    addCommand(rota, "menuFillDefault", QStringLiteral("Fill Days With &Default"),
               Command::FillDefault, {key(Qt::CTRL | Qt::Key_D)}, rotaItems);
    addCommand(rota, "menuAllocateManually", QStringLiteral("Allocate Shift/Duty &Manually"),
               Command::AllocateManually, {key(Qt::CTRL | Qt::Key_M)}, rotaItems);
    addCommand(rota, "menuUnallocate", QStringLiteral("&Un-Allocate Shift(s)"), Command::Unallocate,
               {key(Qt::CTRL | Qt::Key_U)}, rotaItems);
    addCommand(rota, "menuClearWeek", QStringLiteral("Clear &Week"), Command::ClearWeek,
               {key(Qt::CTRL | Qt::Key_W)}, rotaItems);
    rota->addSeparator();
    addCommand(rota, "menuRotaFootnote", QStringLiteral("&Footnote"), Command::RotaFootnote,
               {key(Qt::CTRL | Qt::Key_F)}, rotaItems);
    addCommand(rota, "menuShowHistory", QStringLiteral("Show Shift &History"), Command::ShowHistory,
               {key(Qt::CTRL | Qt::Key_H)}, rotaItems);
    addCommand(rota, "menuCalculateHours", QStringLiteral("Calculate Hours Wor&ked"),
               Command::CalculateHours, {key(Qt::CTRL | Qt::Key_K)}, rotaItems);
    addCommand(rota, "menuEditCells", QStringLiteral("&Edit Cells"), Command::EditCells,
               {key(Qt::CTRL | Qt::Key_E)}, rotaItems);
    rota->addSeparator();
    addCommand(rota, "menuDeleteStaff", QStringLiteral("&Delete Staff"), Command::DeleteStaff,
               {key(Qt::CTRL | Qt::Key_Delete)}, rotaItems);
    addCommand(rota, "menuDeleteRota", QStringLiteral("Delete &Rota"), Command::DeleteRota, {},
               rotaItems);
    rota->addSeparator();
    addCommand(rota, "menuRotaProperties", QStringLiteral("Properties"), Command::RotaProperties,
               {key(Qt::CTRL | Qt::Key_Return), key(Qt::CTRL | Qt::Key_Enter)}, rotaItems);

    QMenu* planner = menuBar()->addMenu(QStringLiteral("&Year Planner"));
    planner->addAction(openPlanner);
    planner->addSeparator();
    addCommand(planner, "menuPlannerApplyStandardDays", QStringLiteral("Apply &Standard Days"),
               Command::ApplyStandardDays, {key(Qt::CTRL | Qt::Key_S)}, plannerItems);
    addCommand(planner, "menuAvailabilitySummary", QStringLiteral("&Availability Summary"),
               Command::AvailabilitySummary, {key(Qt::CTRL | Qt::Key_A)}, plannerItems);
    addCommand(planner, "menuStandardDaySummary", QStringLiteral("Standard &Day Summary"),
               Command::StandardDaySummary, {key(Qt::CTRL | Qt::Key_D)}, plannerItems);
    addCommand(planner, "menuNationalHolidays", QStringLiteral("&National Holidays"),
               Command::NationalHolidays, {key(Qt::CTRL | Qt::Key_N)}, plannerItems);
    planner->addSeparator();
    addCommand(planner, "menuPlannerFootnote", QStringLiteral("&Footnote"),
               Command::PlannerFootnote, {key(Qt::CTRL | Qt::Key_F)}, plannerItems);
    addCommand(planner, "menuChooseColor", QStringLiteral("Choose Co&lor"), Command::ChooseColor,
               {key(Qt::CTRL | Qt::Key_L)}, plannerItems);
    addCommand(planner, "menuDeleteCells", QStringLiteral("Delete Cells"), Command::DeleteCells,
               {key(Qt::Key_Delete)}, plannerItems);
    addCommand(planner, "menuRefresh", QStringLiteral("&Refresh"), Command::Refresh,
               {key(Qt::Key_F5)}, plannerItems);
    planner->addSeparator();
    addCommand(planner, "menuPlannerProperties", QStringLiteral("Properties"),
               Command::PlannerProperties,
               {key(Qt::CTRL | Qt::Key_Return), key(Qt::CTRL | Qt::Key_Enter)}, plannerItems);

    m_windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    addCommand(m_windowMenu, "menuMinimizeAll", QStringLiteral("&Minimize All"),
               Command::MinimizeAll);
    addCommand(m_windowMenu, "menuArrangeAll", QStringLiteral("&Arrange All"), Command::ArrangeAll);
    addCommand(m_windowMenu, "menuWindowList", QStringLiteral("Window List"), Command::WindowList)
        ->setCheckable(true);
    m_windowMenu->addSeparator();
    connect(m_windowMenu, &QMenu::aboutToShow, this, &FrameWindow::rebuildWindowMenu);

    buildHelpMenu(menuBar()->addMenu(QStringLiteral("&Help")));
}

void FrameWindow::buildHelpMenu(QMenu* help)
{
    addCommand(help, "menuHelpContents", QStringLiteral("Contents..."), Command::HelpContents);
    addCommand(help, "menuGettingStarted", QStringLiteral("&Getting Started"),
               Command::GettingStarted);
    const QList<HelpSubMenu> subMenus = helpSubMenus(m_app.settings);
    if (!subMenus.isEmpty())
        help->addSeparator();
    for (const HelpSubMenu& subMenu : subMenus) {
        QMenu* menu = help->addMenu(subMenu.caption);
        for (const QString& caption : subMenu.items) {
            QAction* item = menu->addAction(caption);
            // The caption names the item's section of the settings file; the shown text may
            // take on the configured words, the section name must not.
            item->setData(caption);
            connect(item, &QAction::triggered, this, [this, item] {
                runMenuProgram(item->data().toString(), m_app.settings, m_app.paths, *m_launcher,
                               m_app.prompter);
            });
        }
    }
    const QString homePage =
        m_app.settings.value(QStringLiteral("HELPMENU"), QStringLiteral("HOMEPAGE"));
    const QString supportPage =
        m_app.settings.value(QStringLiteral("HELPMENU"), QStringLiteral("SUPPORTPAGE"));
    if (!homePage.isEmpty() || !supportPage.isEmpty())
        help->addSeparator();
    if (!homePage.isEmpty())
        addCommand(help, "menuHomePage", QStringLiteral("Velstrom on the &Web"), Command::HomePage)
            ->setData(homePage);
    if (!supportPage.isEmpty())
        addCommand(help, "menuSupportPage", QStringLiteral("Technical &Support"),
                   Command::SupportPage)
            ->setData(supportPage);
    help->addSeparator();
    addCommand(help, "menuAbout", QStringLiteral("&About..."), Command::About);
}

void FrameWindow::buildToolBar()
{
    const QColor file(96, 110, 128);
    const QColor rota(44, 110, 180);
    const QColor planner(46, 140, 88);
    const QColor help(150, 104, 40);
    addToolButton("toolExit", QStringLiteral("Exit|Exit Velstrom"), Command::Exit, 0,
                  QStringLiteral("X"), file);
    m_toolBar->addSeparator();
    addToolButton("toolOpenRota", QStringLiteral("Open Rota   Ctrl+O"), Command::OpenRota, 0,
                  QStringLiteral("R"), rota);
    addToolButton("toolOpenYearPlanner", QStringLiteral("Open Year Planner   Ctrl+Y"),
                  Command::OpenYearPlanner, 0, QStringLiteral("Y"), planner);
    addToolButton("toolClose", QStringLiteral("Close"), Command::CloseWindow, kAnyChild,
                  QStringLiteral("C"), file);
    addToolButton("toolConfigure", QStringLiteral("Configure   F9"), Command::Configure, 0,
                  QStringLiteral("F9"), file);
    addToolButton("toolPrint", QStringLiteral("Print   Ctrl+P"), Command::QuickPrint,
                  kRota | kDutyCover | kPlanner, QStringLiteral("P"), file);
    m_toolBar->addSeparator();
    addToolButton("toolAddStaff", QStringLiteral("Add Staff To Rota   Ctrl+R"), Command::AddStaff,
                  kRota | kRotaEmpty, QStringLiteral("+"), rota);
    addToolButton("toolAutoAllocate", QStringLiteral("Auto Allocate Shifts   Ctrl+A"),
                  Command::AutoAllocate, kRota, QStringLiteral("A"), rota);
    addToolButton("toolFillDefault", QStringLiteral("Fill Blank Days With Default Shift   Ctrl+D"),
                  Command::FillDefault, kRota, QStringLiteral("D"), rota);
    addToolButton("toolAllocateManually", QStringLiteral("Manually Allocate Shift   Ctrl+M"),
                  Command::AllocateManually, kRota, QStringLiteral("M"), rota);
    addToolButton("toolUnallocate", QStringLiteral("Un-Allocate Shift   Ctrl+U"),
                  Command::Unallocate, kRota, QStringLiteral("U"), rota);
    addToolButton("toolRotaFootnote", QStringLiteral("Footnote   Ctrl+F"), Command::RotaFootnote,
                  kRota, QStringLiteral("F"), rota);
    addToolButton("toolDeleteStaff", QStringLiteral("Delete Staff From Rota   Ctrl+Del"),
                  Command::DeleteStaff, kRota, QStringLiteral("-"), rota);
    addToolButton("toolRotaProperties", QStringLiteral("Rota Properties   Ctrl+Enter"),
                  Command::RotaProperties, kRota, QStringLiteral("i"), rota);
    m_toolBar->addSeparator();
    addToolButton("toolAvailabilitySummary", QStringLiteral("Availability Summary   Ctrl+A"),
                  Command::AvailabilitySummary, kPlanner, QStringLiteral("AS"), planner);
    addToolButton("toolStandardDaySummary", QStringLiteral("Standard Day Summary   Ctrl+D"),
                  Command::StandardDaySummary, kPlanner, QStringLiteral("SD"), planner);
    addToolButton("toolPlannerFootnote", QStringLiteral("Footnote   Ctrl+F"),
                  Command::PlannerFootnote, kPlanner, QStringLiteral("F"), planner);
    addToolButton("toolChooseColor", QStringLiteral("Choose Color   Ctrl+L"), Command::ChooseColor,
                  kPlanner, QStringLiteral("L"), planner);
    addToolButton("toolClearSelectedDays", QStringLiteral("Clear Selected Days  Ctrl+X"),
                  Command::DeleteCells, kPlanner, QStringLiteral("X"), planner);
    addToolButton("toolSelectedDaysProperties",
                  QStringLiteral("Selected Days Properties   Ctrl+Enter"),
                  Command::PlannerProperties, kPlanner, QStringLiteral("i"), planner);
    m_toolBar->addSeparator();
    addToolButton("toolHelp", QStringLiteral("Help"), Command::HelpTopic, 0, QStringLiteral("?"),
                  help);
}

void FrameWindow::rebuildWindowMenu()
{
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

QAction* FrameWindow::actionFor(Command command) const
{
    QAction* tool = nullptr;
    for (const CommandSlot& slot : m_slots) {
        if (slot.command != command)
            continue;
        if (slot.action->objectName().startsWith(QLatin1String("menu")))
            return slot.action;
        tool = tool ? tool : slot.action;
    }
    return tool;
}

QAction* FrameWindow::toolButtonFor(Command command) const
{
    for (const CommandSlot& slot : m_slots) {
        if (slot.command == command && slot.action->objectName().startsWith(QLatin1String("tool")))
            return slot.action;
    }
    return nullptr;
}

bool FrameWindow::isViewChecked(Command command) const
{
    const QAction* action = actionFor(command);
    return action && action->isChecked();
}

void FrameWindow::setViewChecked(Command command, bool on)
{
    if (QAction* action = actionFor(command)) {
        const QSignalBlocker blocker(action);
        action->setChecked(on);
    }
}

// ---- children

QMdiSubWindow* FrameWindow::addChildWindow(ChildWindow* child)
{
    QMdiSubWindow* sub = m_mdi->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    connect(child, &ChildWindow::commandStateChanged, this, &FrameWindow::updateCommandState);
    connect(child, &QWidget::windowTitleChanged, this, [this, child] {
        if (m_windowList)
            m_windowList->updateWindow(child);
    });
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
    QMdiSubWindow* sub = m_mdi->currentSubWindow();
    if (!sub) {
        const QList<QMdiSubWindow*> stacked = m_mdi->subWindowList(QMdiArea::StackingOrder);
        sub = stacked.isEmpty() ? nullptr : stacked.last();
    }
    return sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr;
}

// ---- command state and forwarding

CommandMode FrameWindow::commandMode() const
{
    const ChildWindow* child = activeChild();
    return child ? child->commandMode() : CommandMode::None;
}

bool FrameWindow::commandAvailable(Command command, const ChildWindow* child) const
{
    if (isForwarded(command)) {
        if (!child || !commandBelongsTo(command, child->kind()))
            return false;
        return command == Command::Paste ? child->canPaste() : child->canHandle(command);
    }
    switch (command) {
    case Command::OpenYearPlanner:
        return bool(m_openers.yearPlanner);
    case Command::Configure:
        return bool(m_openers.configuration);
    case Command::PrintSetup:
        return bool(m_openers.printSetup);
    case Command::CloseWindow:
        return child != nullptr;
    case Command::MinimizeAll:
    case Command::ArrangeAll:
        return !m_mdi->subWindowList().isEmpty();
    default:
        return true;
    }
}

void FrameWindow::updateCommandState()
{
    const ChildWindow* child = activeChild();
    const CommandMode mode = child ? child->commandMode() : CommandMode::None;
    for (const CommandSlot& slot : std::as_const(m_slots)) {
        bool on = slot.modes == 0 || (slot.modes & bit(mode)) != 0;
        if (on && slot.command)
            on = commandAvailable(*slot.command, child);
        slot.action->setEnabled(on);
    }
}

void FrameWindow::runCommand(Command command)
{
    forward(command, actionFor(command));
}

void FrameWindow::forward(Command command, QAction* source)
{
    if (isForwarded(command)) {
        ChildWindow* child = activeChild();
        if (!child || !commandAvailable(command, child))
            return;
        if (source && source->isCheckable())
            child->applyViewOption(command, source->isChecked());
        else
            child->handleCommand(command);
        if (command == Command::Cut || command == Command::Copy || command == Command::Paste)
            updateCommandState();
        return;
    }
    switch (command) {
    case Command::OpenRota:
        openDepartmentWindow([this](const QString& name) { openRota(name); });
        break;
    case Command::OpenYearPlanner:
        if (m_openers.yearPlanner)
            openDepartmentWindow([this](const QString& name) { openYearPlanner(name); });
        break;
    case Command::Configure:
        openConfiguration();
        break;
    case Command::CloseWindow:
        closeActiveChild();
        break;
    case Command::PrintSetup:
        if (m_openers.printSetup)
            m_openers.printSetup();
        break;
    case Command::Exit:
        close();
        break;
    case Command::ShowToolBar:
        m_toolBar->setVisible(source ? source->isChecked() : !m_toolBar->isVisible());
        break;
    case Command::ShowStatusBar:
        statusBar()->setVisible(source ? source->isChecked() : !statusBar()->isVisible());
        break;
    case Command::WindowList:
        createSharedWindows();
        if (actionFor(Command::WindowList)->isChecked())
            m_windowList->show();
        else
            m_windowList->close();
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
        if (source)
            m_launcher->startProgram(source->data().toString(), QString(), QStringLiteral("0"));
        break;
    case Command::About:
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
    const QList<PickerDialog::Entry> departments = PickerDialog::departments(m_app.database);
    if (departments.isEmpty()) {
        const QString none =
            QStringLiteral("There is no ") + m_app.terms.department + QStringLiteral(" defined.");
        if (!m_openers.configuration) {
            m_app.prompter.inform(none);
            return;
        }
        if (m_app.prompter.ask(Prompter::lines(
                {none, QString(),
                 QStringLiteral("Would you like to open Velstrom Configuration to add one?")})) ==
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
    if (m_picker->exec() == QDialog::Accepted && m_picker->hasSelection())
        open(m_picker->selectedCaption());
}

void FrameWindow::openRota(const QString& department)
{
    if (!m_openers.rota) {
        // Say so rather than seem to do nothing: the department was found, its window is what
        // this version lacks.
        m_app.prompter.inform(QStringLiteral("The ") + m_app.terms.weeklyRota +
                              QStringLiteral(" window for ") + department +
                              QStringLiteral(" is not part of this version of Velstrom yet."));
        return;
    }
    setUpdatesEnabled(false);
    m_openers.rota(department);
    setUpdatesEnabled(true);
}

void FrameWindow::openYearPlanner(const QString& department, const QString& ownerRef, int year)
{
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

void FrameWindow::closeActiveChild()
{
    if (ChildWindow* child = activeChild()) {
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

void FrameWindow::start()
{
    if (m_started)
        return;
    m_started = true;
    createSharedWindows();

    if (const QScreen* screen = QApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    StoredWindowState state;
    m_startTexts.clear();
    WindowStateStore(m_windowState, kMainform, &m_app.prompter).load(state, m_startTexts);
    applyStoredState(this, state);

    applyTerms(this, m_app.terms);
    // After the words: a folder name is not a caption.
    m_databaseLabel->setText(QDir::toNativeSeparators(m_app.state.databaseDirectory));
    updateCommandState();
    show();

    setStatus(QStringLiteral("Restoring Desktop..."));
    restoreDesktop();
    if (childWindows().isEmpty()) {
        const QString department =
            m_app.settings.value(QStringLiteral("Rota"), QStringLiteral("DefaultDepartment"));
        if (!department.isEmpty() && m_openers.rota)
            openRota(department);
    }
    if (m_splash)
        m_splash->finishAfter(kSplashMilliseconds);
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
    if (m_startTexts.contains(QStringLiteral("WindowListOn"))) {
        actionFor(Command::WindowList)->setChecked(true);
        m_windowList->show();
    }
    QTimer::singleShot(0, this, &FrameWindow::offerGettingStarted);
}

void FrameWindow::restoreDesktop()
{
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
            bool ok = false;
            const int year = texts.value(2).toInt(&ok);
            openYearPlanner(texts.value(0), texts.value(1), ok ? year : 0);
        } else if (name.compare(QLatin1String("CONFIGURATION"), Qt::CaseInsensitive) == 0) {
            openConfiguration();
        }
    }
}

void FrameWindow::offerGettingStarted()
{
    StartupState& state = m_app.state;
    if (state.tutorialOfferDone || !state.newDatabaseCreated)
        return;
    state.tutorialOfferDone = true;
    const Prompter::Answer answer = m_app.prompter.ask(Prompter::lines(
        {QStringLiteral("Thank you for using Velstrom."), QString(),
         QStringLiteral("As this is the first time you have run Velstrom we recommend "),
         QStringLiteral("you read the Getting Started guide."), QString(),
         QStringLiteral("The guide will only take 10 minutes and will introduce you"),
         QStringLiteral("to the main features and concepts in Velstrom."), QString(),
         QStringLiteral("Would you like to read the guide now?")}));
    if (answer == Prompter::Answer::Yes) {
        showHelp(HelpWindow::gettingStartedTopic());
        return;
    }
    m_app.prompter.inform(
        Prompter::lines({QStringLiteral("You can read the Getting Started guide at any time"),
                         QStringLiteral("by clicking the Help Menu, Getting Started."), QString(),
                         QStringLiteral("Hint: All configuration and setting up of Velstrom is"),
                         QStringLiteral("done through the File, Configure... menu option.")}));
}

void FrameWindow::bringFrameToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void FrameWindow::saveDesktop()
{
    WindowStateStore(m_windowState, QString()).removeDesktop();
    const QList<ChildWindow*> children = childWindows();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        (*it)->saveDesktopEntry(m_windowState);
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    saveDesktop();
    QStringList texts{QLatin1String(actionFor(Command::WindowList)->isChecked() ? "WindowListOn"
                                                                                : "WindowListOff")};
    if (const ChildWindow* front = activeChild())
        texts.append(kTopWindow + front->windowTitle());
    WindowStateStore(m_windowState, kMainform, &m_app.prompter).save(capturedGeometry(this), texts);
    if (m_windowList && m_windowList->isVisible())
        m_windowList->close();
    hide();
    shutdownDatabase(m_app);
    event->accept();
}

} // namespace Velstrom
