#pragma once

#include "app/commands.h"

#include <QList>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSettings;
class QToolBar;

namespace Velstrom {

class ActionBox;
class AppContext;
class ChildWindow;
class HelpWindow;
class PickerDialog;
class ProgramLauncher;
class ProgressDialog;
class SplashWindow;
class WindowListWindow;

// The program's main window: menus, tool bar and status bar around the rota, year planner and
// configuration windows it holds. It hands each command to the window in front when that
// window is of the command's kind, enables the commands that suit it, and saves and restores
// the set of open windows between runs.
class FrameWindow : public QMainWindow
{
    Q_OBJECT

public:
    // How the windows the frame opens are made. A window kind without an opener leaves its
    // commands disabled.
    struct Openers
    {
        std::function<void(const QString& department)> rota;
        std::function<void(const QString& department, const QString& ownerRef, int year)>
            yearPlanner;
        std::function<void()> configuration;
        std::function<void()> printSetup;
    };

    FrameWindow(AppContext& app, QSettings& windowState, QWidget* parent = nullptr);
    ~FrameWindow() override;

    // The shared dialogs that need the open database: the picker, the window list, the action
    // box. start() makes them when nobody has.
    void createSharedWindows();
    void setSplash(SplashWindow* splash) { m_splash = splash; }
    void setOpeners(const Openers& openers);
    void setLauncher(ProgramLauncher* launcher);

    // The first showing: saved place, configured words, saved desktop (or the default
    // department), the splash's last moments, the first-run offer.
    void start();
    // Another start of the program asked for this one.
    void bringFrameToFront();

    QMdiSubWindow* addChildWindow(ChildWindow* child);
    // The last opened child with this caption.
    ChildWindow* findChildWindow(const QString& caption) const;
    void bringToFront(ChildWindow* child);
    ChildWindow* activeChild() const;
    QList<ChildWindow*> childWindows() const; // in the order they were opened

    CommandMode commandMode() const;
    // Sets every command for the window in front; its Paste follows the window's own.
    void updateCommandState();
    void runCommand(Command command);
    // The menu item of a command (the tool button when it has no menu item).
    QAction* actionFor(Command command) const;
    QAction* toolButtonFor(Command command) const;
    bool isViewChecked(Command command) const;
    void setViewChecked(Command command, bool on);

    void openRota(const QString& department);
    void openYearPlanner(const QString& department, const QString& ownerRef = QString(),
                         int year = 0);
    void openConfiguration();
    void showHelp(const QString& topic);

    AppContext& app() { return m_app; }
    QSettings& windowStateSettings() { return m_windowState; }
    ProgressDialog* progressDialog() const { return m_progress; }
    PickerDialog* picker() const { return m_picker; }
    ActionBox* actionBox() const { return m_actionBox; }
    WindowListWindow* windowList() const { return m_windowList; }
    HelpWindow* helpWindow() const { return m_help; }
    QString databaseStatusText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    using ModeMask = unsigned;
    struct CommandSlot
    {
        QAction* action;
        std::optional<Command> command;
        ModeMask modes; // 0: not a matter of the window in front
    };

    QAction* addCommand(QMenu* menu, const char* name, const QString& text, Command command,
                        const QList<QKeySequence>& keys = {}, ModeMask modes = 0);
    QAction* addToolButton(const char* name, const QString& hint, Command command, ModeMask modes,
                           const QString& glyph, const QColor& colour);
    QAction* addViewToggle(QMenu* menu, const char* name, const QString& text, Command command,
                           bool checked);
    void buildMenus();
    void buildHelpMenu(QMenu* menu);
    void buildToolBar();
    void rebuildWindowMenu();
    bool commandAvailable(Command command, const ChildWindow* child) const;
    void forward(Command command, QAction* source);
    void openDepartmentWindow(const std::function<void(const QString&)>& open);
    void closeActiveChild();
    void restoreDesktop();
    void offerGettingStarted();
    void saveDesktop();
    void setStatus(const QString& text);

    AppContext& m_app;
    QSettings& m_windowState;
    Openers m_openers;
    std::unique_ptr<ProgramLauncher> m_ownLauncher;
    ProgramLauncher* m_launcher;
    QMdiArea* m_mdi;
    QToolBar* m_toolBar;
    QLabel* m_databaseLabel;
    QMenu* m_windowMenu = nullptr;
    QList<QAction*> m_windowMenuEntries;
    QList<CommandSlot> m_slots;
    ProgressDialog* m_progress;
    PickerDialog* m_picker = nullptr;
    ActionBox* m_actionBox = nullptr;
    WindowListWindow* m_windowList = nullptr;
    HelpWindow* m_help = nullptr;
    SplashWindow* m_splash = nullptr;
    SplashWindow* m_aboutBox = nullptr;
    QStringList m_startTexts;
    bool m_started = false;
};

} // namespace Velstrom
