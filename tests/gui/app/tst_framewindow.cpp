// The frame: the command table's actions follow what the window in front can handle, a command
// and its key reach only that window, opening a department's window, the configured words in the
// captions, and the desktop coming back as it was left.
#include "app/appicons.h"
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
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

using namespace Qt::StringLiterals;

using namespace Velstrom;

namespace {

// A window that handles the commands it is given and keeps the ticks of those that show a state.
class FakeChild : public ChildWindow
{
public:
    // The texts are what otherInfo() hands to the frame, and the topic is the help page the window
    // asks for. The defaults make a plain window that handles nothing and has nothing to remember.
    FakeChild(const QString& caption, const QList<Command>& handles = {},
              const QStringList& texts = {}, const QString& topic = QStringLiteral("RotaView"))
        : handles(handles), m_texts(texts), m_topic(topic)
    {
        setWindowTitle(caption);
    }
    bool canHandle(Command command) const override
    {
        // Paste needs two things, a place in the list and pasteReady, to imitate a window that can
        // paste in principle but has nothing to paste at the moment.
        return handles.contains(command) && (command != Command::Paste || pasteReady);
    }
    void handle(Command command) override
    {
        received.append(command);
        // Commands that show a tick flip it here, as a real window would flip its own option:
        // remove() fails when the tick was absent, and then it is inserted. Other commands are
        // just recorded.
        if (CommandTable::row(command).toggle == CommandRow::Toggle::Check) {
            if (!ticked.remove(command))
                ticked.insert(command);
        }
    }
    bool isChecked(Command command) const override { return ticked.contains(command); }
    QStringList otherInfo() const override { return m_texts; }
    QString helpTopic() const override { return m_topic; }

    // Open to the tests, which change it while the window is up. The frame learns of a change when
    // commandStateChanged() is emitted or another window comes to the front.
    QList<Command> handles;
    // Kept in order of arrival and with repeats, so a test can tell both which commands came and
    // how often.
    QList<Command> received;
    QSet<Command> ticked;
    bool pasteReady = true;

private:
    QStringList m_texts;
    QString m_topic;
};

class RecordingLauncher : public ProgramLauncher
{
public:
    // Starts nothing: it notes the file and returns a fixed number, so a test can see what would
    // have been launched without a program opening on the machine.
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
    // The database is made once here and not in openFrame(), so what one frame stores is still
    // there for the next. The window places go to an ini file in a temporary directory, away from
    // the user's own settings.
    Fixture()
    {
        Testing::makeTemplateDatabase(QDir(m_program.path()).filePath(QStringLiteral("DATA")));
        m_state = std::make_unique<QSettings>(
            QDir(m_stateDir.path()).filePath(QStringLiteral("state.ini")), QSettings::IniFormat);
    }
    // The body runs before any member is destroyed, so a frame still open can close itself while
    // its context, its state file and both directories exist.
    ~Fixture() { closeFrame(); }

    void writeSettingsFile(const QString& text)
    {
        // The file is flushed and closed when this object goes out of scope, so the text is on
        // disk by the time the method returns.
        QFile file(QDir(m_program.path()).filePath(QStringLiteral("Velstrom.Ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // Stops short of start(), so that a test can still set openers, answers or words that the
    // start has to see. Opening a second frame closes the first one, and references to the old
    // frame or its context are then no longer valid.
    FrameWindow& openFrame()
    {
        closeFrame();
        m_app = std::make_unique<AppContext>(ProgramPaths::forDirectory(m_program.path()), prompter,
                                             m_clock);
        // The frame is given references to the context and the state file, so both must exist
        // before it. The shared windows are made only after the database has opened.
        m_frame = std::make_unique<FrameWindow>(*m_app, *m_state);
        // The method has to return a frame, so QVERIFY, which returns nothing, cannot be used
        // here. Without a database no test could go on either.
        if (!startDatabase(*m_app))
            qFatal("the test database did not open");
        m_frame->createSharedWindows();
        return *m_frame;
    }

    void closeFrame()
    {
        // A visible frame is closed as a user would close it, so that it can keep its desktop for
        // the next run. One that was never started, or that the test has closed already, is simply
        // deleted.
        if (m_frame && m_frame->isVisible())
            m_frame->close();
        // The frame goes before the context that it refers to.
        m_frame.reset();
        m_app.reset();
    }

    // Needs an open frame, because the rows go through that frame's database. Each department gets
    // a reference of its own, and an empty list adds nothing.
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
        // The openers keep a plain pointer to the current frame, so they belong to that frame
        // alone. After another openFrame() this method has to be called again.
        FrameWindow* frame = m_frame.get();
        if (rota) {
            openers.rota = [this, frame](const QString& department) {
                // Every request is noted, even one that only raises a window already open, so the
                // list counts calls and not windows.
                rotaOpened.append(department);
                const QString caption = QStringLiteral("Weekly Rota - ") + department;
                // The caption is the window's identity: a second request for the same department
                // finds the open window by it and raises that one instead of adding a twin.
                if (ChildWindow* open = frame->findChildWindow(caption))
                    return frame->bringToFront(open);
                // The department is also the window's otherInfo(), from which a later frame can
                // ask this opener for the same window again.
                frame->addChildWindow(new FakeChild(caption, {}, {department}));
            };
        }
        openers.yearPlanner = [this, frame](const QString& department, const QString& owner,
                                            int year) {
            plannerOpened.append(QStringList{department, owner, QString::number(year)});
            // Owner and year travel along as texts with the department. All three are needed to
            // open the same planner again.
            frame->addChildWindow(new FakeChild(QStringLiteral("Year Planner - ") + department, {},
                                                {department, owner, QString::number(year)}));
        };
        // Left unset by default, which is how a test gets a frame that cannot offer the
        // configuration window.
        if (configuration)
            openers.configuration = [this] { ++configurationOpened; };
        frame->setOpeners(openers);
    }

    AppContext& app() { return *m_app; }
    QSettings& state() { return *m_state; }
    QString programDirectory() const { return m_program.path(); }

    // Belongs to the fixture and not to a frame, so messages and the chosen answer carry over from
    // one frame to the next.
    RecordingPrompter prompter;
    QStringList rotaOpened;
    QList<QStringList> plannerOpened;
    int configurationOpened = 0;

private:
    // Members are destroyed from the last to the first: frame, context and state file go while the
    // directories declared here still exist. Keep the directories on top and the frame at the
    // bottom.
    QTemporaryDir m_program;
    QTemporaryDir m_stateDir;
    const Clock m_clock;
    std::unique_ptr<QSettings> m_state;
    std::unique_ptr<AppContext> m_app;
    std::unique_ptr<FrameWindow> m_frame;
};

// The commands of a list whose actions are not in the state asked for.
QList<Command> notInState(const FrameWindow& frame, const QList<Command>& commands, bool enabled)
{
    // Collects the commands that are wrong instead of stopping at the first, so comparing with an
    // empty list checks a whole group at once.
    QList<Command> wrong;
    for (Command command : commands) {
        if (frame.commands().action(command)->isEnabled() != enabled)
            wrong.append(command);
    }
    return wrong;
}

// The frame is handed the new window and nothing here deletes it; the pointer returned is for
// watching it. A window just added is the one in front, which the tests rely on.
FakeChild* addChild(FrameWindow& frame, const QString& caption, const QList<Command>& handles = {},
                    const QString& topic = QStringLiteral("RotaView"))
{
    auto* child = new FakeChild(caption, handles, {}, topic);
    frame.addChildWindow(child);
    return child;
}

bool subMenuEnabled(const FrameWindow& frame, const char* name)
{
    // Sub-menus have no command of their own, so they are found by object name. A name that is not
    // found reads as off.
    const auto* item = frame.findChild<QAction*>(QLatin1String(name));
    return item && item->isEnabled();
}

} // namespace

// Makes the answer a type that QVariant can hold, which the answer columns of the data tables
// need.
Q_DECLARE_METATYPE(Prompter::Answer)

class FrameWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void showsDatabaseDirectoryAndClosesIt();
    void commandsFollowTheWindowInFront_data();
    void commandsFollowTheWindowInFront();
    void commandsWithoutTheirWindowStayDisabled();
    void commandReachesOnlyTheWindowInFront();
    void ticksFollowTheWindowInFront();
    void keyActsOnTheWindowInFront();
    void pasteFollowsTheWindowInFront();
    void everyCommandHasOneRowAndItsOwnKeys();
    void openRota_data();
    void openRota();
    void configuredWordsReachCaptionsButNotSettingsSections();
    void desktopComesBackAsItWasLeft();
    void newDatabaseOffersTheGuideOnce_data();
    void newDatabaseOffersTheGuideOnce();
    void helpOpensThePageOfTheWindowInFront();
    void everyHelpTopicHasAPage_data();
    void everyHelpTopicHasAPage();
    void toolBarButtonsAllLookDifferent();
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
    // Closing the frame must also close the database. The context is still alive here, so it
    // cannot be its destruction that did it.
    QVERIFY(frame.close());
    QVERIFY(!fixture.app().database.isOpen());
    // An ordinary start and close must not ask or tell the user anything.
    QVERIFY(fixture.prompter.messages().isEmpty());
}

// Each row names the commands the window handles and then samples of those that must be on and
// off. The last column says whether the rota's view sub-menu is on.
void FrameWindowTest::commandsFollowTheWindowInFront_data()
{
    QTest::addColumn<bool>("window");
    QTest::addColumn<QList<Command>>("handled");
    QTest::addColumn<QList<Command>>("on");
    QTest::addColumn<QList<Command>>("off");
    QTest::addColumn<bool>("rotaView");

    // These need no window in front: the frame answers them itself, so they stay on in the first
    // two rows alike.
    const QList<Command> frameOnly{Command::OpenRota, Command::Exit, Command::HelpTopic,
                                   Command::WindowList, Command::ShowToolBar};
    QTest::newRow("no window") << false << QList<Command>() << frameOnly
                               << QList<Command>{Command::CloseWindow, Command::MinimizeAll,
                                                 Command::Print,       Command::AddStaff,
                                                 Command::Cut,         Command::Paste,
                                                 Command::RotaTitleBar}
                               << false;
    // Any window at all turns on closing and arranging, while commands meant for its contents stay
    // off because it handles none.
    QTest::newRow("a window that handles none")
        << true << QList<Command>()
        << frameOnly + QList<Command>{Command::CloseWindow, Command::ArrangeAll}
        << QList<Command>{Command::Print, Command::AddStaff, Command::Footnote,
                          Command::ViewDutyHours}
        << false;
    // OpenRota is listed as handled although the frame has it anyway: it must stay on.
    // RotaCommentsField is an item of the rota's view sub-menu and turns that on, while its
    // neighbour RotaTitleBar stays off.
    QTest::newRow("a window that handles some")
        << true
        << QList<Command>{Command::AutoAllocate, Command::Footnote, Command::RotaCommentsField,
                          Command::OpenRota}
        << QList<Command>{Command::AutoAllocate, Command::Footnote, Command::RotaCommentsField,
                          Command::CloseWindow, Command::OpenRota}
        << QList<Command>{Command::AddStaff, Command::AvailabilitySummary, Command::RotaTitleBar,
                          Command::PlannerLegend}
        << true;
}

void FrameWindowTest::commandsFollowTheWindowInFront()
{
    QFETCH(bool, window);
    QFETCH(QList<Command>, handled);
    QFETCH(QList<Command>, on);
    QFETCH(QList<Command>, off);
    QFETCH(bool, rotaView);

    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    frame.start();
    FakeChild* child = window ? addChild(frame, QStringLiteral("Window"), handled) : nullptr;
    QCOMPARE(notInState(frame, on, true), QList<Command>());
    QCOMPARE(notInState(frame, off, false), QList<Command>());
    // A sub-menu is on while one of its items is.
    QCOMPARE(subMenuEnabled(frame, "menuRotaView"), rotaView);
    QVERIFY(!subMenuEnabled(frame, "menuYearPlannerView"));

    // The window answers again when it says its state changed.
    if (child) {
        // Changing the list does not reach the action by itself. The signal below makes the frame
        // ask the window again, and the planner's sub-menu comes on with its first usable item.
        child->handles.append(Command::PlannerLegend);
        emit child->commandStateChanged();
        QVERIFY(frame.commands().action(Command::PlannerLegend)->isEnabled());
        QVERIFY(subMenuEnabled(frame, "menuYearPlannerView"));
    }
}

void FrameWindowTest::commandsWithoutTheirWindowStayDisabled()
{
    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    frame.start();
    // No openers are set yet, so the frame has nothing that could open a planner or the
    // configuration and must not offer them.
    const QList<Command> pending{Command::OpenYearPlanner, Command::Configure, Command::PrintSetup};
    QCOMPARE(notInState(frame, pending, false), QList<Command>());
    // Openers given after start() have to count at once, without a change of window.
    fixture.useStandInWindows(true, true);
    QCOMPARE(notInState(frame, {Command::OpenYearPlanner, Command::Configure}, true),
             QList<Command>());
}

void FrameWindowTest::commandReachesOnlyTheWindowInFront()
{
    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    frame.start();
    FakeChild* rota = addChild(frame, QStringLiteral("Rota"),
                               {Command::AutoAllocate, Command::Footnote, Command::Copy});
    FakeChild* planner = addChild(frame, QStringLiteral("Planner"),
                                  {Command::AvailabilitySummary, Command::Footnote});
    QCOMPARE(frame.activeChild(), planner);

    // Counts the commands that really ran: of the four triggers below just the two that the
    // planner handles may be reported.
    QSignalSpy ran(&frame.commands(), &CommandTable::commandRan);
    for (Command command :
         {Command::AutoAllocate, Command::AvailabilitySummary, Command::Footnote, Command::Copy})
        frame.commands().action(command)->trigger(); // the off ones do nothing
    QCOMPARE(planner->received, (QList<Command>{Command::AvailabilitySummary, Command::Footnote}));
    QVERIFY(rota->received.isEmpty());
    QCOMPARE(ran.size(), 2);

    frame.bringToFront(rota);
    QCOMPARE(frame.activeChild(), rota);
    // run() is called directly here, past the enabled state of the actions. A command the window
    // in front does not handle must still go nowhere, and above all not to the planner behind,
    // whose count stays at 2.
    frame.commands().run(Command::Footnote);
    frame.commands().run(Command::AvailabilitySummary);
    QCOMPARE(rota->received, QList<Command>{Command::Footnote});
    QCOMPARE(planner->received.size(), 2);
}

void FrameWindowTest::ticksFollowTheWindowInFront()
{
    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    frame.start();
    const QList<Command> ticks{Command::RotaTitleBar, Command::RotaCommentsField};
    FakeChild* first = addChild(frame, QStringLiteral("First"), ticks);
    // Set without a signal: the frame reads the ticks afresh when this window comes back to the
    // front further down.
    first->ticked = {Command::RotaTitleBar};
    FakeChild* second = addChild(frame, QStringLiteral("Second"), ticks);
    QAction* titleBar = frame.commands().action(Command::RotaTitleBar);
    QAction* comments = frame.commands().action(Command::RotaCommentsField);
    // The second window is in front and has no ticks, so the first window's tick must not show.
    QVERIFY(!titleBar->isChecked());

    // The trigger goes to the second window, which flips its own tick. The action then has to show
    // what the window answers.
    comments->trigger();
    QVERIFY(second->ticked.contains(Command::RotaCommentsField));
    QVERIFY(comments->isChecked());

    frame.bringToFront(first);
    QVERIFY(titleBar->isChecked());
    QVERIFY(!comments->isChecked());
    // The tick was on, so the same command takes it off again, in the window and on the action
    // alike.
    titleBar->trigger();
    QVERIFY(first->ticked.isEmpty());
    QVERIFY(!titleBar->isChecked());

    // The frame's own ticks answer the same way.
    QAction* toolBar = frame.commands().action(Command::ShowToolBar);
    QVERIFY(toolBar->isChecked());
    // No child window is asked about this one: the frame hides its tool bar itself and shows the
    // tick accordingly.
    toolBar->trigger();
    QVERIFY(!toolBar->isChecked());
    QVERIFY(frame.findChild<QToolBar*>()->isHidden());
}

void FrameWindowTest::keyActsOnTheWindowInFront()
{
    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    frame.start();
    // Shortcuts work in the active window alone, so the keys below must wait until the frame
    // really is active.
    QApplication::setActiveWindow(&frame);
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    FakeChild* rota =
        addChild(frame, QStringLiteral("Rota"), {Command::AutoAllocate, Command::Footnote});
    FakeChild* planner = addChild(frame, QStringLiteral("Planner"),
                                  {Command::AvailabilitySummary, Command::Footnote});

    // The planner is in front and takes Ctrl+F. Ctrl+A belongs to a command it does not handle and
    // is lost, not passed to the rota behind. With the rota in front both keys reach it, in the
    // order pressed.
    QTest::keyClick(&frame, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_A, Qt::ControlModifier); // the rota's, off here
    frame.bringToFront(rota);
    QTest::keyClick(&frame, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_F, Qt::ControlModifier);

    QCOMPARE(planner->received, QList<Command>{Command::Footnote});
    QCOMPARE(rota->received, (QList<Command>{Command::AutoAllocate, Command::Footnote}));
}

void FrameWindowTest::pasteFollowsTheWindowInFront()
{
    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    frame.start();
    FakeChild* rota = addChild(frame, QStringLiteral("Rota"), {Command::Paste});
    // The window lists Paste but is not ready for it, and the signal has to follow each change of
    // pasteReady for the action to notice.
    rota->pasteReady = false;
    emit rota->commandStateChanged();
    QAction* paste = frame.commands().action(Command::Paste);
    QVERIFY(!paste->isEnabled());
    rota->pasteReady = true;
    emit rota->commandStateChanged();
    QVERIFY(paste->isEnabled());
    paste->trigger();
    QCOMPARE(rota->received, QList<Command>{Command::Paste});

    // This window does not list Paste, so the action goes off although the rota behind could still
    // paste.
    addChild(frame, QStringLiteral("Configuration"));
    QVERIFY(!paste->isEnabled());
}

// First checks the table itself, for unique names, captions that are not empty and no key used
// twice. Then checks that the frame made its actions from it.
void FrameWindowTest::everyCommandHasOneRowAndItsOwnKeys()
{
    QSet<QString> names;
    QHash<QKeySequence, QString> owner;
    QStringList clashes;
    for (const CommandRow& row : CommandTable::rows()) {
        QVERIFY2(!names.contains(QLatin1String(row.name)), row.name);
        names.insert(QLatin1String(row.name));
        QVERIFY2(*row.caption, row.name);
        for (const QKeySequence& key : row.keys) {
            // A clash is noted as the key, the row that had it and the row that wants it too. The
            // loop goes on, so that one run finds them all.
            if (owner.contains(key))
                clashes.append(key.toString() + QLatin1Char(' ') + owner.value(key) +
                               QLatin1Char('/') + QLatin1String(row.name));
            owner.insert(key, QLatin1String(row.name));
        }
    }
    QCOMPARE(clashes, QStringList());
    // One action per row, and the frame's menus and tool bar hold no other command item.
    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    QCOMPARE(frame.commands().actions().size(), qsizetype(CommandTable::rows().size()));
    // Looks through all actions of the frame, not just the menus. A key outside the table would
    // act without the check of what the window in front can handle.
    for (QAction* action : frame.findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty())
            QVERIFY2(frame.commands().actions().contains(action),
                     qPrintable(action->text() + QLatin1String(" has a key outside the table")));
    }
}

// Each row gives the departments, which windows the frame can open and the answer to a question.
// Then come the rotas that must open, the number of times the configuration opens and the exact
// messages.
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
    // The answer is Yes, but without a configuration window there is nothing to offer. The message
    // has to name the command line instead, and nothing opens.
    QTest::newRow("none, no configuration window")
        << QStringList() << true << false << Prompter::Answer::Yes << QStringList() << 0
        << QStringList{none + QStringLiteral(
                                  "\n\nHint: \"velstrom-cli demo\" adds the sample ward \"Ward 7\" "
                                  "with its staff and shifts;\n\"velstrom-cli department create "
                                  "NAME\" makes a new department.")};
    // The answer stays unused: with a single department there is neither a question nor a list.
    QTest::newRow("one opens without asking")
        << QStringList{u"Ward 7"_s} << true << false << Prompter::Answer::No
        << QStringList{u"Ward 7"_s} << 0 << QStringList();
    // The picker sorts the names to ICU, Ward 5, Ward 7, and the test picks row 1 counted from 0,
    // which is Ward 5. It comes last in the order of adding, so sorting is checked as well.
    QTest::newRow("several: the picked one")
        << QStringList{u"Ward 7"_s, u"ICU"_s, u"Ward 5"_s} << true << false << Prompter::Answer::No
        << QStringList{u"Ward 5"_s} << 0 << QStringList();
    QTest::newRow("no rota window yet")
        << QStringList{u"Ward 7"_s} << false << false << Prompter::Answer::No << QStringList() << 0
        << QStringList{
               u"The Weekly Rota window for Ward 7 is not part of this version of Velstrom yet."_s};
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
    // Adding departments needs the open database, so it comes after openFrame(). It is done before
    // the command runs, which is when they are looked up.
    fixture.addDepartments(departments);
    fixture.useStandInWindows(rotaWindow, configurationWindow);
    fixture.prompter.setAnswer(answer);
    frame.start();

    QString pickerCaption;
    QStringList listed;
    // The picker holds the trigger below until it is answered, so the answer has to be queued
    // beforehand; it runs inside the picker's own event loop. Where no picker shows, it leaves
    // everything as it is.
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
    frame.commands().action(Command::OpenRota)->trigger();

    QCOMPARE(fixture.rotaOpened, opened);
    QCOMPARE(fixture.configurationOpened, configured);
    // The whole list is compared, so a message too many fails as surely as a wrong one.
    QCOMPARE(fixture.prompter.texts(), messages);
    if (departments.size() > 1) {
        QCOMPARE(pickerCaption, QStringLiteral("Department List"));
        QCOMPARE(listed, QStringList({u"ICU"_s, u"Ward 5"_s, u"Ward 7"_s}));
    }
}

void FrameWindowTest::configuredWordsReachCaptionsButNotSettingsSections()
{
    Fixture fixture;
    // The entries lead from one to the next by name: SUBMENU1 names the section Guides, and the
    // caption in it names the section Rota Guide. That last step is where a replaced word in the
    // caption could break the search.
    fixture.writeSettingsFile(QStringLiteral("[HELPMENU]\nSUBMENU1=Guides\n"
                                             "[Guides]\nfirst=&Rota Guide\n"
                                             "[Rota Guide]\nApplication=.\\guides\\rota.pdf\n"));
    FrameWindow& frame = fixture.openFrame();
    RecordingLauncher launcher;
    frame.setLauncher(&launcher);
    // Set before start(), so that the first captions already carry the configured word.
    fixture.app().terms.rota = QStringLiteral("Roster");
    frame.start();

    CommandTable& commands = frame.commands();
    // The accelerator mark stays in front of the replaced word in the caption. The status tip
    // below drops the mark and adds the key.
    QCOMPARE(commands.action(Command::AddStaff)->text(), QStringLiteral("Add Staff To &Roster"));
    QCOMPARE(commands.action(Command::AddStaff)->statusTip(),
             QStringLiteral("Add Staff To Roster   Ctrl+R"));
    QCOMPARE(commands.action(Command::OpenRota)->toolTip(), QStringLiteral("Open Roster   Ctrl+O"));
    // Exit has no key, so nothing follows its text.
    QCOMPARE(commands.action(Command::Exit)->statusTip(), QStringLiteral("Exit Velstrom"));
    QCOMPARE(frame.menuBar()->actions().at(2)->text(), QStringLiteral("&Roster"));
    // Changed words later are made afresh from the table's own texts, not from the shown ones.
    fixture.app().terms.rota = QStringLiteral("Schedule");
    // The shown captions now say Roster and hold no Rota that could still be replaced, so working
    // from them would leave the old word standing.
    commands.applyTerms(fixture.app().terms);
    QCOMPARE(commands.action(Command::AddStaff)->text(), QStringLiteral("Add Staff To &Schedule"));

    QAction* guide = nullptr;
    for (QAction* action : frame.findChildren<QAction*>()) {
        // The menu shows the replaced word, while the settings section is still called Rota Guide.
        // Finding the action here and launching it below proves that each side uses its own name.
        if (action->text() == QLatin1String("&Roster Guide"))
            guide = action;
    }
    QVERIFY(guide);
    guide->trigger();
    QCOMPARE(launcher.started.size(), 1);
    // The relative path has been joined to a directory, its backslashes turned to slashes, and the
    // whole put in quotes, hence the quote at the end.
    QVERIFY(launcher.started.first().endsWith(QLatin1String("/guides/rota.pdf\"")));
    QVERIFY(fixture.prompter.messages().isEmpty());
}

// Leaves a desktop in the first frame and expects it back in a second one on the same fixture,
// which shares the state file between them.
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
        // Five calls make four windows: three rotas and one planner. The second call for Ward 5
        // raises its window, which also makes it the one in front when the frame closes.
        QCOMPARE(frame.childWindows().size(), 4);
        QCOMPARE(frame.activeChild()->windowTitle(), QStringLiteral("Weekly Rota - Ward 5"));
        frame.commands().action(Command::WindowList)->trigger();
        QVERIFY(frame.windowList()->isVisible());
        // The window list does not count itself among the four.
        QCOMPARE(frame.windowList()->windows().size(), 4);
        frame.setGeometry(40, 50, 700, 500);
        // Read back from the window instead of repeating the numbers, so the comparison later uses
        // what the frame really had.
        geometry = frame.geometry();
        // A window of an earlier run that is no longer open must not come back.
        WindowStateStore stale(fixture.state(), QStringLiteral("Weekly Rota - Old"));
        // Puts the leftover under the desktop's own key, where the next start looks. Closing the
        // frame below has to clear it; otherwise Old would turn up among the rotas opened again.
        stale.setKeyName(WindowStateStore::desktopKey());
        stale.save({}, {QStringLiteral("Old")});
        // Closing keeps the desktop and deletes the frame, so the reference above ends with this
        // block.
        fixture.closeFrame();
    }
    // The lists live in the fixture and still hold the first frame's calls. Emptied here, they
    // show only what the second frame opens by itself.
    fixture.rotaOpened.clear();
    fixture.plannerOpened.clear();

    FrameWindow& frame = fixture.openFrame();
    // The openers must be in place before start(), which brings the windows back through them.
    fixture.useStandInWindows();
    frame.start();
    QStringList opened = fixture.rotaOpened;
    // The order in which the windows come back is not fixed here, so it is sorted out of the
    // comparison.
    opened.sort();
    QCOMPARE(opened, QStringList({u"ICU"_s, u"Ward 5"_s, u"Ward 7"_s}));
    QCOMPARE(fixture.plannerOpened,
             QList<QStringList>{QStringList({u"Ward 7"_s, u"123"_s, u"2024"_s})});
    // The window in front is remembered too, whatever order the others were opened in.
    QCOMPARE(frame.activeChild()->windowTitle(), QStringLiteral("Weekly Rota - Ward 5"));
    QCOMPARE(frame.geometry(), geometry);
    QVERIFY(frame.commands().action(Command::WindowList)->isChecked());
    QVERIFY(frame.windowList()->isVisible());
}

void FrameWindowTest::newDatabaseOffersTheGuideOnce_data()
{
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<bool>("guideShown");
    QTest::addColumn<int>("messages");
    // Yes opens the guide and says no more. No shows no guide but a second message, the hint, so
    // two are counted.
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
    // The fixture's database is a ready template, so the test sets by hand what creating a new one
    // would have set. This has to happen before start(), which makes the offer.
    fixture.app().state.newDatabaseCreated = true;
    fixture.prompter.setAnswer(answer);
    frame.start();
    // The offer may come after start() has returned, so the event loop runs until it is marked as
    // done.
    QTRY_VERIFY(fixture.app().state.tutorialOfferDone);
    QCOMPARE(fixture.prompter.messages().size(), messages);
    QVERIFY(fixture.prompter.texts().first().startsWith(
        QLatin1String("Thank you for using Velstrom.")));
    // The help window may not exist at all when the guide was declined, so it is tested before it
    // is asked.
    QCOMPARE(frame.helpWindow() && frame.helpWindow()->isVisible(), guideShown);
    if (guideShown)
        QCOMPARE(frame.helpWindow()->currentPage(),
                 HelpWindow::pageFor(QStringLiteral("GettingStarted")));
    else {
        // With no configuration window in this frame, the hint names what works instead.
        const QString hint = fixture.prompter.texts().last();
        QVERIFY(hint.contains(QLatin1String("Help Menu, Getting Started.")));
        QVERIFY2(hint.contains(QLatin1String("velstrom-cli demo")) &&
                     !hint.contains(QLatin1String("Configure...")),
                 qPrintable(hint));
    }
}

void FrameWindowTest::helpOpensThePageOfTheWindowInFront()
{
    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    frame.start();
    // With no child window in front there is no topic to go by, so the guide opens at its index.
    frame.commands().action(Command::HelpTopic)->trigger();
    QCOMPARE(frame.helpWindow()->currentPage(), HelpWindow::pageFor(QStringLiteral("index")));
    // The new window comes to the front, and the same command now takes the page from its
    // helpTopic(). The open guide has to change pages.
    addChild(frame, QStringLiteral("Planner"), {}, QStringLiteral("YearPlannerView"));
    frame.commands().action(Command::HelpTopic)->trigger();
    QCOMPARE(frame.helpWindow()->currentPage(),
             HelpWindow::pageFor(QStringLiteral("YearPlannerView")));

    // Escape puts the guide away.
    QVERIFY(frame.helpWindow()->isVisible());
    QApplication::setActiveWindow(frame.helpWindow());
    QTRY_VERIFY(frame.helpWindow()->isActiveWindow());
    // The key goes to the widget with the focus inside the guide, as a real key press would, and
    // to the window itself if none has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame.helpWindow(),
                    Qt::Key_Escape);
    QVERIFY(!frame.helpWindow()->isVisible());
}

void FrameWindowTest::everyHelpTopicHasAPage_data()
{
    QTest::addColumn<QString>("topic");
    // The topics are written out by hand, and each is a row under its own name, so a missing page
    // is reported by its topic.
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

// The tool bar's icons come from the icon theme by their freedesktop names (a drawn badge where
// the theme has none), no two alike; the program has an icon of its own.
void FrameWindowTest::toolBarButtonsAllLookDifferent()
{
    Fixture fixture;
    FrameWindow& frame = fixture.openFrame();
    // Each image is compared with all those before it, so every pair of buttons is compared once.
    QList<QPair<QString, QImage>> seen;
    for (QAction* action : frame.findChild<QToolBar*>()->actions()) {
        if (action->isSeparator())
            continue;
        QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
        // Compares the drawn pixels and not the icon objects, since two separate icons can still
        // look the same.
        const QImage image = action->icon().pixmap(24, 24).toImage();
        for (const auto& [name, other] : std::as_const(seen))
            QVERIFY2(image != other,
                     qPrintable(action->objectName() + QStringLiteral(" looks like ") + name));
        seen.append({action->objectName(), image});
    }
    // Without this an empty tool bar would pass, as the loop would have nothing to compare.
    QVERIFY(seen.size() > 15);

    const QIcon own = AppIcons::application();
    QVERIFY(!own.pixmap(48, 48).isNull()); // drawn from its SVG: the image plugin is there
}

// Real windows, keys and icons need a full QApplication, which this main provides.
QTEST_MAIN(FrameWindowTest)
#include "tst_framewindow.moc"
