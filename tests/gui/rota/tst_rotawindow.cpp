// The weekly rota window on the sample ward: commands from the grid reach the week and show in
// it, dialogs answer as a user would, and what the window keeps between runs comes back.
#include "rota/dutycovermodel.h"
#include "rota/rotacelldelegate.h"
#include "rota/editdisplaytextdialog.h"
#include "rota/footnotedialog.h"
#include "rota/rotagridview.h"
#include "rota/rotaweekmodel.h"
#include "rota/rotawindow.h"
#include "rota/weekcheckdialog.h"
#include "rota/weeklynotespanel.h"

#include "app/actionnotice.h"
#include "app/commandtable.h"
#include "app/framewindow.h"
#include "app/messageboxprompter.h"
#include "app/progressdialog.h"
#include "config/pickerdialog.h"
#include "config/propertywindow.h"
#include "planner/yearplannerwindow.h"
#include "data/schema.h"
#include "data/table.h"
#include "rota/cellclipboard.h"
#include "rota/cellcommands.h"
#include "rota/rotaannotations.h"
#include "rota/rowcommands.h"
#include "dialoganswers.h"
#include "framefixture.h"
#include "rotafixture.h"
#include "testdatabase.h"
#include "testengine.h"

#include <QAbstractItemModelTester>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;
using Velstrom::Testing::whenDialogShows;

namespace {

// Answers the picker dialog as a user would: choose the list, choose the one entry with that
// caption, accept. It runs from inside whenDialogShows, while the command under test waits for the
// dialog. A failed check leaves this helper and is recorded, but the calling test goes on to its
// own checks.
void pickEntry(QWidget* dialog, const QString& caption, bool duties)
{
    // A cast rather than an assumption: if some other dialog came up first, the cast gives null
    // and the check fails here instead of calling picker methods on it.
    auto* picker = qobject_cast<PickerDialog*>(dialog);
    QVERIFY(picker);
    // The list has to be switched before the search below, because findItems looks through the
    // items the list holds at that moment.
    if (duties)
        picker->dutiesButton()->click();
    const QList<QListWidgetItem*> found = picker->list()->findItems(caption, Qt::MatchExactly);
    // Exactly one match is demanded: none would make first() invalid, and two would leave it open
    // which entry the test picked.
    QCOMPARE(found.size(), 1);
    picker->list()->setCurrentItem(found.first());
    picker->accept();
}

// The window as the frame makes it, on its own settings, shared dialogs and command table, with
// the commands routed to it as if it were in front.
struct Window
{
    // The default week begins on Monday 1 March 2027, so day position 1 is that Monday and
    // position 7 is Sunday 7 March. The fixture is built in the initialiser list; the members made
    // in the body depend on it and on one another, in the order written.
    explicit Window(const QDate& week = QDate(2027, 3, 1)) : rota(week)
    {
        // The state file lies in a temporary directory, so the tests neither read nor change the
        // settings of the user running them. Two windows made by the same Window share it, which
        // is what lets a test save with one and restore with the next.
        settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("state.ini")),
                                               QSettings::IniFormat);
        // Made after the settings, which it is handed by reference, and before the window, whose
        // services carry a pointer to it.
        picker = std::make_unique<PickerDialog>(rota.app().database, rota.app().terms, *settings);
        window = makeWindow();
    }

    // Builds a window on the shared services and routes the commands to it. The constructor calls
    // it once; tests call it again to see what saved state brings back. In "t.window =
    // t.makeWindow()" the new window is complete, and the route already points to it, before the
    // assignment destroys the old one.
    std::unique_ptr<RotaWindow> makeWindow()
    {
        RotaWindowServices services;
        services.commands = &commands;
        services.progress = &progress;
        services.notice = &notice;
        services.picker = picker.get();
        auto made =
            std::make_unique<RotaWindow>(rota.app(), *settings, QStringLiteral("Ward 7"), services);
        // The unique_ptr owns the window. With delete-on-close left on, closing the window would
        // free it and the pointer would then free it a second time.
        made->setAttribute(Qt::WA_DeleteOnClose, false);
        // A plain pointer for the route, because the unique_ptr is moved out to the caller. It
        // stays good as long as that window lives, so a window must be replaced through
        // makeWindow, which sets a new route.
        RotaWindow* routed = made.get();
        commands.setRoute([routed] { return QList<CommandHandler*>{routed}; });
        // When the window reports a change of its state, the table updates its actions. That is
        // why many tests can read isEnabled straight after a step without asking for an update. Qt
        // drops the connection when either end is destroyed.
        QObject::connect(routed, &ChildWindow::commandStateChanged, &commands,
                         &CommandTable::updateState);
        // Stored state is put back first and the date set last, so a window made again stands on
        // the fixture's week whichever week the window before it was left on.
        made->restoreState();
        made->goToDate(rota.week().firstDay());
        return made;
    }

    // Turns a name the fixture knows, such as "p_priya", into the key the rows carry. The key is
    // text; where a call wants a number, as with "sd_holiday", the test converts it.
    QString key(const char* name) const { return rota.key(QLatin1String(name)); }
    // Reads a day's stored text from the week, not what the grid displays: position 2 with suffix
    // "AM" is the field TueAM. It gives an empty string both for an empty field and for a person
    // with no line, so a test that expects emptiness should know that the line exists.
    QString cell(const char* person, int position, const char* suffix)
    {
        const auto row = window->week().row(key(person));
        return row ? row->text(dayField(position, QLatin1String(suffix))) : QString();
    }
    // The person's line as it is now. Sorting and making a new window can change it, so tests ask
    // again instead of keeping the number.
    int line(const char* person) const { return window->model()->lineOf(key(person)); }

    // Members are destroyed from the bottom up, and the order matters: the window goes first,
    // while the picker, notice, progress dialog, settings and command table it was handed still
    // exist, and the temporary directory outlives the settings stored in it.
    RotaFixture rota;
    QTemporaryDir dir;
    CommandTable commands;
    std::unique_ptr<QSettings> settings;
    ProgressDialog progress;
    RecordingActionNotice notice;
    std::unique_ptr<PickerDialog> picker;
    std::unique_ptr<RotaWindow> window;
};

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the rows for
// the slot of the same name, which then runs once for each row. Tests build their own fixture, so
// apart from process-wide objects such as the cell clipboard they do not depend on one another.
class RotaWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // A dialog a test waited for and never saw fails that test.
    void cleanup() { QCOMPARE(Testing::stopDialogAnswers(), 0); }
    void emptyWeekOffersAddStaffThenShowsTheGrid();
    void commandsFollowTheWeek_data();
    void commandsFollowTheWeek();
    void popUpMenusHoldTheTableCommands();
    void autoAllocateRunsInTheProgressDialog();
    void autoAllocateLeftAtAPauseSaysItWasCancelled();
    void manualAllocation_data();
    void manualAllocation();
    void unallocatingSeveralDutiesAsksFirst_data();
    void unallocatingSeveralDutiesAsksFirst();
    void removingAllocationsAsksFirst_data();
    void removingAllocationsAsksFirst();
    void dontAskAgainIsKeptInTheSettings();
    void deleteRotaQuestionPrefersNo();
    void draggingSelectsDaysOfOneLine();
    void standardDayOnARange();
    void footnoteOnARangeMarksEveryDay();
    void typingStartsTheEditWithThatCharacter();
    void aRangeTypedInOneGoFillsBothBoxes();
    void keyboardStretchesARangeEditsItAndGoesToToday();
    void aWholeWeekWithoutTheMouse();
    void copyAndPaste_data();
    void copyAndPaste();
    void dutyCoverAndBack();
    void oneViewForTheWeekTheGridAndTheHeader();
    void titleClickOrdersTheLines();
    void storedColoursReachTheGrid_data();
    void storedColoursReachTheGrid();
    void navigationAcrossTheYearEnd();
    void weeklyNotesRowMadeOnEntryAndStoredOnLeaving();
    void savedTextsComeBack();
    void notesPanelKeepsItsHeight();
    void frameOpensOneWindowPerDepartmentAndForwardsItsMenu();
    void everyKeyOfTheFrameAndARotaHasOneOwner();
    void weekCheckMarksTheCellAndListsIt();
    void configuredWordsReachEveryWindow();
    void cornerMarksAreLargeEnoughToPointAt();
    void theGridDrawsItsLinesAndEmptySpace();
    void aWeekThatCannotBeReadIsNotShownInPart();
    void longTextsAndSidewaysScrolling();
};

void RotaWindowTest::emptyWeekOffersAddStaffThenShowsTheGrid()
{
    Window t;
    RotaWindow& w = *t.window;
    // The window is not shown in this test, so isVisible would be false for every part of it.
    // isHidden and isVisibleTo tell what would be seen if it were shown.
    QVERIFY(!w.emptyPanel()->isHidden());
    QVERIFY(t.commands.action(Command::AddStaff)->isEnabled());
    QVERIFY(!t.commands.action(Command::AutoAllocate)->isEnabled());
    // A week nobody is on yet keeps its weekly notes below the panel, and takes new ones.
    QVERIFY(w.notesPanel()->isVisibleTo(&w));
    // Focus events are sent by hand because real focus needs a shown, active window. Entering and
    // leaving the memo are the two moments that matter: the text set in between is stored on the
    // way out.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(w.notesMemo(), &in);
    w.notesMemo()->setPlainText(QStringLiteral("Agency cover to book"));
    QApplication::sendEvent(w.notesMemo(), &out);
    // Asked through a new RotaAnnotations on the week, so it is the stored note that is compared
    // and not the text still standing in the memo.
    QCOMPARE(RotaAnnotations(w.week()).weeklyNotes(), QStringLiteral("Agency cover to book"));

    // Triggered through the command table, which covers the route from action to window as well as
    // the work itself.
    t.commands.action(Command::AddStaff)->trigger();

    QVERIFY(w.emptyPanel()->isHidden());
    // The model and the week must agree on the number of lines, and there must be a real ward's
    // worth of them; two empty lists would also be equal.
    QCOMPARE(w.model()->rowCount(), w.week().rows().size());
    QVERIFY(w.model()->rowCount() > 5);
    QVERIFY(t.notice.texts().contains(QStringLiteral("Updating Rota...")));
    QVERIFY(t.commands.action(Command::AutoAllocate)->isEnabled());
    // The tester checks the model when it is built and again at the signals that follow. In QtTest
    // mode a broken rule is reported as a failure of the running test.
    QAbstractItemModelTester rows(w.model(),
                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The duty cover has a model of its own. The view is switched first so that its tester
    // examines it filled for this week.
    w.setView(RotaView::DutyCover);
    QAbstractItemModelTester cover(w.coverModel(),
                                   QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void RotaWindowTest::commandsFollowTheWeek_data()
{
    QTest::addColumn<int>("state"); // 0 no lines, 1 the grid, 2 duty cover
    QTest::addColumn<QList<Command>>("on");
    QTest::addColumn<QList<Command>>("off");

    // This window is given neither a print service nor a property window for the shift history
    // and the row's properties: off in every state. Export is on in every state.
    const QList<Command> notBuilt{Command::Print, Command::QuickPrint, Command::ShowHistory,
                                  Command::Properties, Command::PersonYearPlanner};
    QTest::newRow("no lines") << 0
                              << QList<Command>{Command::AddStaff, Command::NextWeek,
                                                Command::ThisWeek, Command::ExportRota}
                              << notBuilt +
                                     QList<Command>{Command::AutoAllocate,  Command::Footnote,
                                                    Command::ViewDutyCover, Command::RotaTitleBar,
                                                    Command::Copy,          Command::DeleteCells};
    // Paste is among the commands that are off because the test empties the clipboard before it
    // builds the state; with a copied cell it would be on.
    QTest::newRow("grid") << 1
                          << QList<Command>{Command::AddStaff,         Command::AutoAllocate,
                                            Command::Footnote,         Command::ApplyStandardDays,
                                            Command::AllocateManually, Command::UnallocateDuties,
                                            Command::DeleteCells,      Command::Copy,
                                            Command::ViewDutyCover,    Command::RotaCommentsField,
                                            Command::PriorWeek,        Command::ExportRota}
                          << notBuilt + QList<Command>{Command::Paste, Command::AvailabilitySummary,
                                                       Command::ChooseColor};
    // Duty cover lists duties rather than people, so the commands that work on a person's line are
    // off here, while changing week, view or title bar stays possible.
    QTest::newRow("duty cover") << 2
                                << QList<Command>{Command::ViewDutyHours, Command::RotaTitleBar,
                                                  Command::FinalWeek, Command::ExportRota}
                                << notBuilt +
                                       QList<Command>{Command::AddStaff,  Command::AutoAllocate,
                                                      Command::Copy,      Command::Footnote,
                                                      Command::EditCells, Command::DeleteCells};
}

void RotaWindowTest::commandsFollowTheWeek()
{
    QFETCH(int, state);
    QFETCH(QList<Command>, on);
    QFETCH(QList<Command>, off);
    Window t;
    RotaWindow& w = *t.window;
    // The clipboard is one instance for the whole process. A cell copied by an earlier test would
    // otherwise turn Paste on and fail the grid row.
    CellClipboard::instance().clear();
    // The states build on one another: state 1 adds the staff, state 2 adds them and then changes
    // the view. With state 0 neither step runs and the week stays empty.
    if (state > 0)
        w.addStaff();
    if (state > 1)
        t.commands.run(Command::ViewDutyCover);
    // Wrong commands are gathered instead of checked one at a time, so one failing run counts all
    // of them and not just the first.
    QList<Command> wrong;
    for (Command command : on) {
        // Both sides must say yes: the action as the user sees it and the window's own answer.
        // They could part if the window changed without telling the table.
        if (!t.commands.action(command)->isEnabled() || !w.canHandle(command))
            wrong.append(command);
    }
    for (Command command : off) {
        // For a command that should be off, one side saying yes is already wrong.
        if (t.commands.action(command)->isEnabled() || w.canHandle(command))
            wrong.append(command);
    }
    QCOMPARE(wrong, QList<Command>());
}

void RotaWindowTest::popUpMenusHoldTheTableCommands()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    // The grid's pop-up is the table's own actions: one caption, one key, one on/off state.
    const QList<QAction*> items = w.gridMenu()->actions();
    // Compared by pointer: the menu must hold the very QAction of the table, not a copy with the
    // same caption, for the text, key and enabled state to be shared.
    for (Command command : {Command::AddStaff, Command::UnallocateDuties, Command::Cut,
                            Command::Paste, Command::DeleteStaff, Command::Properties})
        QVERIFY(items.contains(t.commands.action(command)));
    for (QAction* item : items) {
        // Separators and entries that open a sub-menu have no command behind them, so they are
        // left out of the check.
        if (!item->isSeparator() && !item->menu())
            QVERIFY2(t.commands.actions().contains(item), qPrintable(item->text()));
    }
    // Its standard-day sub-menu shows the key of the command that picks one.
    QAction* standardDays = w.findChild<QAction*>(QStringLiteral("standardDaysMenu"));
    QVERIFY(standardDays);
    QCOMPARE(standardDays->text(), QStringLiteral("Standard Days (Ctrl+S)"));

    // An item chosen there goes to the window, as the frame's item would.
    w.selectCell(t.key("p_priya"), RotaColumn::column(2));
    // The cell is filled through the fixture, not through the window. Going to the week's own
    // first day makes the window take it up before the command runs on it.
    t.rota.setCells(QStringLiteral("p_priya"), {{QStringLiteral("TueAM"), QStringLiteral("Trg")}});
    w.goToDate(w.week().firstDay());
    t.commands.action(Command::DeleteCells)->trigger();
    QVERIFY(t.cell("p_priya", 2, "AM").isEmpty());
}

void RotaWindowTest::autoAllocateRunsInTheProgressDialog()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    // With this ticked the dialog closes by itself at the end of the run. Otherwise handle would
    // wait for somebody to close it, and the timer below does not do that.
    t.progress.closeWhenFinishedBox()->setChecked(true);
    int pauses = 0;
    QTimer answerPauses;
    // The handle call further down does not return until the run is over, so nothing written after
    // it could answer a pause. The timer fires from the event loop that runs meanwhile.
    connect(&answerPauses, &QTimer::timeout, [&] {
        // An enabled Continue button on a visible dialog is taken as the sign of a pause; at other
        // ticks the timer does nothing.
        if (t.progress.isVisible() && t.progress.continueButton()->isEnabled()) {
            ++pauses;
            t.progress.continueButton()->click();
        }
    });
    answerPauses.start(10);

    w.handle(Command::AutoAllocate);

    QVERIFY(!t.progress.isVisible());
    QVERIFY(
        t.progress.detailsBox()->toPlainText().contains(QStringLiteral("Finished Auto Allocate")));
    // The grid shows what the allocator wrote: the ward manager's office days.
    const int manager = t.line("p_margaret");
    QCOMPARE(w.model()->index(manager, RotaColumn::kAssignment).data().toString(),
             QStringLiteral("Ward Manager"));
    QCOMPARE(w.model()->index(manager, RotaColumn::column(1)).data().toString(),
             QStringLiteral("09:00 - 17:00"));
}

// Going to another window during a problem pause cancels the run, as the progress window's
// rule has it, and the user is told so, with what stays.
void RotaWindowTest::autoAllocateLeftAtAPauseSaysItWasCancelled()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    // Messages from adding the staff are dropped, so the count of one at the end covers the run
    // alone.
    t.rota.prompter().clear();
    // A window of its own, without a parent, so that activating it really takes the activation
    // away from the progress window.
    QWidget elsewhere;
    bool paused = false;
    QTimer leaveAtPause;
    connect(&leaveAtPause, &QTimer::timeout, [&] {
        // The progress window must be active first, since it is losing the activation that cancels
        // the run. The flag makes the switch happen once, so later ticks do not interfere while
        // the run winds up.
        if (!paused && t.progress.isVisible() && t.progress.continueButton()->isEnabled() &&
            t.progress.isActiveWindow()) {
            paused = true;
            elsewhere.show();
            QApplication::setActiveWindow(&elsewhere);
        }
    });
    leaveAtPause.start(10);
    // One working day a week at most: the allocator meets people it must pass over and pauses.
    t.rota.setOption(QStringLiteral("ROT16"), QStringLiteral("1"));
    // A run that never reaches a pause in time is ended rather than left waiting.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, [&] {
        if (t.progress.isVisible())
            t.progress.cancelButton()->click();
    });
    giveUp.start(60000);

    w.handle(Command::AutoAllocate);

    // If no pause came while the progress window was active, nothing was cancelled by leaving and
    // there is nothing to judge. That is a skip rather than a failure, because activation depends
    // on the platform the test runs on.
    if (!paused)
        QSKIP("the run reached no problem pause while the progress window was in front");
    QVERIFY(!t.progress.isVisible());
    const QStringList told = t.rota.prompter().texts();
    // One message, not one for each person or problem: the cancelled run is summed up in a single
    // text.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith(QStringLiteral("Auto allocation cancelled: the ")) &&
                 told.first().contains(QStringLiteral("stay on the Rota")),
             qPrintable(told.first()));
}

void RotaWindowTest::manualAllocation_data()
{
    QTest::addColumn<bool>("duty");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("filled");

    // A shift brings its own days along: picked on Monday alone, it fills Monday to Friday and
    // leaves Saturday and Sunday empty.
    QTest::newRow("shift on one day")
        << false << "Late Week" << 1 << 1 << QList<int>{1, 2, 3, 4, 5};
    // A duty goes on just the chosen days: a range from position 2 to 4 fills Tuesday, Wednesday
    // and Thursday.
    QTest::newRow("duty on a dragged range") << true << "Early" << 2 << 4 << QList<int>{2, 3, 4};
}

void RotaWindowTest::manualAllocation()
{
    QFETCH(bool, duty);
    QFETCH(QString, caption);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, filled);
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    // selectCell wants a grid column and selectDays wants day positions, hence the conversion in
    // the first call and none in the second.
    if (from == to)
        w.selectCell(t.key("p_aisha"), RotaColumn::column(from));
    else
        w.selectDays(t.key("p_aisha"), from, to);
    // Set up before the command, because handle opens the dialog and does not come back until it
    // is answered. The caption is captured by reference and is still alive then.
    whenDialogShows([&](QWidget* dialog) { pickEntry(dialog, caption, duty); });

    w.handle(Command::AllocateManually);

    // All seven days are looked at, so a duty that spilled over the edge of the range fails as
    // surely as one that is missing. For the range from 2 to 4, days 1, 5, 6 and 7 must be blank.
    for (int p = 1; p <= 7; ++p) {
        const QString shown =
            w.model()->index(t.line("p_aisha"), RotaColumn::column(p)).data().toString();
        QCOMPARE(!shown.isEmpty(), filled.contains(p));
    }
}

void RotaWindowTest::unallocatingSeveralDutiesAsksFirst_data()
{
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<int>("dutiesLeft");

    QTest::newRow("yes takes them off") << Prompter::Answer::Yes << 0;
    QTest::newRow("no keeps them") << Prompter::Answer::No << 2;
}

void RotaWindowTest::unallocatingSeveralDutiesAsksFirst()
{
    QFETCH(Prompter::Answer, answer);
    QFETCH(int, dutiesLeft);
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    // Allocated through CellCommands, past the window, so no picker opens. The split duty counts
    // as two duties on the day, which is what makes taking it off a case for a question.
    QVERIFY(CellCommands(w.week()).allocateManually(
        CellSelection::day(t.key("p_lucy"), 3), CellCommands::PickKind::Duty, t.key("d_split")));
    w.selectCell(t.key("p_lucy"), RotaColumn::column(3));
    // Cleared after the allocation and before the command, so exactly one message can be expected.
    // The answer has to be set in advance, since the prompter replies at once.
    t.rota.prompter().clear();
    t.rota.prompter().setAnswer(answer);

    w.unallocateDuties();

    QCOMPARE(t.rota.prompter().messages().size(), 1);
    QCOMPARE(t.rota.prompter().messages().first().kind, QStringLiteral("ask"));
    // The allocation is counted in the history, not read from the cell's text: 2 after a No, 0
    // after a Yes.
    QCOMPARE(w.week().history().countDayDuties(w.week().personWeek(t.key("p_lucy")), 3),
             dutiesLeft);
    // The grid's mark has to follow the count: it stands when more than one duty is left, so 2
    // keeps it and 0 takes it away.
    QCOMPARE(w.model()
                 ->index(t.line("p_lucy"), RotaColumn::column(3))
                 .data(RotaWeekModel::SplitMarkRole)
                 .toBool(),
             dutiesLeft > 1);
}

void RotaWindowTest::removingAllocationsAsksFirst_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<Prompter::Answer>("answer");

    // Three commands with two answers each make six rows. The row name is built with addRow, which
    // takes a format string, because newRow would want the finished name.
    for (const auto& [name, command] :
         {std::pair{"paste over", Command::Paste}, std::pair{"clear week", Command::ClearWeek},
          std::pair{"un-allocate", Command::UnallocateShifts}}) {
        QTest::addRow("%s, yes", name) << command << Prompter::Answer::Yes;
        QTest::addRow("%s, no", name) << command << Prompter::Answer::No;
    }
}

// David holds Early Week (its duty on Monday to Friday); each command that would take some of
// it off asks first, and a No leaves every allocation where it was.
void RotaWindowTest::removingAllocationsAsksFirst()
{
    QFETCH(Command, command);
    QFETCH(Prompter::Answer, answer);
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    const QString david = t.key("p_david");
    // The assignment is made on Wednesday but fills Monday to Friday. The last check needs that:
    // Monday shows whether a command reached beyond the selected day.
    QVERIFY(CellCommands(w.week()).allocateManually(
        CellSelection::day(david, 3), CellCommands::PickKind::Assignment, t.key("s_early")));
    const PersonWeek who = w.week().personWeek(david);
    CellClipboard::instance().clear();
    // Lucy's empty Wednesday serves twice: it is copied to be pasted over David later, and it
    // shows that pasting over or clearing a line without allocations brings no question.
    w.selectCell(t.key("p_lucy"), RotaColumn::column(3)); // nothing allocated: no question
    w.handle(Command::Copy);
    t.rota.prompter().clear();
    w.handle(Command::Paste);
    w.handle(Command::ClearWeek);
    QVERIFY2(t.rota.prompter().messages().isEmpty(),
             qPrintable(t.rota.prompter().texts().join(QLatin1Char('|'))));

    // The clipboard still holds Lucy's empty cell, so a Paste here would take David's Wednesday
    // duty off and put nothing in its place.
    w.selectCell(david, RotaColumn::column(3));
    t.rota.prompter().setAnswer(answer);
    w.handle(command);

    QCOMPARE(t.rota.prompter().messages().size(), 1);
    const auto asked = t.rota.prompter().messages().first();
    QCOMPARE(asked.kind, QStringLiteral("ask"));
    QVERIFY2(asked.text.contains(QStringLiteral("David")), qPrintable(asked.text));
    // The key is what a "don't ask again" choice is stored under, so a question without one could
    // not be silenced.
    QVERIFY(!asked.silenceKey.isEmpty());
    // A paste takes off one day, so its question must name it; position 3 is Wednesday. The other
    // two commands reach further and are held just to the person's name.
    if (command == Command::Paste)
        QVERIFY2(asked.text.contains(QStringLiteral("Wednesday")), qPrintable(asked.text));
    const bool kept = answer == Prompter::Answer::No;
    QCOMPARE(w.week().history().countDayDuties(who, 3) > 0, kept);
    // What the paste does not cover stays either way.
    QCOMPARE(w.week().history().countDayDuties(who, 1) > 0, kept || command == Command::Paste);
}

void RotaWindowTest::dontAskAgainIsKeptInTheSettings()
{
    Window t;
    RotaWindow& w = *t.window;
    // The prompter is given a bare pointer to this local object, which is destroyed before the
    // Window that holds the prompter. That is why the pointer is taken back at the end of the
    // test.
    SilencedInSettings silenced(*t.settings);
    t.rota.prompter().setSilencedQuestions(&silenced);
    w.addStaff();
    // Both people need allocations of their own, otherwise the second clearing would be silent for
    // lack of anything to lose and would prove nothing.
    for (const char* person : {"p_david", "p_priya"})
        QVERIFY(CellCommands(w.week()).allocateManually(CellSelection::day(t.key(person), 1),
                                                        CellCommands::PickKind::Assignment,
                                                        t.key("s_early")));
    t.rota.prompter().clear();
    t.rota.prompter().setDontAskAgain(true);

    // The name column is enough: the command clears the whole line, not the selected cell.
    w.selectCell(t.key("p_david"), RotaColumn::kName);
    w.handle(Command::ClearWeek);
    w.selectCell(t.key("p_priya"), RotaColumn::kName);
    w.handle(Command::ClearWeek);

    // Asked once; both weeks cleared; the choice is in the settings for the next run.
    QCOMPARE(t.rota.prompter().messages().size(), 1);
    for (const char* person : {"p_david", "p_priya"})
        QVERIFY(!RowCommands(w.week()).hasAllocations(t.key(person)));
    // A new object on the same settings stands for the next run. The choice counts for the one
    // question it was made on: clearing a week is silenced, pasting over allocations still asks.
    QVERIFY(SilencedInSettings(*t.settings).isSilenced(QStringLiteral("ClearWeekAllocations")));
    QVERIFY(!SilencedInSettings(*t.settings).isSilenced(QStringLiteral("PasteOverAllocations")));
    t.rota.prompter().setSilencedQuestions(nullptr);
}

// Delete Rota takes everybody's week: its question answers No to a plain Enter.
void RotaWindowTest::deleteRotaQuestionPrefersNo()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    const qsizetype lines = w.week().rows().size();
    t.rota.prompter().clear();
    t.rota.prompter().setAnswer(Prompter::Answer::No);

    w.handle(Command::DeleteRota);

    QCOMPARE(t.rota.prompter().messages().size(), 1);
    // The preferred answer is recorded separately from the one given, so this checks the default
    // button although the prompter was told to answer No anyway.
    QCOMPARE(t.rota.prompter().messages().first().preferred, Prompter::Answer::No);
    QCOMPARE(w.week().rows().size(), lines);
}

void RotaWindowTest::draggingSelectsDaysOfOneLine()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    // The mouse positions come from visualRect, so the window has to be shown, and large enough
    // for the days used to lie inside the viewport.
    w.resize(1000, 500);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    RotaGridView* grid = w.grid();
    const int line = t.line("p_priya");
    // Works the point out when called, from the layout of that moment, for a day position rather
    // than a column.
    auto centre = [&](int row, int position) {
        return grid->visualRect(w.model()->index(row, RotaColumn::column(position))).center();
    };
    // The drag goes from Tuesday over Wednesday, strays to Friday one line down, and comes back to
    // Thursday. Had the stray move counted, the range would have reached Friday or changed person.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre(line, 2));
    QTest::mouseMove(grid->viewport(), centre(line, 3));
    QTest::mouseMove(grid->viewport(), centre(line + 1, 5)); // another line: the range stays put
    QTest::mouseMove(grid->viewport(), centre(line, 4));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre(line, 4));

    CellSelection selection = w.currentSelection();
    QCOMPARE(selection.personRef, t.key("p_priya"));
    // These are columns, not positions: name and shift come before the days, so position 2 is
    // column 3 and the range from Tuesday to Thursday reads 3, 4, 5.
    QCOMPARE(selection.rangeOrCurrent(), (QList<int>{3, 4, 5}));

    QTest::keyClick(grid, Qt::Key_Down);
    selection = w.currentSelection();
    QVERIFY(!selection.hasRange());
    // A plain arrow drops the range and leaves one current cell. It is in Thursday's column, where
    // the drag ended, and not in Tuesday's, where it began.
    QCOMPARE(selection.rangeOrCurrent(), QList<int>{RotaColumn::column(4)});
}

void RotaWindowTest::standardDayOnARange()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    w.selectDays(t.key("p_thomas"), 3, 5);

    w.applyStandardDay(t.key("sd_holiday").toLongLong());

    // An equality of two yes-or-no values, so it works both ways: days 3 to 5 must hold "Hol" and
    // the four others must not.
    for (int p = 1; p <= 7; ++p)
        QCOMPARE(t.cell("p_thomas", p, "AM") == QLatin1String("Hol"), p >= 3 && p <= 5);
    // The range survives the command, so the next one works on the same days.
    QVERIFY(w.currentSelection().isMultiCell());
}

void RotaWindowTest::footnoteOnARangeMarksEveryDay()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    const int line = t.line("p_priya");
    // Reads the marks from the model at every call, so the same lambda serves before and after the
    // footnote is deleted.
    auto marked = [&] {
        QList<int> days;
        for (int p = 1; p <= 7; ++p)
            if (w.model()
                    ->index(line, RotaColumn::column(p))
                    .data(RotaWeekModel::FootnoteMarkRole)
                    .toBool())
                days.append(p);
        return days;
    };
    w.selectDays(t.key("p_priya"), 1, 3);
    whenDialogShows([](QWidget* dialog) {
        auto* footnote = qobject_cast<FootnoteDialog*>(dialog);
        QVERIFY(footnote);
        footnote->memo()->setPlainText(QStringLiteral("Study day"));
        footnote->accept();
    });
    w.handle(Command::Footnote);
    QCOMPARE(marked(), (QList<int>{1, 2, 3}));
    // The hint is asked for on the middle day of the range, which shows that the text belongs to
    // each marked day and not just to the one the dialog was opened on. The true asks for the
    // footnote's text; other tests pass false for the hint on the cell's own text.
    QCOMPARE(w.hintAt(line, RotaColumn::column(2), true), QStringLiteral("Study day"));

    // The dialog is opened again without a new selection: the range from 1 to 3 still stands, so
    // one deletion has to clear all three days.
    whenDialogShows(
        [](QWidget* dialog) { qobject_cast<FootnoteDialog*>(dialog)->deleteButton()->click(); });
    w.footnote();
    QVERIFY(marked().isEmpty());
}

void RotaWindowTest::typingStartsTheEditWithThatCharacter()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    w.selectCell(t.key("p_sophie"), RotaColumn::column(2));
    QString offered;
    int width = 0;
    whenDialogShows([&](QWidget* dialog) {
        auto* edit = qobject_cast<EditDisplayTextDialog*>(dialog);
        QVERIFY(edit);
        // Read before anything else is typed, so it holds just what the opening key left in the
        // box.
        offered = edit->firstBox()->text();
        width = edit->firstBox()->maxLength();
        // Typed on where the focus is, as a user types: after the character that opened it.
        QWidget* focused =
            QApplication::focusWidget() ? QApplication::focusWidget() : edit->focusWidget();
        QCOMPARE(focused, edit->firstBox());
        // The box already holds the "0", so these characters complete it to "07:15".
        QTest::keyClicks(focused, QStringLiteral("7:15"));
        QTest::keyClick(focused, Qt::Key_Tab);
        // Looked up again because Tab has moved the focus; the old pointer would send the second
        // time into the first box.
        focused = QApplication::focusWidget() ? QApplication::focusWidget() : edit->focusWidget();
        QTest::keyClicks(focused, QStringLiteral("15:00"));
        QTest::keyClick(focused, Qt::Key_Return);
    });

    // The key press opens the dialog and returns once it has been answered, so the answer had to
    // be set up above and the checks can follow directly.
    QTest::keyClick(w.grid(), Qt::Key_0);

    QCOMPARE(offered, QStringLiteral("0"));
    // Eight characters are too few for a whole range such as "07:15 - 15:45", which has thirteen;
    // the range therefore needs both boxes.
    QCOMPARE(width, 8);
    QCOMPARE(t.cell("p_sophie", 2, "AM"), QStringLiteral("07:15"));
    QCOMPARE(t.cell("p_sophie", 2, "PM"), QStringLiteral("15:00"));
    // Times that read properly bring no hint, which is the counterpart of the unreadable text
    // checked next.
    QVERIFY(w.hintAt(t.line("p_sophie"), RotaColumn::column(2), false).isEmpty());

    // A text meant as times that does not read as times is kept as typed, with a hint.
    t.rota.setCells(QStringLiteral("p_sophie"),
                    {{dayField(3, QStringLiteral("PM")), QStringLiteral("25:99-ab")}});
    w.goToDate(w.week().firstDay());
    QVERIFY2(w.hintAt(t.line("p_sophie"), RotaColumn::column(3), false)
                 .startsWith(QStringLiteral("\"25:99-ab\" does not read as a time range")),
             qPrintable(w.hintAt(t.line("p_sophie"), RotaColumn::column(3), false)));
}

// "07:15 - 15:45" typed in one go on a day: the dash moves on to the second box, so no
// character is lost to the first box's width.
void RotaWindowTest::aRangeTypedInOneGoFillsBothBoxes()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    w.selectCell(t.key("p_sophie"), RotaColumn::column(4));
    whenDialogShows([&](QWidget* dialog) {
        // Typed where the focus is, as a user types.
        const auto focused = [dialog] {
            return QApplication::focusWidget() ? QApplication::focusWidget()
                                               : dialog->focusWidget();
        };
        // With the opening "0" the first box comes to "07:15". The dash ends that part and moves
        // the focus, so the rest goes to another widget.
        QTest::keyClicks(focused(), QStringLiteral("7:15 -"));
        // The space after the dash is typed as a user would, and the stored time must come out
        // without it.
        QTest::keyClicks(focused(), QStringLiteral(" 15:45"));
        QTest::keyClick(focused(), Qt::Key_Return);
    });
    QTest::keyClick(w.grid(), Qt::Key_0);
    QCOMPARE(t.cell("p_sophie", 4, "AM"), QStringLiteral("07:15"));
    QCOMPARE(t.cell("p_sophie", 4, "PM"), QStringLiteral("15:45"));
}

// Without the mouse: Shift+arrows stretch a range of days within the line (never past its
// days), Enter edits every day of it, and the header's Today comes back to this week.
void RotaWindowTest::keyboardStretchesARangeEditsItAndGoesToToday()
{
    Window t;
    RotaWindow& w = *t.window;
    // Focus and keys need a shown window, unlike the tests that call the window's methods
    // directly.
    w.show();
    // Enter presses the empty week's Add Staff button when it has the keys.
    auto* addStaff = w.findChild<QPushButton*>(QStringLiteral("addStaffButton"));
    QVERIFY(addStaff);
    addStaff->setFocus();
    QTest::keyClick(addStaff, Qt::Key_Return);
    QVERIFY(w.model()->rowCount() > 5);
    w.selectCell(t.key("p_sophie"), RotaColumn::column(2));
    w.grid()->setFocus();
    // Three steps right stretch the range from position 2 to 5, one step left takes it back to 4.
    // The start stays at 2, so the moving end is the one Shift+arrow changes.
    QTest::keyClick(w.grid(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w.grid(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w.grid(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w.grid(), Qt::Key_Left, Qt::ShiftModifier);
    CellSelection range = w.currentSelection();
    QCOMPARE(range.rangeFrom, RotaColumn::column(2));
    QCOMPARE(range.rangeTo, RotaColumn::column(4));
    QCOMPARE(range.personRef, t.key("p_sophie"));

    whenDialogShows([](QWidget* dialog) {
        auto* edit = qobject_cast<EditDisplayTextDialog*>(dialog);
        QVERIFY(edit);
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : edit;
        // "Trg" is not a time, so it is kept as the day's text and lands in the AM field of each
        // day in the range.
        QTest::keyClicks(focused, QStringLiteral("Trg"));
        QTest::keyClick(focused, Qt::Key_Return);
    });
    QTest::keyClick(w.grid(), Qt::Key_Return);
    for (int p = 1; p <= 7; ++p)
        QCOMPARE(t.cell("p_sophie", p, "AM") == QLatin1String("Trg"), p >= 2 && p <= 4);

    // At the first day Shift+Left goes nowhere: the name is not a day.
    w.selectCell(t.key("p_sophie"), RotaColumn::column(1));
    QTest::keyClick(w.grid(), Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(w.currentSelection().column, RotaColumn::column(1));
    QVERIFY(!w.currentSelection().isMultiCell());

    // Two weeks away, so that coming back to the fixture's week cannot be mistaken for a single
    // step back.
    w.nextWeek();
    w.nextWeek();
    // Brings the command states up to date before the button's enabled state is read and the
    // button is clicked.
    t.commands.updateState();
    auto* today = w.findChild<QToolButton*>(QStringLiteral("todayButton"));
    QVERIFY(today && today->isEnabled());
    today->click();
    QCOMPARE(w.week().firstDay(), t.rota.week().firstDay());
}

// A week from start to end with the keyboard alone, every key typed where the focus is: open the
// rota, add the staff, auto allocate (Enter at each pause and at the end), type a day's times,
// stretch a range, give it a standard day, clear it and a whole week, write the weekly notes.
void RotaWindowTest::aWholeWeekWithoutTheMouse()
{
    // The whole frame instead of a lone window: keys such as Ctrl+O belong to the frame, and the
    // focus has to travel between its parts.
    Testing::FrameFixture t;
    // Keys go where Qt sends them: the focused widget, or the active window when none has it.
    const auto type = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget()
                                                      : QApplication::activeWindow();
        if (target)
            QTest::keyClick(target, key, modifiers);
        return target != nullptr;
    };
    const auto typeText = [](const QString& text) {
        QWidget* focused = QApplication::focusWidget();
        if (focused)
            QTest::keyClicks(focused, text);
        return focused != nullptr;
    };
    // A dialog is answered once it has the keys; one that never gets them is closed, failing.
    const auto byKeys = [](const std::function<void()>& keys) {
        return [keys](QWidget* dialog) {
            if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) {
                // Closed before failing, so that the command waiting on the dialog can return and
                // the test can end.
                dialog->close();
                QFAIL("the dialog never had the keys");
            }
            keys();
        };
    };

    QVERIFY(type(Qt::Key_O, Qt::ControlModifier));
    auto* w = qobject_cast<RotaWindow*>(t.frame->activeChild());
    QVERIFY(w);
    QCOMPARE(w->week().firstDay(), QDate(2027, 3, 1));
    // The week has the keys from the start (here empty, its Add Staff button), not the header's
    // view box, where an arrow key would change the view.
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("addStaffButton"));

    QVERIFY(type(Qt::Key_R, Qt::ControlModifier));
    QVERIFY(w->model()->rowCount() > 5);
    // The button that had the focus has gone with the empty panel, so the focus must have been
    // handed to the grid; without that the next key would go nowhere useful. The check waits,
    // since focus can change a little later.
    QTRY_COMPARE(QApplication::focusWidget(), w->grid());

    // The progress window takes the keys while it is up; Enter answers its pauses and Finished.
    ProgressDialog* progress = t.frame->progressDialog();
    // Unlike the other allocation test, the dialog stays open at the end, so that Enter on
    // Finished is tried as well.
    progress->closeWhenFinishedBox()->setChecked(false);
    int answered = 0;
    // Minus one means that Finished was never seen, which is different from 0, a finished run with
    // no shift shown.
    int shiftsShownAtFinished = -1;
    QTimer enterWhenAsked;
    connect(&enterWhenAsked, &QTimer::timeout, [&] {
        const QString status = progress->statusText();
        // Enter is pressed just when the progress window is active and its status starts with
        // "Problem" or "Finished". At any other tick it could hit a different button or another
        // window.
        if (!progress->isVisible() || QApplication::activeWindow() != progress ||
            !(status.startsWith(QLatin1String("Problem")) ||
              status.startsWith(QLatin1String("Finished"))))
            return;
        // The week behind the window already shows what the run did.
        if (status.startsWith(QLatin1String("Finished"))) {
            // Counted from the model while the dialog is still up, so it shows what the grid
            // behind it holds and not what a reload after closing would bring.
            shiftsShownAtFinished = 0;
            for (int line = 0; line < w->model()->rowCount(); ++line)
                if (!w->model()->index(line, RotaColumn::kAssignment).data().toString().isEmpty())
                    ++shiftsShownAtFinished;
        }
        ++answered;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    enterWhenAsked.start(10);
    QVERIFY(type(Qt::Key_A, Qt::ControlModifier));
    // The key press above returns after the run has ended. The timer is stopped so that it cannot
    // press Enter during the steps that follow.
    enterWhenAsked.stop();
    QVERIFY(answered > 0); // Finished at least
    QVERIFY2(shiftsShownAtFinished > 5, qPrintable(QString::number(shiftsShownAtFinished)));
    QVERIFY(!progress->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), w->grid());

    // To a person's day with the arrows alone.
    const auto goTo = [&](const char* person, int position) {
        const int line = w->model()->lineOf(t.rota.key(QLatin1String(person)));
        while (w->grid()->currentIndex().row() < line && type(Qt::Key_Down)) {
        }
        while (w->grid()->currentIndex().row() > line && type(Qt::Key_Up)) {
        }
        const int column = RotaColumn::column(position);
        while (w->grid()->currentIndex().column() < column && type(Qt::Key_Right)) {
        }
        while (w->grid()->currentIndex().column() > column && type(Qt::Key_Left)) {
        }
        return w->grid()->currentIndex() == w->model()->index(line, column);
    };

    QVERIFY(goTo("p_sophie", 2));
    // The strokes run once the dialog is active, and begin by checking that it is the dialog meant
    // and not some other window.
    whenDialogShows(byKeys([&] {
        QVERIFY(qobject_cast<EditDisplayTextDialog*>(QApplication::activeWindow()));
        QVERIFY(typeText(QStringLiteral("7:15")));
        QVERIFY(type(Qt::Key_Tab));
        QVERIFY(typeText(QStringLiteral("15:00")));
        QVERIFY(type(Qt::Key_Return));
    }));
    QVERIFY(type(Qt::Key_0));
    QTRY_COMPARE(QApplication::focusWidget(), w->grid());

    QVERIFY(goTo("p_thomas", 3));
    // Two steps from position 3 make the range 3 to 5, Wednesday to Friday, which the next check
    // compares column by column.
    QVERIFY(type(Qt::Key_Right, Qt::ShiftModifier));
    QVERIFY(type(Qt::Key_Right, Qt::ShiftModifier));
    const CellSelection range = w->currentSelection();
    QCOMPARE(range.personRef, t.rota.key(QStringLiteral("p_thomas")));
    QCOMPARE(range.rangeOrCurrent(),
             (QList<int>{RotaColumn::column(3), RotaColumn::column(4), RotaColumn::column(5)}));
    whenDialogShows(byKeys([&] {
        QVERIFY(qobject_cast<PickerDialog*>(QApplication::activeWindow()));
        // A single letter is enough: it brings the list to the entry starting with H, and Enter
        // takes it. The days then read "Hol".
        QVERIFY(typeText(QStringLiteral("H")));
        QVERIFY(type(Qt::Key_Return));
    }));
    QVERIFY(type(Qt::Key_S, Qt::ControlModifier));
    QTRY_COMPARE(QApplication::focusWidget(), w->grid());
    // The AM texts of all seven days, Monday first, read from the week at each call. The row is
    // used without a check, as the person has had a line since the staff were added.
    const auto thomasDays = [&] {
        QStringList days;
        for (int p = 1; p <= 7; ++p)
            days.append(w->week()
                            .row(t.rota.key(QStringLiteral("p_thomas")))
                            ->text(dayField(p, QStringLiteral("AM"))));
        return days;
    };
    // The list counts from 0 and the positions from 1, so mid(2, 3) covers positions 3 to 5, the
    // range just filled.
    QCOMPARE(thomasDays().mid(2, 3), QStringList(3, QStringLiteral("Hol")));
    QVERIFY(type(Qt::Key_Delete));
    QCOMPARE(thomasDays().mid(2, 3), QStringList(3, QString()));
    // Something must be left on the other days, both to show that Delete kept to its range and to
    // give the clearing of the whole week something to clear.
    QVERIFY(!thomasDays().join(QString()).isEmpty());
    QVERIFY(type(Qt::Key_W, Qt::ControlModifier));

    QCOMPARE(QApplication::focusWidget(), w->grid());
    // Tab has to leave the grid for the notes rather than step to the next cell; otherwise the
    // notes could not be reached without the mouse.
    QVERIFY(type(Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), w->notesMemo());
    QVERIFY(typeText(QStringLiteral("Fire drill Tuesday")));
    // Leaving the memo is what stores the text, so this step is needed before the week is read
    // afresh, not just to return to the grid.
    QVERIFY(type(Qt::Key_Tab, Qt::ShiftModifier));
    QCOMPARE(QApplication::focusWidget(), w->grid());

    // What the week holds now, read afresh.
    RotaWeek stored(t.rota.app(), QStringLiteral("Ward 7"));
    stored.showWeek(QDate(2027, 3, 1));
    const auto text = [&](const char* person, const char* field) {
        const auto row = stored.row(t.rota.key(QLatin1String(person)));
        // A missing line gives a text of its own. An empty string would look like a cleared day
        // and let the check of the cleared week pass for the wrong reason.
        return row ? row->text(QLatin1String(field)) : QStringLiteral("<no line>");
    };
    QCOMPARE(text("p_sophie", "TueAM"), QStringLiteral("07:15"));
    QCOMPARE(text("p_sophie", "TuePM"), QStringLiteral("15:00"));
    // All seven days, since Ctrl+W was to take what the three-day Delete had left.
    for (const char* day : {"MonAM", "TueAM", "WedAM", "ThuAM", "FriAM", "SatAM", "SunAM"})
        QCOMPARE(text("p_thomas", day), QString());
    QCOMPARE(text("p_margaret", "ShiftName"), QStringLiteral("Ward Manager"));
    QCOMPARE(RotaAnnotations(stored).weeklyNotes(), QStringLiteral("Fire drill Tuesday"));
}

void RotaWindowTest::copyAndPaste_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("field");

    QTest::newRow("a day") << RotaColumn::column(1) << "MonAM";
    // The column in the data table is declared as int, and an enumerator has a type of its own, so
    // it is converted; column(1) already gives an int.
    QTest::newRow("the comment") << int(RotaColumn::kComment) << "BriefNote";
}

void RotaWindowTest::copyAndPaste()
{
    QFETCH(int, column);
    QFETCH(QString, field);
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    t.rota.setCells(QStringLiteral("p_priya"),
                    {{QStringLiteral("MonAM"), QStringLiteral("Trg")},
                     {QStringLiteral("BriefNote"), QStringLiteral("Mentor")}});
    // Shown first, so that the comment row of the data works on a cell the user could see and
    // select.
    w.setColumnShown(RotaColumn::kComment, true);
    w.goToDate(w.week().firstDay());
    CellClipboard::instance().clear();
    // Checked before the copy as well as after it, so that it is the copy that turns Paste on.
    QVERIFY(!w.canHandle(Command::Paste));

    w.selectCell(t.key("p_priya"), column);
    w.handle(Command::Copy);
    QVERIFY(w.canHandle(Command::Paste));
    w.selectCell(t.key("p_kwame"), column);
    w.handle(Command::Paste);

    // The two people are compared after the paste, and the text must not be empty: two blank cells
    // would be equal too.
    QCOMPARE(w.week().row(t.key("p_kwame"))->text(field),
             w.week().row(t.key("p_priya"))->text(field));
    QVERIFY(!w.week().row(t.key("p_kwame"))->text(field).isEmpty());
}

void RotaWindowTest::dutyCoverAndBack()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    w.selectCell(t.key("p_david"), RotaColumn::column(1));
    QVERIFY(CellCommands(w.week()).allocateManually(
        w.currentSelection(), CellCommands::PickKind::Duty, t.key("d_early")));
    w.goToDate(w.week().firstDay());
    // The day's text is kept from before the change of view, to show later that looking at duty
    // cover leaves the week itself alone.
    const QString before = w.week().row(t.key("p_david"))->text(QStringLiteral("MonAM"));

    t.commands.action(Command::ViewDutyCover)->trigger();
    QVERIFY(t.commands.action(Command::ViewDutyCover)->isChecked());
    QVERIFY(w.grid()->isHidden());
    bool davidOnEarly = false;
    // The rows are searched to the end because a duty may take more than one. The people are
    // counted from 0, so people[0] is Monday, which is position 1 elsewhere.
    for (const DutyCoverRow& row : w.coverModel()->rows())
        davidOnEarly |= row.dutyRef == t.key("d_early") && row.people[0] == t.key("p_david");
    QVERIFY(davidOnEarly);

    t.commands.action(Command::ViewDutyHours)->trigger();
    QVERIFY(!t.commands.action(Command::ViewDutyCover)->isChecked());
    QVERIFY(t.commands.action(Command::ViewDutyHours)->isChecked());
    QVERIFY(w.coverGrid()->isHidden());
    QCOMPARE(w.week().row(t.key("p_david"))->text(QStringLiteral("MonAM")), before);
    // Entry 0 of the selector is the duty hours view, so the header has followed the command and
    // not just the grid.
    QCOMPARE(w.viewSelector()->currentIndex(), 0);
}

// The header's selector, the frame's view commands and a restored window change one value, which
// the week, the grid's model, the selector and the commands all show. The model is watched from
// before the week is filled, through reloads, a new order and every view.
void RotaWindowTest::oneViewForTheWeekTheGridAndTheHeader()
{
    Window t;
    RotaWindow& w = *t.window;
    QAbstractItemModelTester tester(w.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester coverTester(w.coverModel(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The spies are set before the staff are added: adding lines is to show up as a reset,
    // changing the view as changed cells.
    QSignalSpy views(w.model(), &RotaWeekModel::viewChanged);
    QSignalSpy resets(w.model(), &QAbstractItemModel::modelReset);
    QSignalSpy cells(w.model(), &QAbstractItemModel::dataChanged);
    w.addStaff();
    QVERIFY(!resets.isEmpty());
    QVERIFY(CellCommands(w.week()).allocateManually(
        CellSelection::day(t.key("p_david"), 1), CellCommands::PickKind::Duty, t.key("d_early")));
    w.goToDate(w.week().firstDay());
    // An ordinary index, used through the view changes below. It stays valid because these do not
    // reset or reorder the lines; just the text behind it changes.
    const QModelIndex monday = w.model()->index(t.line("p_david"), RotaColumn::column(1));
    QCOMPARE(monday.data().toString(), QStringLiteral("07:00 - 15:00"));

    QComboBox* selector = w.viewSelector();
    // One entry down from duty hours is duty names. The key goes to the selector itself, as for a
    // user who has it in focus.
    QTest::keyClick(selector, Qt::Key_Down);
    // Exactly one signal for each change. The selector, the week and the commands all follow the
    // same value, and a second signal would mean that one of them had set it again.
    QCOMPARE(views.size(), 1);
    QCOMPARE(w.week().view(), RotaView::DutyNames);
    QCOMPARE(w.model()->view(), RotaView::DutyNames);
    QVERIFY(!cells.isEmpty());
    QCOMPARE(monday.data().toString(), QStringLiteral("Early"));
    QVERIFY(t.commands.action(Command::ViewDutyNames)->isChecked());

    t.commands.action(Command::ViewDutyCover)->trigger();
    QCOMPARE(views.size(), 2);
    // The order of the entries must match the values of RotaView, as the index is compared with
    // the value directly.
    QCOMPARE(selector->currentIndex(), int(RotaView::DutyCover));
    QCOMPARE(w.week().view(), RotaView::DutyCover);
    QVERIFY(w.grid()->isHidden());
    QVERIFY(!w.coverModel()->rows().isEmpty());

    t.commands.action(Command::ViewDutyHours)->trigger();
    QCOMPARE(views.size(), 3);
    QCOMPARE(selector->currentIndex(), int(RotaView::DutyHours));
    QCOMPARE(monday.data().toString(), QStringLiteral("07:00 - 15:00"));

    // A window made again comes back in the view it was left in, the selector showing it.
    w.setView(RotaView::DutyNames);
    // Saved by the old window and read by the new one through the shared settings. The indexes and
    // spies above belong to the old window's model and are not used after this.
    w.saveState();
    t.window = t.makeWindow();
    QCOMPARE(t.window->week().view(), RotaView::DutyNames);
    QCOMPARE(t.window->model()->view(), RotaView::DutyNames);
    QCOMPARE(t.window->viewSelector()->currentIndex(), int(RotaView::DutyNames));
    QCOMPARE(t.window->model()->index(t.line("p_david"), RotaColumn::column(1)).data().toString(),
             QStringLiteral("Early"));
}

// A click on the name or the shift title orders the lines by it; a click on a day does not.
void RotaWindowTest::titleClickOrdersTheLines()
{
    Window t;
    RotaWindow& w = *t.window;
    QAbstractItemModelTester tester(w.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    w.addStaff();
    // Started after the staff were added, so the count below begins at the first click on a title.
    QSignalSpy layouts(w.model(), &QAbstractItemModel::layoutChanged);
    CellCommands commands(w.week());
    // By name Aisha comes before Thomas; by shift "Early Week" before "Ward Manager".
    QVERIFY(commands.allocateManually(CellSelection::day(t.key("p_aisha"), 1),
                                      CellCommands::PickKind::Assignment, t.key("s_manager")));
    QVERIFY(commands.allocateManually(CellSelection::day(t.key("p_thomas"), 1),
                                      CellCommands::PickKind::Assignment, t.key("s_early")));
    w.goToDate(w.week().firstDay());
    QVERIFY(t.line("p_aisha") < t.line("p_thomas"));

    QHeaderView* titles = w.grid()->horizontalHeader();
    // Five pixels inside the section: far enough from its left edge for the press to count as a
    // click on the title and not as taking hold of the border between two columns.
    auto clickTitle = [titles](int column) {
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 5, 5));
    };
    // The current cell, and any cell held across the order, stay with their person.
    w.selectCell(t.key("p_aisha"), RotaColumn::column(1));
    // A persistent index follows its line only if the model moves it along while it changes the
    // layout. Kept on Thomas, it shows that the model does so.
    const QPersistentModelIndex held = w.model()->index(t.line("p_thomas"), RotaColumn::kName);
    clickTitle(RotaColumn::kAssignment);
    QCOMPARE(layouts.size(), 1);
    QVERIFY(t.line("p_thomas") < t.line("p_aisha"));
    QCOMPARE(w.currentSelection().personRef, t.key("p_aisha"));
    QCOMPARE(held.row(), t.line("p_thomas"));
    QString previous;
    // Each shift may not come before the one above it, ignoring case. Starting from an empty
    // string lets the first line be anything, and lines without a shift belong at the top.
    for (int line = 0; line < w.model()->rowCount(); ++line) {
        const QString shift = w.model()->index(line, RotaColumn::kAssignment).data().toString();
        QVERIFY2(previous.compare(shift, Qt::CaseInsensitive) <= 0, qPrintable(shift));
        previous = shift;
    }
    // The name is read through the line found by key, so keys and displayed rows must have moved
    // together.
    QCOMPARE(w.model()->index(t.line("p_aisha"), RotaColumn::kName).data().toString(),
             QStringLiteral("Aisha Begum"));

    // The count stays at 1, so a click on a day title does not even cause an order that happens to
    // come out the same.
    clickTitle(RotaColumn::column(3));
    QCOMPARE(layouts.size(), 1);
    clickTitle(RotaColumn::kName);
    QCOMPARE(layouts.size(), 2);
    QVERIFY(t.line("p_aisha") < t.line("p_thomas"));
}

void RotaWindowTest::storedColoursReachTheGrid_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("expected");
    // Stored with red in the low byte: 255 is red, 16711680 blue; swapped channels fail both.
    const QString red = QStringLiteral("255");
    // 16711680 is 255 x 65536, a full third byte with the two lower ones empty, just as 255 is a
    // full lowest byte.
    const QString blue = QStringLiteral("16711680");
    const QString font = QStringLiteral("FONT");
    const QString brush = QStringLiteral("BRUSH");
    QTest::newRow("name in red") << font << QStringLiteral("NameColor") << int(RotaColumn::kName)
                                 << red << QColor(Qt::red);
    QTest::newRow("shift in blue") << font << QStringLiteral("ShiftColor")
                                   << int(RotaColumn::kAssignment) << blue << QColor(Qt::blue);
    QTest::newRow("Monday's duties in red")
        << font << QStringLiteral("MonColor") << RotaColumn::column(1) << red << QColor(Qt::red);
    QTest::newRow("Tuesday filled red")
        << brush << QStringLiteral("TueColor") << RotaColumn::column(2) << red << QColor(Qt::red);
    QTest::newRow("Wednesday filled blue")
        << brush << QStringLiteral("WedColor") << RotaColumn::column(3) << blue << QColor(Qt::blue);
}

// A cell's stored colour reaches the grid as that colour: a text colour as the model's
// foreground, a day's fill as the model's background and as the pixels the grid draws.
void RotaWindowTest::storedColoursReachTheGrid()
{
    QFETCH(QString, style);
    QFETCH(QString, field);
    QFETCH(int, column);
    QFETCH(QString, stored);
    QFETCH(QColor, expected);
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    t.rota.setCells(QStringLiteral("p_priya"), {{field, stored}});
    // The style decides whether the model gives a stored colour as text colour or as fill, so it
    // is set before the week is read again and the cell looked at.
    w.model()->setColourStyle(style);
    w.goToDate(w.week().firstDay());
    const QModelIndex index = w.model()->index(t.line("p_priya"), column);
    const bool fill = style == QLatin1String("BRUSH");
    QCOMPARE(index.data(fill ? Qt::BackgroundRole : Qt::ForegroundRole).value<QColor>(), expected);
    // The other role must give nothing, otherwise one stored colour would change both the text and
    // its ground.
    QVERIFY(!index.data(fill ? Qt::ForegroundRole : Qt::BackgroundRole).isValid());
    // Letters are drawn with blended edges, so no single pixel could be relied on to have the text
    // colour. For text the model's answer is the end of the check.
    if (!fill)
        return;
    RotaGridView* grid = w.grid();
    grid->resize(900, 400);
    w.selectCell(t.key("p_sophie"), RotaColumn::kName); // the current cell is drawn highlighted
    const QRect rect = grid->visualRect(index);
    const QImage picture = grid->viewport()->grab().toImage();
    // Two pixels in from the left and two up from the bottom: inside the fill, clear of the border
    // and of the text in the middle.
    QCOMPARE(QColor(picture.pixel(rect.bottomLeft() + QPoint(2, -2))), expected);
}

void RotaWindowTest::navigationAcrossTheYearEnd()
{
    // 27 December 2027 is a Monday, the start of that year's last week.
    Window t(QDate(2027, 12, 27));
    RotaWindow& w = *t.window;
    QCOMPARE(w.week().week(), 52);

    // The following Monday is 3 January 2028. Its week contains 4 January and is therefore week 1
    // by the ISO rule, so week and year have to change together.
    w.nextWeek();
    QCOMPARE(w.week().week(), 1);
    QCOMPARE(w.week().year(), 2028);
    QCOMPARE(w.week().firstDay(), QDate(2028, 1, 3));
    QVERIFY(w.headerSubtitle()->text().contains(QStringLiteral("Week 1")));
    QVERIFY(w.model()
                ->headerData(RotaColumn::column(1), Qt::Horizontal)
                .toString()
                .contains(QStringLiteral("03")));

    // Going back must restore the year as well; week 52 with the year still at 2028 would be a
    // different week.
    w.priorWeek();
    QCOMPARE(w.week().week(), 52);
    QCOMPARE(w.week().year(), 2027);
}

void RotaWindowTest::weeklyNotesRowMadeOnEntryAndStoredOnLeaving()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    // The notes table is read directly, past RotaAnnotations, because the test is about how many
    // rows exist and not just about the text.
    Table notes(w.week().app().database, Schema::rotaNotes());
    // Selects by department, week and year, the three values that identify a week's notes. They
    // are taken from the window's week at each call.
    const auto weekNotes = [&] {
        return notes.select(Selection()
                                .where(QStringLiteral("DepartmentRef"), w.week().departmentRef())
                                .where(QStringLiteral("WeekRef"), w.week().weekRef())
                                .where(QStringLiteral("Year"), w.week().yearText()));
    };
    QCOMPARE(weekNotes().size(), 0);
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);

    QApplication::sendEvent(w.notesMemo(), &in);
    // Entering is enough to make the row, before a character has been typed.
    QCOMPARE(weekNotes().size(), 1);
    w.notesMemo()->setPlainText(QStringLiteral("Fire drill Tuesday"));
    QApplication::sendEvent(w.notesMemo(), &out);
    // Entering a second time must find the row made before and not add another, hence the count of
    // one again after it.
    QApplication::sendEvent(w.notesMemo(), &in);

    QCOMPARE(weekNotes().size(), 1);
    QCOMPARE(weekNotes().first().text(QStringLiteral("Notes")),
             QStringLiteral("Fire drill Tuesday"));
    // The next week has notes of its own.
    w.nextWeek();
    QVERIFY(w.notesMemo()->toPlainText().isEmpty());
}

void RotaWindowTest::savedTextsComeBack()
{
    Window t;
    {
        RotaWindow& w = *t.window;
        w.addStaff();
        w.setColumnShown(RotaColumn::kComment, true);
        w.setNotesShown(false);
        w.setHeaderShown(false);
        w.setColumnShown(RotaColumn::kNormalHours, true);
        w.setColumnShown(RotaColumn::kOtherHours, true);
        w.setView(RotaView::DutyNames);
        w.grid()->setColumnWidth(RotaColumn::kName, 140);
        w.saveState();
    }
    const QStringList saved = t.window->otherInfo();
    QCOMPARE(saved.size(), 9);
    // The first two entries are left out, as they hold sizes that depend on the layout. Of the
    // rest, the three F stand for the notes, the header and the overtime hours, which are not
    // shown, and the 1 is the duty names view. The order is the stored format, so moving an entry
    // would misread settings already saved.
    QCOMPARE(saved.mid(2), (QStringList{u"T"_s, u"F"_s, u"F"_s, u"T"_s, u"F"_s, u"1"_s, u"T"_s}));

    t.window = t.makeWindow();

    // The list is compared whole, including the two sizes, so saving and restoring must be exact
    // opposites.
    QCOMPARE(t.window->otherInfo(), saved);
    QCOMPARE(t.window->view(), RotaView::DutyNames);
    QVERIFY(t.window->headerPanel()->isHidden());
    QVERIFY(t.window->notesPanel()->isHidden());
    QVERIFY(t.window->grid()->isColumnHidden(RotaColumn::kOvertimeHours));
    QCOMPARE(t.window->grid()->columnWidth(RotaColumn::kName), 140);
}

void RotaWindowTest::notesPanelKeepsItsHeight()
{
    Window t;
    t.window->addStaff();
    t.window->show();
    // A splitter has real sizes once it has been laid out, so the window has to be on screen
    // before they are read or set.
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    auto* splitter = qobject_cast<QSplitter*>(t.window->notesPanel()->parentWidget());
    QVERIFY(splitter);
    const QList<int> sizes = splitter->sizes();
    // The sum is kept: what the notes do not take goes to the upper part. With a different sum the
    // splitter would share out the space in proportion and the notes would not end up at 173.
    splitter->setSizes({sizes.at(0) + sizes.at(1) - 173, 173});
    QCOMPARE(t.window->notesPanel()->height(), 173);
    t.window->saveState();
    QCOMPARE(t.window->otherInfo().at(1), QStringLiteral("173"));

    t.window = t.makeWindow();
    t.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    QCOMPARE(t.window->notesPanel()->height(), 173);
}

void RotaWindowTest::frameOpensOneWindowPerDepartmentAndForwardsItsMenu()
{
    RotaFixture rota;
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("state.ini")), QSettings::IniFormat);
    FrameWindow frame(rota.app(), settings);
    FrameWindow::Openers openers;
    // The opener is kept by the frame and refers back to it. That works because it cannot be
    // called once the frame is gone.
    openers.rota = [&frame](const QString& department) { RotaWindow::open(frame, department); };
    frame.setOpeners(openers);

    // Opening the same ward twice must bring the first window forward, and a ward that does not
    // exist must open nothing, so three calls leave one window.
    frame.openRota(QStringLiteral("Ward 7"));
    frame.openRota(QStringLiteral("Ward 7"));
    frame.openRota(QStringLiteral("No Such Ward"));

    QCOMPARE(frame.childWindows().size(), 1);
    auto* window = qobject_cast<RotaWindow*>(frame.activeChild());
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Weekly Rota - Ward 7"));
    CommandTable& commands = frame.commands();
    QVERIFY(!commands.action(Command::AutoAllocate)->isEnabled());

    CellClipboard::instance().clear();
    commands.run(Command::AddStaff);
    QVERIFY(commands.action(Command::AutoAllocate)->isEnabled());
    // The frame's print service and property window reach the window.
    QVERIFY(commands.action(Command::Print)->isEnabled());
    QVERIFY(commands.action(Command::Properties)->isEnabled());
    QVERIFY(!commands.action(Command::Paste)->isEnabled());
    commands.run(Command::Copy);
    QVERIFY(commands.action(Command::Paste)->isEnabled());
    // Show Shift History opens the one property window on the history by person.
    QString shown;
    // Answers from inside the dialog: the first tab and the selected history view are written down
    // while it is open, then it is rejected so that nothing is stored.
    whenDialogShows([&shown](QWidget* dialog) {
        auto* properties = qobject_cast<PropertyWindow*>(dialog);
        QVERIFY(properties);
        shown = properties->pages()->tabText(0) + QLatin1Char('/') +
                properties->findChild<QComboBox*>(QStringLiteral("historyView"))->currentText();
        properties->reject();
    });
    // Returns after the dialog has been answered, so the text it left in "shown" can be compared
    // on the next line.
    commands.run(Command::ShowHistory);
    QCOMPARE(shown, QStringLiteral("Shift History/History by Staff"));
    QCOMPARE(frame.propertyWindow()->result(), int(QDialog::Rejected));
    // Properties opens the current line's row with its allocation page.
    whenDialogShows([&shown](QWidget* dialog) {
        auto* properties = qobject_cast<PropertyWindow*>(dialog);
        QVERIFY(properties);
        shown =
            properties->pages()->tabText(0) + QLatin1Char('/') + properties->pages()->tabText(1);
        properties->reject();
    });
    // The same property window as before, now with other pages: the row's own page first and its
    // allocation second.
    commands.run(Command::Properties);
    QCOMPARE(shown, QStringLiteral("Rota/Shift/Duty Allocation"));
    commands.action(Command::ViewDutyCover)->trigger();
    QCOMPARE(window->view(), RotaView::DutyCover);
    QVERIFY(commands.action(Command::ViewDutyCover)->isChecked());
    QVERIFY(!commands.action(Command::AutoAllocate)->isEnabled());
}

// Every key of the frame, its menus, its sub-windows and an open rota window is bound once, so
// each reaches its command: Ctrl+W clears the week instead of clashing with the sub-window's
// own close.
void RotaWindowTest::everyKeyOfTheFrameAndARotaHasOneOwner()
{
    RotaFixture rota;
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("state.ini")), QSettings::IniFormat);
    FrameWindow frame(rota.app(), settings);
    FrameWindow::Openers openers;
    openers.rota = [&frame](const QString& department) { RotaWindow::open(frame, department); };
    frame.setOpeners(openers);
    frame.show();
    // Keys bound to actions are delivered in the active window, so the frame is activated, and
    // waited for, before any key is tried.
    QApplication::setActiveWindow(&frame);
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    frame.openRota(QStringLiteral("Ward 7"));
    auto* window = qobject_cast<RotaWindow*>(frame.activeChild());
    QVERIFY(window);
    window->addStaff();

    // Maps each key to the first owner met. The owner is a text made of object name and caption,
    // which makes the failure message readable.
    QHash<QKeySequence, QString> owners;
    QStringList clashes;
    auto own = [&](const QKeySequence& key, const QString& owner) {
        if (key.isEmpty())
            return;
        // The same key under the same owner is no clash; it is when a second owner turns up that
        // Qt would find the key ambiguous and run neither.
        if (owners.contains(key) && owners.value(key) != owner)
            clashes.append(key.toString() + QStringLiteral(": ") + owners.value(key) +
                           QStringLiteral(", ") + owner);
        owners.insert(key, owner);
    };
    // findChildren goes through the whole tree, so the open rota window and the sub-windows inside
    // the frame are covered too.
    for (QAction* action : frame.findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts())
            own(key, action->objectName() + QLatin1Char('/') + action->text());
    }
    // Shortcuts can also be bound without an action, so they are gathered separately and into the
    // same map.
    for (QShortcut* shortcut : frame.findChildren<QShortcut*>())
        own(shortcut->key(), shortcut->objectName());
    QCOMPARE(clashes, QStringList());

    const QString priya = rota.key(QStringLiteral("p_priya"));
    rota.setCells(QStringLiteral("p_priya"), {{QStringLiteral("WedAM"), QStringLiteral("Trg")}});
    window->goToDate(window->week().firstDay());
    window->selectCell(priya, RotaColumn::column(3));
    window->grid()->setFocus();
    QTest::keyClick(window->grid(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(window->week().row(priya)->text(QStringLiteral("WedAM")).isEmpty());
    // Had the key reached the sub-window's close instead, the frame would no longer have this
    // window as its active child.
    QVERIFY(frame.activeChild() == window);
}

void RotaWindowTest::weekCheckMarksTheCellAndListsIt()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    const PersonWeek aisha = w.week().personWeek(t.key("p_aisha"));
    // Late on Monday followed by Early on Tuesday. Early begins at 07:00, so the 10 hours of rest
    // in the expected text put the end of Late at 21:00, one hour short of the required 11.
    QVERIFY(w.week().history().recordDayDuty(aisha, 1, t.key("d_late")));
    QVERIFY(w.week().history().recordDayDuty(aisha, 2, t.key("d_early")));
    // The duties were recorded in the history behind the window, so the week is read again before
    // the marks are looked at.
    w.goToDate(w.week().firstDay());

    const QString reason =
        QStringLiteral("Aisha Begum: 10 h rest before Early on Tue 02 Mar, 11 h required");
    const auto mark = [&](int column) {
        return w.model()->index(t.line("p_aisha"), column).data(RotaWeekModel::WorkingTimeRole);
    };
    // The mark belongs on the day that begins too early, not on the one before it, which the next
    // check wants empty.
    QVERIFY2(mark(RotaColumn::column(2)).toString().contains(reason),
             qPrintable(mark(RotaColumn::column(2)).toString()));
    QVERIFY(mark(RotaColumn::column(1)).toString().isEmpty());

    t.commands.updateState();
    QVERIFY(t.commands.action(Command::CheckWeek)->isEnabled());
    t.commands.action(Command::CheckWeek)->trigger();
    QVERIFY(w.checkDialog() && w.checkDialog()->isVisible());
    QListWidget* list = w.checkDialog()->list();
    const auto items = list->findItems(reason, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    // The selection is moved to somebody else first, so that landing on Aisha's Tuesday can come
    // from the click in the list alone.
    w.selectCell(t.key("p_priya"), RotaColumn::kName);
    // The signal is sent directly in place of a mouse click, so the test does not depend on where
    // the item lies in the list.
    emit list->itemClicked(items.first());
    const CellSelection at = w.currentSelection();
    QCOMPARE(at.personRef, t.key("p_aisha"));
    QCOMPARE(at.column, RotaColumn::column(2));
    w.checkDialog()->close();
}

namespace {

// Every caption, menu item, button, tab, list item, hint and column title of a window and its
// dialogs, with where it was found; the user's own texts (names, headings) left out.
QStringList captionsOf(QWidget* window)
{
    QStringList found;
    // Puts the class and object name in front of each text, so a word left over can be traced to
    // its widget. Empty texts are dropped.
    auto add = [&found](const QObject* where, QString text) {
        text.remove(QStringLiteral("Shift+")); // a key, not a word
        if (!text.isEmpty())
            found.append(QLatin1String(where->metaObject()->className()) + QStringLiteral(" ") +
                         where->objectName() + QStringLiteral(": ") + text);
    };
    // A mark on any ancestor exempts everything beneath it, so a panel of the user's own texts
    // needs to be marked just once.
    auto own = [](const QWidget* widget) {
        for (const QWidget* w = widget; w; w = w->parentWidget()) {
            if (w->property("velstromTermsExempt").toBool())
                return false;
        }
        return true;
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren leaves out the widget it is called on, so the window is added by hand;
    // otherwise its own actions and tool tip would be missed.
    widgets.prepend(window);
    for (QWidget* widget : std::as_const(widgets)) {
        if (!own(widget))
            continue;
        for (QAction* action : widget->actions()) {
            add(action, action->text());
            add(action, action->toolTip());
        }
        add(widget, widget->toolTip());
        // One branch for each kind of widget that carries text in its own way. The actions and the
        // tool tip above are read for every widget that is not exempt, whatever its kind.
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(label, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button, button->text());
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            add(box, box->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs, tabs->tabText(i));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                add(combo, combo->itemText(i));
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            // Just the titles are read from a view, not its cells, since those hold the week's
            // data. A view may have no model yet, which the condition above allows for.
            for (int c = 0; c < view->model()->columnCount(); ++c)
                add(view, view->model()->headerData(c, Qt::Horizontal).toString());
        }
    }
    return found;
}

} // namespace

// With every term configured, no built-in word is left in any window: the frame, a rota window
// with its menus and dialogs, a year planner, the property window and the picker; and changed
// words later reach the windows already open, their titles among them.
void RotaWindowTest::configuredWordsReachEveryWindow()
{
    RotaFixture rota;
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("state.ini")), QSettings::IniFormat);
    FrameWindow frame(rota.app(), settings);
    // Read from the options once the database is open; set here as the options would.
    Terms& terms = rota.app().terms;
    terms.rota = QStringLiteral("Roster");
    terms.staff = QStringLiteral("Personnel");
    terms.shifts = QStringLiteral("Tasks");
    terms.shift = QStringLiteral("Task");
    terms.weeklyRota = QStringLiteral("Weekly Roster");
    terms.department = QStringLiteral("Unit");
    terms.yearPlanner = QStringLiteral("Leave Chart");
    terms.duty = QStringLiteral("Job");
    terms.duties = QStringLiteral("Jobs");
    terms.normal = QStringLiteral("Regular");
    terms.overtime = QStringLiteral("Extra");
    FrameWindow::Openers openers;
    openers.rota = [&frame](const QString& department) { RotaWindow::open(frame, department); };
    openers.yearPlanner = [&frame](const QString& department, const QString& owner, int year) {
        YearPlannerWindow::open(frame, department, owner, year);
    };
    frame.setOpeners(openers);
    frame.applyChangedTerms(); // as the first showing does
    frame.show();

    frame.openRota(QStringLiteral("Ward 7"));
    auto* window = qobject_cast<RotaWindow*>(frame.activeChild());
    QVERIFY(window);
    const QStringList emptyWeek = captionsOf(window); // the panel offered while nobody is on it
    window->addStaff();
    QVERIFY(window->model()->rowCount() > 0);
    // Pop-ups and dialogs made later take the words as they open.
    for (QWidget* later : std::initializer_list<QWidget*>{
             window->gridMenu(), window->footnoteDialog(), window->editDialog(), frame.picker(),
             frame.propertyWindow()}) {
        later->show();
        later->hide();
    }
    frame.openYearPlanner(QStringLiteral("Ward 7"));
    // The rota window and the year planner, each opened once.
    QCOMPARE(frame.childWindows().size(), 2);

    // Whole words, in any case. The word boundaries matter because class and object names stand in
    // the searched text: "addStaffButton" contains "Staff" but does not match.
    const QRegularExpression builtIn(
        QStringLiteral("\\b(staff|shifts?|rota|department|duty|duties|normal|overtime|"
                       "year planner)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList left = emptyWeek.filter(builtIn);
    // Top-level widgets include dialogs that are hidden at the moment, which is why those shown
    // and hidden above are still searched.
    for (QWidget* top : QApplication::topLevelWidgets())
        left += captionsOf(top).filter(builtIn);
    // A dialog is both a top-level window and a child of its owner, so the same caption can be
    // collected twice.
    left.removeDuplicates();
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
    QCOMPARE(window->windowTitle(), QStringLiteral("Weekly Roster - Ward 7"));

    // The options change a word: every open window follows, from its built-in texts.
    terms.rota = QStringLiteral("Schedule");
    terms.weeklyRota = QStringLiteral("Weekly Schedule");
    frame.applyChangedTerms();
    QCOMPARE(window->windowTitle(), QStringLiteral("Weekly Schedule - Ward 7"));
    QStringList stale;
    for (QWidget* top : QApplication::topLevelWidgets())
        stale += captionsOf(top).filter(QStringLiteral("Roster"));
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QLatin1Char('\n'))));
    frame.openRota(QStringLiteral("Ward 7"));
    QCOMPARE(frame.childWindows().size(), 2); // found again under its new title
    frame.close();
}

// The corner marks are 6 x 6 and the mouse finds them anywhere on them.
void RotaWindowTest::cornerMarksAreLargeEnoughToPointAt()
{
    // QRect counts its last pixel as inside, so this cell ends at x 179 and y 63. The top mark
    // covers x 174 to 179 and y 40 to 45, the bottom one the same columns and y 58 to 63.
    const QRect cell(100, 40, 80, 24);
    using Corner = RotaGridView::Corner;
    QCOMPARE(RotaGridView::cornerAt(cell, QPoint(cell.right() - 5, cell.top() + 5)),
             Corner::TopRight);
    QCOMPARE(RotaGridView::cornerAt(cell, QPoint(cell.right() - 5, cell.bottom() - 5)),
             Corner::BottomRight);
    // Eight pixels in from the right is x 171, outside the mark, while x 174 above is its
    // innermost column. The point on the right edge at half height lies between the two marks and
    // belongs to neither.
    QCOMPARE(RotaGridView::cornerAt(cell, QPoint(cell.right() - 8, cell.top())), Corner::None);
    QCOMPARE(RotaGridView::cornerAt(cell, QPoint(cell.right(), cell.center().y())), Corner::None);

    Window t;
    t.window->addStaff();
    // A count of two duties is enough for the split mark; no allocation has to be made for it.
    t.rota.setCells(QStringLiteral("p_priya"),
                    {{QStringLiteral("TueDuties"), QStringLiteral("2")}});
    t.window->goToDate(t.window->week().firstDay());
    RotaGridView* grid = t.window->grid();
    grid->resize(900, 400);
    const QModelIndex index = t.window->model()->index(t.line("p_priya"), RotaColumn::column(2));
    QVERIFY(index.data(RotaWeekModel::SplitMarkRole).toBool());
    t.window->selectCell(t.key("p_sophie"), RotaColumn::kName); // not highlighted itself
    const QRect rect = grid->visualRect(index);
    const QImage picture = grid->viewport()->grab().toImage();
    // The split mark fills the cell's bottom-right 6 x 6 in blue.
    for (const QPoint& at : {rect.bottomRight() - QPoint(5, 5), rect.bottomRight() - QPoint(2, 2)})
        QCOMPARE(QColor(picture.pixel(at)), QColor(Qt::blue));
}

// The grid draws all of its viewport itself: the grid lines at a cell's right and foot, and the
// empty space beside the last column and below the last line.
void RotaWindowTest::theGridDrawsItsLinesAndEmptySpace()
{
    Window t;
    t.window->addStaff();
    t.window->goToDate(t.window->week().firstDay());
    RotaGridView* grid = t.window->grid();
    t.window->resize(1400, 700);
    // The new size reaches the grid through pending events. They are run here because the window
    // is not shown and nothing else would process them.
    QCoreApplication::processEvents();
    t.window->selectCell(t.key("p_sophie"), RotaColumn::kName);
    const QModelIndex day = t.window->model()->index(t.line("p_priya"), RotaColumn::column(3));
    const QRect cell = grid->visualRect(day);
    QStyleOptionViewItem option;
    // The line colour is the style's decision and is asked for with an option set up from the
    // grid, so the test follows the platform's style instead of fixing a colour.
    option.initFrom(grid);
    const QColor gridColour = QColor::fromRgba(
        QRgb(grid->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, grid)));
    const QColor base = grid->viewport()->palette().color(QPalette::Base);
    // If the two colours were the same, every check below would pass without a single line being
    // drawn.
    QVERIFY(gridColour != base);
    const QPoint atViewport = grid->viewport()->pos();
    // The whole grid is grabbed, with its headers, so a point in the viewport has to be shifted by
    // the viewport's place in it. Each call takes a new picture.
    auto pixel = [&](const QPoint& at) {
        return QColor(grid->grab().toImage().pixel(at + atViewport));
    };
    // With the grid shown, visualRect leaves out the line, so the line lies one pixel beyond the
    // cell's right and bottom edges.
    QCOMPARE(pixel(QPoint(cell.right() + 1, cell.center().y())), gridColour);
    QCOMPARE(pixel(QPoint(cell.center().x(), cell.bottom() + 1)), gridColour);
    QCOMPARE(pixel(QPoint(cell.center().x(), cell.center().y() + 2)), base);

    int lastRight = 0;
    // Looks for the furthest right edge among the visible columns. A hidden column has no place on
    // screen and is passed over.
    for (int c = 0; c < RotaColumn::kCount; ++c)
        if (!grid->isColumnHidden(c))
            lastRight = std::max(lastRight, grid->columnViewportPosition(c) + grid->columnWidth(c));
    // Makes sure that there is empty space beside the last column, so the sample taken 10 pixels
    // beyond it is neither on a cell nor outside the viewport.
    QVERIFY2(lastRight + 20 < grid->viewport()->width(),
             qPrintable(QStringLiteral("%1 %2").arg(lastRight).arg(grid->viewport()->width())));
    QCOMPARE(pixel(QPoint(lastRight + 10, cell.center().y())), base);
    const int lastLine = t.window->model()->rowCount() - 1;
    const int foot = grid->rowViewportPosition(lastLine) + grid->rowHeight(lastLine);
    // The same precaution below the last line.
    QVERIFY(foot + 20 < grid->viewport()->height());
    QCOMPARE(pixel(QPoint(cell.center().x(), foot + 10)), base);
}

// Pages of the week's rows that cannot be read: the window shows no lines rather than those it
// could read, says why in the grid's place, and offers no staff to add to the unread week.
void RotaWindowTest::aWeekThatCannotBeReadIsNotShownInPart()
{
    if (Testing::onServer())
        QSKIP("damaged pages are a file's; a server keeps its own pages sound");
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    QVERIFY(w.model()->rowCount() > 0);
    // Done after the rows have been read once successfully, so the failure below comes from
    // reading again and must replace lines that were already on show.
    QVERIFY(Testing::damageRotaRows(t.rota.app().database.filePath()));
    w.showWeek();
    // The old lines must go as well; left standing, they would pass for the week's real content.
    QCOMPARE(w.model()->rowCount(), 0);
    QVERIFY(!w.model()->readFailure().isEmpty());
    QCOMPARE(w.findChild<QStackedWidget*>()->currentWidget(), w.emptyPanel());
    const auto* text = w.emptyPanel()->findChild<QLabel*>(QStringLiteral("weekReadFailure"));
    // The window is not shown, so visibility is asked relative to the panel: shown there means
    // that it would be seen.
    QVERIFY(text->isVisibleTo(w.emptyPanel()));
    QVERIFY2(text->text().startsWith(QStringLiteral("This week could not be read: ")),
             qPrintable(text->text()));
    QVERIFY(!w.emptyPanel()
                 ->findChild<QPushButton*>(QStringLiteral("addStaffButton"))
                 ->isVisibleTo(w.emptyPanel()));
    // The action is checked as well as the button, since the command could otherwise still be
    // given from a menu or by its key.
    t.commands.updateState();
    QVERIFY(!t.commands.action(Command::AddStaff)->isEnabled());
}

// A long name widens its column; a comment too long for its cell ends in an ellipsis with the
// whole text in the hint; scrolled sideways, names and shifts stay at the left edge.
void RotaWindowTest::longTextsAndSidewaysScrolling()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    const QString name = QStringLiteral("Maximilian Featherstone");
    const QString comment = QStringLiteral("Mentoring two new starters");
    t.rota.setCells(QStringLiteral("p_priya"),
                    {{QStringLiteral("PeopleName"), name}, {QStringLiteral("BriefNote"), comment}});
    w.setColumnShown(RotaColumn::kComment, true);
    // Narrow on purpose: with the comment column added the columns need more than 520 pixels,
    // which gives the sideways scrolling something to do.
    w.resize(520, 400);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.goToDate(w.week().firstDay());
    RotaGridView* grid = w.grid();
    QFont bold = grid->font();
    // Measured in bold, the wider form, so the column is wide enough for the name in either
    // weight.
    bold.setBold(true);
    QVERIFY(grid->columnWidth(RotaColumn::kName) > QFontMetrics(bold).horizontalAdvance(name));

    const QModelIndex tuesday = w.model()->index(t.line("p_priya"), RotaColumn::column(2));
    QCOMPARE(grid->hintAt(grid->visualRect(tuesday).center()), QString()); // fits: no hint
    const QModelIndex note = w.model()->index(t.line("p_priya"), RotaColumn::kComment);
    QCOMPARE(note.data().toString(), comment);
    // The comment lies far to the right. It must be scrolled into view first, or the point taken
    // from its rectangle would be outside what the mouse can reach.
    grid->scrollTo(note);
    const QRect cell = grid->visualRect(note);
    const QString drawn = RotaCellDelegate::shownText(grid->font(), comment, cell.width());
    // U+2026 is the single ellipsis character. The length is compared too, since a text that
    // merely had the character added would not have been shortened.
    QVERIFY2(drawn.endsWith(QChar(0x2026)) && drawn.size() < comment.size(), qPrintable(drawn));
    QCOMPARE(grid->hintAt(cell.center()), comment);

    // Scrolled to the far right, the frozen part still shows names and shifts at the left edge
    // and a click on a name there makes that line current.
    RotaGridView* frozen = grid->frozenView();
    QVERIFY(frozen && frozen->isVisible());
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    // Without any way to scroll the checks on the frozen part would hold by themselves.
    QVERIFY(grid->horizontalScrollBar()->value() > 0);
    QCOMPARE(frozen->width(),
             grid->columnWidth(RotaColumn::kName) + grid->columnWidth(RotaColumn::kAssignment));
    const QModelIndex sophie = w.model()->index(t.line("p_sophie"), RotaColumn::kName);
    QCOMPARE(frozen->visualRect(sophie).left(), 0);
    // ... and draws them there: a line in view, not the current one, has its name written.
    const QModelIndex shown = frozen->indexAt(QPoint(5, frozen->viewport()->height() / 2))
                                  .siblingAtColumn(RotaColumn::kName);
    QVERIFY(shown.isValid() && shown.row() != grid->currentIndex().row());
    const QImage picture = grid->grab().toImage();
    // The rectangle is in the frozen view's own coordinates and the picture is of the whole grid,
    // so it is moved by the distance between the two.
    const QRect nameCell =
        frozen->visualRect(shown).translated(frozen->viewport()->mapTo(grid, QPoint()));
    const QColor base = grid->viewport()->palette().color(QPalette::Base);
    // Pixels of exactly the base colour count as blank, opaque dark ones as ink; the blended edges
    // of the letters count as neither. More than 20 inked means that something is written, more
    // than half blank that it is text and not a filled block.
    int inked = 0;
    int blank = 0;
    for (int x = nameCell.left(); x <= nameCell.right(); ++x) {
        for (int y = nameCell.top(); y <= nameCell.bottom(); ++y) {
            const QColor colour = picture.pixelColor(x, y);
            blank += colour == base ? 1 : 0;
            inked += colour.alpha() == 255 && colour.lightness() < 128 ? 1 : 0;
        }
    }
    // The cell's ground with the name's letters on it.
    QVERIFY2(inked > 20 && blank > nameCell.width() * nameCell.height() / 2,
             qPrintable(QStringLiteral("%1 inked, %2 blank").arg(inked).arg(blank)));
    // The click goes to the frozen view, but the current cell and the focus must end up with the
    // main grid, so that the arrow keys go on working from there.
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(sophie).center());
    QCOMPARE(grid->currentIndex(), sophie);
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(grid));

    // A day made current while scrolled comes out from under the frozen part.
    w.selectCell(t.key("p_priya"), RotaColumn::column(1));
    // Being inside the viewport is not enough: the first frozenWidth pixels are covered by the
    // names and shifts, so the day must begin to the right of them.
    QVERIFY(grid->visualRect(grid->currentIndex()).left() >= grid->frozenWidth());
    // The grid was left scrolled to its far end, so a smaller value shows that selecting the day
    // scrolled it back.
    QVERIFY(grid->horizontalScrollBar()->value() < grid->horizontalScrollBar()->maximum());
}

// Supplies main with a QApplication, which widgets need. The moc file is included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(RotaWindowTest)
#include "tst_rotawindow.moc"
