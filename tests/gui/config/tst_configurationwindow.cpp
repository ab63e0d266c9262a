// The configuration window as a manager uses it: opened from the frame, a duty dragged onto
// another department, a person moved, the list's keys, and a terminology word changed on the
// options page reaching the windows that are open.
#include "app/commandtable.h"
#include "app/framewindow.h"
#include "app/windowstate.h"
#include "config/configurationwindow.h"
#include "config/propertypage.h"
#include "config/propertywindow.h"
#include "data/departmentrecords.h"
#include "data/memberships.h"
#include "data/namelinks.h"
#include "data/optioncategories.h"
#include "data/optionsstore.h"
#include "data/table.h"
#include "rota/rotawindow.h"
#include "framefixture.h"
#include "rotafixture.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace Velstrom;
using namespace Qt::StringLiterals;

namespace {

// The sample ward and a second department, "Ward 8", in a frame that opens rota and
// configuration windows as the program does.
struct Site : Testing::FrameFixture
{
    Site()
    {
        DepartmentRecords(rota.app().database, rota.app().lookups, rota.app().terms)
            .createDepartment(u"Ward 8"_s);
    }
    ConfigurationWindow* open()
    {
        frame->commands().action(Command::Configure)->trigger();
        for (ChildWindow* child : frame->childWindows())
            if (auto* window = qobject_cast<ConfigurationWindow*>(child))
                return window;
        return nullptr;
    }
    RecordingPrompter& prompter() { return rota.prompter(); }
    Database& db() { return rota.app().database; }
    QString ref(const QString& department) { return NameLinks::departmentRef(db(), department); }
};

QStringList captions(const QTreeWidgetItem* parent)
{
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i)
        texts.append(parent->child(i)->text(0));
    return texts;
}

QStringList listed(const QTreeWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(0));
    return texts;
}

// Drags onto a node as the mouse would: enter, move over it, drop.
bool dropOn(QTreeWidget* tree, QTreeWidgetItem* node, QMimeData* data)
{
    tree->scrollToItem(node);
    const QPoint at = tree->visualItemRect(node).center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

} // namespace

class ConfigurationWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void openedFromTheFrame();
    void draggingADutyOntoAnotherDepartment();
    void movingAPersonByDragging();
    void listKeys();
    void shiftsOpenTheirPages();
    void terminologyReachesOpenWindows();
    void exportAndImport();
    void unreadableDepartments();
    void optionsPageWritesWhatTheUserChanged();
};

void ConfigurationWindowTest::openedFromTheFrame()
{
    Site site;
    QVERIFY(site.frame->commands().action(Command::Configure)->isEnabled());
    ConfigurationWindow* window = site.open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), u"Velstrom Configuration"_s);
    // A second Configure brings the same window forward.
    QCOMPARE(site.open(), window);
    QCOMPARE(site.frame->childWindows().size(), 1);

    QTreeWidget* tree = window->tree();
    QCOMPARE(tree->topLevelItemCount(), 4);
    QCOMPARE(tree->topLevelItem(0)->text(0), u"<Ward 7>"_s);
    QCOMPARE(tree->topLevelItem(2)->text(0), u"<Default>"_s);
    QCOMPARE(captions(tree->topLevelItem(0)),
             QStringList({u"Staff"_s, u"Duties"_s, u"Shifts"_s, u"Standard Days"_s}));
    QCOMPARE(captions(tree->topLevelItem(2)).size(), 3);
    QCOMPARE(captions(tree->topLevelItem(3)).last(), u"All Options"_s);
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    QCOMPARE(window->list()->topLevelItemCount(), 0);

    // The staff of a department, by first name.
    tree->setCurrentItem(window->findNode(u"Staff"_s, u"<Ward 7>"_s));
    QCOMPARE(listed(window->list()).first(), u"Aisha"_s);
    QCOMPARE(window->list()->headerItem()->text(2), u"Job Title"_s);
    QVERIFY(window->menuFor(tree->currentItem()));
    QVERIFY(!window->menuFor(tree->topLevelItem(3))); // the options branch has none

    // VELSTROM_SCREENSHOT=FILE keeps a picture of the window on Ward 7's duties for the README.
    if (const QString picture = qEnvironmentVariable("VELSTROM_SCREENSHOT"); !picture.isEmpty()) {
        tree->expandItem(tree->topLevelItem(0));
        tree->expandItem(tree->topLevelItem(3));
        tree->setCurrentItem(window->findNode(u"Duties"_s, u"<Ward 7>"_s));
        QVERIFY(site.frame->grab().save(picture));
    }

    // The window comes back with the desktop.
    window->saveDesktopEntry(*site.settings);
    QVERIFY(WindowStateStore(*site.settings, QString())
                .desktopEntries()
                .contains(u"Configuration"_s, Qt::CaseInsensitive));
}

void ConfigurationWindowTest::draggingADutyOntoAnotherDepartment()
{
    Site site;
    ConfigurationWindow* window = site.open();
    QTreeWidget* tree = window->tree();
    tree->expandAll();
    tree->setCurrentItem(window->findNode(u"Duties"_s, u"<Ward 7>"_s));
    const auto early = window->list()->findItems(u"Night"_s, Qt::MatchExactly);
    QCOMPARE(early.size(), 1);
    std::unique_ptr<QMimeData> data(window->rowData(early.first()));

    // Refused onto its own department and onto another kind of node.
    QVERIFY(!dropOn(tree, window->findNode(u"Duties"_s, u"<Ward 7>"_s), data.get()));
    QVERIFY(!dropOn(tree, window->findNode(u"Staff"_s, u"<Ward 8>"_s), data.get()));
    QVERIFY(site.prompter().texts().isEmpty());

    const int before = Table(site.db(), Schema::duties())
                           .count(Selection().where(u"DepartmentRef"_s, site.ref(u"Ward 8"_s)));
    site.prompter().setAnswer(Prompter::Answer::No);
    QVERIFY(dropOn(tree, window->findNode(u"Duties"_s, u"<Ward 8>"_s), data.get()));
    QCOMPARE(site.prompter().texts(), QStringList{u"Copy Night to Ward 8?"_s});
    QCOMPARE(Table(site.db(), Schema::duties())
                 .count(Selection().where(u"DepartmentRef"_s, site.ref(u"Ward 8"_s))),
             before);

    site.prompter().setAnswer(Prompter::Answer::Yes);
    QVERIFY(dropOn(tree, window->findNode(u"Duties"_s, u"<Ward 8>"_s), data.get()));
    // Ward 8 has the <Default> Night already, so the copy is numbered.
    const auto copy =
        Table(site.db(), Schema::duties())
            .first(Selection().onOrder(u"SHIFTNAME"_s, {site.ref(u"Ward 8"_s), u"Night(2)"_s}));
    QVERIFY(copy);
    QCOMPARE(copy->text(u"StartTime"_s), u"19:30"_s);
}

void ConfigurationWindowTest::movingAPersonByDragging()
{
    Site site;
    ConfigurationWindow* window = site.open();
    QTreeWidget* tree = window->tree();
    tree->expandAll();
    tree->setCurrentItem(window->findNode(u"Staff"_s, u"<Ward 7>"_s));
    const auto priya = window->list()->findItems(u"Priya"_s, Qt::MatchExactly);
    QCOMPARE(priya.size(), 1);
    std::unique_ptr<QMimeData> data(window->rowData(priya.first()));
    QVERIFY(dropOn(tree, window->findNode(u"Staff"_s, u"<Ward 8>"_s), data.get()));
    QCOMPARE(site.prompter().texts(), QStringList{u"Move Priya to Ward 8?"_s});
    QVERIFY(!listed(window->list()).contains(u"Priya"_s));
    const QString person = site.rota.key(u"p_priya"_s);
    QCOMPARE(Table(site.db(), Schema::people()).findByRef(person)->text(u"DepartmentRef"_s),
             site.ref(u"Ward 8"_s));
    QCOMPARE(Table(site.db(), Schema::members()).count(Selection().where(u"PeopleRef"_s, person)),
             0);
}

void ConfigurationWindowTest::listKeys()
{
    Site site;
    ConfigurationWindow* window = site.open();
    QTreeWidget* tree = window->tree();
    QTreeWidget* list = window->list();
    tree->expandAll();
    tree->setCurrentItem(window->findNode(u"Duties"_s, u"<Ward 7>"_s));
    list->setCurrentItem(list->findItems(u"Early"_s, Qt::MatchExactly).first());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(listed(list).contains(u"Early(2)"_s));
    QVERIFY(listed(list).contains(u"Early(2)"_s));

    list->setCurrentItem(list->findItems(u"Early(2)"_s, Qt::MatchExactly).first());
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(site.prompter().texts().last(), u"Delete Early(2) from database?"_s);
    QVERIFY(!listed(list).contains(u"Early(2)"_s));

    // Del on a department node deletes the department, after its question.
    tree->setCurrentItem(window->findNode(u"<Ward 8>"_s));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Delete);
    QCOMPARE(site.prompter().texts().last(), u"Delete Department \"Ward 8\" from database?"_s);
    QVERIFY(!window->findNode(u"<Ward 8>"_s));
    QVERIFY(site.ref(u"Ward 8"_s).isEmpty());
}

// A shift's New and View/Edit open the shift pages, on the chosen shift or a new one.
void ConfigurationWindowTest::shiftsOpenTheirPages()
{
    Site site;
    ConfigurationWindow* window = site.open();
    QStringList shown;
    window->setPropertyShower([&shown](PropertyWindow& properties) {
        shown.append(properties.currentPage() ? properties.currentPage()->caption() : QString());
        shown.append(properties.heading());
        return 0;
    });
    QTreeWidget* tree = window->tree();
    QTreeWidget* list = window->list();
    tree->expandAll();
    tree->setCurrentItem(window->findNode(u"Shifts"_s, u"<Ward 7>"_s));
    list->setCurrentItem(list->findItems(u"Nights Team"_s, Qt::MatchExactly).first());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.at(1).contains(u"Nights Team"_s), qPrintable(shown.join(u" | "_s)));
    QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.at(2), shown.at(0)); // the same page in front, on a new shift
    QVERIFY(!shown.at(3).contains(u"Nights Team"_s));
    QVERIFY(site.prompter().texts().isEmpty());
}

void ConfigurationWindowTest::terminologyReachesOpenWindows()
{
    Site site;
    site.frame->openRota(u"Ward 7"_s);
    ConfigurationWindow* window = site.open();
    QTreeWidget* tree = window->tree();
    tree->expandAll();
    tree->setCurrentItem(window->findNode(u"Terminology Options"_s, u"Application Options"_s));

    // The options page answered as a user would: two words typed, then Ok.
    window->setPropertyShower([](PropertyWindow& properties) {
        const QList<OptionRow> words = OptionCategories::rows(properties.app().options, u"WDS"_s);
        for (const OptionRow& row : words) {
            auto* edit = properties.findChild<QLineEdit*>(u"C"_s + row.ref);
            if (!edit)
                continue;
            const QString typed = row.id == u"ROT1"_s   ? u"Roster"_s
                                  : row.id == u"ROT4"_s ? u"Weekly Roster"_s
                                                        : QString();
            if (typed.isEmpty())
                continue;
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, typed);
        }
        properties.ok();
        return properties.result();
    });
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_N, Qt::ControlModifier); // on an option node: View/Edit
    QCOMPARE(site.rota.app().options.getOption(u"ROT1"_s, QString()), u"Roster"_s);
    QCOMPARE(site.rota.app().terms.weeklyRota, u"Weekly Roster"_s);

    QVERIFY(site.frame->findChildWindow(u"Weekly Roster - Ward 7"_s));
    QVERIFY2(site.frame->commands().action(Command::AddStaff)->text().contains(u"Roster"_s),
             qPrintable(site.frame->commands().action(Command::AddStaff)->text()));
    QVERIFY(window->findNode(u"Roster Options"_s, u"Application Options"_s));
    // A caption that took the old word takes the new one: the word changes again.
    site.rota.app().options.setOption(u"ROT1"_s, u"Schedule"_s);
    site.frame->applyNewTerms();
    QVERIFY(window->findNode(u"Schedule Options"_s, u"Application Options"_s));
    QVERIFY(site.frame->commands().action(Command::AddStaff)->text().contains(u"Schedule"_s));

    // A category without options says so and opens nothing.
    site.prompter().clear();
    QVERIFY(!site.frame->propertyWindow()->showOptions(u"Other"_s, u"NONE"_s));
    QCOMPARE(site.prompter().texts(), QStringList{u"No options found for this category."_s});
}

QAction* commandOf(QMenu* menu, const QString& caption)
{
    for (QAction* action : menu->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

void ConfigurationWindowTest::exportAndImport()
{
    Site site;
    ConfigurationWindow* window = site.open();
    QTreeWidget* tree = window->tree();
    tree->expandAll();
    QStringList asked;
    QString answer;
    window->askTransferFile = [&](QWidget*, bool exporting, const QString& suggested) {
        asked.append((exporting ? u"export "_s : u"import "_s) + QFileInfo(suggested).fileName());
        return answer;
    };
    const QString file = site.dir.filePath(u"ward7-duties"_s);

    // Ward 7's duties out: the suggested name is the kind's, ".VLS" is added to a bare name.
    tree->setCurrentItem(window->findNode(u"Duties"_s, u"<Ward 7>"_s));
    answer = file;
    commandOf(window->menuFor(tree->currentItem()), u"Export..."_s)->trigger();
    QCOMPARE(asked, QStringList{u"export Duties.VLS"_s});
    QVERIFY(QFileInfo::exists(file + u".VLS"_s));
    QVERIFY(site.prompter().texts().isEmpty());

    // Into Ward 8: the duties Ward 8 lacked arrive, and its list shows them at once.
    tree->setCurrentItem(window->findNode(u"Duties"_s, u"<Ward 8>"_s));
    QVERIFY(!listed(window->list()).contains(u"Management"_s));
    const auto ward8Duties = [&] {
        return Table(site.db(), Schema::duties())
            .count(Selection().where(u"DepartmentRef"_s, site.ref(u"Ward 8"_s)));
    };
    const qint64 before = ward8Duties();
    QAction* import = commandOf(window->menuFor(tree->currentItem()), u"Import..."_s);
    // Cancelled in the file dialog: nothing read, nothing said.
    answer.clear();
    import->trigger();
    QCOMPARE(ward8Duties(), before);
    QVERIFY(site.prompter().texts().isEmpty());

    answer = file + u".VLS"_s;
    import->trigger();
    QVERIFY(ward8Duties() > before);
    QVERIFY(listed(window->list()).contains(u"Management"_s));
    const auto management = Table(site.db(), Schema::duties())
                                .first(Selection()
                                           .where(u"DepartmentRef"_s, site.ref(u"Ward 8"_s))
                                           .where(u"ShiftName"_s, u"Management"_s));
    QVERIFY(management);
    QCOMPARE(management->text(u"StartTime"_s), u"09:00"_s);

    // A file that is not there is named in the message and changes nothing.
    const qint64 after = ward8Duties();
    answer = site.dir.filePath(u"missing.VLS"_s);
    import->trigger();
    QCOMPARE(ward8Duties(), after);
    QCOMPARE(site.prompter().texts(), QStringList{u"Import file not found: "_s + answer});
}

void ConfigurationWindowTest::unreadableDepartments()
{
    Site site;
    // The departments cannot be read: the window says so and offers no department at all
    // (least of all "<No Department Defined>", which would invite making one).
    QVERIFY(site.db().exec(u"ALTER TABLE Department RENAME TO DepartmentAway"_s));
    ConfigurationWindow* window = site.open();
    QVERIFY(window);
    QCOMPARE(site.prompter().texts(), QStringList{u"Unable to open Rota database"_s});
    QCOMPARE(window->tree()->topLevelItemCount(), 1);
    QCOMPARE(window->tree()->topLevelItem(0)->text(0), u"Application Options"_s);

    // Readable again: F5 builds the tree without a word.
    QVERIFY(site.db().exec(u"ALTER TABLE DepartmentAway RENAME TO Department"_s));
    site.prompter().clear();
    window->tree()->setFocus();
    QTest::keyClick(window->tree(), Qt::Key_F5);
    QVERIFY(site.prompter().texts().isEmpty());
    QCOMPARE(window->tree()->topLevelItem(0)->text(0), u"<Ward 7>"_s);
}

void ConfigurationWindowTest::optionsPageWritesWhatTheUserChanged()
{
    Site site;
    OptionsStore& options = site.rota.app().options;
    PropertyWindow* properties = site.frame->propertyWindow();
    QVERIFY(properties->showOptions(u"Rota Options"_s, u"ROTA"_s));
    auto field = [&](const QString& id) -> QLineEdit* {
        for (const OptionRow& row : OptionCategories::rows(options, u"ROTA"_s))
            if (row.id == id)
                return properties->findChild<QLineEdit*>(u"C"_s + row.ref);
        return nullptr;
    };
    QCOMPARE(field(u"ROT15"_s)->text(), u"6"_s);

    // Another copy of the program stores two options after the page read them.
    {
        Database other;
        QVERIFY(other.open(site.db().filePath()));
        OptionsStore otherOptions(other, QString());
        QVERIFY(otherOptions.setOption(u"ROT14"_s, u"10"_s));
        QVERIFY(otherOptions.setOption(u"ROT15"_s, u"5"_s));
    }
    // The user changes one of them and a third, then OK.
    field(u"ROT15"_s)->setText(u"7"_s);
    field(u"ROT16"_s)->setText(u"4"_s);
    site.prompter().clear();
    properties->ok();

    // What the user left alone keeps the other copy's value; what they changed is theirs, and
    // the option changed on both sides is named.
    QCOMPARE(options.getOption(u"ROT14"_s, {}), u"10"_s);
    QCOMPARE(options.getOption(u"ROT15"_s, {}), u"7"_s);
    QCOMPARE(options.getOption(u"ROT16"_s, {}), u"4"_s);
    QCOMPARE(site.prompter().texts().size(), 1);
    const QString told = site.prompter().texts().first();
    QVERIFY2(told.contains(u"Most working days in a row: \"5\" (you saved \"7\")"_s),
             qPrintable(told));
    QVERIFY(!told.contains(u"rest"_s));
}

QTEST_MAIN(ConfigurationWindowTest)
#include "tst_configurationwindow.moc"
