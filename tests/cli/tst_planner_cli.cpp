// The year planner from the command line: a fortnight marked, shown with the colour the chart
// shows, cascaded department days, protection, footnotes and weekly notes, and every refusal
// leaving the planner as it was.
#include "sampleward.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;

namespace {

using Result = Testing::CliResult;

struct Ward : Testing::SampleWard
{
    // The department's own planner is meant unless the words name a person. Database and
    // department come last here, which is why the refusals test, where a case may name another
    // department, does not use this helper.
    Result planner(const QStringList& words)
    {
        return run(QStringList{u"planner"_s} + words +
                   QStringList{u"--database"_s, data, u"--department"_s, u"Ward 7"_s});
    }
    // The stored days of an owner's year by date.
    QHash<QString, QJsonObject> days(int year, const QString& person = QString())
    {
        // Reads the planner back through the show command, one year at a time. The fields are
        // compared as strings in the tests because show writes them that way, numbers included.
        QStringList words{u"show"_s, u"--year"_s, QString::number(year), u"--json"_s};
        if (!person.isEmpty())
            words += QStringList{u"--person"_s, person};
        // Output that is no JSON array, such as that of a failed command, gives an empty hash and
        // not an error. A test that expects no days should therefore also have checked a command
        // that succeeded.
        QHash<QString, QJsonObject> byDate;
        for (const auto& value : QJsonDocument::fromJson(planner(words).out.toUtf8()).array())
            byDate.insert(value.toObject().value(QStringLiteral("Date")).toString(),
                          value.toObject());
        return byDate;
    }
};

// Counts by the start of the date text, so it fits July 2027 only. The order of the hash does not
// matter.
int inJuly(const QHash<QString, QJsonObject>& days)
{
    int count = 0;
    for (const QString& date : days.keys())
        count += date.startsWith(QStringLiteral("2027-07-")) ? 1 : 0;
    return count;
}

} // namespace

class PlannerCliTest : public QObject
{
    Q_OBJECT

private slots:
    void aFortnightAndWhatItShows();
    void cascadedAndProtectedDays();
    void footnotesAndWeeklyNotes();
    void refusals_data();
    void refusals();
};

void PlannerCliTest::aFortnightAndWhatItShows()
{
    Ward ward;
    const QStringList priya{u"--person"_s, u"Priya Sharma"_s};
    // Both ends of the range count: 5 to 18 July is 14 days. The standard day is typed in lower
    // case and found all the same.
    Result r = ward.planner(QStringList{u"set"_s, u"--from"_s, u"2027-07-05"_s, u"--to"_s,
                                        u"2027-07-18"_s, u"--standard-day"_s, u"holiday"_s} +
                            priya);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Priya Sharma: 14 day(s) changed\n"));
    QHash<QString, QJsonObject> days = ward.days(2027, QStringLiteral("Priya Sharma"));
    QCOMPARE(inJuly(days), 14);
    const QJsonObject first = days.value(QStringLiteral("2027-07-05"));
    QCOMPARE(first.value(QStringLiteral("StandardDayName")).toString(), QStringLiteral("Holiday"));
    QCOMPARE(first.value(QStringLiteral("Color")).toString(), QStringLiteral("40960"));
    // The day has a colour of its own, so the colour shown is that same value. The cascade test
    // covers a day where the two differ.
    QCOMPARE(first.value(QStringLiteral("Effective")).toString(), QStringLiteral("40960"));
    QCOMPARE(first.value(QStringLiteral("Year")).toString(), QStringLiteral("2027"));
    QCOMPARE(first.value(QStringLiteral("AM")).toString(), QStringLiteral("T"));

    // The text form: a line per day in date order, every field by name.
    r = ward.planner(QStringList{u"show"_s, u"--year"_s, u"2027"_s} + priya);
    // Keeps the July lines only, in the order they were printed. The count is checked before the
    // first and last lines are used, since an empty list has neither.
    const QStringList lines =
        r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("Date=2027-07-"));
    QCOMPARE(lines.size(), 14);
    QVERIFY(lines.first().startsWith(QStringLiteral("Date=2027-07-05\tREF=")));
    QVERIFY(lines.last().startsWith(QStringLiteral("Date=2027-07-18\t")));
    // Month and day are plain numbers without a leading zero, while the date has two digits for
    // each.
    QVERIFY(lines.first().contains(QStringLiteral("\tMonth=7\tDay=5\t")));
    QVERIFY(lines.first().endsWith(QStringLiteral("\tEffective=40960\tStandardDayName=Holiday")));

    // A free colour over the middle week, then the days cleared again.
    QCOMPARE(ward.planner(QStringList{u"set"_s, u"--from"_s, u"2027-07-12"_s, u"--to"_s,
                                      u"2027-07-13"_s, u"--color"_s, u"255"_s} +
                          priya)
                 .code,
             0);
    days = ward.days(2027, QStringLiteral("Priya Sharma"));
    // A free colour takes the day away from its standard day. The field is still there as an empty
    // string; a missing field would not compare equal to it.
    QCOMPARE(days.value(QStringLiteral("2027-07-12")).value(QStringLiteral("StandardDay")),
             QJsonValue(QString()));
    // All 14 days count as changed, including the two with a free colour. A cleared day with
    // nothing else on it is no longer shown, so July is empty afterwards.
    QCOMPARE(ward.planner(QStringList{u"set"_s, u"--from"_s, u"2027-07-05"_s, u"--to"_s,
                                      u"2027-07-18"_s, u"--clear"_s} +
                          priya)
                 .out,
             QStringLiteral("Priya Sharma: 14 day(s) changed\n"));
    QCOMPARE(inJuly(ward.days(2027, QStringLiteral("Priya Sharma"))), 0);
}

void PlannerCliTest::cascadedAndProtectedDays()
{
    Ward ward;
    // A training day for the whole ward across the year's end.
    QCOMPARE(ward.planner({u"set"_s, u"--from"_s, u"2027-12-31"_s, u"--to"_s, u"2028-01-03"_s,
                           u"--standard-day"_s, u"Training"_s, u"--cascade"_s})
                 .code,
             0);
    const QJsonObject cascaded = ward.days(2028).value(QStringLiteral("2028-01-03"));
    QCOMPARE(cascaded.value(QStringLiteral("Cascade")).toString(), QStringLiteral("T"));
    QCOMPARE(ward.days(2027).value(QStringLiteral("2027-12-31")).value(QStringLiteral("Cascade")),
             QJsonValue(QStringLiteral("T")));
    // Under a person the cascaded colour shows on a day of their own without a colour.
    QCOMPARE(ward.planner({u"footnote"_s, u"--person"_s, u"Thomas Reilly"_s, u"--date"_s,
                           u"2028-01-03"_s, u"--text"_s, u"Back from leave"_s})
                 .code,
             0);
    const QJsonObject thomas =
        ward.days(2028, QStringLiteral("Thomas Reilly")).value(QStringLiteral("2028-01-03"));
    QCOMPARE(thomas.value(QStringLiteral("Color")).toString(), QStringLiteral("0"));
    QCOMPARE(thomas.value(QStringLiteral("Effective")).toString(), QStringLiteral("10485888"));

    // Protected days keep theirs; days without a colour have nothing to protect.
    const QStringList aisha{u"--person"_s, u"Aisha Begum"_s};
    // Without --to only the day in --from is marked, so 10 May has a colour and 11 May has none.
    // The steps below rest on that difference.
    ward.planner(
        QStringList{u"set"_s, u"--from"_s, u"2027-05-10"_s, u"--standard-day"_s, u"Holiday"_s} +
        aisha);
    // Two days are asked for but one is changed, because 11 May has no colour to protect.
    QCOMPARE(ward.planner(QStringList{u"protect"_s, u"--from"_s, u"2027-05-10"_s, u"--to"_s,
                                      u"2027-05-11"_s} +
                          aisha)
                 .out,
             QStringLiteral("Aisha Begum: 1 day(s) changed\n"));
    // The same two days again: 11 May takes the new standard day and 10 May is kept. The command
    // reports both numbers, so a protected day is not passed over in silence.
    QCOMPARE(ward.planner(QStringList{u"set"_s, u"--from"_s, u"2027-05-10"_s, u"--to"_s,
                                      u"2027-05-11"_s, u"--standard-day"_s, u"Sickness"_s} +
                          aisha)
                 .out,
             QStringLiteral("Aisha Begum: 1 day(s) changed, 1 protected day(s) kept\n"));
    QCOMPARE(ward.days(2027, QStringLiteral("Aisha Begum"))
                 .value(QStringLiteral("2027-05-10"))
                 .value(QStringLiteral("StandardDayName")),
             QJsonValue(QStringLiteral("Holiday")));
    // Once protection is lifted the day can be cleared like any other, which the next command
    // shows.
    QCOMPARE(
        ward.planner(QStringList{u"protect"_s, u"--from"_s, u"2027-05-10"_s, u"--off"_s} + aisha)
            .code,
        0);
    QCOMPARE(
        ward.planner(QStringList{u"set"_s, u"--from"_s, u"2027-05-10"_s, u"--clear"_s} + aisha).out,
        QStringLiteral("Aisha Begum: 1 day(s) changed\n"));
}

void PlannerCliTest::footnotesAndWeeklyNotes()
{
    Ward ward;
    const QStringList lucy{u"--person"_s, u"Lucy Chen"_s};
    // The text contains a real line break. The text form of show writes it as a backslash and an
    // n, so that each day stays on one line.
    QCOMPARE(ward.planner(QStringList{u"footnote"_s, u"--date"_s, u"2027-09-06"_s, u"--text"_s,
                                      u"Line one\nTwo"_s} +
                          lucy)
                 .out,
             QStringLiteral("Lucy Chen, 2027-09-06: footnote set\n"));
    QVERIFY(ward.planner(QStringList{u"show"_s, u"--year"_s, u"2027"_s} + lucy)
                .out.contains(QStringLiteral("\tNOTES=Line one\\nTwo\t")));
    // An empty text removes the footnote. It was the only thing on that day, so the day itself
    // disappears from the planner too.
    QCOMPARE(
        ward.planner(QStringList{u"footnote"_s, u"--date"_s, u"2027-09-06"_s, u"--text"_s, u""_s} +
                     lucy)
            .out,
        QStringLiteral("Lucy Chen, 2027-09-06: no footnote\n"));
    QVERIFY(!ward.days(2027, QStringLiteral("Lucy Chen")).contains(QStringLiteral("2027-09-06")));

    // 30 December 2025 is in week 1 of 2026; the planner keeps its notes under 2025.
    QCOMPARE(ward.planner({u"notes"_s, u"--week"_s, u"2025-12-30"_s, u"--text"_s,
                           u"Holiday cover agreed"_s})
                 .out,
             QStringLiteral("Notes of week 1 (2025) set\n"));
    // Without --text the command prints the notes. 29 December is the Monday of the same week, so
    // it finds what was stored for the 30th.
    QCOMPARE(ward.planner({u"notes"_s, u"--week"_s, u"2025-12-29"_s}).out,
             QStringLiteral("Holiday cover agreed\n"));
    // 1 January 2026 is in that same week but in the next calendar year, so the notes are looked
    // up under 2026 and there are none.
    QCOMPARE(ward.planner({u"notes"_s, u"--week"_s, u"2026-01-01"_s}).out, QString());
}

// A name that is not found gives 1, a command line that is wrong in itself gives 2. Each message
// is only the part of the error that tells the cases apart.
void PlannerCliTest::refusals_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown department")
        << QStringList{u"show"_s, u"--year"_s, u"2027"_s, u"--department"_s, u"Ward 9"_s} << 1
        << u"There is no department named Ward 9"_s;
    QTest::newRow("unknown person")
        << QStringList{u"show"_s, u"--year"_s, u"2027"_s, u"--person"_s, u"Nobody Here"_s} << 1
        << u"Nobody in Ward 7 is named Nobody Here"_s;
    QTest::newRow("unknown standard day")
        << QStringList{u"set"_s, u"--from"_s, u"2027-06-01"_s, u"--standard-day"_s,
                       u"Jury Service"_s}
        << 1 << u"Ward 7 has no standard day named Jury Service"_s;
    // 2027 is no leap year. The day is refused and not moved on to 1 March.
    QTest::newRow("a day that does not exist")
        << QStringList{u"set"_s, u"--from"_s, u"2027-02-29"_s, u"--clear"_s} << 2
        << u"is not a date"_s;
    QTest::newRow("to before from") << QStringList{u"set"_s,  u"--from"_s,     u"2027-06-10"_s,
                                                   u"--to"_s, u"2027-06-01"_s, u"--clear"_s}
                                    << 2 << u"--to 2027-06-01 is before --from 2027-06-10"_s;
    // Person, standard day and dates are all valid here; it is the combination with --cascade that
    // is refused.
    QTest::newRow("cascade for a person")
        << QStringList{u"set"_s,        u"--person"_s,       u"Priya Sharma"_s, u"--from"_s,
                       u"2027-06-01"_s, u"--standard-day"_s, u"Holiday"_s,      u"--cascade"_s}
        << 2 << u"--cascade marks days of the department planner only"_s;
    // Clearing and colouring contradict each other, so the command takes neither instead of
    // letting one win.
    QTest::newRow("two ways at once")
        << QStringList{u"set"_s, u"--from"_s, u"2027-06-01"_s, u"--clear"_s, u"--color"_s, u"255"_s}
        << 2 << u"set takes one of"_s;
    QTest::newRow("colour out of range")
        << QStringList{u"set"_s, u"--from"_s, u"2027-06-01"_s, u"--color"_s, u"-5"_s} << 2
        << u"--color is"_s;
    QTest::newRow("year out of range")
        << QStringList{u"show"_s, u"--year"_s, u"99"_s} << 2 << u"--year is"_s;
    QTest::newRow("no subcommand")
        << QStringList{u"--year"_s, u"2027"_s} << 2 << u"one subcommand"_s;
}

void PlannerCliTest::refusals()
{
    QFETCH(QStringList, words);
    QFETCH(int, code);
    QFETCH(QString, message);
    Ward ward;
    // Only the department's own planner is compared. It is read before and after through the same
    // helper, which always names Ward 7.
    const auto before = ward.days(2027);
    // The department given last wins when a case names another.
    const Result r =
        ward.run(QStringList{u"planner"_s} +
                 QStringList{u"--database"_s, ward.data, u"--department"_s, u"Ward 7"_s} + words);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(ward.days(2027), before);
}

// The moc output included below belongs to the class declared in this source file; the tests run
// without a display.
QTEST_GUILESS_MAIN(PlannerCliTest)
#include "tst_planner_cli.moc"
