#pragma once

#include "app/commandtable.h"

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
class PrintService;
class HelpWindow;
class PickerDialog;
class PropertyWindow;
class ProgramLauncher;
class ProgressDialog;
class SplashWindow;
class WindowListWindow;
class WindowTerms;

// The program's main window: menus, tool bar and status bar around the rota, year planner and
// configuration windows it holds. Its menus and tool bar show the command table; a command goes
// to the window in front when that window can handle it, else to the frame itself. It saves and
// restores the set of open windows between runs.
class FrameWindow : public QMainWindow, public CommandHandler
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

    // The one table of commands, shared with the child windows' pop-up menus.
    CommandTable& commands() const { return *m_commands; }
    // Puts the words of app().terms into every caption of every window, the window titles and
    // grid titles among them: at the first showing, and after the terminology options changed.
    void applyChangedTerms();
    // Sets every command for the window in front.
    void updateCommandState();
    // The commands the frame carries out itself: opening windows, the bars, the Window and Help
    // menus.
    bool canHandle(Command command) const override;
    void handle(Command command) override;
    bool isChecked(Command command) const override;

    void openRota(const QString& department);
    void openYearPlanner(const QString& department, const QString& ownerRef = QString(),
                         int year = 0);
    void openConfiguration();
    // Reads the configured words again and puts them into every caption of every window.
    void applyNewTerms();
    void showHelp(const QString& topic);

    AppContext& app() { return m_app; }
    QSettings& windowStateSettings() { return m_windowState; }
    ProgressDialog* progressDialog() const { return m_progress; }
    PickerDialog* picker() const { return m_picker; }
    ActionBox* actionBox() const { return m_actionBox; }
    PrintService* printService() const { return m_printService; }
    // The one property window, made when it is first wanted: most sessions never open it, and
    // it is the largest of the shared dialogs to build.
    PropertyWindow* propertyWindow();
    WindowListWindow* windowList() const { return m_windowList; }
    HelpWindow* helpWindow() const { return m_help; }
    QString databaseStatusText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildHelpMenu(QMenu* menu);
    void rebuildWindowMenu();
    void openDepartmentWindow(const std::function<void(const QString&)>& open);
    void closeActiveChild();
    void restoreDesktop();
    void offerGettingStarted();
    // What makes a department while the program has no configuration window.
    QString commandLineHint() const;
    void saveDesktop();
    void setStatus(const QString& text);

    AppContext& m_app;
    QSettings& m_windowState;
    CommandTable* m_commands;
    WindowTerms* m_windowTerms = nullptr;
    Openers m_openers;
    std::unique_ptr<ProgramLauncher> m_ownLauncher;
    ProgramLauncher* m_launcher;
    QMdiArea* m_mdi;
    QToolBar* m_toolBar;
    QLabel* m_databaseLabel;
    QMenu* m_windowMenu = nullptr;
    QList<QAction*> m_windowMenuEntries;
    QList<QMenu*> m_viewMenus; // on while any of their items is
    QString m_homePage;
    QString m_supportPage;
    ProgressDialog* m_progress;
    PickerDialog* m_picker = nullptr;
    ActionBox* m_actionBox = nullptr;
    PrintService* m_printService = nullptr;
    PropertyWindow* m_properties = nullptr;
    WindowListWindow* m_windowList = nullptr;
    HelpWindow* m_help = nullptr;
    SplashWindow* m_splash = nullptr;
    SplashWindow* m_aboutBox = nullptr;
    QStringList m_startTexts;
    bool m_started = false;
};

} // namespace Velstrom
