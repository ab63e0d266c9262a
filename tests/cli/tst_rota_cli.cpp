// A week's rota made from the command line, as a script would: every answer is given by flag,
// and a question without one changes nothing.
#include "sampleward.h"

#include "data/database.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlQuery>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

using namespace Velstrom;

namespace {

using Result = Testing::CliResult;

// Every rota command goes out with the same database, department and week flags after it, so a
// test writes only the words that differ. The helpers json and rowOf both pass through rota, so a
// test that changes week redirects them all at once.
struct Ward : Testing::SampleWard
{
    // The base is built before this member, so its data is ready to be read here. The date is a
    // Wednesday: the tests expect the week of Monday 1 March, so a date inside a week stands for
    // the whole of it. The date must stay last, since the four-week test replaces it through
    // last().
    QStringList week{u"--database"_s, data,        u"--department"_s,
                     u"Ward 7"_s,     u"--week"_s, u"2027-03-03"_s};

    // The folder lets a test choose where the ward's files lie, as the full-disk test does with
    // its small disk.
    explicit Ward(const QString& folder = QString()) : SampleWard(folder) {}

    // The fixed flags come after the words, so the words must begin with the subcommand.
    Result rota(const QStringList& words) { return run(QStringList{u"rota"_s} + words + week); }

    // Neither the exit code nor the error text is kept. Output that does not parse as a JSON array
    // comes back as an empty array, so a test that cares about failure calls rota itself and
    // checks the code.
    QJsonArray json(const QStringList& words)
    {
        const Result r = rota(words + QStringList{u"--json"_s});
        return QJsonDocument::fromJson(r.out.toUtf8()).array();
    }
    // The week is shown afresh on each call, so the row reflects the commands run just before. The
    // name must match exactly, letter case included. With nobody of that name the object is empty,
    // and each of its values then reads as an empty string.
    QJsonObject rowOf(const QString& name)
    {
        for (const auto& value : json({u"show"_s}))
            if (value.toObject().value(QStringLiteral("PeopleName")).toString() == name)
                return value.toObject();
        return {};
    }
};

// Assignments held twice: the same person twice, or two people holding an assignment that is
// taken in turns.
QStringList doubledAssignments(const QString& databaseFile)
{
    // Declared before the query, so the connection outlives the query that uses it.
    Database db;
    QStringList found;
    // A database that will not open is returned as a finding, because the caller takes an empty
    // list to mean that nothing is doubled.
    if (!db.open(databaseFile))
        return {QStringLiteral("cannot open ") + databaseFile};
    QSqlQuery query(db.connection());
    // Names quoted as declared, which both engines read alike.
    query.exec(QStringLiteral(
        "SELECT \"SHIFTREF\", \"YEAR\", \"WEEKREF\", \"Day\", \"PeopleRef\" FROM \"ShiftHistory\" "
        "GROUP BY \"SHIFTREF\", \"YEAR\", \"WEEKREF\", \"Day\", \"PeopleRef\" HAVING count(*) > "
        "1"));
    while (query.next())
        found.append(QStringLiteral("row twice: assignment %1 week %3/%2 day %4 person %5")
                         .arg(query.value(0).toString(), query.value(1).toString(),
                              query.value(2).toString(), query.value(3).toString(),
                              query.value(4).toString()));
    // Counting distinct people keeps this apart from the first query: one person with two equal
    // rows is reported there, two people on one assignment here. Methods beginning with 1 are left
    // out because all members of such a shift hold it in the same week, which is no doubling.
    query.exec(QStringLiteral(
        "SELECT h.\"SHIFTREF\", h.\"YEAR\", h.\"WEEKREF\", count(DISTINCT h.\"PeopleRef\") "
        "FROM \"ShiftHistory\" h JOIN \"Shifts\" s ON s.\"REF\" = h.\"SHIFTREF\" "
        "WHERE h.\"Day\" = 0 AND s.\"AllocateMethod\" NOT LIKE '1%' "
        "GROUP BY h.\"SHIFTREF\", h.\"YEAR\", h.\"WEEKREF\" "
        "HAVING count(DISTINCT h.\"PeopleRef\") > 1"));
    while (query.next())
        found.append(QStringLiteral("assignment %1 of week %3/%2 held by %4 people")
                         .arg(query.value(0).toString(), query.value(1).toString(),
                              query.value(2).toString(), query.value(3).toString()));
    return found;
}

// A person's fair share of the hours worked by the staff they share shifts with: everyone linked
// through shifts taken in turns or by pattern is one pool, whose hours are shared in proportion
// to contracted hours less a fifth of a week for each day away; with the pool's typical (median)
// weekly shift.
struct FairShare
{
    // Over the whole run of weeks, not for one week.
    double hours = 0;
    // Weekly hours of one shift, which the caller uses as the permitted distance from the share.
    double typicalShift = 0;
};

// Both hashes are keyed by the person's REF, and weeks must be at least 1 because it is divided
// by. The links between people are completed first, then each pool's hours and weights are added
// up, and only then is anything shared out. People who belong to no linking shift get no entry in
// the result.
QHash<QString, FairShare> fairShares(Ward& ward, const QHash<QString, double>& hours,
                                     const QHash<QString, int>& daysAway, int weeks)
{
    // Shifts, members and people do not belong to a week, so these lists go through run with the
    // database and department only, not through rota with its week flag.
    const auto list = [&ward](const QStringList& words) {
        const Result r = ward.run(words + QStringList{u"--database"_s, ward.data, u"--department"_s,
                                                      u"Ward 7"_s, u"--json"_s});
        return QJsonDocument::fromJson(r.out.toUtf8()).array();
    };
    QHash<QString, QString> link; // person to another of the pool, the pool's own to itself
    // Follows the links until a person who links to themselves. Somebody not yet in the hash
    // stands for themselves, through the default given to value(), and looking them up adds no
    // entry, so link.contains() still tells who shares a shift.
    const auto poolOf = [&link](QString person) {
        while (link.value(person, person) != person)
            person = link.value(person);
        return person;
    };
    QList<QPair<QString, double>> shifts; // a member of each and its weekly hours
    for (const auto& value : list({u"shift"_s, u"list"_s})) {
        const QJsonObject shift = value.toObject();
        // A shift that all its members work is not divided among them, so holding it together does
        // not put people in one pool.
        if (shift.value(QStringLiteral("AllocateMethod")).toString().startsWith(u'1'))
            continue;
        const QJsonArray members = list({u"member"_s, u"list"_s, u"--shift"_s,
                                         shift.value(QStringLiteral("ShiftName")).toString()});
        // Without members there is nobody to link, and first() below needs a list that is not
        // empty.
        if (members.isEmpty())
            continue;
        const QString first =
            members.first().toObject().value(QStringLiteral("PeopleRef")).toString();
        // Joins whole pools by linking one end of a chain to another, which cannot make a loop. If
        // one shift has P and Q, both lead to P; a second with R and Q then links P to R, and all
        // three lead to R. The right side is evaluated before link[] inserts an entry, so a first
        // member not yet in the hash still stands for themselves.
        for (const auto& member : members)
            link[poolOf(member.toObject().value(QStringLiteral("PeopleRef")).toString())] =
                poolOf(first);
        // Only a member is kept, not the pool, because a later shift may still join this pool to
        // another.
        shifts.append({first, shift.value(QStringLiteral("TotalHours")).toString().toDouble()});
    }
    QHash<QString, double> weight;
    for (const auto& value : list({u"person"_s, u"list"_s})) {
        const QString person = value.toObject().value(QStringLiteral("REF")).toString();
        // With 37.5 contracted hours over 4 weeks and 3 days away, the weight is 37.5 * 17 / 20 =
        // 31.875. Standard days can fall on all seven days, so days away may exceed 5 a week, and
        // max keeps the weight from going below zero. The product is already a double when it is
        // divided, so no fraction is lost.
        weight[person] =
            value.toObject().value(QStringLiteral("ContractedHours")).toString().toDouble() *
            std::max(0, 5 * weeks - daysAway.value(person)) / (5 * weeks);
    }

    // From here on the links no longer change, so poolOf gives a lasting answer and can serve as a
    // key.
    QHash<QString, QList<double>> poolShifts;
    for (const auto& [member, weekly] : shifts)
        poolShifts[poolOf(member)].append(weekly);
    QHash<QString, double> poolHours, poolWeight;
    for (auto it = hours.cbegin(); it != hours.cend(); ++it) {
        // Only people with hours on the rota are added up, so a member of the pool who is not on
        // the rota adds neither hours nor weight.
        if (link.contains(it.key())) {
            poolHours[poolOf(it.key())] += it.value();
            poolWeight[poolOf(it.key())] += weight.value(it.key());
        }
    }
    QHash<QString, FairShare> shares;
    for (auto it = hours.cbegin(); it != hours.cend(); ++it) {
        if (!link.contains(it.key()))
            continue;
        const QString pool = poolOf(it.key());
        QList<double> weekly = poolShifts.value(pool);
        std::sort(weekly.begin(), weekly.end());
        // Two people with weights 37.5 and 30 who worked 300 h together have shares of about 166.7
        // h and 133.3 h. For an even number of shifts the median is the upper of the middle two:
        // 30, 37.5, 40 and 45 give 40. The list has at least one entry, since each person in link
        // came from a shift whose hours were added to their pool.
        shares[it.key()] = {poolHours.value(pool) * weight.value(it.key()) / poolWeight.value(pool),
                            weekly.at(weekly.size() / 2)};
    }
    return shares;
}

} // namespace

// Each test makes a Ward of its own and so relies on no other test. Inside a test the commands
// build on what the earlier ones saved, so their order matters.
class RotaCliTest : public QObject
{
    Q_OBJECT

private slots:
    void aWeekFromTheCommandLine();
    void questionsNeedAnAnswer();
    void badArguments_data();
    void badArguments();
    void copiesAllocatingOneWeekNeverDoubleAnAssignment();
    void fullDiskStopsAMultiWeekRun();
    void aDamagedWeekIsNeitherShownNorExportedInPart();
    void checkTheWeek();
    void sampleWardFourWeeksWithinTheLimits();
};

// One week is built up command by command and then read through each view. The rows expected
// further down combine the effects of several commands, so moving or dropping one changes more
// than the check beside it.
void RotaCliTest::aWeekFromTheCommandLine()
{
    Ward ward;
    QCOMPARE(ward.rota({u"add-staff"_s}).out, QStringLiteral("Added 19 to week 9, 2027\n"));
    QCOMPARE(
        ward.rota({u"allocate"_s, u"--person"_s, u"Priya Sharma"_s, u"--shift"_s, u"Early Week"_s})
            .code,
        0);
    // The name is given in small letters to show that people are found whatever the case. Days
    // count from Monday as 1, so 6-7 is Saturday and Sunday.
    QCOMPARE(ward.rota({u"allocate"_s, u"--person"_s, u"david okafor"_s, u"--duty"_s, u"Night"_s,
                        u"--days"_s, u"6-7"_s})
                 .code,
             0);
    QCOMPARE(ward.rota({u"standard-day"_s, u"--person"_s, u"Lucy Chen"_s, u"--days"_s, u"2-3"_s,
                        u"--name"_s, u"Holiday"_s})
                 .code,
             0);
    QCOMPARE(ward.rota({u"footnote"_s, u"--person"_s, u"Lucy Chen"_s, u"--day"_s, u"2"_s,
                        u"--text"_s, u"Half day"_s})
                 .code,
             0);
    // David's two nights must already be allocated for there to be anything to copy. Two cells
    // starting at day 1 land on Aisha's Monday and Tuesday.
    QCOMPARE(ward.rota({u"copy-cells"_s, u"--from-person"_s, u"David Okafor"_s, u"--days"_s,
                        u"6-7"_s, u"--to-person"_s, u"Aisha Begum"_s, u"--to-day"_s, u"1"_s})
                 .code,
             0);
    // Comes after the cells are set by hand: the rows below still hold those, with Off in the days
    // nobody filled.
    QCOMPARE(ward.rota({u"fill-default"_s}).code, 0);
    QCOMPARE(ward.rota({u"hours"_s}).code, 0);

    const Result shown = ward.rota({u"show"_s});
    QCOMPARE(shown.code, 0);
    const QStringList lines = shown.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The whole heading is compared, so a column added, renamed or moved shows up here before the
    // row checks that depend on the same order.
    QCOMPARE(lines.first(),
             QStringLiteral(
                 "Name\tShift\tMon 01 Mar\tTue 02 Mar\tWed 03 Mar\tThu 04 Mar\tFri 05 Mar\t"
                 "Sat 06 Mar\tSun 07 Mar\tComment\tNormal Hours\tOvertime Hours\tOther Hours"));
    QCOMPARE(lines.size(), 1 + 19); // the heading, then everyone but the ward clerk
    // Normal hours are not the time between start and finish: five days of 07:00 to 15:00 span 40
    // h, but count as 37.5, or 7.5 a day.
    QVERIFY(lines.contains(
        QStringLiteral("Priya Sharma\tEarly Week\t07:00 - 15:00\t07:00 - 15:00\t07:00 - 15:00\t"
                       "07:00 - 15:00\t07:00 - 15:00\tOff\tOff\t\t37.5\t0\t0")));
    // The Shift column is empty because copied cells bring duties, not a shift. Her two nights
    // span 12.5 h each and count as 11.5, which makes 23.
    QVERIFY(lines.contains(QStringLiteral(
        "Aisha Begum\t\t19:30 - 08:00\t19:30 - 08:00\tOff\tOff\tOff\tOff\tOff\t\t23\t0\t0")));
    QVERIFY(ward.rota({u"show"_s, u"--view"_s, u"names"_s})
                .out.contains(QStringLiteral("Lucy Chen\t\tDay Off\tHol\tHol\tDay Off")));

    const QJsonObject lucy = ward.rowOf(QStringLiteral("Lucy Chen"));
    QCOMPARE(lucy.value(QStringLiteral("TueAM")).toString(), QStringLiteral("Hol"));
    QCOMPARE(lucy.value(QStringLiteral("WeekRef")).toString(), QStringLiteral("9"));
    // A standard day and a footnote fill cells of the row without giving the person a shift.
    QCOMPARE(lucy.value(QStringLiteral("ShiftRef")).toString(), QString());

    const Result cover = ward.rota({u"show"_s, u"--view"_s, u"cover"_s});
    QVERIFY(cover.out.startsWith(QStringLiteral("Duties\tHours\tMon 01 Mar")));
    // The seven columns run from Monday to Sunday: the copied nights, three empty days, then the
    // nights they were copied from.
    QVERIFY(cover.out.contains(QStringLiteral(
        "Night\t19:30 - 08:00\tAisha Begum\tAisha Begum\t\t\t\tDavid Okafor\tDavid Okafor")));

    const QJsonArray history = ward.json({u"history"_s});
    QVERIFY(history.size() > 20);
    QCOMPARE(history.first().toObject().value(QStringLiteral("YEAR")).toString(),
             QStringLiteral("2027"));

    QCOMPARE(ward.rota({u"unallocate"_s, u"--person"_s, u"Priya Sharma"_s, u"--shifts"_s}).code, 0);
    QCOMPARE(
        ward.rowOf(QStringLiteral("Priya Sharma")).value(QStringLiteral("ShiftName")).toString(),
        QString());
    // Saturday was filled by the 6-7 allocation above, so an empty value here shows that the
    // command removed it.
    QCOMPARE(ward.rota({u"clear-week"_s, u"--person"_s, u"David Okafor"_s}).code, 0);
    QCOMPARE(
        ward.rowOf(QStringLiteral("David Okafor")).value(QStringLiteral("SatShift")).toString(),
        QString());
}

// The number of rows is read after each command, because an exit code alone would not show whether
// anything was deleted: 19 stay without an answer and after --no, 18 after --yes for one person,
// and none after --yes for all.
void RotaCliTest::questionsNeedAnAnswer()
{
    Ward ward;
    ward.rota({u"add-staff"_s});
    Result r = ward.rota({u"delete-staff"_s, u"--all"_s});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("a question needs --yes or --no")));
    QCOMPARE(ward.json({u"show"_s}).size(), 19);
    // Declining is an answer, so the command ends with 0 and not with the 1 of a missing answer.
    QCOMPARE(ward.rota({u"delete-staff"_s, u"--person"_s, u"Priya Sharma"_s, u"--no"_s}).code, 0);
    QCOMPARE(ward.json({u"show"_s}).size(), 19);
    QCOMPARE(ward.rota({u"delete-staff"_s, u"--person"_s, u"Priya Sharma"_s, u"--yes"_s}).code, 0);
    QCOMPARE(ward.json({u"show"_s}).size(), 18);
    QCOMPARE(ward.rota({u"delete-staff"_s, u"--all"_s, u"--yes"_s}).code, 0);
    QCOMPARE(ward.json({u"show"_s}).size(), 0);
}

// Each message is a fragment that the error text must contain, so wording around it may change
// freely.
void RotaCliTest::badArguments_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("message");
    QTest::newRow("nobody of that name")
        << QStringList{u"clear-week"_s, u"--person"_s, u"Nobody Here"_s}
        << u"Nobody in Ward 7 is named"_s;
    QTest::newRow("no such shift")
        << QStringList{u"allocate"_s, u"--person"_s, u"Priya Sharma"_s, u"--shift"_s, u"Lates"_s}
        << u"has no shift named Lates"_s;
    QTest::newRow("bad day range")
        << QStringList{u"unallocate"_s, u"--person"_s, u"Priya Sharma"_s, u"--days"_s, u"0-9"_s}
        << u"--days is a day"_s;
    QTest::newRow("duty without days")
        << QStringList{u"allocate"_s, u"--person"_s, u"Priya Sharma"_s, u"--duty"_s, u"Early"_s}
        << u"--duty NAME with --days"_s;
    QTest::newRow("unknown subcommand") << QStringList{u"juggle"_s} << u"unknown rota command"_s;
    QTest::newRow("bad view") << QStringList{u"show"_s, u"--view"_s, u"grid"_s}
                              << u"--view is hours, names or cover"_s;
}

// The staff are added first, so that a case naming Priya Sharma is refused for the argument under
// test and not for want of a row.
void RotaCliTest::badArguments()
{
    QFETCH(QStringList, words);
    QFETCH(QString, message);
    Ward ward;
    ward.rota({u"add-staff"_s});
    const Result r = ward.rota(words);
    QVERIFY(r.code != 0);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

// Copies of the program allocating the same week one after the other see each other's work:
// each decision reads inside the write transaction that makes it.
void RotaCliTest::copiesAllocatingOneWeekNeverDoubleAnAssignment()
{
    // Separate processes are needed for the copies to compete for the database, so the path of the
    // built program has to come from the environment.
    const QString cli = qEnvironmentVariable("VELSTROM_CLI");
    if (cli.isEmpty())
        QSKIP("VELSTROM_CLI names the command-line program when run through CTest");
    Ward ward;
    // Seven rounds with 24 copies in all, the later ones more crowded. Each round takes the next
    // week, so its copies all begin with a week not yet allocated.
    const QList<int> copiesPerRound = {2, 2, 2, 2, 4, 4, 8};
    QDate monday(2027, 5, 3);
    int allocated = 0;
    for (const int copies : copiesPerRound) {
        QList<QProcess*> running;
        // All copies of a round are started before the first is waited for; waiting inside this
        // loop would run them one by one.
        for (int i = 0; i < copies; ++i) {
            // The test object is the parent, so copies not yet deleted still have an owner when a
            // failed check leaves the function early.
            auto* process = new QProcess(this);
            process->start(cli, {u"rota"_s, u"auto-allocate"_s, u"--add-staff"_s, u"--department"_s,
                                 u"Ward 7"_s, u"--week"_s, monday.toString(Qt::ISODate),
                                 u"--database"_s, ward.data});
            running.append(process);
        }
        for (QProcess* process : std::as_const(running)) {
            // Up to two minutes for each copy, since copies may queue behind one another for the
            // write lock.
            QVERIFY(process->waitForFinished(120000));
            // A copy that waited longer than the busy timeout says so and changes nothing.
            const QString err = QString::fromUtf8(process->readAllStandardError());
            QVERIFY2(process->exitCode() == 0 || err.contains(QStringLiteral("locked")) ||
                         err.contains(QStringLiteral("busy")) ||
                         err.contains(QStringLiteral("in use")),
                     qPrintable(err));
            allocated += process->exitCode() == 0;
            delete process;
        }
        monday = monday.addDays(7);
    }
    // At least 7 of the 24 copies must succeed, or the check for doubles could pass merely because
    // hardly anything had been allocated.
    QVERIFY(allocated >= copiesPerRound.size());
    const QStringList doubled = doubledAssignments(Database::fileIn(ward.data));
    QVERIFY2(doubled.isEmpty(), qPrintable(doubled.join(QLatin1Char('\n'))));
}

// A disk that fills during a run of weeks stops the run at the first week that cannot be
// saved, with the storage's own words; that week is as before, later weeks are not touched, and
// the summary names the weeks done.
void RotaCliTest::fullDiskStopsAMultiWeekRun()
{
    if (Testing::onServer())
        QSKIP("a full disk under the database file is SQLite's; a server's disk is its own");
    // Declared before the ward, so the disk is still there while the ward on it is being
    // destroyed.
    Testing::SmallDisk disk(16 * 1024);
    if (!disk.isMounted())
        QSKIP("a full filesystem needs a tmpfs, which only root can mount");
    Ward ward(disk.path());
    // Week 9 is allocated while there is still room, so that the later run can complete it on the
    // full disk and first fails at week 10.
    QCOMPARE(ward.rota({u"auto-allocate"_s, u"--add-staff"_s}).code, 0);
    // Weeks 10 and 11 get their staff now, so the run on the full disk has people to allocate
    // there.
    for (const QString& date : {u"2027-03-10"_s, u"2027-03-17"_s})
        QCOMPARE(ward.run({u"rota"_s, u"add-staff"_s, u"--database"_s, ward.data, u"--department"_s,
                           u"Ward 7"_s, u"--week"_s, date})
                     .code,
                 0);
    // Opens the database anew on each call, to read what was stored and not what a command
    // reported. Failure gives -1, which cannot be mistaken for the 0 the checks expect.
    auto historyRows = [&] {
        Database db;
        if (!db.open(Database::fileIn(ward.data)))
            return -1;
        QSqlQuery count(db.connection());
        count.exec(QStringLiteral("SELECT count(*) FROM ShiftHistory WHERE WEEKREF > 9"));
        return count.next() ? count.value(0).toInt() : -1;
    };
    // The starting point for the same check at the end: adding staff has written no history for
    // the later weeks.
    QCOMPARE(historyRows(), 0);

    disk.fill();
    const Result r = ward.rota({u"auto-allocate"_s, u"--weeks"_s, u"3"_s});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains(QStringLiteral("Stopped at week 10, 2027: database or disk is full")),
             qPrintable(r.out));
    QVERIFY2(r.out.contains(QStringLiteral("Weeks completed: week 9, 2027.")), qPrintable(r.out));
    QVERIFY(!r.out.contains(QStringLiteral("Week 11, 2027")));
    // SQLite may end the transaction itself when the disk is full, and a rollback sent after that
    // fails with this message. It must not appear in place of the real cause or beside it.
    QVERIFY2(!r.err.contains(QStringLiteral("no transaction is active")), qPrintable(r.err));
    QCOMPARE(historyRows(), 0);
}

// Pages of the week's rows that cannot be read: the week is not shown or exported with the rows
// that could be read as if they were all of them.
void RotaCliTest::aDamagedWeekIsNeitherShownNorExportedInPart()
{
    if (Testing::onServer())
        QSKIP("damaged pages are a file's; a server keeps its own pages sound");
    const QTemporaryDir folder;
    // Each on a ward of its own: the command after a failed read repairs the file.
    for (const QStringList& words : {QStringList{u"show"_s}, QStringList{u"show"_s, u"--json"_s},
                                     QStringList{u"export"_s, u"--format"_s, u"csv"_s,
                                                 u"--folder"_s, folder.path(), u"--no-index"_s}}) {
        Ward ward;
        QCOMPARE(ward.rota({u"add-staff"_s}).code, 0);
        // The staff have to be added first, since the damage is done to the rows of the week.
        QVERIFY(ward.damageRotaRows());

        const Result r = ward.rota(words);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("malformed")), qPrintable(r.err));
        // Nothing may reach the output before the read has failed, because a script could take a
        // few rows for the whole week.
        QCOMPARE(r.out, QString());
    }
    // The export case was given this folder, so a file begun and then abandoned would be found
    // here.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

void RotaCliTest::checkTheWeek()
{
    Ward ward;
    // A week with nobody on it has nothing to report and ends with 0, against the 3 expected below
    // once there are findings.
    Result r = ward.rota({u"check"_s});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(QStringLiteral("Nothing to report.")), qPrintable(r.out));
    QCOMPARE(ward.rota({u"add-staff"_s}).code, 0);
    // A Late on Monday followed by an Early on Tuesday leaves 10 h between them, one less than the
    // 11 required.
    QCOMPARE(ward.rota({u"allocate"_s, u"--person"_s, u"Lucy Chen"_s, u"--duty"_s, u"Late"_s,
                        u"--days"_s, u"1"_s})
                 .code,
             0);
    QCOMPARE(ward.rota({u"allocate"_s, u"--person"_s, u"Lucy Chen"_s, u"--duty"_s, u"Early"_s,
                        u"--days"_s, u"2"_s})
                 .code,
             0);
    r = ward.rota({u"check"_s});
    QCOMPARE(r.code, 3);
    QVERIFY2(r.out.contains(QStringLiteral("rest\tLucy Chen: 10 h rest before Early on Tue 02 Mar, "
                                           "11 h required")),
             qPrintable(r.out));
    // The answer holds one object for each week, the given week first, so the broken rest is
    // looked for at index 0.
    const QJsonArray weeks = ward.json({u"check"_s, u"--weeks"_s, u"2"_s});
    QCOMPARE(weeks.size(), 2);
    const QJsonArray findings = weeks.at(0).toObject().value(QStringLiteral("findings")).toArray();
    bool rest = false;
    // Looks for one finding among possibly several. It carries the date of the second duty, the
    // one that begins too soon, and not of the duty before it.
    for (const auto& value : findings)
        rest =
            rest || (value.toObject().value(QStringLiteral("kind")).toString() == u"rest"_s &&
                     value.toObject().value(QStringLiteral("date")).toString() == u"2027-03-02"_s);
    QVERIFY(rest);
}

// The sample ward allocated for four weeks as a new database has the working-time options: no
// limit broken, and everyone on the rota within about one shift (a weekly block of duties) of
// their fair share of the work of the staff they share shifts with.
void RotaCliTest::sampleWardFourWeeksWithinTheLimits()
{
    Ward ward;
    // A different week from the other tests, beginning on its Monday. The date stays last in the
    // list because the loop below overwrites it there.
    ward.week = {u"--database"_s, ward.data,   u"--department"_s,
                 u"Ward 7"_s,     u"--week"_s, u"2026-03-02"_s};
    // Continuing past problems is asked for because one is expected, and the run must still fill
    // all four weeks and end with 0.
    const Result allocated = ward.rota({u"auto-allocate"_s, u"--weeks"_s, u"4"_s, u"--add-staff"_s,
                                        u"--on-problem"_s, u"continue"_s});
    QCOMPARE(allocated.code, 0);
    // Margaret's training day is the one exception, and it is named.
    QCOMPARE(allocated.out.count(QStringLiteral("PROBLEM")), 1);
    QVERIFY2(allocated.out.contains(QStringLiteral("\"Ward Manager\" to Margaret Hollis")),
             qPrintable(allocated.out));

    QHash<QString, double> hours;  // by person, over the four weeks
    QHash<QString, int> daysAway;  // any standard day in the person's cell
    QHash<QString, QString> names; // for the messages
    // The list of weeks is fetched once, before the loop begins, so changing ward.week inside the
    // loop does not disturb it.
    for (const auto& week : ward.json({u"check"_s, u"--weeks"_s, u"4"_s})) {
        for (const auto& value : week.toObject().value(QStringLiteral("findings")).toArray()) {
            // Being over or under contract is accepted here, because the hours are judged by the
            // fair shares below. A finding of another kind fails the test with its own text.
            const QString kind = value.toObject().value(QStringLiteral("kind")).toString();
            QVERIFY2(kind == QLatin1String("over-contract") ||
                         kind == QLatin1String("under-contract"),
                     qPrintable(value.toObject().value(QStringLiteral("text")).toString()));
        }
        const QString first = week.toObject().value(QStringLiteral("firstDay")).toString();
        // Points the next show at the week being checked; without this the first week would be
        // counted four times.
        ward.week.last() = first;
        for (const auto& row : ward.json({u"show"_s, u"--view"_s, u"hours"_s})) {
            const QJsonObject line = row.toObject();
            const QString person = line.value(QStringLiteral("PeopleRef")).toString();
            names[person] = line.value(QStringLiteral("PeopleName")).toString();
            double sum = 0;
            for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}) {
                const QString prefix = QLatin1String(day);
                sum += line.value(prefix + QStringLiteral("ActualHours")).toString().toDouble();
                if (!line.value(prefix + QStringLiteral("StandardDay")).toString().isEmpty())
                    ++daysAway[person];
            }
            // Added even when the sum is zero, so that everyone on the rota has an entry and the
            // count of 19 below covers people without work too.
            hours[person] += sum;
        }
    }
    QCOMPARE(hours.size(), 19); // everyone but the ward clerk

    // The 4 must equal the number of weeks added up above, since the days away are set against
    // five days for each of them.
    const QHash<QString, FairShare> shares = fairShares(ward, hours, daysAway, 4);
    QCOMPARE(shares.size(), 18); // all but the ward manager, whose shift is hers alone
    for (auto it = shares.cbegin(); it != shares.cend(); ++it) {
        const double worked = hours.value(it.key());
        // With a share of 150 h and a typical shift of 37.5 h, anything from 112.5 to 187.5 h
        // passes. Shifts are given out by the week, so hours cannot be levelled more finely than
        // about one of them.
        QVERIFY2(std::abs(worked - it->hours) <= it->typicalShift,
                 qPrintable(QStringLiteral("%1: %2 h against a share of %3 h")
                                .arg(names.value(it.key()))
                                .arg(worked)
                                .arg(it->hours, 0, 'f', 1)));
    }
}

QTEST_GUILESS_MAIN(RotaCliTest)
#include "tst_rota_cli.moc"
