// The frame: which commands the window in front allows, that a command reaches only a window of
// its kind, opening a department's window, the configured words in the captions, and the
// desktop coming back as it was left.
#include "app/childwindow.h"
#include "app/framewindow.h"
#include "app/helpwindow.h"
#include "app/windowlistwindow.h"
#include "app/windowstate.h"
#include "config/pickerdialog.h"

#include "app/appcontext.h"
#include "app/menuprograms.h"
#include "app/startup.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "testdatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Velstrom;

namespace {

class FakeChild : public ChildWindow
{
public:
    FakeChild(ChildKind kind, CommandMode mode, const QString& caption, const QStringList& texts)
        : m_kind(kind), m_mode(mode), m_texts(texts)
    {
        setWindowTitle(caption);
    }
    ChildKind kind() const override { return m_kind; }
    CommandMode commandMode() const override { return m_mode; }
    bool canHandle(Command command) const override { return !refused.contains(command); }
    void handleCommand(Command command) override { received.append(command); }
    void applyViewOption(Command command, bool on) override { views.append({command, on}); }
    bool canPaste() const override { return pasteReady; }
    QStringList otherInfo() const override { return m_texts; }

    QList<Command> received;
    QList<QPair<Command, bool>> views;
    QList<Command> refused;
    bool pasteReady = false;

private:
    ChildKind m_kind;
    CommandMode m_mode;
    QStringList m_texts;
};

class RecordingLauncher : public ProgramLauncher
{
public:
    int startProgram(const QString& file, const QString&, const QString&) override
    {
        started.append(file);
        return 42;
    }
    QStringList started;
};

// A program directory with a database, a private store for window places, and frames made on
// them the way the program makes its one frame.
class Fixture
{
public:
    Fixture()
    {
        Testing::makeTemplateDatabase(QDir(m_program.path()).filePath(QStringLiteral("DATA")));
        m_state = std::make_unique<QSettings>(
            QDir(m_stateDir.path()).filePath(QStringLiteral("state.ini")), QSettings::IniFormat);
    }
    ~Fixture() { closeFrame(); }

    void writeSettingsFile(const QString& text)
    {
        QFile file(QDir(m_program.path()).filePath(QStringLiteral("Velstrom.Ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    FrameWindow& openFrame()
    {
        closeFrame();
        m_app = std::make_unique<AppContext>(ProgramPaths::forDirectory(m_program.path()), prompter,
                                             m_clock);
        m_frame = std::make_unique<FrameWindow>(*m_app, *m_state);
        if (!startDatabase(*m_app))
            qFatal("the test database did not open");
        m_frame->createSharedWindows();
        return *m_frame;
    }

    void closeFrame()
    {
        if (m_frame && m_frame->isVisible())
            m_frame->close();
        m_frame.reset();
        m_app.reset();
    }

    void addDepartments(const QStringList& names)
    {
        Table departments(m_app->database, QStringLiteral("Department"));
        for (const QString& name : names) {
            Record row = departments.newRecord();
            row.setRef(newRef(m_app->database));
            row.setText(QStringLiteral("DEPARTMENT"), name);
            QVERIFY(departments.insert(row));
        }
    }

    // Openers that make stand-in windows, one per department and kind, as the real ones will.
    void useStandInWindows(bool rota = true, bool configuration = false)
    {
        FrameWindow::Openers openers;
        FrameWindow* frame = m_frame.get();
        if (rota) {
            openers.rota = [this, frame](const QString& department) {
                rotaOpened.append(department);
                const QString caption = QStringLiteral("Weekly Rota - ") + department;
                if (ChildWindow* open = frame->findChildWindow(caption))
                    return frame->bringToFront(open);
                frame->addChildWindow(
                    new FakeChild(ChildKind::Rota, CommandMode::Rota, caption, {department}));
            };
        }
        openers.yearPlanner = [this, frame](const QString& department, const QString& owner,
                                            int year) {
            plannerOpened.append(QStringList{department, owner, QString::number(year)});
            frame->addChildWindow(new FakeChild(ChildKind::YearPlanner, CommandMode::YearPlanner,
                                                QStringLiteral("Year Planner - ") + department,
                                                {department, owner, QString::number(year)}));
        };
        if (configuration)
            openers.configuration = [this] { ++configurationOpened; };
        frame->setOpeners(openers);
    }

    AppContext& app() { return *m_app; }
    QSettings& state() { return *m_state; }
    QString programDirectory() const { return m_program.path(); }

    RecordingPrompter prompter;
    QStringList rotaOpened;
    QList<QStringList> plannerOpened;
    int configurationOpened = 0;

private:
    QTemporaryDir m_program;
    QTemporaryDir m_stateDir;
    const Clock m_clock;
    std::unique_ptr<QSettings> m_state;
    std::unique_ptr<AppContext> m_app;
    std::unique_ptr<FrameWindow> m_frame;
};

QStringList enabledOf(const FrameWindow& frame, const QStringList& names, bool enabled)
{
    QStringList wrong;
    for (const QString& name : names) {
        const auto* action = frame.findChild<QAction*>(name);
        if (!action)
            wrong.append(name + QStringLiteral(" (missing)"));
        else if (action->isEnabled() != enabled)
            wrong.append(name);
    }
    return wrong;
}

FakeChild* addChild(FrameWindow& frame, ChildKind kind, CommandMode mode, const QString& caption)
{
    auto* child = new FakeChild(kind, mode, caption, {});
    frame.addChildWindow(child);
    return child;
}

} // namespace

Q_DECLARE_METATYPE(CommandMode)
Q_DECLARE_METATYPE(Prompter::Answer)

class FrameWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void showsDatabaseDirectoryAndClosesIt();
    void commandsFollowTheWindowInFront_data();
    void commandsFollowTheWindowInFront();
    void commandsWithoutTheirWindowStayDisabled();
    void commandReachesOnlyAWindowOfItsKind();
    void sharedShortcutActsThroughTheEnabledItem();
    void pasteFollowsTheWindowInFront();
    void openRota_data();
    void openRota();
    void configuredWordsReachCaptionsButNotSettingsSections();
    void desktopComesBackAsItWasLeft();
    void newDatabaseOffersTheGuideOnce_data();
    void newDatabaseOffersTheGuideOnce();
    void helpOpensThePageOfTheWindowInFront();
    void everyHelpTopicHasAPage_data();
    void everyHelpTopicHasAPage();
};

void FrameWindowTest::showsDatabaseDirectoryAndClosesIt()
{
    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    frame.start();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QCOMPARE(frame.databaseStatusText(),
             QDir::toNativeSeparators(
                 QDir(fixture.programDirectory()).filePath(QStringLiteral("DATA"))));
    QVERIFY(frame.close());
    QVERIFY(!fixture.app().database.isOpen());
    QVERIFY(fixture.prompter.messages().isEmpty());
}

void FrameWindowTest::commandsFollowTheWindowInFront_data()
{
    QTest::addColumn<CommandMode>("mode");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");

    QTest::newRow("no window") << CommandMode::None
                               << QStringList{"menuOpenRota", "toolOpenRota", "menuExit",
                                              "toolHelp"}
                               << QStringList{"menuClose",
                                              "toolClose",
                                              "menuPrint",
                                              "toolPrint",
                                              "menuExportRota",
                                              "menuRotaView",
                                              "menuYearPlannerView",
                                              "menuAddStaff",
                                              "toolAddStaff",
                                              "menuAutoAllocate",
                                              "menuAvailabilitySummary",
                                              "menuCut",
                                              "menuPaste",
                                              "menuMinimizeAll"};
    QTest::newRow("configuration")
        << CommandMode::Configuration << QStringList{"menuClose", "toolClose", "menuArrangeAll"}
        << QStringList{"menuPrint",    "toolPrint",    "menuExportRota",
                       "menuRotaView", "menuAddStaff", "menuAvailabilitySummary",
                       "menuCut"};
    QTest::newRow("rota with lines")
        << CommandMode::Rota
        << QStringList{"menuAutoAllocate", "toolAutoAllocate",   "menuRotaApplyStandardDays",
                       "menuDeleteRota",   "menuRotaProperties", "toolRotaProperties",
                       "menuExportRota",   "menuRotaView",       "menuPrint",
                       "toolPrint",        "menuClose",          "toolClose",
                       "menuCut"}
        << QStringList{"menuAvailabilitySummary", "toolAvailabilitySummary",
                       "menuPlannerApplyStandardDays", "menuYearPlannerView", "menuDeleteCells"};
    QTest::newRow("rota without lines")
        << CommandMode::RotaEmpty
        << QStringList{"menuAddStaff", "toolAddStaff", "menuClose", "toolClose"}
        << QStringList{"menuAutoAllocate", "toolAutoAllocate", "menuPrint",     "toolPrint",
                       "menuExportRota",   "menuRotaView",     "menuDeleteRota"};
    QTest::newRow("duty cover") << CommandMode::DutyCover
                                << QStringList{"menuPrint",    "toolPrint", "menuExportRota",
                                               "menuRotaView", "menuClose", "toolClose"}
                                << QStringList{"menuAutoAllocate", "menuAddStaff", "toolAddStaff",
                                               "menuRotaFootnote"};
    QTest::newRow("year planner")
        << CommandMode::YearPlanner
        << QStringList{"menuAvailabilitySummary",
                       "toolAvailabilitySummary",
                       "menuPlannerApplyStandardDays",
                       "menuDeleteCells",
                       "toolClearSelectedDays",
                       "menuYearPlannerView",
                       "menuPrint",
                       "toolPrint",
                       "menuClose",
                       "menuCut"}
        << QStringList{"menuAutoAllocate", "toolAutoAllocate", "menuRotaApplyStandardDays",
                       "menuRotaView",     "menuExportRota",   "menuAddStaff"};
}

void FrameWindowTest::commandsFollowTheWindowInFront()
{
    QFETCH(CommandMode, mode);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);

    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    frame.start();
    if (mode != CommandMode::None) {
        const ChildKind kind = mode == CommandMode::YearPlanner     ? ChildKind::YearPlanner
                               : mode == CommandMode::Configuration ? ChildKind::Configuration
                                                                    : ChildKind::Rota;
        addChild(frame, kind, mode, QStringLiteral("Window"));
    }
    QCOMPARE(frame.commandMode(), mode);
    QCOMPARE(enabledOf(frame, enabled, true), QStringList());
    QCOMPARE(enabledOf(frame, disabled, false), QStringList());
}

void FrameWindowTest::commandsWithoutTheirWindowStayDisabled()
{
    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    frame.start();
    const QStringList pending{"menuOpenYearPlanner", "toolOpenYearPlanner", "menuConfigure",
                              "toolConfigure", "menuPrintSetup"};
    QCOMPARE(enabledOf(frame, pending, false), QStringList());

    // A rota in front that cannot export or print yet keeps those greyed out.
    FakeChild* rota = addChild(frame, ChildKind::Rota, CommandMode::Rota, QStringLiteral("Rota"));
    rota->refused = {Command::ExportRota, Command::Print, Command::QuickPrint};
    frame.updateCommandState();
    QCOMPARE(enabledOf(frame, {"menuExportRota", "menuPrint", "toolPrint"}, false), QStringList());
    QCOMPARE(enabledOf(frame, {"menuAutoAllocate"}, true), QStringList());

    fixture.useStandInWindows(true, true);
    QCOMPARE(enabledOf(frame, {"menuOpenYearPlanner", "menuConfigure"}, true), QStringList());
}

void FrameWindowTest::commandReachesOnlyAWindowOfItsKind()
{
    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    frame.start();
    FakeChild* rota = addChild(frame, ChildKind::Rota, CommandMode::Rota, QStringLiteral("Rota"));
    FakeChild* planner = addChild(frame, ChildKind::YearPlanner, CommandMode::YearPlanner,
                                  QStringLiteral("Planner"));
    QCOMPARE(frame.activeChild(), planner);

    for (Command command : {Command::AutoAllocate, Command::AddStaff, Command::ExportRota,
                            Command::AvailabilitySummary, Command::Print, Command::Copy})
        frame.runCommand(command);
    QCOMPARE(planner->received,
             QList<Command>({Command::AvailabilitySummary, Command::Print, Command::Copy}));
    QVERIFY(rota->received.isEmpty());

    frame.bringToFront(rota);
    QCOMPARE(frame.activeChild(), rota);
    frame.runCommand(Command::ChooseColor);
    frame.runCommand(Command::FillDefault);
    frame.actionFor(Command::RotaCommentsField)->trigger();
    const bool legend = frame.isViewChecked(Command::PlannerLegend);
    frame.actionFor(Command::PlannerLegend)->trigger();
    QCOMPARE(rota->received, QList<Command>({Command::FillDefault}));
    QCOMPARE(rota->views, (QList<QPair<Command, bool>>{{Command::RotaCommentsField, true}}));
    QCOMPARE(frame.isViewChecked(Command::PlannerLegend), legend);
    QCOMPARE(planner->received.size(), 3);
}

void FrameWindowTest::sharedShortcutActsThroughTheEnabledItem()
{
    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    frame.start();
    QApplication::setActiveWindow(&frame);
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    FakeChild* rota = addChild(frame, ChildKind::Rota, CommandMode::Rota, QStringLiteral("Rota"));
    FakeChild* planner = addChild(frame, ChildKind::YearPlanner, CommandMode::YearPlanner,
                                  QStringLiteral("Planner"));

    QTest::keyClick(&frame, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
    frame.bringToFront(rota);
    QTest::keyClick(&frame, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_D, Qt::ControlModifier);

    QCOMPARE(planner->received,
             QList<Command>({Command::AvailabilitySummary, Command::ApplyStandardDays}));
    QCOMPARE(rota->received, QList<Command>({Command::AutoAllocate, Command::FillDefault}));
}

void FrameWindowTest::pasteFollowsTheWindowInFront()
{
    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    frame.start();
    FakeChild* rota = addChild(frame, ChildKind::Rota, CommandMode::Rota, QStringLiteral("Rota"));
    QAction* paste = frame.actionFor(Command::Paste);
    QVERIFY(!paste->isEnabled());
    rota->pasteReady = true;
    emit rota->commandStateChanged();
    QVERIFY(paste->isEnabled());
    paste->trigger();
    QCOMPARE(rota->received, QList<Command>{Command::Paste});

    addChild(frame, ChildKind::Configuration, CommandMode::Configuration,
             QStringLiteral("Configuration"));
    QVERIFY(!paste->isEnabled());
}

void FrameWindowTest::openRota_data()
{
    QTest::addColumn<QStringList>("departments");
    QTest::addColumn<bool>("rotaWindow");
    QTest::addColumn<bool>("configurationWindow");
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("configured");
    QTest::addColumn<QStringList>("messages");

    const QString none = QStringLiteral("There is no Department defined.");
    const QString offer =
        none + QStringLiteral("\n\nWould you like to open Velstrom Configuration to add one?");
    // The template's default department never counts.
    QTest::newRow("none, configure") << QStringList() << true << true << Prompter::Answer::Yes
                                     << QStringList() << 1 << QStringList{offer};
    QTest::newRow("none, declined") << QStringList() << true << true << Prompter::Answer::No
                                    << QStringList() << 0 << QStringList{offer};
    QTest::newRow("none, no configuration window")
        << QStringList() << true << false << Prompter::Answer::Yes << QStringList() << 0
        << QStringList{none};
    QTest::newRow("one opens without asking")
        << QStringList{"Ward 7"} << true << false << Prompter::Answer::No << QStringList{"Ward 7"}
        << 0 << QStringList();
    QTest::newRow("several: the picked one")
        << QStringList{"Ward 7", "ICU", "Ward 5"} << true << false << Prompter::Answer::No
        << QStringList{"Ward 5"} << 0 << QStringList();
    QTest::newRow("no rota window yet")
        << QStringList{"Ward 7"} << false << false << Prompter::Answer::No << QStringList() << 0
        << QStringList{
               "The Weekly Rota window for Ward 7 is not part of this version of Velstrom yet."};
}

void FrameWindowTest::openRota()
{
    QFETCH(QStringList, departments);
    QFETCH(bool, rotaWindow);
    QFETCH(bool, configurationWindow);
    QFETCH(Prompter::Answer, answer);
    QFETCH(QStringList, opened);
    QFETCH(int, configured);
    QFETCH(QStringList, messages);

    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    fixture.addDepartments(departments);
    fixture.useStandInWindows(rotaWindow, configurationWindow);
    fixture.prompter.setAnswer(answer);
    frame.start();

    QString pickerCaption;
    QStringList listed;
    QTimer::singleShot(0, &frame, [&] {
        PickerDialog* picker = frame.picker();
        if (!picker->isVisible())
            return;
        pickerCaption = picker->windowTitle();
        for (int i = 0; i < picker->list()->count(); ++i)
            listed.append(picker->list()->item(i)->text());
        picker->list()->setCurrentRow(1);
        picker->accept();
    });
    frame.actionFor(Command::OpenRota)->trigger();

    QCOMPARE(fixture.rotaOpened, opened);
    QCOMPARE(fixture.configurationOpened, configured);
    QCOMPARE(fixture.prompter.texts(), messages);
    if (departments.size() > 1) {
        QCOMPARE(pickerCaption, QStringLiteral("Department List"));
        QCOMPARE(listed, QStringList({"ICU", "Ward 5", "Ward 7"}));
    }
}

void FrameWindowTest::configuredWordsReachCaptionsButNotSettingsSections()
{
    Fixture fixture;
    fixture.writeSettingsFile(QStringLiteral("[HELPMENU]\nSUBMENU1=Guides\n"
                                             "[Guides]\nfirst=&Rota Guide\n"
                                             "[Rota Guide]\nApplication=.\\guides\\rota.pdf\n"));
    FrameWindow& frame = fixture.openFrame();
    RecordingLauncher launcher;
    frame.setLauncher(&launcher);
    fixture.app().terms.rota = QStringLiteral("Roster");
    frame.start();

    QCOMPARE(frame.actionFor(Command::AddStaff)->text(), QStringLiteral("Add Staff To &Roster"));
    QCOMPARE(frame.toolButtonFor(Command::AddStaff)->statusTip(),
             QStringLiteral("Add Staff To Roster   Ctrl+R"));
    QCOMPARE(frame.toolButtonFor(Command::OpenRota)->toolTip(),
             QStringLiteral("Open Roster   Ctrl+O"));
    QCOMPARE(frame.toolButtonFor(Command::Exit)->statusTip(), QStringLiteral("Exit Velstrom"));

    QAction* guide = nullptr;
    for (QAction* action : frame.findChildren<QAction*>()) {
        if (action->text() == QLatin1String("&Roster Guide"))
            guide = action;
    }
    QVERIFY(guide);
    guide->trigger();
    QCOMPARE(launcher.started.size(), 1);
    QVERIFY(launcher.started.first().endsWith(QLatin1String("/guides/rota.pdf\"")));
    QVERIFY(fixture.prompter.messages().isEmpty());
}

void FrameWindowTest::desktopComesBackAsItWasLeft()
{
    Fixture fixture;
    QRect geometry;
    {
        FrameWindow& frame = fixture.openFrame();
        fixture.useStandInWindows();
        frame.start();
        frame.openRota(QStringLiteral("Ward 5"));
        frame.openRota(QStringLiteral("Ward 7"));
        frame.openYearPlanner(QStringLiteral("Ward 7"), QStringLiteral("123"), 2024);
        frame.openRota(QStringLiteral("ICU"));
        frame.openRota(QStringLiteral("Ward 5")); // raises the open one
        QCOMPARE(frame.childWindows().size(), 4);
        QCOMPARE(frame.activeChild()->windowTitle(), QStringLiteral("Weekly Rota - Ward 5"));
        frame.actionFor(Command::WindowList)->trigger();
        QVERIFY(frame.windowList()->isVisible());
        QCOMPARE(frame.windowList()->windows().size(), 4);
        frame.setGeometry(40, 50, 900, 640);
        geometry = frame.geometry();
        // A window of an earlier run that is no longer open must not come back.
        WindowStateStore stale(fixture.state(), QStringLiteral("Weekly Rota - Old"));
        stale.setKeyName(WindowStateStore::desktopKey());
        stale.save({}, {QStringLiteral("Old")});
        fixture.closeFrame();
    }
    fixture.rotaOpened.clear();
    fixture.plannerOpened.clear();

    FrameWindow& frame = fixture.openFrame();
    fixture.useStandInWindows();
    frame.start();
    QStringList opened = fixture.rotaOpened;
    opened.sort();
    QCOMPARE(opened, QStringList({"ICU", "Ward 5", "Ward 7"}));
    QCOMPARE(fixture.plannerOpened, QList<QStringList>{QStringList({"Ward 7", "123", "2024"})});
    QCOMPARE(frame.activeChild()->windowTitle(), QStringLiteral("Weekly Rota - Ward 5"));
    QCOMPARE(frame.geometry(), geometry);
    QVERIFY(frame.actionFor(Command::WindowList)->isChecked());
    QVERIFY(frame.windowList()->isVisible());
}

void FrameWindowTest::newDatabaseOffersTheGuideOnce_data()
{
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<bool>("guideShown");
    QTest::addColumn<int>("messages");
    QTest::newRow("yes") << Prompter::Answer::Yes << true << 1;
    QTest::newRow("no") << Prompter::Answer::No << false << 2;
}

void FrameWindowTest::newDatabaseOffersTheGuideOnce()
{
    QFETCH(Prompter::Answer, answer);
    QFETCH(bool, guideShown);
    QFETCH(int, messages);

    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    fixture.app().state.newDatabaseCreated = true;
    fixture.prompter.setAnswer(answer);
    frame.start();
    QTRY_VERIFY(fixture.app().state.tutorialOfferDone);
    QCOMPARE(fixture.prompter.messages().size(), messages);
    QVERIFY(fixture.prompter.texts().first().startsWith(
        QLatin1String("Thank you for using Velstrom.")));
    QCOMPARE(frame.helpWindow() && frame.helpWindow()->isVisible(), guideShown);
    if (guideShown)
        QCOMPARE(frame.helpWindow()->currentPage(),
                 HelpWindow::pageFor(QStringLiteral("GettingStarted")));
    else
        QVERIFY(
            fixture.prompter.texts().last().contains(QLatin1String("Help Menu, Getting Started.")));
}

void FrameWindowTest::helpOpensThePageOfTheWindowInFront()
{
    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    frame.start();
    frame.toolButtonFor(Command::HelpTopic)->trigger();
    QCOMPARE(frame.helpWindow()->currentPage(), HelpWindow::pageFor(QStringLiteral("index")));
    addChild(frame, ChildKind::YearPlanner, CommandMode::YearPlanner, QStringLiteral("Planner"));
    frame.toolButtonFor(Command::HelpTopic)->trigger();
    QCOMPARE(frame.helpWindow()->currentPage(),
             HelpWindow::pageFor(QStringLiteral("YearPlannerView")));
}

void FrameWindowTest::everyHelpTopicHasAPage_data()
{
    QTest::addColumn<QString>("topic");
    for (const char* topic :
         {"index", "GettingStarted", "RotaView", "YearPlannerView", "ConfigurationView",
          "Department", "Personnel", "Assignments", "AssignmentHistory", "MembersOfAssignment",
          "RotaProperties", "YearPlannerDays", "StandardDays", "AvailabilitySummary", "Options",
          "StandardDaySummary", "NationalHolidays", "Duties", "AssignmentDutyAllocation"})
        QTest::newRow(topic) << QString::fromLatin1(topic);
}

void FrameWindowTest::everyHelpTopicHasAPage()
{
    QFETCH(QString, topic);
    QVERIFY(HelpWindow::hasPage(topic));
}

QTEST_MAIN(FrameWindowTest)
#include "tst_framewindow.moc"
