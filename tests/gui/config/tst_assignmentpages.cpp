// The shift pages, the rota row page and the allocation page driven as a manager drives them:
// a shift and its rule set up through the controls alone and found stored as the allocator
// reads it, day controls named after the rota week's first day, a person's row edited, and
// shifts and duties allocated and taken off from the allocation page.
#include "config/allocationpage.h"
#include "config/assignmentpage.h"
#include "config/colorbutton.h"
#include "config/propertywindow.h"
#include "config/rotarowpage.h"

#include "data/table.h"
#include "rotafixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Velstrom;
using namespace Qt::StringLiterals;
using Velstrom::Testing::RotaFixture;

namespace {

// A property window over its own fixture and its own settings file, so nothing one test stores
// reaches the next. The order of the members matters: settings takes its path from dir, and the
// window, which uses both the fixture and the settings, comes last and so is destroyed first.
struct Site
{
    RotaFixture fixture;
    QTemporaryDir dir;
    QSettings settings{dir.filePath(u"state.ini"_s), QSettings::IniFormat};
    std::unique_ptr<PropertyWindow> window;

    Site() { window = std::make_unique<PropertyWindow>(fixture.app(), settings); }
    AppContext& app() { return fixture.app(); }
    RecordingPrompter& prompter() { return fixture.prompter(); }
    // The argument is the result of the window's show call, so the page is already set up when
    // this runs. A failed check leaves only this helper; the test function that called it carries
    // on.
    void show(bool opened)
    {
        QVERIFY(opened);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Picks an entry as a user does. Setting the index from code does not make QComboBox emit
    // activated, which it keeps for the user's own choice, so the signal is emitted by hand. An
    // unknown caption gives index -1 and fails with the caption as the message.
    void choose(QComboBox* list, const QString& caption)
    {
        const int index = list->findText(caption);
        QVERIFY2(index >= 0, qPrintable(caption));
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // Reads the row from the database on each call, so a test sees what was stored and not what
    // the page shows. The ref must belong to a stored shift, because the result is dereferenced
    // unchecked. The record returned is a snapshot: call again after another save.
    Record shift(const QString& ref)
    {
        return *Table(app().database, Schema::shifts()).findByRef(ref);
    }
};

// Clears the selection first, so that a button pressed next acts on this one entry even where the
// list allows several. The caption must match exactly one entry.
void selectOnly(QListWidget* list, const QString& caption)
{
    list->clearSelection();
    const auto found = list->findItems(caption, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    found.first()->setSelected(true);
}

// Keeps the order of the rows, so comparing the result checks the order of a list as well as its
// content.
QStringList captions(const QListWidget* list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all.append(list->item(i)->text());
    return all;
}

} // namespace

// Qt Test runs the private slots as the test functions. Each of them builds its own Site, so none
// depends on what another left behind.
class AssignmentPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void aShiftAndItsRuleThroughThePage();
    void methodsAndTheRuleControls();
    void dayControlsFollowTheFirstDayOfTheWeek();
    void rotaRowPage();
    void allocationPage();
};

void AssignmentPagesTest::aShiftAndItsRuleThroughThePage()
{
    Site site;
    // The empty name and ref ask for a new shift in Ward 7 instead of an existing one.
    site.show(site.window->showAssignment(u"Ward 7"_s, QString(), QString()));
    QVERIFY(site.window->isNewRecord());
    auto* page = static_cast<AssignmentPage*>(site.window->currentPage());
    QVERIFY(page->findChild<QLineEdit*>(u"ShiftName"_s)->hasFocus());
    QTest::keyClicks(page->findChild<QLineEdit*>(u"ShiftName"_s), u"Twilights"_s);

    page->subPages()->setCurrentIndex(1);
    // "Use same settings" without a ticked day tells the user and changes nothing.
    QTest::mouseClick(page->sameForAllButton(), Qt::LeftButton);
    QCOMPARE(site.prompter().texts().value(0),
             u"Indicate all working days and fill in start and finish time for first working "
             u"day."_s);
    site.prompter().clear();
    // dayBox and dayDuty count days from 1, so this ticks the first three days and leaves the
    // fourth as the counter-example.
    for (int p = 1; p <= 3; ++p)
        QTest::mouseClick(page->dayBox(p), Qt::LeftButton);
    // Only the first day gets a duty by hand. The button copies it to the other ticked days, so
    // day 3 shows it while unticked day 4 stays at -1, no choice. The total of 15 is then three
    // days of 5 hours.
    site.choose(page->dayDuty(1), u"Twilight"_s);
    QTest::mouseClick(page->sameForAllButton(), Qt::LeftButton);
    QCOMPARE(page->dayDuty(3)->currentText(), u"Twilight"_s);
    QCOMPARE(page->dayDuty(4)->currentIndex(), -1);
    QTest::mouseClick(page->totalButton(), Qt::LeftButton);
    QCOMPARE(page->totalHours()->text(), u"15"_s);

    page->subPages()->setCurrentIndex(2);
    // Choosing this method ticks the rule box without a click and locks the action and the
    // criteria at fixed values; what to match with and what to do if unable stay open to the user.
    site.choose(page->methodList(), u"Staff Follow Repeating Pattern"_s);
    QVERIFY(page->ruleBox()->isChecked());
    QCOMPARE(page->ifUnableList()->count(), 4);
    QCOMPARE(page->actionList()->currentText(), u"Allocate This Shift"_s);
    QVERIFY(!page->actionList()->isEnabled());
    QVERIFY(!page->criteriaList()->isEnabled());
    QCOMPARE(page->criteriaList()->currentText(), u"Allocated Shift Equals"_s);
    site.choose(page->ifUnableList(), u"Don't Allocate If Previous Match Not Found"_s);
    site.choose(page->withList(), u"Late Week"_s);
    QVERIFY(site.window->isModified());

    QTest::mouseClick(site.window->okButton(), Qt::LeftButton);
    // The prompter was cleared after the earlier message, so this also shows that nothing else was
    // said since. The note does not stop the save: the window still closes as accepted.
    QCOMPARE(site.prompter().texts(), QStringList{u"Note: This Shift currently has no members."_s});
    QCOMPARE(site.window->result(), int(QDialog::Accepted));
    const Record stored = site.shift(page->currentRef());
    // The row holds codes and keys, not captions: the method is "2", and the duty and the matched
    // shift are refs. Thursday was never ticked and is written as "F", not left empty. Wednesday's
    // duty is the one copied from the first day.
    const QList<std::pair<QString, QString>> expected = {
        {u"ShiftName"_s, u"Twilights"_s},
        {u"WD_Mon"_s, u"T"_s},
        {u"WD_Wed"_s, u"T"_s},
        {u"WD_Thu"_s, u"F"_s},
        {u"WedShift"_s, site.fixture.key(u"d_twilight"_s)},
        {u"TotalHours"_s, u"15"_s},
        {u"AllocateMethod"_s, u"2"_s},
        {u"RuleEnabled"_s, u"T"_s},
        {u"IfOption"_s, u"0"_s},
        {u"OperatorOption"_s, u"0"_s},
        {u"ActionOption"_s, u"0"_s},
        {u"PatternMemberUnavailable"_s, u"3"_s},
        {u"AutoAllocatePrevShift"_s, site.fixture.key(u"s_late"_s)}};
    for (const auto& [field, value] : expected)
        QCOMPARE(stored.text(field), value);
}

void AssignmentPagesTest::methodsAndTheRuleControls()
{
    Site site;
    const QString early = site.fixture.key(u"s_early"_s);
    site.show(site.window->showAssignment(u"Ward 7"_s, u"Early Week"_s, early));
    auto* page = static_cast<AssignmentPage*>(site.window->currentPage());
    page->subPages()->setCurrentIndex(2);
    // Even turns with a rule on a day's text: the text field takes the place of the list.
    QTest::mouseClick(page->ruleBox(), Qt::LeftButton);
    QVERIFY(page->ruleBox()->isChecked());
    QCOMPARE(page->actionList()->currentText(), u"DO NOT Allocate This Shift"_s);
    // Stored below as IfOption "3". The choice also frees the criteria list, which is why it has
    // to come before the criteria are chosen.
    site.choose(page->matchList(), u"Previous Wednesday"_s);
    QVERIFY(page->criteriaList()->isEnabled());
    site.choose(page->criteriaList(), u"Display Text Contains"_s);
    // isVisibleTo asks whether the control would show if the page did, so the answer does not hang
    // on the state of the windows around it.
    QVERIFY(page->withText()->isVisibleTo(page));
    QVERIFY(!page->withList()->isVisibleTo(page));
    page->withText()->setFocus();
    QTest::keyClicks(page->withText(), u"Hol"_s);
    // Unlike Ok, save() is followed by more work on the same open page, so the next step starts
    // from the rule just stored.
    QVERIFY(site.window->save());
    Record stored = site.shift(early);
    QCOMPARE(stored.text(u"IfOption"_s), u"3"_s);
    QCOMPARE(stored.text(u"OperatorOption"_s), u"1"_s);
    QCOMPARE(stored.text(u"ActionOption"_s), u"1"_s);
    QCOMPARE(stored.text(u"ContainsOption"_s), u"Hol"_s);

    // Always: the rule goes and its box cannot be ticked; the text stays stored.
    site.choose(page->methodList(), u"All Members Always Do This Shift"_s);
    QVERIFY(!page->ruleBox()->isChecked());
    QVERIFY(!page->ruleBox()->isEnabled());
    QVERIFY(!page->matchList()->isEnabled());
    QCOMPARE(page->ifUnableList()->currentText(), u"Try Other Members then Notify Problem"_s);
    QVERIFY(site.window->save());
    // The earlier record still holds the old values, so the row is read again. Turning the rule
    // off empties IfOption but leaves ContainsOption as it was.
    stored = site.shift(early);
    QCOMPARE(stored.text(u"AllocateMethod"_s), u"1"_s);
    QCOMPARE(stored.text(u"RuleEnabled"_s), u"F"_s);
    QCOMPARE(stored.text(u"IfOption"_s), QString());
    QCOMPARE(stored.text(u"ContainsOption"_s), u"Hol"_s);
    // The list marks the department's default shift with "D".
    const auto entries = page->listEntries();
    const auto daysOff = std::find_if(entries.cbegin(), entries.cend(), [](const ListEntry& e) {
        return e.captions.value(0) == u"Days Off"_s;
    });
    QCOMPARE(daysOff->captions.value(1), u"D"_s);
}

void AssignmentPagesTest::dayControlsFollowTheFirstDayOfTheWeek()
{
    Site site;
    // Set before the page is opened, which is when the day captions have to be right. With 3 for
    // Wednesday, day 1 is Wed, and day 7 is 3 + 6 = 9, which wraps round to 2, Tue.
    site.app().state.weekStartDay = 3;
    site.show(
        site.window->showAssignment(u"Ward 7"_s, u"Early Week"_s, site.fixture.key(u"s_early"_s)));
    auto* page = static_cast<AssignmentPage*>(site.window->currentPage());
    QCOMPARE(page->dayBox(1)->text(), u"Wed"_s);
    // The object name stays WD_Mon although the caption says Wed: the day in a field's name stands
    // for a position in the rota week, here the first, and not for a calendar day.
    QCOMPARE(page->dayBox(1)->objectName(), u"WD_Mon"_s);
    QCOMPARE(page->dayBox(7)->text(), u"Tue"_s);
    QCOMPARE(page->matchList()->itemText(1), u"Previous Wednesday"_s);
    QCOMPARE(page->matchList()->itemText(15), u"This Tuesday"_s);
}

void AssignmentPagesTest::rotaRowPage()
{
    Site site;
    site.fixture.addStaff();
    const Record priya = site.fixture.row(u"p_priya"_s);
    // Makes sure the flag starts out empty; otherwise the "F" found after opening would prove
    // nothing.
    QVERIFY(priya.text(u"NameBold"_s).isEmpty());
    site.show(site.window->showRotaWeekRow(priya.ref(), &site.fixture.week()));
    // Opening writes "F" into the empty flags at once.
    QCOMPARE(site.fixture.row(u"p_priya"_s).text(u"NameBold"_s), u"F"_s);
    QCOMPARE(site.window->heading(), priya.text(u"PeopleName"_s));
    QCOMPARE(site.window->pages()->count(), 2);
    auto* page = static_cast<RotaRowPage*>(site.window->currentPage());
    QVERIFY(site.window->listRefs().contains(priya.ref()));

    auto* comment = page->findChild<QLineEdit*>(u"BriefNote"_s);
    comment->setFocus();
    QTest::keyClicks(comment, u"Mentor"_s);
    page->subPages()->setCurrentIndex(2);
    auto* normal = page->findChild<QLineEdit*>(u"TueActualHours"_s);
    normal->setFocus();
    QTest::keyClicks(normal, u"7.5"_s);
    // Tuesday is the only day typed in, so the total equals its 7.5.
    QTest::mouseClick(page->totalButton(), Qt::LeftButton);
    QCOMPARE(page->findChild<QLineEdit*>(u"TotalActualHours"_s)->text(), u"7.5"_s);
    QTest::mouseClick(site.window->okButton(), Qt::LeftButton);
    QCOMPARE(site.window->result(), int(QDialog::Accepted));
    const Record stored = site.fixture.row(u"p_priya"_s);
    QCOMPARE(stored.text(u"BriefNote"_s), u"Mentor"_s);
    QCOMPARE(stored.text(u"TueActualHours"_s), u"7.5"_s);
    QCOMPARE(stored.text(u"TotalActualHours"_s), u"7.5"_s);
}

void AssignmentPagesTest::allocationPage()
{
    Site site;
    site.fixture.addStaff();
    const QString row = site.fixture.row(u"p_priya"_s).ref();
    // The page works on this same week object, so the history and the cells can be checked here
    // straight after each click.
    RotaWeek& week = site.fixture.week();
    site.show(site.window->showAllocation(row, u"0"_s, &week));
    QCOMPARE(site.window->pages()->count(), 1);
    auto* page = static_cast<AllocationPage*>(site.window->currentPage());
    QVERIFY(page->information()->text().startsWith(u"Priya Sharma, "_s));
    QVERIFY(page->allocatedList()->count() == 0);
    QVERIFY(!page->dayList()->isVisibleTo(page));

    // A shift across the week.
    selectOnly(page->notAllocatedList(), u"Early Week"_s);
    QTest::mouseClick(page->allocateButton(), Qt::LeftButton);
    QCOMPARE(captions(page->allocatedList()), QStringList{u"Early Week"_s});
    QCOMPARE(page->primaryField()->text(), u"Early Week"_s);
    // Says whose week is meant. It is taken once and used for the rest of the test, while the
    // history is asked afresh each time.
    const PersonWeek priya = week.personWeek(site.fixture.key(u"p_priya"_s));
    QCOMPARE(week.history().assignmentRefs(priya), QStringList{site.fixture.key(u"s_early"_s)});
    QCOMPARE(site.fixture.cell(u"p_priya"_s, 1, u"AM"_s), u"07:00"_s);

    // Duties of the third day: a second duty, then both taken off one by one.
    site.choose(page->levelList(), u"Duties"_s);
    QVERIFY(page->dayList()->isVisibleTo(page));
    // The list counts from 0 and the level from 1, so entry 2 is day 3. Early is there already,
    // because allocating the shift gave the day its duty.
    site.choose(page->dayList(), page->dayList()->itemText(2));
    QCOMPARE(page->level(), 3);
    QCOMPARE(captions(page->allocatedList()), QStringList{u"Early"_s});
    selectOnly(page->notAllocatedList(), u"Twilight"_s);
    QTest::mouseClick(page->allocateButton(), Qt::LeftButton);
    QCOMPARE(captions(page->allocatedList()), (QStringList{u"Early"_s, u"Twilight"_s}));
    QCOMPARE(week.history().dayDutyRefs(priya, 3).size(), 2);
    selectOnly(page->allocatedList(), u"Early"_s);
    QCOMPARE(page->primaryField()->text(), u"Early"_s);
    // With the first duty gone the remaining one becomes the primary, and the day's cell changes
    // to its start, 17:00.
    QTest::mouseClick(page->unallocateButton(), Qt::LeftButton);
    QCOMPARE(captions(page->allocatedList()), QStringList{u"Twilight"_s});
    QCOMPARE(page->primaryField()->text(), u"Twilight"_s);
    QCOMPARE(site.fixture.cell(u"p_priya"_s, 3, u"AM"_s), u"17:00"_s);
    selectOnly(page->allocatedList(), u"Twilight"_s);
    QTest::mouseClick(page->unallocateButton(), Qt::LeftButton);
    QVERIFY(page->primaryField()->text().isEmpty());
    QVERIFY(week.history().dayDutyRefs(priya, 3).isEmpty());
    QVERIFY(site.fixture.cell(u"p_priya"_s, 3, u"AM"_s).isEmpty());

    // The shift taken off again: its days go, the history forgets it.
    site.choose(page->levelList(), site.app().terms.shifts);
    selectOnly(page->allocatedList(), u"Early Week"_s);
    QTest::mouseClick(page->unallocateButton(), Qt::LeftButton);
    QVERIFY(page->allocatedList()->count() == 0);
    QVERIFY(week.history().assignmentRefs(priya).isEmpty());
    // Day 1 is checked because day 3 was emptied by hand above and would say nothing about taking
    // the shift off.
    QVERIFY(site.fixture.cell(u"p_priya"_s, 1, u"AM"_s).isEmpty());
    // Nothing to save: the changes were written as they were made.
    QTest::mouseClick(site.window->cancelButton(), Qt::LeftButton);
    // The prompter is not cleared anywhere in this test, so this covers every step above as well
    // as Cancel.
    QVERIFY(site.prompter().texts().isEmpty());
}

QTEST_MAIN(AssignmentPagesTest)
#include "tst_assignmentpages.moc"
