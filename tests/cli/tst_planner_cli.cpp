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

using namespace Velstrom;

namespace {

using Result = Testing::CliResult;

struct Ward : Testing::SampleWard
{
    Result planner(const QStringList& words)
    {
        return run(QStringList{"planner"} + words +
                   QStringList{"--database", data, "--department", "Ward 7"});
    }
    // The stored days of an owner's year by date.
    QHash<QString, QJsonObject> days(int year, const QString& person = QString())
    {
        QStringList words{"show", "--year", QString::number(year), "--json"};
        if (!person.isEmpty())
            words += QStringList{"--person", person};
        QHash<QString, QJsonObject> byDate;
        for (const auto& value : QJsonDocument::fromJson(planner(words).out.toUtf8()).array())
            byDate.insert(value.toObject().value(QStringLiteral("Date")).toString(),
                          value.toObject());
        return byDate;
    }
};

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
    const QStringList priya{"--person", "Priya Sharma"};
    Result r = ward.planner(QStringList{"set", "--from", "2027-07-05", "--to", "2027-07-18",
                                        "--standard-day", "holiday"} +
                            priya);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Priya Sharma: 14 day(s) changed\n"));
    QHash<QString, QJsonObject> days = ward.days(2027, QStringLiteral("Priya Sharma"));
    QCOMPARE(inJuly(days), 14);
    const QJsonObject first = days.value(QStringLiteral("2027-07-05"));
    QCOMPARE(first.value(QStringLiteral("StandardDayName")).toString(), QStringLiteral("Holiday"));
    QCOMPARE(first.value(QStringLiteral("Color")).toString(), QStringLiteral("40960"));
    QCOMPARE(first.value(QStringLiteral("Effective")).toString(), QStringLiteral("40960"));
    QCOMPARE(first.value(QStringLiteral("Year")).toString(), QStringLiteral("2027"));
    QCOMPARE(first.value(QStringLiteral("AM")).toString(), QStringLiteral("T"));

    // The text form: a line per day in date order, every field by name.
    r = ward.planner(QStringList{"show", "--year", "2027"} + priya);
    const QStringList lines =
        r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("Date=2027-07-"));
    QCOMPARE(lines.size(), 14);
    QVERIFY(lines.first().startsWith(QStringLiteral("Date=2027-07-05\tREF=")));
    QVERIFY(lines.last().startsWith(QStringLiteral("Date=2027-07-18\t")));
    QVERIFY(lines.first().contains(QStringLiteral("\tMonth=7\tDay=5\t")));
    QVERIFY(lines.first().endsWith(QStringLiteral("\tEffective=40960\tStandardDayName=Holiday")));

    // A free colour over the middle week, then the days cleared again.
    QCOMPARE(ward.planner(QStringList{"set", "--from", "2027-07-12", "--to", "2027-07-13",
                                      "--color", "255"} +
                          priya)
                 .code,
             0);
    days = ward.days(2027, QStringLiteral("Priya Sharma"));
    QCOMPARE(days.value(QStringLiteral("2027-07-12")).value(QStringLiteral("StandardDay")),
             QJsonValue(QString()));
    QCOMPARE(
        ward.planner(QStringList{"set", "--from", "2027-07-05", "--to", "2027-07-18", "--clear"} +
                     priya)
            .out,
        QStringLiteral("Priya Sharma: 14 day(s) changed\n"));
    QCOMPARE(inJuly(ward.days(2027, QStringLiteral("Priya Sharma"))), 0);
}

void PlannerCliTest::cascadedAndProtectedDays()
{
    Ward ward;
    // A training day for the whole ward across the year's end.
    QCOMPARE(ward.planner({"set", "--from", "2027-12-31", "--to", "2028-01-03", "--standard-day",
                           "Training", "--cascade"})
                 .code,
             0);
    const QJsonObject cascaded = ward.days(2028).value(QStringLiteral("2028-01-03"));
    QCOMPARE(cascaded.value(QStringLiteral("Cascade")).toString(), QStringLiteral("T"));
    QCOMPARE(ward.days(2027).value(QStringLiteral("2027-12-31")).value(QStringLiteral("Cascade")),
             QJsonValue(QStringLiteral("T")));
    // Under a person the cascaded colour shows on a day of their own without a colour.
    QCOMPARE(ward.planner({"footnote", "--person", "Thomas Reilly", "--date", "2028-01-03",
                           "--text", "Back from leave"})
                 .code,
             0);
    const QJsonObject thomas =
        ward.days(2028, QStringLiteral("Thomas Reilly")).value(QStringLiteral("2028-01-03"));
    QCOMPARE(thomas.value(QStringLiteral("Color")).toString(), QStringLiteral("0"));
    QCOMPARE(thomas.value(QStringLiteral("Effective")).toString(), QStringLiteral("10485888"));

    // Protected days keep theirs; days without a colour have nothing to protect.
    const QStringList aisha{"--person", "Aisha Begum"};
    ward.planner(QStringList{"set", "--from", "2027-05-10", "--standard-day", "Holiday"} + aisha);
    QCOMPARE(
        ward.planner(QStringList{"protect", "--from", "2027-05-10", "--to", "2027-05-11"} + aisha)
            .out,
        QStringLiteral("Aisha Begum: 1 day(s) changed\n"));
    QCOMPARE(ward.planner(QStringList{"set", "--from", "2027-05-10", "--to", "2027-05-11",
                                      "--standard-day", "Sickness"} +
                          aisha)
                 .out,
             QStringLiteral("Aisha Begum: 1 day(s) changed, 1 protected day(s) kept\n"));
    QCOMPARE(ward.days(2027, QStringLiteral("Aisha Begum"))
                 .value(QStringLiteral("2027-05-10"))
                 .value(QStringLiteral("StandardDayName")),
             QJsonValue(QStringLiteral("Holiday")));
    QCOMPARE(ward.planner(QStringList{"protect", "--from", "2027-05-10", "--off"} + aisha).code, 0);
    QCOMPARE(ward.planner(QStringList{"set", "--from", "2027-05-10", "--clear"} + aisha).out,
             QStringLiteral("Aisha Begum: 1 day(s) changed\n"));
}

void PlannerCliTest::footnotesAndWeeklyNotes()
{
    Ward ward;
    const QStringList lucy{"--person", "Lucy Chen"};
    QCOMPARE(
        ward.planner(QStringList{"footnote", "--date", "2027-09-06", "--text", "Line one\nTwo"} +
                     lucy)
            .out,
        QStringLiteral("Lucy Chen, 2027-09-06: footnote set\n"));
    QVERIFY(ward.planner(QStringList{"show", "--year", "2027"} + lucy)
                .out.contains(QStringLiteral("\tNOTES=Line one\\nTwo\t")));
    QCOMPARE(ward.planner(QStringList{"footnote", "--date", "2027-09-06", "--text", ""} + lucy).out,
             QStringLiteral("Lucy Chen, 2027-09-06: no footnote\n"));
    QVERIFY(!ward.days(2027, QStringLiteral("Lucy Chen")).contains(QStringLiteral("2027-09-06")));

    // 30 December 2025 is in week 1 of 2026; the planner keeps its notes under 2025.
    QCOMPARE(ward.planner({"notes", "--week", "2025-12-30", "--text", "Holiday cover agreed"}).out,
             QStringLiteral("Notes of week 1 (2025) set\n"));
    QCOMPARE(ward.planner({"notes", "--week", "2025-12-29"}).out,
             QStringLiteral("Holiday cover agreed\n"));
    QCOMPARE(ward.planner({"notes", "--week", "2026-01-01"}).out, QString());
}

void PlannerCliTest::refusals_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown department")
        << QStringList{"show", "--year", "2027", "--department", "Ward 9"} << 1
        << "There is no department named Ward 9";
    QTest::newRow("unknown person")
        << QStringList{"show", "--year", "2027", "--person", "Nobody Here"} << 1
        << "Nobody in Ward 7 is named Nobody Here";
    QTest::newRow("unknown standard day")
        << QStringList{"set", "--from", "2027-06-01", "--standard-day", "Jury Service"} << 1
        << "Ward 7 has no standard day named Jury Service";
    QTest::newRow("a day that does not exist")
        << QStringList{"set", "--from", "2027-02-29", "--clear"} << 2 << "is not a date";
    QTest::newRow("to before from")
        << QStringList{"set", "--from", "2027-06-10", "--to", "2027-06-01", "--clear"} << 2
        << "--to 2027-06-01 is before --from 2027-06-10";
    QTest::newRow("cascade for a person")
        << QStringList{"set",        "--person",       "Priya Sharma", "--from",
                       "2027-06-01", "--standard-day", "Holiday",      "--cascade"}
        << 2 << "--cascade marks days of the department planner only";
    QTest::newRow("two ways at once")
        << QStringList{"set", "--from", "2027-06-01", "--clear", "--color", "255"} << 2
        << "set takes one of";
    QTest::newRow("colour out of range")
        << QStringList{"set", "--from", "2027-06-01", "--color", "-5"} << 2 << "--color is";
    QTest::newRow("year out of range") << QStringList{"show", "--year", "99"} << 2 << "--year is";
    QTest::newRow("no subcommand") << QStringList{"--year", "2027"} << 2 << "one subcommand";
}

void PlannerCliTest::refusals()
{
    QFETCH(QStringList, words);
    QFETCH(int, code);
    QFETCH(QString, message);
    Ward ward;
    const auto before = ward.days(2027);
    // The department given last wins when a case names another.
    const Result r =
        ward.run(QStringList{"planner"} +
                 QStringList{"--database", ward.data, "--department", "Ward 7"} + words);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(ward.days(2027), before);
}

QTEST_GUILESS_MAIN(PlannerCliTest)
#include "tst_planner_cli.moc"
