// Texts typed over a cell by hand, and cutting cells: what reaches the row and what does not.
#include "rota/cellclipboard.h"
#include "rota/cellcommands.h"
#include "rota/celledits.h"

#include "data/schema.h"
#include "rotafixture.h"

#include <QTest>

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

// Checks what a text typed over a cell writes into a person's row, when typed hours are refused,
// which texts count as broken time ranges, and what a cut removes and copies. The tests that touch
// the rota build a RotaFixture of their own, add the staff, name a person by key and a column or
// day range through a CellSelection, run the edit, and read the stored fields back. Where messages
// are counted, the prompter is cleared just before the edit, so that messages from the setup do
// not enter the count.
class CellEditsTest : public QObject
{
    Q_OBJECT

private slots:
    void editWritesTheColumnsField_data();
    void editWritesTheColumnsField();
    void typedHoursThatAreNoNumberAreRefused_data();
    void typedHoursThatAreNoNumberAreRefused();
    void brokenTimeRanges_data();
    void brokenTimeRanges();
    void editOnARangeWritesEveryDayAndNothingElse();
    void cutTakesSeveralDutiesWithoutAsking();
};

// QTest runs this slot first and then calls editWritesTheColumnsField once per row. The pairing
// rests on the _data suffix, and each QFETCH there has to repeat a column name and type given
// here.
void CellEditsTest::editWritesTheColumnsField_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");

    QTest::newRow("name") << RotaColumn::kName << "Pri S"
                          << "PeopleName"
                          << "Pri S";
    QTest::newRow("assignment") << RotaColumn::kAssignment << "Cover"
                                << "ShiftName"
                                << "Cover";
    QTest::newRow("comment") << RotaColumn::kComment << "Lates only"
                             << "BriefNote"
                             << "Lates only";
    QTest::newRow("hours number") << RotaColumn::kNormalHours << "7.5"
                                  << "TotalActualHours"
                                  << "7.5";
    // A blank is taken as emptying the hours, so it is stored as an empty text and not refused as
    // something that is no number.
    QTest::newRow("hours emptied") << RotaColumn::kOvertimeHours << " "
                                   << "TotalOvertime"
                                   << "";
}

void CellEditsTest::editWritesTheColumnsField()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    RotaFixture t;
    t.addStaff();
    CellSelection selection;
    selection.personRef = t.key(QStringLiteral("p_priya"));
    selection.column = column;
    // The last argument is the second text, which goes to PM when days are selected. These columns
    // have a single field, so it stays empty.
    QVERIFY(editCellTexts(t.week(), selection, typed, QString()));
    QCOMPARE(t.row(QStringLiteral("p_priya")).text(field), stored);
}

void CellEditsTest::typedHoursThatAreNoNumberAreRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("a word") << "lots";
    QTest::newRow("a decimal comma") << "7,5";
    QTest::newRow("not finite") << "inf";
}

// Refused with a message that names what was typed; the total keeps its value rather than
// becoming 0.
void CellEditsTest::typedHoursThatAreNoNumberAreRefused()
{
    QFETCH(QString, typed);
    RotaFixture t;
    t.addStaff();
    // Starting from 4 tells a refused edit apart from one that empties the total or writes 0.
    t.setCells(QStringLiteral("p_priya"), {{QStringLiteral("TotalOvertime"), QStringLiteral("4")}});
    t.prompter().clear();
    CellSelection selection;
    selection.personRef = t.key(QStringLiteral("p_priya"));
    selection.column = RotaColumn::kOvertimeHours;
    QVERIFY(!editCellTexts(t.week(), selection, typed, QString()));
    QCOMPARE(t.row(QStringLiteral("p_priya")).text(QStringLiteral("TotalOvertime")),
             QStringLiteral("4"));
    QCOMPARE(t.prompter().texts().size(), 1);
    QVERIFY(t.prompter().texts().first().startsWith(QLatin1Char('"') + typed + QLatin1Char('"')));
}

// The rows draw the line between a range meant as times and plain text. One side that looks like a
// time is enough to make a bad pair broken, as in "early - 15:00", while words on both sides, as
// in "Study - day", are left alone.
void CellEditsTest::brokenTimeRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("broken");
    QTest::newRow("valid range") << "07:15 - 15:45" << false;
    // 24:00 is accepted as an end, although QTime has no such value, so a check through QTime
    // alone would report this range as broken.
    QTest::newRow("valid to midnight") << "20:00-24:00" << false;
    QTest::newRow("hour out of range") << "25:99 - ab" << true;
    QTest::newRow("end not a time") << "07:00 - late" << true;
    QTest::newRow("start not a time") << "early - 15:00" << true;
    // 60 is the first minute value out of range. The hour with a single digit is not what makes
    // the row broken.
    QTest::newRow("minutes past 59") << "7:60 - 9:00" << true;
    QTest::newRow("plain text with a dash") << "Study - day" << false;
    QTest::newRow("a single time") << "07:15" << false;
    QTest::newRow("empty") << "" << false;
}

void CellEditsTest::brokenTimeRanges()
{
    QFETCH(QString, text);
    QFETCH(bool, broken);
    QCOMPARE(isBrokenTimeRange(text), broken);
}

void CellEditsTest::editOnARangeWritesEveryDayAndNothingElse()
{
    RotaFixture t;
    t.addStaff();
    const QString priya = t.key(QStringLiteral("p_priya"));
    QVERIFY(editCellTexts(t.week(), CellSelection::days(priya, 2, 4), QStringLiteral("9"),
                          QStringLiteral("5")));
    // Positions 1 to 7 run from Monday to Sunday. Going through the whole week catches a range
    // that is off by one at either end: days 1 and 5 must stay empty.
    for (int p = 1; p <= 7; ++p) {
        const bool inRange = p >= 2 && p <= 4;
        // QCOMPARE treats a null and an empty QString as equal, so an untouched field passes in
        // either form.
        QCOMPARE(t.cell(QStringLiteral("p_priya"), p, QStringLiteral("AM")),
                 inRange ? QStringLiteral("9") : QString());
        QCOMPARE(t.cell(QStringLiteral("p_priya"), p, QStringLiteral("PM")),
                 inRange ? QStringLiteral("5") : QString());
    }
    // Typed texts are not allocations: no history follows them.
    QCOMPARE(t.week().history().countDayDuties(t.week().personWeek(priya), 3), 0);
}

void CellEditsTest::cutTakesSeveralDutiesWithoutAsking()
{
    RotaFixture t;
    t.addStaff();
    const QString lucy = t.key(QStringLiteral("p_lucy"));
    // A split duty puts its two parts on the day, so this one allocation is enough to make Duties
    // 2.
    QVERIFY(CellCommands(t.week()).allocateManually(CellSelection::day(lucy, 2),
                                                    CellCommands::PickKind::Duty,
                                                    t.key(QStringLiteral("d_split"))));
    QCOMPARE(t.cell(QStringLiteral("p_lucy"), 2, QStringLiteral("Duties")), QStringLiteral("2"));
    t.prompter().clear();

    QVERIFY(CellCommands(t.week()).cutCells(CellSelection::day(lucy, 2)));

    QVERIFY(t.prompter().texts().isEmpty());
    QCOMPARE(t.week().history().countDayDuties(t.week().personWeek(lucy), 2), 0);
    // The clipboard is reached through one shared instance and not through the fixture. The one
    // day that was cut gives one cell, and that cell carries both duties.
    QCOMPARE(CellClipboard::instance().cells().size(), 1);
    QCOMPARE(CellClipboard::instance().cells().first().duties.size(), 2);
}

QTEST_GUILESS_MAIN(CellEditsTest)
#include "tst_celledits.moc"
