// Editing a department's records from the command line as a script does it: what each command
// prints, its exit code, and that a refused command writes nothing.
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

// settingUpAWard() is one long script whose steps build on each other, while refusals() runs once
// for each row of refusals_data() against a new Site.
class RecordCliTest : public QObject
{
    Q_OBJECT

private slots:
    void settingUpAWard();
    void refusals_data();
    void refusals();
};

void RecordCliTest::settingUpAWard()
{
    Site site;
    // Added to the commands that work inside a department. The department command does not take
    // it: there the name follows directly after the verb.
    const QStringList ward = {u"--department"_s, u"Ward 7"_s};
    Result r = site.run(QStringList{u"department"_s, u"edit"_s, u"Ward 7"_s, u"--manager"_s,
                                    u"Sister Bell"_s, u"--fax"_s, u"0161 555 0199"_s});
    QCOMPARE(r.code, 0);
    // The whole output is compared, line end included, because a script may depend on the exact
    // text.
    QCOMPARE(r.out, u"Saved department \"Ward 7\"\n"_s);

    // The name is given as a whole and stored in parts, which is why the record is later looked up
    // by the FirstName "Bea". Starting with --not-on-rota yes gives the edit below something to
    // change.
    r = site.run(QStringList{u"person"_s, u"add"_s, u"--person"_s, u"Bea Bell"_s, u"--job-title"_s,
                             u"Staff Nurse"_s, u"--not-on-rota"_s, u"yes"_s} +
                 ward);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, u"Saved person \"Bea Bell\"\n"_s);
    // The person is found although the name is typed in small letters. The notes hold a real tab
    // and a real line break, the two characters that could break up a tab-separated list.
    r = site.run(QStringList{u"person"_s, u"edit"_s, u"--person"_s, u"bea bell"_s, u"--notes"_s,
                             u"Nights\tonly\nfor now"_s, u"--not-on-rota"_s, u"no"_s} +
                 ward);
    QCOMPARE(r.code, 0);
    r = site.run(QStringList{u"person"_s, u"list"_s} + ward);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // The first line holds the column names, separated by tabs like the values below it.
    QVERIFY(lines.first().startsWith(u"REF\tFirstName\tLastName\t"_s));
    QVERIFY(!lines.first().contains(u"Password"_s));
    // In the list a tab inside a value is written as a backslash and a t, and a line break as a
    // backslash and an n, so a record keeps to one line and its columns stay in place. The first
    // tab in the expected text is a real one, the separator before the column.
    QVERIFY2(r.out.contains(u"\tNights\\tonly\\nfor now"_s), qPrintable(r.out));
    const QJsonObject bea =
        named(site.json(QStringList{u"person"_s, u"list"_s} + ward), u"FirstName"_s, u"Bea"_s);
    // The job title was given when the person was added and not named in the edit, so this shows
    // that an edit leaves other fields alone.
    QCOMPARE(bea.value(u"JobTitle"_s).toString(), u"Staff Nurse"_s);
    // Yes and no on the command line are stored as T and F. The value was yes before, so F can
    // only come from the edit.
    QCOMPARE(bea.value(u"DoNotRota"_s).toString(), u"F"_s);
    // JSON has its own way of escaping, so here the tab and the line break come back as they were
    // typed.
    QCOMPARE(bea.value(u"Notes"_s).toString(), u"Nights\tonly\nfor now"_s);

    // The parts of a split duty are names separated by commas. The space after the comma and the
    // small t of "twilight" must not keep the second one from being found.
    r = site.run(QStringList{u"duty"_s, u"add"_s, u"--duty"_s, u"Twilight Split"_s,
                             u"--abbreviation"_s, u"TWS"_s, u"--split"_s, u"Early, twilight"_s} +
                 ward);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, u"Saved duty \"Twilight Split\"\n"_s);
    const QJsonArray duties = site.json(QStringList{u"duty"_s, u"list"_s} + ward);
    const QJsonObject split = named(duties, u"ShiftName"_s, u"Twilight Split"_s);
    QCOMPARE(split.value(u"SplitDuty"_s).toString(), u"T"_s);
    // No option asked for this; turning a duty into a split duty sets it as well.
    QCOMPARE(split.value(u"NoNameOnRota"_s).toString(), u"T"_s);
    // A part is stored as the REF of its duty and not as its name, so the expected value is looked
    // up in the same list.
    QCOMPARE(split.value(u"Duty1"_s).toString(),
             named(duties, u"ShiftName"_s, u"Early"_s).value(u"REF"_s).toString());
    QCOMPARE(split.value(u"Duty2"_s).toString(),
             named(duties, u"ShiftName"_s, u"Twilight"_s).value(u"REF"_s).toString());
    // An empty --split is not the same as leaving the option out: it takes the parts away and
    // makes this a plain duty again, which may then have its own start and hours.
    r = site.run(QStringList{u"duty"_s, u"edit"_s, u"--duty"_s, u"twilight split"_s, u"--split"_s,
                             u""_s, u"--start"_s, u"17:00"_s, u"--hours"_s, u"5"_s} +
                 ward);
    QCOMPARE(r.code, 0);
    const QJsonObject plain = named(site.json(QStringList{u"duty"_s, u"list"_s} + ward),
                                    u"ShiftName"_s, u"Twilight Split"_s);
    QCOMPARE(plain.value(u"SplitDuty"_s).toString(), u"F"_s);
    QCOMPARE(plain.value(u"NoNameOnRota"_s).toString(), u"F"_s);
    // toString() gives an empty text for an empty string as well as for a null or absent value, so
    // this check accepts any of these.
    QCOMPARE(plain.value(u"Duty1"_s).toString(), QString());
    // Numbers in the list are JSON strings. toString() on a JSON number would give an empty text,
    // and the comparison would fail.
    QCOMPARE(plain.value(u"NormalHours"_s).toString(), u"5"_s);

    // Neither a colour nor an index is given, so the two checks below see the values that the
    // program chooses.
    r = site.run(QStringList{u"standard-day"_s, u"add"_s, u"--name"_s, u"Study Day"_s, u"--am"_s,
                             u"Study"_s, u"--pm"_s, u"*"_s} +
                 ward);
    QCOMPARE(r.code, 0);
    const QJsonObject study = named(site.json(QStringList{u"standard-day"_s, u"list"_s} + ward),
                                    u"StandardDay"_s, u"Study Day"_s);
    // A colour is red + 256 * green + 65536 * blue, and 16711680 is 255 * 65536, full blue with no
    // red or green.
    QCOMPARE(study.value(u"Color"_s).toString(), u"16711680"_s); // blue, as the page starts it
    QCOMPARE(study.value(u"Index"_s).toString(), u"15"_s);

    // Members in turn order; a place moves a member who is one already.
    const QStringList early = QStringList{u"--shift"_s, u"Early Week"_s} + ward;
    // Puts Bea in second place in the turn, among members who are there already.
    r = site.run(
        QStringList{u"member"_s, u"add"_s, u"--person"_s, u"Bea Bell"_s, u"--position"_s, u"2"_s} +
        early);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, u"Added Bea Bell to Early Week\n"_s);
    QCOMPARE(
        site.run(QStringList{u"member"_s, u"remove"_s, u"--person"_s, u"Priya Sharma"_s} + early)
            .code,
        0);
    r = site.run(QStringList{u"member"_s, u"list"_s} + early);
    QStringList names;
    // Takes the first and the third column of a line, counted from 0 by section(), and joins them
    // to a text such as "2 Bea". The line with the column names has been dropped by mid(1).
    for (const QString& line : r.out.split(u'\n', Qt::SkipEmptyParts).mid(1))
        names.append(line.section(u'\t', 0, 0) + u' ' + line.section(u'\t', 2, 2));
    // Bea has kept the place she was given, Priya is gone, and the places run from 1 to 7 with no
    // gap where she was.
    QCOMPARE(names, (QStringList{u"1 David"_s, u"2 Bea"_s, u"3 Thomas"_s, u"4 Aisha"_s,
                                 u"5 Oliver"_s, u"6 Chloe"_s, u"7 Nadia"_s}));
}

// Code 2 is expected where the words do not fit the command, such as an option of another verb,
// and code 1 where the command is understood but the record cannot be found or its rules refuse
// the value. The message is the full text of the first error line without its "error: ".
void RecordCliTest::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const QString w = u"Ward 7"_s;
    QTest::newRow("department renamed to another's name")
        << QStringList{u"department"_s, u"edit"_s, w, u"--name"_s, u"DEFAULT"_s} << 1
        << u"Department name \"DEFAULT\" already exists. Choose a different name."_s;
    // An option given with an empty value asks for a blank name, which is refused; it is not
    // treated as if the option were absent.
    QTest::newRow("department blank name")
        << QStringList{u"department"_s, u"edit"_s, w, u"--name"_s, u""_s} << 1
        << u"Can not have blank Department name. Choose a name before saving."_s;
    QTest::newRow("department missing")
        << QStringList{u"department"_s, u"edit"_s, u"Ward 9"_s, u"--phone"_s, u"1"_s} << 1
        << u"Ward 9 not found."_s;
    QTest::newRow("department option with create")
        << QStringList{u"department"_s, u"create"_s, u"Clinic"_s, u"--manager"_s, u"X"_s} << 2
        << u"--manager belongs to department edit"_s;
    // Names are compared without regard to capitals, so PRIYA sharma meets the existing Priya
    // Sharma. The message repeats the name as it was typed.
    QTest::newRow("person namesake")
        << QStringList{u"person"_s,  u"add"_s,   u"--department"_s, w,
                       u"--first"_s, u"PRIYA"_s, u"--last"_s,       u"sharma"_s}
        << 1 << u"Name \"PRIYA sharma\" already exists. Choose a different name."_s;
    // A title alone does not name a person; a first or a last name is needed.
    QTest::newRow("person without a name")
        << QStringList{u"person"_s, u"add"_s, u"--department"_s, w, u"--title"_s, u"Ms"_s} << 1
        << u"Can not have blank name. Firstname or Lastname required."_s;
    // Sharma is 6 letters, the hyphen 1 and Montgomery 10, which makes 17 against a limit of 15.
    // The name is refused and not cut to length.
    QTest::newRow("person name too long")
        << QStringList{u"person"_s,   u"edit"_s,         u"--department"_s, w,
                       u"--person"_s, u"Priya Sharma"_s, u"--last"_s,       u"Sharma-Montgomery"_s}
        << 1 << u"Last Name can hold at most 15 characters; \"Sharma-Montgomery\" has 17."_s;
    // T is how the value is stored, but the command line takes only the words yes and no.
    QTest::newRow("person not yes or no")
        << QStringList{u"person"_s,   u"edit"_s,         u"--department"_s,  w,
                       u"--person"_s, u"Priya Sharma"_s, u"--not-on-rota"_s, u"T"_s}
        << 2 << u"--not-on-rota is yes or no"_s;
    QTest::newRow("person missing")
        << QStringList{u"person"_s,   u"edit"_s,        u"--department"_s, w,
                       u"--person"_s, u"Nobody Here"_s, u"--title"_s,      u"Dr"_s}
        << 1 << u"Nobody Here not found."_s;
    // The hour is possible but 75 minutes are not, so a time has to be checked in both parts.
    QTest::newRow("duty time")
        << QStringList{u"duty"_s,   u"edit"_s,  u"--department"_s, w,
                       u"--duty"_s, u"Early"_s, u"--start"_s,      u"7:75"_s}
        << 1 << u"Start \"7:75\" is not a time of day. Type hours and minutes, such as 07:30."_s;
    QTest::newRow("duty hours") << QStringList{u"duty"_s,   u"add"_s,  u"--department"_s, w,
                                               u"--name"_s, u"Long"_s, u"--hours"_s,      u"30"_s}
                                << 1
                                << u"Normal hours must be a number from 0 to 24, not \"30\"."_s;
    QTest::newRow("duty name taken")
        << QStringList{u"duty"_s, u"add"_s, u"--department"_s, w, u"--duty"_s, u"LATE"_s} << 1
        << u"Name \"LATE\" already exists. Choose a different name."_s;
    // The five names come from a list that may hold four, so the split is refused as a whole and
    // not shortened to the first four.
    QTest::newRow("split of five")
        << QStringList{u"duty"_s,         u"add"_s,
                       u"--department"_s, w,
                       u"--name"_s,       u"Five"_s,
                       u"--split"_s,      u"Early,Late,Night,Morning,Twilight"_s}
        << 1 << u"A Split Duty is made of at most 4 Duties."_s;
    // Split is itself a split duty in the sample data. Parts have to be plain duties.
    QTest::newRow("split in a split")
        << QStringList{u"duty"_s,   u"add"_s,    u"--department"_s, w,
                       u"--name"_s, u"Nested"_s, u"--split"_s,      u"Early,Split"_s}
        << 1 << u"You can not nest a Split Duty in another Split Duty"_s;
    QTest::newRow("split of a missing duty")
        << QStringList{u"duty"_s,   u"add"_s, u"--department"_s, w,
                       u"--name"_s, u"Odd"_s, u"--split"_s,      u"Early,Brunch"_s}
        << 1 << u"Brunch not found."_s;
    QTest::newRow("standard day blank name")
        << QStringList{u"standard-day"_s,   u"edit"_s,    u"--department"_s, w,
                       u"--standard-day"_s, u"Holiday"_s, u"--name"_s,       u""_s}
        << 1 << u"Can not have blank Standard Day name."_s;
    // Names of colours are not accepted. The upper limit 16777215 is white, 255 + 256 * 255 +
    // 65536 * 255.
    QTest::newRow("standard day colour")
        << QStringList{u"standard-day"_s, u"add"_s,  u"--department"_s, w,
                       u"--name"_s,       u"Pink"_s, u"--color"_s,      u"pink"_s}
        << 1
        << u"Color must be a colour number from 0 to 16777215 (red + 256 * green + 65536 * "
           u"blue), not \"pink\"."_s;
    QTest::newRow("member of a missing shift")
        << QStringList{u"member"_s,  u"add"_s,    u"--department"_s, w,
                       u"--shift"_s, u"Brunch"_s, u"--person"_s,     u"Priya Sharma"_s}
        << 1 << u"Brunch not found."_s;
    // Places are counted from 1, as the member list prints them.
    QTest::newRow("member place") << QStringList{u"member"_s,       u"add"_s,
                                                 u"--department"_s, w,
                                                 u"--shift"_s,      u"Early Week"_s,
                                                 u"--person"_s,     u"Priya Sharma"_s,
                                                 u"--position"_s,   u"0"_s}
                                  << 2 << u"--position is 1 or more"_s;
    QTest::newRow("list with a field")
        << QStringList{u"duty"_s, u"list"_s, u"--department"_s, w, u"--name"_s, u"X"_s} << 2
        << u"--name does not go with list"_s;
}

void RecordCliTest::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);
    Site site;
    // Taken before the command and compared after it, so a command that writes something first and
    // refuses afterwards is caught as well.
    const QByteArray before = site.fingerprint();
    const Result r = site.run(arguments);
    QCOMPARE(r.code, code);
    // The message must open the error output and be followed by a line end, so a longer or
    // different first line fails. Further lines may come after it.
    QVERIFY2(r.err.startsWith(u"error: "_s + message + u'\n'), qPrintable(r.err));
    // Nothing goes to standard output, so a script that reads the output cannot take an error for
    // a result.
    QCOMPARE(r.out, QString());
    QCOMPARE(site.fingerprint(), before);
}

QTEST_GUILESS_MAIN(RecordCliTest)
#include "tst_record_cli.moc"
