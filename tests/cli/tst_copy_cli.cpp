// Copying and moving between departments, duplicating, and listing the options from the
// command line: what each command prints, its exit code, and that a refused one writes nothing.
#include "sampleward.h"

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

// The sample ward "Ward 7" and a new "Ward 8" made with the <Default> contents.
struct Site : Testing::SampleDatabase
{
    // The base class has already made the database and added Ward 7 by the time this runs, so
    // run() can be used here and names the database itself.
    Site() { run({u"department"_s, u"create"_s, u"Ward 8"_s}); }
    // Returns the first row of the noun's JSON listing for the department whose field equals the
    // name, or an empty object. Callers test a row's absence with isEmpty().
    QJsonObject row(const QString& noun, const QString& department, const QString& field,
                    const QString& name)
    {
        const Result listed = run({noun, u"list"_s, u"--department"_s, department, u"--json"_s});
        for (const QJsonValue& value : QJsonDocument::fromJson(listed.out.toUtf8()).array())
            if (value.toObject().value(field).toString() == name)
                return value.toObject();
        return {};
    }
    // First names of the people in a shift, in the order listed. Output that is not JSON reads as
    // an empty array and so as no members.
    QStringList members(const QString& department, const QString& shift)
    {
        QStringList names;
        const Result listed = run({u"member"_s, u"list"_s, u"--department"_s, department,
                                   u"--shift"_s, shift, u"--json"_s});
        for (const QJsonValue& value : QJsonDocument::fromJson(listed.out.toUtf8()).array())
            names.append(value.toObject().value(u"FirstName"_s).toString());
        return names;
    }
};

} // namespace

// Each test makes its own Site, so copies and moves made in one do not show in another.
class CopyCliTest : public QObject
{
    Q_OBJECT

private slots:
    void copyingAndDuplicating();
    void movingAPerson();
    void listingOptions();
    void refusals_data();
    void refusals();
};

void CopyCliTest::copyingAndDuplicating()
{
    Site site;
    // Typed in lower case on purpose: the duty is found anyway, and the message repeats the name
    // as typed, then gives the stored name of the copy.
    Result r = site.run({u"duty"_s, u"copy"_s, u"--department"_s, u"Ward 7"_s, u"--duty"_s,
                         u"split"_s, u"--to"_s, u"Ward 8"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, u"Copied \"split\" to Ward 8 as \"Split\"\n"_s);
    // Ward 8 has a Twilight of its own but no Morning.
    const QJsonObject split = site.row(u"duty"_s, u"Ward 8"_s, u"ShiftName"_s, u"Split"_s);
    // A split duty refers to two others, and the copy looks for them by name in the new
    // department. The one missing there is left empty.
    QCOMPARE(split.value(u"Duty1"_s).toString(), QString());
    // The reference holds the REF of Ward 8's own Twilight, not that of the duty in Ward 7.
    QCOMPARE(
        split.value(u"Duty2"_s).toString(),
        site.row(u"duty"_s, u"Ward 8"_s, u"ShiftName"_s, u"Twilight"_s).value(u"REF"_s).toString());

    // The name is taken in its own department, so each copy gets the next free number. The second
    // round depends on Early(2) from the first.
    for (const QString& expected : {u"Early(2)"_s, u"Early(3)"_s}) {
        r = site.run({u"duty"_s, u"copy"_s, u"--department"_s, u"Ward 7"_s, u"--duty"_s, u"Early"_s,
                      u"--to"_s, u"Ward 7"_s});
        QCOMPARE(r.out, u"Copied \"Early\" to Ward 7 as \"%1\"\n"_s.arg(expected));
    }

    // A shift into its own department is a duplicate, members and all.
    r = site.run({u"shift"_s, u"copy"_s, u"--department"_s, u"Ward 7"_s, u"--shift"_s,
                  u"Early Week"_s, u"--to"_s, u"Ward 7"_s});
    QCOMPARE(r.code, 0);
    r = site.run({u"shift"_s, u"copy"_s, u"--department"_s, u"Ward 7"_s, u"--shift"_s,
                  u"Early Week"_s, u"--to"_s, u"Ward 8"_s});
    QCOMPARE(r.code, 0);
    // Early Week has members in Ward 7, as movingAPerson shows, but a copy to another department
    // arrives without them.
    QCOMPARE(site.members(u"Ward 8"_s, u"Early Week"_s), QStringList());

    r = site.run({u"standard-day"_s, u"copy"_s, u"--department"_s, u"Ward 7"_s, u"--standard-day"_s,
                  u"Holiday"_s, u"--to"_s, u"Ward 8"_s});
    QCOMPARE(r.code, 0);
    // Checks only the start of the message and leaves open the name the copy was given.
    QVERIFY(r.out.startsWith(u"Copied \"Holiday\" to Ward 8"_s));
}

void CopyCliTest::movingAPerson()
{
    Site site;
    // Makes sure Priya is in the shift to begin with; otherwise the check after the move would
    // pass without proving anything.
    QVERIFY(site.members(u"Ward 7"_s, u"Early Week"_s).contains(u"Priya"_s));
    Result r = site.run({u"person"_s, u"move"_s, u"--department"_s, u"Ward 7"_s, u"--person"_s,
                         u"Priya Sharma"_s, u"--to"_s, u"Ward 8"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, u"Moved Priya Sharma to Ward 8\n"_s);
    // Moving a person also takes them out of the shifts of the old department.
    QVERIFY(!site.members(u"Ward 7"_s, u"Early Week"_s).contains(u"Priya"_s));
    // Together with the next check this shows a move and not a copy: the row is gone from Ward 7
    // and present in Ward 8.
    QVERIFY(site.row(u"person"_s, u"Ward 7"_s, u"FirstName"_s, u"Priya"_s).isEmpty());
    QVERIFY(!site.row(u"person"_s, u"Ward 8"_s, u"FirstName"_s, u"Priya"_s).isEmpty());
    // The other person commands are still there.
    QCOMPARE(site.run({u"person"_s, u"list"_s, u"--department"_s, u"Ward 8"_s}).code, 0);
}

void CopyCliTest::listingOptions()
{
    Site site;
    Result r = site.run({u"option"_s, u"list"_s, u"--category"_s, u"WDS"_s});
    QCOMPARE(r.code, 0);
    // Empty parts are skipped so that the line end after the last row does not count as another
    // line.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // One heading line and twelve options.
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.at(0), u"ID\tCategory\tType\tWidth\tProperty\tValue"_s);
    QCOMPARE(lines.at(1), u"DEPT\tWDS\tS\t20\tWord used for Department\tDepartment"_s);

    r = site.run({u"option"_s, u"list"_s, u"--json"_s});
    const QJsonArray all = QJsonDocument::fromJson(r.out.toUtf8()).array();
    // Without --category the options of all categories are listed. The check is a lower limit, so
    // adding options does not break it.
    QVERIFY(all.size() > 60);
    QCOMPARE(site.run({u"option"_s, u"get"_s, u"ROT1"_s}).out, u"Rota\n"_s);
}

// As in the other command-line tests, code 2 means the command was written wrongly and 1 that it
// was understood but refused.
void CopyCliTest::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("no target") << QStringList{u"duty"_s,   u"copy"_s,   u"--department"_s,
                                              u"Ward 7"_s, u"--duty"_s, u"Early"_s}
                               << 2 << u"use: duty copy"_s;
    // The sample has Ward 7 and the Site adds Ward 8; neither makes a Ward 9.
    QTest::newRow("unknown target")
        << QStringList{u"duty"_s,   u"copy"_s,  u"--department"_s, u"Ward 7"_s,
                       u"--duty"_s, u"Early"_s, u"--to"_s,         u"Ward 9"_s}
        << 1 << u"Ward 9 not found."_s;
    // The target exists here, so the message has to name the duty and not the department.
    QTest::newRow("unknown duty") << QStringList{u"duty"_s,   u"copy"_s,   u"--department"_s,
                                                 u"Ward 7"_s, u"--duty"_s, u"Brunch"_s,
                                                 u"--to"_s,   u"Ward 8"_s}
                                  << 1 << u"Brunch not found."_s;
    // Unlike duty copy, which makes a numbered duplicate in the same department, moving a person
    // to where they already are is refused.
    QTest::newRow("same department")
        << QStringList{u"person"_s,   u"move"_s,      u"--department"_s, u"Ward 7"_s,
                       u"--person"_s, u"Lucy Chen"_s, u"--to"_s,         u"Ward 7"_s}
        << 1 << u"Lucy Chen is in that Department already."_s;
    // An unknown category is an error and not an empty list with code 0.
    QTest::newRow("no such category")
        << QStringList{u"option"_s, u"list"_s, u"--category"_s, u"XYZ"_s} << 1
        << u"No options found for this category."_s;
}

void CopyCliTest::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);
    Site site;
    // Taken after the Site is complete and before the refused command, so any difference later
    // comes from that command. Ward 8 is the target in the unknown-duty row, where a half-finished
    // copy would show up.
    const QString before = site.run({u"duty"_s, u"list"_s, u"--department"_s, u"Ward 8"_s}).out;
    const Result r = site.run(arguments);
    QCOMPARE(r.code, code);
    // The third argument puts the actual error text into the report when the expected part is not
    // in it.
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(site.run({u"duty"_s, u"list"_s, u"--department"_s, u"Ward 8"_s}).out, before);
}

// Needs no display, as the commands run inside the test process and write to strings.
QTEST_GUILESS_MAIN(CopyCliTest)
#include "tst_copy_cli.moc"
