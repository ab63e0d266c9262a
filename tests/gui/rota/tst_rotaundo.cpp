// Undo and redo in the rota window: Ctrl+Z takes a paste back, Ctrl+Shift+Z does it again, the
// Edit items say what they would do, steps keep working after a move to another week, and an
// undo over somebody else's later change is refused.
#include "rota/rotawindow.h"

#include "app/commandtable.h"
#include "app/progressdialog.h"
#include "app/undohistory.h"
#include "data/table.h"
#include "rota/cellcommands.h"
#include "rota/rotagridview.h"
#include "rota/rotaweekmodel.h"
#include "rotafixture.h"
#include "tabledump.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace Velstrom;
using Velstrom::Testing::dumpTables;
using Velstrom::Testing::RotaFixture;

namespace {

// The window on the sample ward with the table's commands routed to it, and Undo and Redo
// reachable by their keys as the frame's Edit menu makes them.
struct Window
{
    Window()
    {
        settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("state.ini")),
                                               QSettings::IniFormat);
        RotaWindowServices services;
        services.commands = &commands;
        services.progress = &progress;
        window =
            std::make_unique<RotaWindow>(rota.app(), *settings, QStringLiteral("Ward 7"), services);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        RotaWindow* routed = window.get();
        commands.setRoute([routed] { return QList<CommandHandler*>{routed}; });
        QObject::connect(routed, &ChildWindow::commandStateChanged, &commands,
                         &CommandTable::updateState);
        window->addActions({commands.action(Command::Undo), commands.action(Command::Redo)});
        window->goToDate(rota.week().firstDay());
        window->addStaff();
        window->undoHistory()->stack()->clear(); // each test starts from the week with staff
        window->show();
        QApplication::setActiveWindow(window.get());
    }

    QString key(const char* name) const { return rota.key(QLatin1String(name)); }
    void allocateDuty(const char* person, const char* duty, int position)
    {
        QVERIFY(CellCommands(window->week())
                    .allocateManually(CellSelection::day(key(person), position),
                                      CellCommands::PickKind::Duty, key(duty)));
    }
    QString shown(const char* person, int position) const
    {
        RotaWeekModel* model = window->model();
        return model->index(model->lineOf(key(person)), RotaColumn::column(position))
            .data()
            .toString();
    }
    QAction* undo() { return commands.action(Command::Undo); }
    QAction* redo() { return commands.action(Command::Redo); }
    Database& db() { return rota.app().database; }

    RotaFixture rota;
    QTemporaryDir dir;
    CommandTable commands;
    ProgressDialog progress;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<RotaWindow> window;
};

} // namespace

class RotaUndoTest : public QObject
{
    Q_OBJECT

private slots:
    void ctrlZTakesBackAPaste();
    void undoRefusedOverAnotherWindowsChange();
};

void RotaUndoTest::ctrlZTakesBackAPaste()
{
    Window t;
    QVERIFY(QTest::qWaitForWindowActive(t.window.get()));
    t.allocateDuty("p_priya", "d_early", 1);
    t.allocateDuty("p_priya", "d_late", 2);
    t.allocateDuty("p_david", "d_late", 6);
    t.window->showWeek();            // written behind the window's back: shown afresh
    QVERIFY(!t.undo()->isEnabled()); // what the week was made with is no step of the window's
    QCOMPARE(t.undo()->text(), QStringLiteral("&Undo"));

    t.window->selectDays(t.key("p_priya"), 1, 2);
    t.commands.run(Command::Copy);
    QVERIFY(!t.undo()->isEnabled()); // copying changes nothing
    const auto beforePaste = dumpTables(t.db());
    const QString shownBefore = t.shown("p_david", 6);
    t.window->selectCell(t.key("p_david"), RotaColumn::column(6));
    t.commands.run(Command::Paste);
    const auto afterPaste = dumpTables(t.db());
    QVERIFY(afterPaste != beforePaste);
    QVERIFY(t.shown("p_david", 6) != shownBefore);
    QVERIFY(t.undo()->isEnabled());
    QCOMPARE(t.undo()->text(), QStringLiteral("&Undo Paste Cells"));
    QVERIFY(!t.redo()->isEnabled());

    t.window->grid()->setFocus();
    QTest::keyClick(t.window->grid(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(dumpTables(t.db()), beforePaste);
    QCOMPARE(t.shown("p_david", 6), shownBefore); // the grid shows it again
    QVERIFY(!t.undo()->isEnabled());
    QCOMPARE(t.redo()->text(), QStringLiteral("&Redo Paste Cells"));

    QTest::keyClick(t.window->grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(dumpTables(t.db()), afterPaste);
    QCOMPARE(t.undo()->text(), QStringLiteral("&Undo Paste Cells"));

    // The steps are rows, not weeks: on the next week, with staff added there as a step of its
    // own, both are still there and go back newest first.
    const QDate pasteWeek = t.window->week().firstDay();
    t.window->nextWeek();
    QVERIFY(t.window->week().firstDay() != pasteWeek);
    t.window->addStaff();
    QCOMPARE(t.undo()->text(), QStringLiteral("&Undo Add Staff To Rota"));
    t.commands.run(Command::Undo);
    QCOMPARE(dumpTables(t.db()), afterPaste);
    QCOMPARE(t.undo()->text(), QStringLiteral("&Undo Paste Cells"));
    t.commands.run(Command::Undo);
    QCOMPARE(dumpTables(t.db()), beforePaste);
    t.window->priorWeek();
    QCOMPARE(t.shown("p_david", 6), shownBefore);
    // The one message was the question before pasting over David's allocated day; none failed.
    QCOMPARE(t.rota.prompter().texts().size(), 1);
    QVERIFY(t.rota.prompter().texts().first().startsWith(QStringLiteral("The paste replaces")));
}

void RotaUndoTest::undoRefusedOverAnotherWindowsChange()
{
    Window t;
    t.window->selectCell(t.key("p_priya"), RotaColumn::column(3));
    QVERIFY(t.window->week().row(t.key("p_priya")));
    t.allocateDuty("p_david", "d_late", 6);
    t.window->selectDays(t.key("p_david"), 6, 6);
    t.commands.run(Command::Copy);
    t.window->selectCell(t.key("p_priya"), RotaColumn::column(3));
    t.commands.run(Command::Paste);
    QVERIFY(t.undo()->isEnabled());

    // Another copy of the program writes the same row afterwards.
    Database other;
    QVERIFY(other.open(t.db().filePath()));
    Table rotas(other, Schema::rotas());
    Record row = *rotas.findByRef(t.window->week().row(t.key("p_priya"))->ref());
    row.setText(QStringLiteral("BriefNote"), QStringLiteral("Swapped with Aisha"));
    QVERIFY(rotas.update(row));

    const auto changed = dumpTables(t.db());
    t.commands.run(Command::Undo);
    QCOMPARE(dumpTables(t.db()), changed);
    QCOMPARE(t.rota.prompter().texts(),
             QStringList{QStringLiteral("\"Paste Cells\" cannot be undone: a row of the rota has "
                                        "been changed since, in another window or by another "
                                        "program. Nothing was changed.")});
    // The refused step is gone: there is nothing left to undo or redo.
    QVERIFY(!t.undo()->isEnabled());
    QVERIFY(!t.redo()->isEnabled());
}

QTEST_MAIN(RotaUndoTest)
#include "tst_rotaundo.moc"
