// The year planner window in the frame on the sample ward: opened from the rota on its person
// and year, days marked with the keyboard and the picker, commands that follow the selection,
// footnotes, weekly notes, and the texts it keeps between runs.
#include "planner/plannerlegendbar.h"
#include "planner/yearchart.h"
#include "planner/yearplannerwindow.h"
#include "rota/footnotedialog.h"
#include "rota/rotawindow.h"
#include "rota/weeklynotespanel.h"

#include "app/commandtable.h"
#include "app/framewindow.h"
#include "config/pickerdialog.h"
#include "data/table.h"
#include "dialoganswers.h"
#include "framefixture.h"
#include "rotafixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;
using Velstrom::Testing::whenDialogShows;

namespace {

// The sample ward in a frame that opens rota and planner windows as the program does.
struct Frame : Testing::FrameFixture
{

    YearPlannerWindow* openPlanner(const char* owner = nullptr, int year = 2027)
    {
        return FrameFixture::openPlanner(owner ? key(owner) : QString(), year);
    }
    QString key(const char* name) const { return rota.key(QLatin1String(name)); }
    std::optional<Record> day(const char* owner, const QDate& date)
    {
        const QString ref = QLatin1String(owner) == QLatin1String("dept")
                                ? rota.week().departmentRef()
                                : key(owner);
        return rota.week().planner().dayRow(ref, date);
    }
    void click(int month, int day, Qt::KeyboardModifiers modifiers = {})
    {
        YearChart* chart = planner()->chart();
        QTest::mouseClick(chart, Qt::LeftButton, modifiers, chart->dayRect(month, day).center());
    }
};

} // namespace

class YearPlannerWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // A dialog a test waited for and never saw fails that test.
    void cleanup() { QCOMPARE(Testing::stopDialogAnswers(), 0); }
    void openedFromTheRotaAndMarkedByKeyboard();
    void commandsFollowTheSelection();
    void footnotesOnEverySelectedDay();
    void copyPasteAndColours();
    void weeklyNotesOfTheClickedWeek();
    void keptTextsComeBack();
    void undoAndRedoInThePlanner();
};

void YearPlannerWindowTest::openedFromTheRotaAndMarkedByKeyboard()
{
    Frame t;
    t.frame->openRota(QStringLiteral("Ward 7"));
    auto* rota = qobject_cast<RotaWindow*>(t.frame->activeChild());
    QVERIFY(rota);
    rota->goToDate(QDate(2027, 3, 1));
    rota->addStaff();
    rota->selectCell(t.key("p_priya"), 3);
    t.frame->commands().run(Command::PersonYearPlanner);

    YearPlannerWindow* planner = t.planner();
    QVERIFY(planner);
    QCOMPARE(t.frame->activeChild(), planner);
    QCOMPARE(planner->ownerBox()->currentText(), QStringLiteral("Priya Sharma"));
    QCOMPARE(planner->yearBox()->value(), 2027);
    QCOMPARE(planner->heading()->text(), QStringLiteral("Ward 7"));
    QCOMPARE(planner->headingCaption()->text(), QStringLiteral("Year Planner for"));
    // The legend shows the ward's standard days in their order.
    const QList<LegendEntry> legend = planner->legendBar()->entries();
    QCOMPARE(legend.size(), 9);
    QCOMPARE(legend.first().name, QStringLiteral("Holiday"));
    QCOMPARE(legend.first().colour, 40960);
    QCOMPARE(planner->chart()->legend().size(), 9);
    QCOMPARE(planner->legendBar()->items().size(), 9);

    // Monday 12 April, then Shift+Right to the Friday, then Ctrl+S and the picker.
    t.click(4, 12);
    YearChart* chart = planner->chart();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(chart, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(chart->selection().size(), 5);
    whenDialogShows([](QWidget* dialog) {
        auto* picker = qobject_cast<PickerDialog*>(dialog);
        QVERIFY(picker);
        picker->list()->setCurrentItem(
            picker->list()->findItems(QStringLiteral("Holiday"), Qt::MatchExactly).first());
        picker->accept();
    });
    QTest::keyClick(chart, Qt::Key_S, Qt::ControlModifier);
    for (int d = 12; d <= 16; ++d) {
        const auto row = t.day("p_priya", QDate(2027, 4, d));
        QVERIFY(row);
        QCOMPARE(row->text(QStringLiteral("StandardDay")), t.key("sd_holiday"));
    }
    QVERIFY(!t.day("p_priya", QDate(2027, 4, 17)));
    QCOMPARE(chart->cell(4, 16).colour, 40960);
    QCOMPARE(planner->statusLine()->text().endsWith(QStringLiteral(" - Holiday")), true);

    // The Rota tab brings the rota back to the front.
    planner->tabs()->tabBarClicked(1);
    QCOMPARE(t.frame->activeChild(), rota);
}

void YearPlannerWindowTest::commandsFollowTheSelection()
{
    Frame t;
    YearPlannerWindow* planner = t.openPlanner("p_thomas");
    QVERIFY(planner);
    for (Command command :
         {Command::Cut, Command::Copy, Command::DeleteCells, Command::ChooseColor, Command::Paste})
        QVERIFY2(!t.enabled(command), CommandTable::row(command).name);
    for (Command command : {Command::Footnote, Command::Refresh, Command::ApplyStandardDays,
                            Command::PlannerLegend, Command::Print})
        QVERIFY2(t.enabled(command), CommandTable::row(command).name);
    // The selected days' page and the summary of selected days wait for a selection.
    for (Command command : {Command::AvailabilitySummary, Command::Properties})
        QVERIFY2(!t.enabled(command), CommandTable::row(command).name);
    for (Command command : {Command::StandardDaySummary, Command::NationalHolidays})
        QVERIFY2(t.enabled(command), CommandTable::row(command).name);
    t.frame->commands().run(Command::Footnote);
    QCOMPARE(t.rota.prompter().texts().last(),
             QStringLiteral("Please select day(s) of the week to apply footnote information."));

    t.click(6, 1);
    QVERIFY(t.enabled(Command::Copy) && t.enabled(Command::DeleteCells));
    QVERIFY(t.enabled(Command::AvailabilitySummary) && t.enabled(Command::Properties));
    // The menu's standard days apply to the selection.
    QMenu* days = planner->standardDaysMenu();
    QCOMPARE(days->actions().size(), 9);
    QCOMPARE(days->actions().at(2)->objectName(), QStringLiteral("StandardDaysSub3"));
    days->actions().at(2)->trigger(); // Training
    QCOMPARE(t.day("p_thomas", QDate(2027, 6, 1))->text(QStringLiteral("StandardDay")),
             t.key("sd_training"));
    QTest::keyClick(planner->chart(), Qt::Key_Delete);
    QVERIFY(!t.day("p_thomas", QDate(2027, 6, 1)));

    // The view items show and hide the panels and keep their ticks.
    QAction* legend = t.frame->commands().action(Command::PlannerLegend);
    QVERIFY(legend->isChecked());
    legend->trigger();
    QVERIFY(!legend->isChecked());
    QVERIFY(planner->legendBar()->isHidden());
    t.frame->commands().run(Command::PlannerTitleBar);
    QVERIFY(planner->headerPanel()->isHidden());
}

void YearPlannerWindowTest::footnotesOnEverySelectedDay()
{
    Frame t;
    YearPlannerWindow* planner = t.openPlanner("p_lucy");
    t.click(9, 6);
    t.click(9, 8, Qt::ControlModifier);
    whenDialogShows([](QWidget* dialog) {
        auto* footnote = qobject_cast<FootnoteDialog*>(dialog);
        QVERIFY(footnote);
        QCOMPARE(footnote->windowTitle(), QStringLiteral("Lucy Chen - 8 Sep 2027"));
        footnote->memo()->setPlainText(QStringLiteral("Dentist"));
        footnote->accept();
    });
    t.frame->commands().run(Command::Footnote);
    QCOMPARE(t.day("p_lucy", QDate(2027, 9, 6))->text(QStringLiteral("NOTES")),
             QStringLiteral("Dentist"));
    QCOMPARE(t.day("p_lucy", QDate(2027, 9, 8))->text(QStringLiteral("NOTES")),
             QStringLiteral("Dentist"));
    QVERIFY(planner->chart()->cell(9, 8).footnote);
    QVERIFY(!planner->chart()->cell(9, 7).footnote);

    // Delete on the mark of a lone day removes that day's footnote, and its row.
    t.click(9, 8);
    whenDialogShows(
        [](QWidget* dialog) { qobject_cast<FootnoteDialog*>(dialog)->deleteButton()->click(); });
    YearChart* chart = planner->chart();
    QTest::mouseClick(chart, Qt::LeftButton, {},
                      chart->geometryForSize().footnoteMark(chart->dayRect(9, 8)).center());
    QVERIFY(!t.day("p_lucy", QDate(2027, 9, 8)));
    QVERIFY(t.day("p_lucy", QDate(2027, 9, 6)));
}

void YearPlannerWindowTest::copyPasteAndColours()
{
    Frame t;
    YearPlannerWindow* planner = t.openPlanner("p_kwame");
    planner->askColour = [](const QColor&) { return std::optional<QColor>(QColor(255, 0, 0)); };
    t.click(11, 1);
    t.frame->commands().run(Command::ChooseColor);
    QCOMPARE(t.day("p_kwame", QDate(2027, 11, 1))->integer(QStringLiteral("Color")), 255);
    t.click(11, 2);
    planner->standardDaysMenu()->actions().at(0)->trigger(); // Holiday
    t.click(11, 1);
    t.click(11, 2, Qt::ShiftModifier);
    t.frame->commands().run(Command::Copy);
    QVERIFY(t.enabled(Command::Paste));
    // Two copied days pasted from 30 November: December is not reached.
    t.click(11, 30);
    t.frame->commands().run(Command::Paste);
    QCOMPARE(t.day("p_kwame", QDate(2027, 11, 30))->integer(QStringLiteral("Color")), 255);
    QVERIFY(!t.day("p_kwame", QDate(2027, 12, 1)));
    t.click(11, 15);
    t.frame->commands().run(Command::Paste);
    QCOMPARE(t.day("p_kwame", QDate(2027, 11, 16))->text(QStringLiteral("StandardDay")),
             t.key("sd_holiday"));
    QCOMPARE(planner->chart()->selection().days(), (QList<ChartDay>{{11, 16}}));
    // Cut takes the days off and keeps them for pasting.
    t.frame->commands().run(Command::Cut);
    QVERIFY(!t.day("p_kwame", QDate(2027, 11, 16)));
    QVERIFY(t.enabled(Command::Paste));
}

void YearPlannerWindowTest::weeklyNotesOfTheClickedWeek()
{
    Frame t;
    YearPlannerWindow* planner = t.openPlanner();
    planner->notesMemo()->setFocus();
    QCOMPARE(
        t.rota.prompter().texts().last(),
        QStringLiteral("Please select one day of the week to apply weekly notes information."));
    t.click(3, 3);
    QCOMPARE(planner->selectedWeek(), 9);
    QCOMPARE(planner->notesCaption(), QStringLiteral("Weekly Notes - Week 9 (03/03/2027)"));
    planner->notesMemo()->setFocus();
    QVERIFY(planner->planner().weeklyNotes(9).row());
    QTest::keyClicks(planner->notesMemo(), QStringLiteral("Audit visit"));
    t.click(3, 10); // the next week: the notes are stored on leaving
    QCOMPARE(planner->planner().weeklyNotes(9).text(), QStringLiteral("Audit visit"));
    QCOMPARE(planner->notesMemo()->toPlainText(), QString());
    t.click(3, 4);
    QCOMPARE(planner->notesMemo()->toPlainText(), QStringLiteral("Audit visit"));
}

void YearPlannerWindowTest::keptTextsComeBack()
{
    Frame t;
    YearPlannerWindow* planner = t.openPlanner("p_sophie", 2028);
    planner->setLegendShown(false);
    planner->setHeaderShown(false);
    const QStringList texts = planner->otherInfo();
    QCOMPARE(texts.size(), 7);
    QCOMPARE(texts.mid(0, 3),
             (QStringList{QStringLiteral("Ward 7"), t.key("p_sophie"), QStringLiteral("2028")}));
    QCOMPARE(texts.mid(4),
             (QStringList{QStringLiteral("F"), QStringLiteral("T"), QStringLiteral("F")}));
    planner->parentWidget()->close();
    QVERIFY(!t.planner());

    // Opened again: the panels as they were; a desktop entry brings owner and year back too.
    planner = t.openPlanner();
    QVERIFY(planner->legendBar()->isHidden());
    QVERIFY(!t.frame->commands().action(Command::PlannerTitleBar)->isChecked());
    QCOMPARE(planner->ownerBox()->currentText(), QStringLiteral("*Ward 7"));
    // Asking for the open window on a person and year switches it.
    t.openPlanner("p_sophie", 2026);
    QCOMPARE(t.planner(), planner);
    QCOMPARE(planner->ownerBox()->currentText(), QStringLiteral("Sophie Turner"));
    QCOMPARE(planner->chart()->year(), 2026);
    // An owner who is not of the ward leaves the window on its owner.
    QVERIFY(!planner->selectOwner(QStringLiteral("424242")));
    QCOMPARE(planner->ownerBox()->currentText(), QStringLiteral("Sophie Turner"));
}

void YearPlannerWindowTest::undoAndRedoInThePlanner()
{
    Frame t;
    YearPlannerWindow* planner = t.openPlanner("p_thomas");
    QVERIFY(planner);
    QAction* undo = t.frame->commands().action(Command::Undo);
    QAction* redo = t.frame->commands().action(Command::Redo);
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());

    // Two steps: Training on 1 June, then the day cleared again.
    t.click(6, 1);
    planner->standardDaysMenu()->actions().at(2)->trigger(); // Training
    const int training = planner->chart()->cell(6, 1).colour;
    QTest::keyClick(planner->chart(), Qt::Key_Delete);
    QVERIFY(!t.day("p_thomas", QDate(2027, 6, 1)));
    QCOMPARE(undo->text(), QStringLiteral("&Undo Delete Cells"));

    // Ctrl+Z takes them back one at a time, the chart showing each, and Ctrl+Shift+Z redoes.
    QTest::keyClick(planner->chart(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(t.day("p_thomas", QDate(2027, 6, 1))->text(QStringLiteral("StandardDay")),
             t.key("sd_training"));
    QCOMPARE(planner->chart()->cell(6, 1).colour, training);
    QCOMPARE(undo->text(), QStringLiteral("&Undo Apply Standard Days"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo Delete Cells"));
    QTest::keyClick(planner->chart(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!t.day("p_thomas", QDate(2027, 6, 1)));
    QVERIFY(!undo->isEnabled());
    QTest::keyClick(planner->chart(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(t.day("p_thomas", QDate(2027, 6, 1))->text(QStringLiteral("StandardDay")),
             t.key("sd_training"));
    QCOMPARE(planner->chart()->cell(6, 1).colour, training);

    // The rota window keeps a stack of its own: the planner's steps are not among its steps.
    t.frame->openRota(QStringLiteral("Ward 7"));
    QVERIFY(qobject_cast<RotaWindow*>(t.frame->activeChild()));
    QVERIFY(!undo->isEnabled());
    QVERIFY(t.rota.prompter().messages().isEmpty());
}

QTEST_MAIN(YearPlannerWindowTest)
#include "tst_yearplannerwindow.moc"
