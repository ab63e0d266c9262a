// Shifts and one person's rota row from the command line: the stored values of the page's
// choices, the page's consequences (a method turning the rule on or off, its If Unable entries,
// Total Hours), and refusals that write nothing.
#include "sampleward.h"

#include "data/database.h"
#include "data/table.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Velstrom;
using namespace Qt::StringLiterals;

namespace {

using Result = Testing::CliResult;
using Site = Testing::SampleDatabase;
using Testing::named;

} // namespace

// Each test makes a Site of its own, changes it through commands and reads the result back,
// through the lists in JSON or, for refusals, as a fingerprint of the database.
class ShiftCliTest : public QObject
{
    Q_OBJECT

private slots:
    void shiftAddEditList();
    void refusals_data();
    void refusals();
    void rotaRow();
};

// Adds a shift with a rule, then edits the same shift to a method that takes none, so the second
// half also shows what is cleared from the values stored by the first.
void ShiftCliTest::shiftAddEditList()
{
    Site site;
    const QString w = u"Ward 7"_s;
    // Days are positions from Monday as 1, so this shift works Monday to Wednesday, with the
    // middle day on a split duty. The rule compares against another shift by name, which has to
    // exist in the department.
    Result added = site.run({u"shift"_s,           u"add"_s,
                             u"--department"_s,    w,
                             u"--shift"_s,         u"Twilights"_s,
                             u"--abbreviation"_s,  u"TWL"_s,
                             u"--days"_s,          u"1=Twilight,2=Split,3=Twilight"_s,
                             u"--priority"_s,      u"4"_s,
                             u"--method"_s,        u"pattern"_s,
                             u"--if-unable"_s,     u"stop-notify"_s,
                             u"--rule-match"_s,    u"previous-week"_s,
                             u"--rule-with"_s,     u"Late Week"_s,
                             u"--auto-allocate"_s, u"no"_s});
    QCOMPARE(added.code, 0);
    // Having no members is only a note: the shift is saved, the exit code is 0 and the note goes
    // to the ordinary output.
    QCOMPARE(added.out,
             u"Saved shift \"Twilights\"\nNote: This Shift currently has no members.\n"_s);
    const QJsonArray shifts = site.json({u"shift"_s, u"list"_s, u"--department"_s, w});
    const QJsonObject lateWeek = named(shifts, u"ShiftName"_s, u"Late Week"_s);
    QJsonObject twilights = named(shifts, u"ShiftName"_s, u"Twilights"_s);
    // Maps each duty's name to its REF, because the day columns of a shift store the REF and not
    // the name given on the command line.
    const QJsonObject duties = [&] {
        QJsonObject byName;
        for (const QJsonValue& duty : site.json({u"duty"_s, u"list"_s, u"--department"_s, w}))
            byName.insert(duty[u"ShiftName"_s].toString(), duty[u"REF"_s]);
        return byName;
    }();
    // Several flags are stored in another form than they are given: --auto-allocate no becomes
    // ShiftDisabled T, the pattern method becomes 2, and the shift named by the rule becomes its
    // REF. Thursday was not in --days and so is no working day.
    const QMap<QString, QString> expected = {
        {u"ShiftABBR"_s, u"TWL"_s},
        {u"Priority"_s, u"4"_s},
        {u"ShiftDisabled"_s, u"T"_s},
        {u"WD_Mon"_s, u"T"_s},
        {u"WD_Tue"_s, u"T"_s},
        {u"WD_Thu"_s, u"F"_s},
        {u"MonShift"_s, duties[u"Twilight"_s].toString()},
        {u"TueShift"_s, duties[u"Split"_s].toString()},
        {u"AllocateMethod"_s, u"2"_s},
        {u"RuleEnabled"_s, u"T"_s},
        {u"IfOption"_s, u"0"_s},
        {u"OperatorOption"_s, u"0"_s},
        {u"ActionOption"_s, u"0"_s},
        {u"PatternMemberUnavailable"_s, u"2"_s},
        {u"AutoAllocatePrevShift"_s, lateWeek[u"REF"_s].toString()}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(twilights[it.key()].toString(), it.value());
    // Twilight 4 + 4, the split duty its parts' normal hours (not its own).
    const double split = [&] {
        // Adds the normal hours of the duties that the split duty names as its parts, comparing by
        // REF. Empty parts are skipped, and a duty named in two parts counts twice. Reading the
        // hours from the database keeps the expected total right if the sample's duties change.
        double hours = 0;
        const QJsonObject splitDuty = named(site.json({u"duty"_s, u"list"_s, u"--department"_s, w}),
                                            u"ShiftName"_s, u"Split"_s);
        for (const char* part : {"Duty1", "Duty2", "Duty3", "Duty4"})
            for (const QJsonValue& duty : site.json({u"duty"_s, u"list"_s, u"--department"_s, w}))
                if (!splitDuty[QLatin1String(part)].toString().isEmpty() &&
                    duty[u"REF"_s] == splitDuty[QLatin1String(part)])
                    hours += duty[u"NormalHours"_s].toString().toDouble();
        return hours;
    }();
    const double twilight = named(site.json({u"duty"_s, u"list"_s, u"--department"_s, w}),
                                  u"ShiftName"_s, u"Twilight"_s)[u"NormalHours"_s]
                                .toString()
                                .toDouble();
    // Twilight is worked on days 1 and 3 and the split duty on day 2, hence twice the one and once
    // the other.
    QCOMPARE(twilights[u"TotalHours"_s].toString().toDouble(), 2 * twilight + split);

    // Always: the rule goes, If Unable shows its first entry; an emptied day is no working day.
    QCOMPARE(site.run({u"shift"_s, u"edit"_s, u"--department"_s, w, u"--shift"_s, u"Twilights"_s,
                       u"--method"_s, u"always"_s, u"--days"_s, u"2="_s, u"--default"_s, u"yes"_s})
                 .code,
             0);
    // The list has to be read again, since the objects taken earlier do not follow the edit.
    const QJsonArray after = site.json({u"shift"_s, u"list"_s, u"--department"_s, w});
    twilights = named(after, u"ShiftName"_s, u"Twilights"_s);
    // The rule's options become empty and not 0, because 0 is itself a stored choice, as the
    // values after adding showed.
    for (const auto& [field, value] :
         QList<QPair<QString, QString>>{{u"AllocateMethod"_s, u"1"_s},
                                        {u"RuleEnabled"_s, u"F"_s},
                                        {u"IfOption"_s, u""_s},
                                        {u"ActionOption"_s, u""_s},
                                        {u"AutoAllocatePrevShift"_s, u""_s},
                                        {u"PatternMemberUnavailable"_s, u"1"_s},
                                        {u"WD_Tue"_s, u"F"_s},
                                        {u"TueShift"_s, u""_s},
                                        {u"DefaultShift"_s, u"T"_s}})
        QCOMPARE(twilights[field].toString(), value);
    // Monday and Wednesday keep their duties although only day 2 was named, so the total falls by
    // exactly the split duty's hours.
    QCOMPARE(twilights[u"TotalHours"_s].toString().toDouble(), 2 * twilight);
    // One default a department: the sample's "Days Off" lost its mark.
    QCOMPARE(named(after, u"ShiftName"_s, u"Days Off"_s)[u"DefaultShift"_s].toString(), u"F"_s);
}

// The code separates two kinds of refusal: 2 where a flag is not in the form it must have, such as
// a position outside 1 to 7, and 1 where the form is right but the value or the combination cannot
// be accepted.
void ShiftCliTest::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Names a shift that exists, so each case built on it is refused for the flags it adds.
    const QStringList edit = {u"shift"_s,  u"edit"_s,    u"--department"_s,
                              u"Ward 7"_s, u"--shift"_s, u"Early Week"_s};
    QTest::newRow("always does not stop")
        << edit + QStringList{u"--method"_s, u"always"_s, u"--if-unable"_s, u"stop-notify"_s} << 1
        << u"\"All Members Always Do This Shift\" offers \"Try Other Members then Notify "
           u"Problem\", \"Try Other Members then Ignore\" only."_s;
    // The rule is given in full, with match, criteria and text, so that the method is the only
    // ground for refusing it.
    QTest::newRow("always takes no rule")
        << edit + QStringList{u"--method"_s,        u"always"_s,
                              u"--rule-match"_s,    u"this-day-2"_s,
                              u"--rule-criteria"_s, u"text-contains"_s,
                              u"--rule-with"_s,     u"Hol"_s}
        << 1 << u"\"All Members Always Do This Shift\" takes no additional rule."_s;
    QTest::newRow("a week's match compares a shift")
        << edit + QStringList{u"--rule-match"_s, u"this-week"_s, u"--rule-criteria"_s,
                              u"duty-equals"_s}
        << 1 << u"A whole week's match compares the Shift held: \"Allocated Shift Equals\"."_s;
    QTest::newRow("the compared shift must exist")
        << edit + QStringList{u"--rule-match"_s, u"previous-week"_s, u"--rule-with"_s, u"Nowhere"_s}
        << 1 << u"Nowhere not found."_s;
    QTest::newRow("a day's duty must exist")
        << edit + QStringList{u"--days"_s, u"1=Brunch"_s} << 1 << u"Brunch not found."_s;
    QTest::newRow("priority is a whole number")
        << edit + QStringList{u"--priority"_s, u"high"_s} << 1
        << u"Shift Auto Allocate Priority (0 - 999) must be a whole number, not \"high\"."_s;
    // Turning the rule off and describing one contradict each other, so neither is carried out.
    QTest::newRow("rule off with a match")
        << edit + QStringList{u"--rule"_s, u"off"_s, u"--rule-match"_s, u"this-week"_s} << 2
        << u"--rule takes only \"off\"; a rule is given by --rule-match, --rule-criteria and "
           u"--rule-with"_s;
    // Early is a duty the ward has, which leaves the position 8 as the only thing wrong.
    QTest::newRow("days out of the week")
        << edit + QStringList{u"--days"_s, u"8=Early"_s} << 2
        << u"--days is a list of POSITION=DUTY, positions 1 to 7"_s;
    QTest::newRow("unknown method") << edit + QStringList{u"--method"_s, u"lottery"_s} << 2
                                    << u"--method is even-turns, always or pattern"_s;
    // Written out in full because the shared words already name an existing shift.
    QTest::newRow("shift missing")
        << QStringList{u"shift"_s,   u"edit"_s,    u"--department"_s, u"Ward 7"_s,
                       u"--shift"_s, u"Nowhere"_s, u"--priority"_s,   u"1"_s}
        << 1 << u"Nowhere not found."_s;
    // The week has to be the one refusals() adds the staff to, or Priya would have no row to edit.
    const QStringList row = {u"rota"_s,   u"row"_s,        u"--department"_s, u"Ward 7"_s,
                             u"--week"_s, u"2026-09-14"_s, u"--person"_s,     u"Priya Sharma"_s};
    // The name and Monday's 7 hours are acceptable and only Tuesday's 25 is not. The unchanged
    // fingerprint then shows that one bad value holds back the good ones given with it.
    QTest::newRow("row hours") << row + QStringList{u"--name"_s, u"P S"_s, u"--normal"_s,
                                                    u"1=7,2=25"_s}
                               << 1 << u"Normal hours must be a number from 0 to 24, not \"25\"."_s;
    // The upper limit is all three parts at their greatest: 255 + 256 * 255 + 65536 * 255 =
    // 16777215.
    QTest::newRow("row colour")
        << row + QStringList{u"--day-color"_s, u"3=red"_s} << 1
        << u"Color must be a colour number from 0 to 16777215 (red + 256 * green + 65536 * blue), not \"red\"."_s;
    QTest::newRow("row standard day") << row + QStringList{u"--standard-day"_s, u"3=Gardening"_s}
                                      << 1 << u"Ward 7 has no standard day named Gardening"_s;
    QTest::newRow("row day") << row + QStringList{u"--start"_s, u"9=07:00"_s} << 2
                             << u"--start is a list of DAY=VALUE, days 1 to 7"_s;
}

// Runs once for each row of the table, on a new database each time, so a command that did write
// something could not affect the next case.
void ShiftCliTest::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);
    Site site;
    // Staff are added for the shift cases too, which do not need them, so that the rota row cases
    // find the person they name.
    QCOMPARE(site.run({u"rota"_s, u"add-staff"_s, u"--department"_s, u"Ward 7"_s, u"--week"_s,
                       u"2026-09-14"_s})
                 .code,
             0);
    // Taken after the staff are added, so that from here on only the refused command could change
    // it.
    const QByteArray before = site.fingerprint();
    const Result result = site.run(arguments);
    QCOMPARE(result.code, code);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    // A message and an exit code do not prove that nothing was written, so the database itself is
    // compared.
    QCOMPARE(site.fingerprint(), before);
}

// Fills many fields of one row with a single command, then checks those that were named, some that
// were not, and the totals worked out from them.
void ShiftCliTest::rotaRow()
{
    Site site;
    // A Wednesday, which the answer below reports as week 38.
    const QStringList week = {u"--department"_s, u"Ward 7"_s, u"--week"_s, u"2026-09-16"_s};
    QCOMPARE(site.run(QStringList{u"rota"_s, u"add-staff"_s} + week).code, 0);
    // The flags for days take lists of DAY=VALUE, so one command can set different days in
    // different fields. Asking for --totals has the sums brought up to date with the hours given
    // here.
    const Result saved = site.run(
        QStringList{u"rota"_s, u"row"_s} + week +
        QStringList{u"--person"_s,        u"Priya Sharma"_s, u"--name"_s,      u"Priya S"_s,
                    u"--name-bold"_s,     u"yes"_s,          u"--comment"_s,   u"Mentor"_s,
                    u"--comment-color"_s, u"255"_s,          u"--start"_s,     u"1=07:00,2=Off"_s,
                    u"--finish"_s,        u"1=15:00"_s,      u"--available"_s, u"2=yes"_s,
                    u"--normal"_s,        u"1=7.5,3=4"_s,    u"--overtime"_s,  u"3=1.5"_s,
                    u"--standard-day"_s,  u"4=Holiday"_s,    u"--totals"_s});
    QCOMPARE(saved.code, 0);
    // The answer uses the person's own name, although the name shown on this row has just been
    // changed.
    QCOMPARE(saved.out, u"Saved the row of Priya Sharma in week 38, 2026\n"_s);
    // Found by the new name, so an empty row would mean that the change of name had not been
    // saved.
    const QJsonObject row =
        named(site.json(QStringList{u"rota"_s, u"show"_s} + week), u"PeopleName"_s, u"Priya S"_s);
    QVERIFY(!row.isEmpty());
    // Normal hours of 7.5 and 4 make 11.5, and the 1.5 of overtime is totalled apart from them.
    // ShiftBold and Wednesday's availability were not given and stay F, which shows that
    // --name-bold and 2=yes reach only what they name.
    const QMap<QString, QString> expected = {{u"NameBold"_s, u"T"_s},
                                             {u"BriefNote"_s, u"Mentor"_s},
                                             {u"BriefNoteColor"_s, u"255"_s},
                                             {u"ShiftBold"_s, u"F"_s},
                                             {u"MonAM"_s, u"07:00"_s},
                                             {u"MonPM"_s, u"15:00"_s},
                                             {u"TueAM"_s, u"Off"_s},
                                             {u"TueAvailable"_s, u"T"_s},
                                             {u"WedAvailable"_s, u"F"_s},
                                             {u"ThuAM"_s, u"Hol"_s},
                                             {u"TotalActualHours"_s, u"11.5"_s},
                                             {u"TotalOvertime"_s, u"1.5"_s},
                                             {u"TotalOtherHours"_s, u"0"_s}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(row[it.key()].toString(), it.value());
    // Only the presence of a value is checked: together with the Hol in the morning cell, it shows
    // that the day is marked as a standard day and not merely given its text.
    QVERIFY(!row[u"ThuStandardDay"_s].toString().isEmpty());
}

QTEST_GUILESS_MAIN(ShiftCliTest)
#include "tst_shift_cli.moc"
