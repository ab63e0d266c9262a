// The property window as a manager uses it: a new department set up through its pages alone,
// the questions before leaving a changed record, the open operations that fail, and the words
// of the configured terms on every caption.
#include "config/assignmenthistorypage.h"
#include "config/colorbutton.h"
#include "config/dutypage.h"
#include "config/memberlists.h"
#include "config/propertywindow.h"

#include "data/memberships.h"
#include "data/standarddayrecords.h"
#include "data/namelinks.h"
#include "data/table.h"
#include "rota/shifthistory.h"
#include "rotafixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Velstrom;
using namespace Qt::StringLiterals;
using Velstrom::Testing::RotaFixture;

namespace {

// The sample ward, Ward 7, and the property window over it with its own window settings.
struct Site
{
    // The order of these members matters. The settings need the folder's path, and the window is
    // given the fixture's context and the settings, so it comes last and is destroyed first.
    RotaFixture fixture;
    QTemporaryDir dir;
    QSettings settings{dir.filePath(u"state.ini"_s), QSettings::IniFormat};
    std::unique_ptr<PropertyWindow> window;

    explicit Site(const std::function<void(Terms&)>& words = {})
    {
        // Runs before the window is built, so captions made in its constructor already use the
        // changed words. Without a function the fixture's terms stay as they are.
        if (words)
            words(fixture.app().terms);
        window = std::make_unique<PropertyWindow>(fixture.app(), settings);
    }
    Database& db() { return fixture.app().database; }
    RecordingPrompter& prompter() { return fixture.prompter(); }
    PropertyPage* page() { return window->currentPage(); }
    // Searches the page that is current at the time of the call, including sub-pages that are not
    // in front. A wrong name or type ends the whole test program with the name printed, so callers
    // can use the result without a null check.
    template <typename T = QLineEdit> T* control(const QString& name)
    {
        T* found = page()->findChild<T*>(name);
        if (!found)
            qFatal("no control %s on the page", qPrintable(name));
        return found;
    }
    // Opens the window as its callers do, after a successful open operation.
    void show(bool opened)
    {
        // The open call is the argument, so it has already run by now. If it failed, the window is
        // not shown. The wait for exposure below lets later key clicks and focus checks work on a
        // real window.
        QVERIFY(opened);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Replaces the whole text, as the old one is selected before typing. Key clicks make the line
    // edit emit textEdited as for a user, which setText() would not do.
    void type(const QString& field, const QString& text)
    {
        QLineEdit* edit = control(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void choose(QComboBox* list, const QString& caption)
    {
        const int index = list->findText(caption);
        QVERIFY2(index >= 0, qPrintable(caption));
        list->setCurrentIndex(index);
        // setCurrentIndex() alone does not emit activated, which Qt keeps for a choice made by the
        // user. Emitting it here lets the page react as if the entry had been picked by hand.
        emit list->activated(index);
    }
    // The caption must match exactly one entry, otherwise the helper returns before it moves.
    // Making the entry current is what leaves the open record, so any save question is asked and
    // answered inside this call.
    void chooseEntry(const QString& caption)
    {
        const auto found = window->list()->findItems(caption, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        window->list()->setCurrentItem(found.first());
    }
    // The values follow the columns of the named order, so DEPT_FIRST takes the department, first
    // name and last name. The result is empty when no row matches, and it is read from the
    // database, not from the window.
    std::optional<Record> row(const TableDef& table, const QString& order,
                              const QVariantList& values)
    {
        return Table(db(), table).first(Selection().onOrder(order, values));
    }
};

} // namespace

// Each test builds its own Site, so nothing stored by one reaches another. The usual path is an
// open operation passed to show(), typing or choosing through the helpers, OK or reject(), and
// then a look at the stored rows and the recorded questions. The prompter answers without waiting,
// so an answer is set before the action that asks, and clear() leaves only the texts that follow
// it.
class PropertyWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void settingUpADepartmentThroughThePages();
    void leavingAChangedRecord();
    void refusedSaveKeepsTheWindowOpen();
    void enterConfirmsTheWholeWindow();
    void openOperationsThatFail_data();
    void openOperationsThatFail();
    void standardDaysOrderAndLimit();
    void historyAndMembers();
    void termsOnEveryCaption();
};

// The steps build on each other and keep their order: the person and duties need the new
// department, the split duty needs Recovery, the refused choice needs Twin, and the membership
// needs Zoe.
void PropertyWindowTest::settingUpADepartmentThroughThePages()
{
    Site site;
    PropertyWindow& window = *site.window;

    // The department, with the <Default> contents it receives on its first save.
    site.show(window.showDepartment(QString()));
    QVERIFY(window.newButton()->isVisible());
    QCOMPARE(QApplication::focusWidget(), site.control(u"DEPARTMENT"_s));
    site.type(u"DEPARTMENT"_s, u"Theatre"_s);
    site.page()->subPages()->setCurrentIndex(1);
    site.type(u"MANAGER"_s, u"Sister Bell"_s);
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
    const auto theatre = site.row(Schema::department(), u"DEPARTMENT"_s, {u"Theatre"_s});
    QVERIFY(theatre);
    QCOMPARE(theatre->text(u"MANAGER"_s), u"Sister Bell"_s);
    // Nothing typed above sets this field or creates the Early duty checked below, so both must
    // come from the first save. Early is used again for the split duty.
    QCOMPARE(theatre->text(u"YP_UpdateRota"_s), u"T"_s);
    const QString dept = theatre->ref();
    QVERIFY(!NameLinks::dutyRef(site.db(), dept, u"Early"_s).isEmpty());

    // A person.
    site.show(window.showStaff(u"Theatre"_s, QString(), QString()));
    QCOMPARE(QApplication::focusWidget(), site.control(u"FirstName"_s));
    site.type(u"FirstName"_s, u"Zoe"_s);
    site.type(u"LastName"_s, u"Ng"_s);
    site.type(u"JobTitle"_s, u"ODP"_s);
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    const auto zoe = site.row(Schema::people(), u"DEPT_FIRST"_s, {dept, u"Zoe"_s, u"Ng"_s});
    QVERIFY(zoe);
    QCOMPARE(zoe->text(u"JobTitle"_s), u"ODP"_s);
    // The flag was left alone on the page, and a new person still gets a stored "F" rather than an
    // empty text.
    QCOMPARE(zoe->text(u"DoNotRota"_s), u"F"_s);

    // A duty in blue from the palette.
    site.show(window.showDuty(u"Theatre"_s, QString(), QString()));
    site.type(u"ShiftName"_s, u"Recovery"_s);
    site.page()->subPages()->setCurrentIndex(1);
    site.type(u"StartTime"_s, u"08:00"_s);
    site.type(u"StopTime"_s, u"16:30"_s);
    site.type(u"NormalHours"_s, u"8"_s);
    auto* colour = site.control<ColorButton>(u"Color"_s);
    // The swatch is found by its object name and clicked without opening the menu, so renaming the
    // swatches breaks this step.
    QTest::mouseClick(colour->paletteMenu()->findChild<QToolButton*>(u"swatch12"_s),
                      Qt::LeftButton);
    // The value keeps blue in its high byte: 0xFF0000 is blue here, though a QRgb would read the
    // same digits as red.
    QCOMPARE(colour->value(), 0xFF0000);
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    const auto recovery = site.row(Schema::duties(), u"SHIFTNAME"_s, {dept, u"Recovery"_s});
    QVERIFY(recovery);
    QCOMPARE(recovery->text(u"StopTime"_s), u"16:30"_s);
    QCOMPARE(recovery->integer(u"Color"_s), 0xFF0000);
    QCOMPARE(recovery->real(u"NormalHours"_s), 8.0);

    // A split duty of two duties: ticking locks the times and leaves it out of the duty cover.
    site.show(window.showDuty(u"Theatre"_s, QString(), QString()));
    site.type(u"ShiftName"_s, u"Twin"_s);
    site.page()->subPages()->setCurrentIndex(1);
    auto* duty = static_cast<DutyPage*>(site.page());
    QVERIFY(!duty->component(1)->isEnabled());
    duty->splitBox()->setFocus();
    QTest::keyClick(duty->splitBox(), Qt::Key_Space);
    QVERIFY(site.control<QCheckBox>(u"NoNameOnRota"_s)->isChecked());
    QVERIFY(!site.control(u"StartTime"_s)->isEnabled());
    QVERIFY(!duty->colorButton()->isEnabled());
    // The component number is the number of the stored field, so component(1) goes to Duty1 and
    // component(3) to Duty3. The second is left out, which shows that a gap between the parts is
    // accepted.
    site.choose(duty->component(1), u"Early"_s);
    site.choose(duty->component(3), u"Recovery"_s);
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    const auto twin = site.row(Schema::duties(), u"SHIFTNAME"_s, {dept, u"Twin"_s});
    QVERIFY(twin);
    QCOMPARE(twin->text(u"SplitDuty"_s), u"T"_s);
    QCOMPARE(twin->text(u"NoNameOnRota"_s), u"T"_s);
    QCOMPARE(twin->text(u"Duty1"_s), NameLinks::dutyRef(site.db(), dept, u"Early"_s));
    QCOMPARE(twin->text(u"Duty3"_s), recovery->ref());

    // A split duty is no part of another: the choice is refused and left empty.
    site.show(window.showDuty(u"Theatre"_s, QString(), QString()));
    // Uses the page pointer taken for Twin, so it relies on the window keeping the same duty page
    // from one open to the next. The new duty starts unticked, and one click makes it a split
    // duty.
    duty->splitBox()->click();
    site.prompter().clear();
    site.choose(duty->component(2), u"Twin"_s);
    QCOMPARE(site.prompter().texts(),
             QStringList{u"You can not nest a Split Duty in another Split Duty"_s});
    QCOMPARE(duty->component(2)->currentIndex(), -1);
    window.reject();
    QCOMPARE(site.prompter().messages().last().text, u"Save Current Record Before Exiting? "_s);

    // A standard day, blue unless changed.
    site.prompter().setAnswer(Prompter::Answer::Yes);
    site.show(window.showStandardDay(u"Theatre"_s, QString()));
    QCOMPARE(window.heading(), u"Theatre"_s);
    site.type(u"StandardDay"_s, u"Course"_s);
    site.type(u"Abbr_AM"_s, u"Crs"_s);
    site.type(u"Abbr_PM"_s, u"*"_s);
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    const auto course =
        Table(site.db(), Schema::standardDays())
            .first(
                Selection().where(u"DepartmentRef"_s, dept).where(u"StandardDay"_s, u"Course"_s));
    QVERIFY(course);
    QCOMPARE(course->integer(u"Color"_s), 0xFF0000);
    QCOMPARE(course->text(u"Abbr_AM"_s), u"Crs"_s);

    // A membership from the person's Member Of page, written at once.
    site.show(window.showStaff(u"Theatre"_s, u"zoe"_s, u"NG"_s));
    QCOMPARE(window.pages()->count(), 2);
    window.pages()->setCurrentIndex(1);
    auto* lists = site.page()->findChild<MemberLists*>();
    QCOMPARE(lists->inList()->count(), 0);
    const auto daysOff = lists->outList()->findItems(u"Days Off"_s, Qt::MatchExactly);
    QCOMPARE(daysOff.size(), 1);
    daysOff.first()->setSelected(true);
    QTest::mouseClick(lists->findChild<QToolButton*>(u"addSelected"_s), Qt::LeftButton);
    QCOMPARE(lists->inList()->count(), 1);
    // Leaves by reject() instead of OK. The membership found below was therefore stored by the
    // click on the add button, not by a save on closing.
    window.reject();
    QCOMPARE(Memberships(site.db(), site.fixture.app().terms)
                 .memberRefs(dept, NameLinks::assignmentRef(site.db(), dept, u"Days Off"_s)),
             QStringList{zoe->ref()});
}

void PropertyWindowTest::leavingAChangedRecord()
{
    Site site;
    PropertyWindow& window = *site.window;
    site.show(window.showStaff(u"Ward 7"_s, u"Priya"_s, u"Sharma"_s));
    QCOMPARE(window.heading(), u"Priya Sharma"_s);
    QCOMPARE(window.list()->currentItem()->text(0), u"Priya Sharma"_s);

    // Unchanged, another entry opens without a question.
    site.chooseEntry(u"David Okafor"_s);
    QVERIFY(site.prompter().texts().isEmpty());
    QCOMPARE(window.heading(), u"David Okafor"_s);
    site.chooseEntry(u"Priya Sharma"_s);

    // Changed: Cancel keeps the record and its edit, No leaves it unsaved, Yes saves it.
    site.type(u"JobTitle"_s, u"Sister"_s);
    // The answer must be in place before the next entry is chosen, since the question is asked
    // during that choice.
    site.prompter().setAnswer(Prompter::Answer::Cancel);
    site.chooseEntry(u"David Okafor"_s);
    QCOMPARE(site.prompter().texts(), QStringList{u"Save Current Record?"_s});
    QCOMPARE(window.heading(), u"Priya Sharma"_s);
    // The helper had already moved the list to David Okafor, so after Cancel the window has to set
    // the current entry back as well as keep the record.
    QCOMPARE(window.list()->currentItem()->text(0), u"Priya Sharma"_s);
    QCOMPARE(site.control(u"JobTitle"_s)->text(), u"Sister"_s);

    // The "Sister" edit is still pending from the cancelled step, so no new typing is needed. The
    // stored job title is read afterwards to show that the edit was dropped.
    site.prompter().setAnswer(Prompter::Answer::No);
    site.chooseEntry(u"David Okafor"_s);
    QCOMPARE(window.heading(), u"David Okafor"_s);
    QCOMPARE(site.row(Schema::people(), u"DEPT_FIRST"_s,
                      {site.fixture.week().departmentRef(), u"Priya"_s, u"Sharma"_s})
                 ->text(u"JobTitle"_s),
             u"Staff Nurse"_s);

    site.type(u"FirstName"_s, u"Dave"_s);
    site.prompter().setAnswer(Prompter::Answer::Yes);
    site.prompter().clear();
    // New leaves the record just as choosing another entry does, so it asks the same question.
    // With Yes the rename is stored before the empty person opens.
    QTest::mouseClick(window.newButton(), Qt::LeftButton);
    QCOMPARE(site.prompter().texts(), QStringList{u"Save Current Record?"_s});
    // The heading joins first and last name with a space, and a new person has neither, so just
    // the space remains.
    QCOMPARE(window.heading(), u" "_s);
    // The saved rename shows in the list.
    QCOMPARE(window.list()->findItems(u"Dave Okafor"_s, Qt::MatchExactly).size(), 1);

    // Closing: with nothing changed no question; after a change the closing question.
    site.prompter().clear();
    window.reject();
    QVERIFY(site.prompter().texts().isEmpty());
    QVERIFY(!window.isVisible());
    site.show(window.showStaff(u"Ward 7"_s, u"Dave"_s, u"Okafor"_s));
    site.type(u"Title"_s, u"Mr"_s);
    site.prompter().setAnswer(Prompter::Answer::Cancel);
    // Escape is sent to the field, not the window, to show that it passes on to the dialog and
    // asks the closing question.
    QTest::keyClick(site.control(u"Title"_s), Qt::Key_Escape);
    QCOMPARE(site.prompter().texts(), QStringList{u"Save Current Record Before Exiting? "_s});
    QVERIFY(window.isVisible());
    site.prompter().setAnswer(Prompter::Answer::Yes);
    window.reject();
    QVERIFY(!window.isVisible());
    // The window was closed with reject(), yet the result is Accepted, because answering Yes saved
    // the record.
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(site.row(Schema::people(), u"DEPT_FIRST"_s,
                      {site.fixture.week().departmentRef(), u"Dave"_s, u"Okafor"_s})
                 ->text(u"Title"_s),
             u"Mr"_s);
}

void PropertyWindowTest::refusedSaveKeepsTheWindowOpen()
{
    Site site;
    PropertyWindow& window = *site.window;
    site.show(window.showDepartment(u"ward 7"_s));
    QCOMPARE(window.list()->findItems(u"Default"_s, Qt::MatchExactly).size(), 0);
    // The default department is missing from the list, but its name still counts as taken, and in
    // any case: "DEFAULT" clashes with it. After the refusal the row must still be found under its
    // old name, Ward 7.
    site.type(u"DEPARTMENT"_s, u"DEFAULT"_s);
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    QCOMPARE(
        site.prompter().texts(),
        QStringList{u"Department name \"DEFAULT\" already exists. Choose a different name."_s});
    QVERIFY(window.isVisible());
    QVERIFY(site.row(Schema::department(), u"DEPARTMENT"_s, {u"Ward 7"_s}));
    // A new person with no name is refused on OK, as its Part says, and nothing is stored.
    const int people = Table(site.db(), Schema::people()).count(Selection());
    // Cleared before the open, so the single text expected below also says that opening a person
    // over the refused rename asks nothing.
    site.prompter().clear();
    site.show(window.showStaff(u"Ward 7"_s, QString(), QString()));
    window.ok();
    QCOMPARE(site.prompter().texts(),
             QStringList{u"Can not have blank name. Firstname or Lastname required."_s});
    QCOMPARE(Table(site.db(), Schema::people()).count(Selection()), people);
    // The nameless person is still open, so a question on closing has to be answered with No. Yes
    // would try the refused save again.
    site.prompter().setAnswer(Prompter::Answer::No);
    window.reject();
}

void PropertyWindowTest::enterConfirmsTheWholeWindow()
{
    Site site;
    PropertyWindow& window = *site.window;
    site.show(window.showStaff(u"Ward 7"_s, u"Priya"_s, u"Sharma"_s));
    site.page()->subPages()->setCurrentIndex(1);
    auto* notes = site.control<QPlainTextEdit>(u"Notes"_s);
    notes->setFocus();
    QTest::keyClicks(notes, u"Nights"_s);
    // In a plain text edit Return would normally start a new line. Here it must confirm the
    // window, and the stored note must be "Nights" with no line break after it.
    QTest::keyClick(notes, Qt::Key_Return);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(site.row(Schema::people(), u"DEPT_FIRST"_s,
                      {site.fixture.week().departmentRef(), u"Priya"_s, u"Sharma"_s})
                 ->text(u"Notes"_s),
             u"Nights"_s);
}

void PropertyWindowTest::openOperationsThatFail_data()
{
    // The number selects the open call in the test's switch, and the message is the one error
    // expected from it. A new row therefore needs a matching case there.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("department") << 0 << u"Ward 9 not found."_s;
    QTest::newRow("staff's department") << 1 << u"Ward 9 not found."_s;
    QTest::newRow("person") << 2 << u"No Body not found."_s;
    QTest::newRow("duty") << 3 << u"Brunch not found."_s;
    // A standard day is opened by its key alone, so there is no name to quote and the message uses
    // fixed words.
    QTest::newRow("standard day") << 4 << u"Standard Day not found."_s;
    QTest::newRow("history's department") << 5 << u"Ward 9 not found."_s;
}

void PropertyWindowTest::openOperationsThatFail()
{
    QFETCH(int, which);
    QFETCH(QString, message);
    Site site;
    PropertyWindow& window = *site.window;
    // The lambda is called on the spot so that each case can return straight into one constant.
    // The last data row, number 5, is handled by the default branch.
    const bool opened = [&] {
        switch (which) {
        case 0:
            return window.showDepartment(u"Ward 9"_s);
        case 1:
            return window.showStaff(u"Ward 9"_s, u"Priya"_s, u"Sharma"_s);
        case 2:
            return window.showStaff(u"Ward 7"_s, u"No"_s, u"Body"_s);
        case 3:
            return window.showDuty(u"Ward 7"_s, u"Brunch"_s, u"99999"_s);
        case 4:
            return window.showStandardDay(u"Ward 7"_s, u"99999"_s);
        default:
            return window.showAssignmentHistory(u"Ward 9"_s, 1);
        }
    }();
    QVERIFY(!opened);
    QVERIFY(window.openFailed());
    // One message exactly: when the department is unknown, the open must stop there and not go on
    // to report the person as well.
    QCOMPARE(site.prompter().messages().size(), 1);
    QCOMPARE(site.prompter().messages().first().kind, u"error"_s);
    QCOMPARE(site.prompter().messages().first().text, message);
}

void PropertyWindowTest::standardDaysOrderAndLimit()
{
    Site site;
    PropertyWindow& window = *site.window;
    const QString ward = site.fixture.week().departmentRef();
    // Reads the table anew on each call, so it gives the stored order and not what the window's
    // list shows.
    auto order = [&] {
        QStringList names;
        for (const Record& day : Table(site.db(), Schema::standardDays())
                                     .select(Selection().onOrder(u"DeptIndex"_s, {ward})))
            names.append(day.text(u"StandardDay"_s));
        return names;
    };
    const QStringList before = order();
    const QString second = NameLinks::standardDayRef(site.db(), ward, before.at(1));
    site.show(window.showStandardDay(u"Ward 7"_s, second));
    QCOMPARE(window.heading(), u"Ward 7"_s);
    QVERIFY(window.upButton()->isVisible());
    QCOMPARE(window.list()->currentItem()->text(0), before.at(1));
    // Moving an entry up and pressing OK stores the new order, numbered from 0.
    window.upButton()->click();
    QCOMPARE(window.list()->topLevelItem(0)->text(0), before.at(1));
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    QStringList expected = before;
    // Moves the second name to the front, so A, B, C becomes B, A, C, the same step as one click
    // on the up button.
    expected.move(1, 0);
    QCOMPARE(order(), expected);
    const QList<Record> days = Table(site.db(), Schema::standardDays())
                                   .select(Selection().onOrder(u"DeptIndex"_s, {ward}));
    // The right order alone could hide gaps in the numbering. This checks that each day's number
    // equals its position.
    for (int i = 0; i < days.size(); ++i)
        QCOMPARE(days.at(i).integer(u"Index"_s), i);
    // A day added now comes after the others.
    site.show(window.showStandardDay(u"Ward 7"_s, QString()));
    site.type(u"StandardDay"_s, u"Jury Service"_s);
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    QCOMPARE(order().last(), u"Jury Service"_s);

    // Up to fifteen: the sixteenth is not started.
    StandardDayRecords records(site.db(), site.fixture.app().terms);
    // Counts again on each pass, so it fills the ward to the limit however many days it already
    // has. The repeated name "Extra" is accepted, and a save that fails ends the test instead of
    // looping for ever.
    while (Table(site.db(), Schema::standardDays())
               .count(Selection().where(u"DepartmentRef"_s, ward)) <
           StandardDayRecords::kMaxPerDepartment) {
        Record day = StandardDayRecords::unsavedStandardDay(ward);
        QVERIFY(records.saveStandardDay(day, {{u"StandardDay"_s, u"Extra"_s}}));
    }
    site.prompter().clear();
    // At the limit the open operation still succeeds, as show() requires. It gives the message and
    // leaves the fields disabled, so no sixteenth day can be entered.
    site.show(window.showStandardDay(u"Ward 7"_s, QString()));
    QCOMPARE(site.prompter().texts(),
             QStringList{u"Only up to 15 Standard Days can be defined."_s});
    QVERIFY(!site.control(u"StandardDay"_s)->isEnabled());
    window.reject();
}

void PropertyWindowTest::historyAndMembers()
{
    Site site;
    PropertyWindow& window = *site.window;
    AppContext& app = site.fixture.app();
    const QString ward = site.fixture.week().departmentRef();
    const QString early = site.fixture.key(u"s_early"_s);
    const QString late = site.fixture.key(u"s_late"_s);
    const QString priya = site.fixture.key(u"p_priya"_s);
    ShiftHistory history(app.database, app.lookups);
    // Three entries for one person: Late in week 8, then Early and Late in week 9. The second
    // entry for week 9 adds a line instead of replacing the first, which gives the three lines
    // counted below.
    QVERIFY(history.recordAssignment({ward, u"2027"_s, 8, priya}, late, false));
    QVERIFY(history.recordAssignment({ward, u"2027"_s, 9, priya}, early, false));
    QVERIFY(history.recordAssignment({ward, u"2027"_s, 9, priya}, late, false));

    site.show(window.showAssignmentHistory(u"Ward 7"_s, AssignmentHistoryPage::ByStaff));
    QVERIFY(!window.newButton()->isVisible());
    QVERIFY(!window.list()->isVisible());
    auto* page = static_cast<AssignmentHistoryPage*>(site.page());
    QCOMPARE(page->leftList()->currentItem(), page->leftList()->topLevelItem(0));
    const auto found = page->leftList()->findItems(u"Priya Sharma"_s, Qt::MatchExactly);
    page->leftList()->setCurrentItem(found.first());
    QCOMPARE(window.heading(), u"Priya Sharma"_s);
    QTreeWidget* lines = page->rightList();
    QCOMPARE(lines->topLevelItemCount(), 3);
    QCOMPARE(lines->topLevelItem(0)->text(1), u"Late Week"_s);
    // Two shifts in one week show as two lines of that week; the latest is the one in view.
    QCOMPARE(lines->topLevelItem(1)->text(0), u"9"_s);
    QCOMPARE(lines->topLevelItem(2)->text(0), u"9"_s);
    QCOMPARE(lines->currentItem(), lines->topLevelItem(2));

    // The members page shows the shift of the chosen line, in turn order, and reorders it.
    window.pages()->setCurrentIndex(1);
    // The heading follows from the line in view on the first page. That is the last one, Late in
    // week 9, so the late shift's members are shown without choosing anything here.
    QCOMPARE(window.heading(), u"Late Week"_s);
    auto* lists = site.page()->findChild<MemberLists*>();
    QCOMPARE(lists->inList()->item(0)->text(), u"David Okafor"_s);
    // The fourth member moves up one place, from index 3 to index 2. The same position is then
    // read from the database, so the new turn order is stored by the click itself.
    lists->inList()->item(3)->setSelected(true);
    QTest::mouseClick(lists->findChild<QToolButton*>(u"memberUp"_s), Qt::LeftButton);
    QCOMPARE(lists->inList()->item(2)->text(), u"Aisha Begum"_s);
    QCOMPARE(Memberships(app.database, app.terms).memberRefs(ward, late).at(2),
             site.fixture.key(u"p_aisha"_s));
    QTest::mouseClick(lists->findChild<QToolButton*>(u"removeAll"_s), Qt::LeftButton);
    QCOMPARE(lists->inList()->count(), 0);
    // Adds everyone back after the list was emptied, so the list of people outside the shift must
    // end up empty.
    QTest::mouseClick(lists->findChild<QToolButton*>(u"addAll"_s), Qt::LeftButton);
    QCOMPARE(lists->outList()->count(), 0);

    // By shift the left list shows priorities; the right list the holders.
    window.pages()->setCurrentIndex(0);
    // The view's value is used directly as a row of the list, so the order of the list's entries
    // and these values must stay in step.
    page->viewList()->setCurrentIndex(AssignmentHistoryPage::ByAssignment);
    QCOMPARE(page->leftList()->headerItem()->text(1), u"P"_s);
    window.reject();
}

void PropertyWindowTest::termsOnEveryCaption()
{
    // Singular and plural are separate terms and neither is derived from the other: the member
    // page says "Rounds", while the history tab says "Round".
    Site site([](Terms& terms) {
        terms.department = u"Unit"_s;
        terms.staff = u"Team"_s;
        terms.shift = u"Round"_s;
        terms.shifts = u"Rounds"_s;
        terms.duty = u"Task"_s;
        terms.duties = u"Tasks"_s;
        terms.normal = u"Basic"_s;
    });
    PropertyWindow& window = *site.window;
    site.show(window.showDepartment(u"Ward 7"_s));
    QCOMPARE(window.pages()->tabText(0), u"Unit"_s);
    QCOMPARE(window.list()->headerItem()->text(0), u"Unit"_s);
    // Collected once from the whole window, including labels on pages that are not in front. The
    // text is compared in full, so "Basic" is not found inside a longer caption.
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    auto shown = [&](const QString& text) {
        return std::any_of(labels.cbegin(), labels.cend(),
                           [&](const QLabel* label) { return label->text() == text; });
    };
    QVERIFY(shown(u"Unit Name"_s));
    QVERIFY(shown(u"Task Name"_s));
    QVERIFY(shown(u"Basic"_s));
    window.reject();
    site.show(window.showStaff(u"Ward 7"_s, u"Priya"_s, u"Sharma"_s));
    QCOMPARE(window.pages()->tabText(0), u"Team"_s);
    QCOMPARE(window.pages()->tabText(1), u"Member Of Rounds"_s);
    window.reject();
    site.show(window.showDuty(u"Ward 7"_s, u"Split"_s, site.fixture.key(u"d_split"_s)));
    QCOMPARE(window.pages()->tabText(0), u"Tasks"_s);
    // The duty itself is named "Split", but only the caption is under test: its second word comes
    // from the duty term, which gives "Split Task".
    QVERIFY(window.findChild<QCheckBox*>(u"SplitDuty"_s)->text() == u"Split Task"_s);
    window.reject();
    site.show(window.showAssignmentHistory(u"Ward 7"_s, 0));
    QCOMPARE(window.pages()->tabText(0), u"Round History"_s);
    QCOMPARE(window.pages()->tabText(1), u"Round Members"_s);
    window.reject();
}

QTEST_MAIN(PropertyWindowTest)
#include "tst_propertywindow.moc"
