// The picker: which entries each kind lists and in what order, the default department's rows
// left out, and Left/Right switching between shifts and duties.
#include "config/pickerdialog.h"

#include "data/table.h"
#include "data/terms.h"
#include "data/textdata.h"
#include "testdatabase.h"

#include <QListWidget>
#include <QRadioButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;

// Each test runs against its own database, settings file and dialog, made by init() and destroyed
// by cleanup(). A test that needs rows calls loadSample() first, which also fills m_wardRef. It
// then calls one of the pick functions and compares captions(), read from the dialog's list, with
// literals or with rows that names() reads from the tables.
class PickerDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onlyTheDefaultDepartmentGivesAnEmptyList();
    void departmentsByNameWithTheFirstSelected();
    void leftAndRightSwitchBetweenShiftsAndDuties();
    void standardDaysInTheirOrder();

private:
    QStringList captions() const
    {
        QStringList all;
        for (int i = 0; i < m_picker->list()->count(); ++i)
            all.append(m_picker->list()->item(i)->text());
        return all;
    }
    // Works only after loadSample(), since m_wardRef is empty until then. The expected captions
    // come from the tables in the named order, so a change to the sample data needs no change
    // here.
    QStringList names(const QString& table, const QString& order, const QString& field)
    {
        QStringList all;
        for (const Record& row :
             Table(m_db->db(), table).select(Selection().onOrder(order, {m_wardRef})))
            all.append(row.text(field));
        return all;
    }
    void loadSample()
    {
        const TextData::LoadResult loaded =
            TextData::loadFolder(m_db->db(), TextData::sampleFolder());
        // Checked before the lookup below, because first() returns an optional and the arrow needs
        // a row in it. A failed load returns here with the loader's own error text.
        QVERIFY2(loaded.ok, qPrintable(loaded.error));
        m_wardRef =
            Table(m_db->db(), QStringLiteral("Department"))
                .first(Selection().where(QStringLiteral("DEPARTMENT"), QStringLiteral("Ward 7")))
                ->ref();
    }

    Testing::TestDatabase* m_db = nullptr;
    QTemporaryDir* m_stateDir = nullptr;
    QSettings* m_state = nullptr;
    Terms m_terms;
    PickerDialog* m_picker = nullptr;
    QString m_wardRef;
};

void PickerDialogTest::init()
{
    m_db = new Testing::TestDatabase;
    m_stateDir = new QTemporaryDir;
    m_state =
        new QSettings(m_stateDir->filePath(QStringLiteral("state.ini")), QSettings::IniFormat);
    // One test object serves all the tests, so the "Unit" that one of them sets would reach the
    // next without this reset.
    m_terms = Terms();
    m_picker = new PickerDialog(m_db->db(), m_terms, *m_state);
}

void PickerDialogTest::cleanup()
{
    // The picker goes first because it was built on the database, the terms and the settings. The
    // settings go before their folder, as QSettings writes pending changes to its file when
    // destroyed.
    delete m_picker;
    delete m_state;
    delete m_stateDir;
    delete m_db;
}

void PickerDialogTest::onlyTheDefaultDepartmentGivesAnEmptyList()
{
    m_picker->pickDepartment();
    QCOMPARE(m_picker->list()->count(), 0);
    QVERIFY(!m_picker->hasSelection());
    QCOMPARE(m_picker->selectedCaption(), QString());
}

void PickerDialogTest::departmentsByNameWithTheFirstSelected()
{
    loadSample();
    Table departments(m_db->db(), QStringLiteral("Department"));
    Record icu = departments.newRecord();
    icu.setRef(QStringLiteral("9001"));
    // Lower case on purpose: by character code "W" (87) comes before "i" (105), so "icu" is listed
    // ahead of "Ward 7" only when case is ignored.
    icu.setText(QStringLiteral("DEPARTMENT"), QStringLiteral("icu"));
    QVERIFY(departments.insert(icu));
    // Set after the dialog was built, so the title and tab below also show that the dialog reads
    // the terms when it picks.
    m_terms.department = QStringLiteral("Unit");

    m_picker->pickDepartment();
    QCOMPARE(m_picker->windowTitle(), QStringLiteral("Unit List"));
    QCOMPARE(m_picker->tabBar()->tabText(0), QStringLiteral("Unit"));
    QCOMPARE(captions(), QStringList({u"icu"_s, u"Ward 7"_s}));
    QCOMPARE(m_picker->selectedRef(), QStringLiteral("9001"));
    // The dialog is not shown yet, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the button would appear with the dialog.
    QVERIFY(!m_picker->shiftsButton()->isVisibleTo(m_picker));

    // Enter in the list confirms the choice, as the OK button does.
    m_picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_picker));
    QTest::keyClick(m_picker->list(), Qt::Key_Down);
    QTest::keyClick(m_picker->list(), Qt::Key_Return);
    QCOMPARE(m_picker->result(), int(QDialog::Accepted));
    QCOMPARE(m_picker->selectedCaption(), QStringLiteral("Ward 7"));
}

void PickerDialogTest::leftAndRightSwitchBetweenShiftsAndDuties()
{
    loadSample();
    const QStringList shifts =
        names(QStringLiteral("Shifts"), QStringLiteral("DEPT_NAME"), QStringLiteral("ShiftName"));
    const QStringList duties =
        names(QStringLiteral("Duties"), QStringLiteral("SHIFTNAME"), QStringLiteral("ShiftName"));
    // With empty or equal lists the checks below would pass even if no switch took place.
    QVERIFY(!shifts.isEmpty() && !duties.isEmpty() && shifts != duties);

    m_picker->pickAssignmentOrDuty(m_wardRef);
    m_picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_picker));
    QCOMPARE(m_picker->shiftsButton()->text(), QStringLiteral("&Shifts"));
    QCOMPARE(m_picker->windowTitle(), QStringLiteral("Shift List"));
    QCOMPARE(captions(), shifts);

    QTest::keyClick(m_picker->list(), Qt::Key_Right);
    QCOMPARE(m_picker->windowTitle(), QStringLiteral("Duty List"));
    QCOMPARE(m_picker->tabBar()->tabText(0), QStringLiteral("Duty"));
    QCOMPARE(captions(), duties);
    QVERIFY(m_picker->dutiesChosen());
    QCOMPARE(m_picker->list()->currentRow(), 0);

    // With two kinds either key moves to the other one: Right goes from duties back to shifts, and
    // Left from shifts to duties again.
    QTest::keyClick(m_picker->list(), Qt::Key_Right);
    QCOMPARE(captions(), shifts);
    QTest::keyClick(m_picker->list(), Qt::Key_Left);
    QCOMPARE(captions(), duties);
}

void PickerDialogTest::standardDaysInTheirOrder()
{
    loadSample();
    // Number the department's standard days against the order they were written in.
    Table standardDays(m_db->db(), QStringLiteral("StandardDays"));
    QList<Record> rows =
        standardDays.select(Selection().where(QStringLiteral("DepartmentRef"), m_wardRef));
    QVERIFY(rows.size() > 1);
    QStringList expected;
    // Three rows would get the numbers 3, 2 and 1, and prepending their names gives the third,
    // second, first: ascending by Index. A single row could not show a reversal, hence the size
    // check above.
    for (int i = 0; i < rows.size(); ++i) {
        rows[i].setInteger(QStringLiteral("Index"), rows.size() - i);
        QVERIFY(standardDays.update(rows[i]));
        expected.prepend(rows[i].text(QStringLiteral("StandardDay")));
    }

    m_picker->pickStandardDay(QStringLiteral("Ward 7"), m_wardRef);
    QCOMPARE(m_picker->windowTitle(), QStringLiteral("Standard Days List"));
    QCOMPARE(m_picker->tabBar()->tabText(0), QStringLiteral("Standard Day"));
    QCOMPARE(captions(), expected);
}

QTEST_MAIN(PickerDialogTest)
#include "tst_pickerdialog.moc"
