// What a user waits for at the command line, each beside its yardstick in the same run, the two
// interleaved round by round; medians of elapsed and CPU time, and their ratios:
//   - one week's auto-allocate as a command after ten years of history ÷ after one year;
//   - a command's start-up (option get) after ten years ÷ after one year;
//   - 52 weeks of auto-allocate as one command ÷ a C program writing the same rows in the same
//     transactions through libsqlite3 (baseline_sqlite);
//   - rota show of a 200-person week ÷ the sqlite3 shell printing the same rows.
// Sites live on a memory-backed file system where there is one, so no disk flush is timed.
// VELSTROM_BENCH_CACHE=DIR keeps the built sites between runs (building them takes minutes).
#include "benchrun.h"
#include "benchsite.h"

#include "data/database.h"
#include "data/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

using namespace Velstrom;
using namespace Velstrom::Bench;

namespace {

// Runs the built command-line programs as child processes on prepared sites and reports how two of
// them compare. A site is built at its first use and shared by the benchmarks that ask for the
// same number of years, so one that writes to it has to clear its rows first. A benchmark hands
// compareInterleaved a set-up step, two runs and a number of rounds, and passes the result to
// report. The yearly one first makes an untimed run, reads back what was written and turns it into
// a plan that baseline_sqlite replays on a fresh copy.
const QString kNextWeek = QStringLiteral("2026-01-07");
const QString kShownWeek =
    QStringLiteral("2025-06-04"); // week 23 of 2025, written by the allocator

// A built site in its own program folder, reused by every benchmark of the run.
class Site
{
public:
    explicit Site(int years)
    {
        SiteShape shape;
        shape.yearsOfHistory = years;
        QString error;
        // A failure is printed and kept for ok() instead of thrown. Without a valid folder
        // buildSite is not called.
        m_ok = m_dir.isValid() && buildSite(m_dir.path(), shape, &error);
        if (!m_ok)
            std::fprintf(stderr, "site of %d years: %s\n", years, qPrintable(error));
    }

    bool ok() const { return m_ok; }
    QString programDirectory() const { return m_dir.path(); }
    QString dataDirectory() const { return QDir(m_dir.path()).filePath(QStringLiteral("DATA")); }
    QString databaseFile() const { return QDir(dataDirectory()).filePath(Database::fileName()); }

    // The database option goes after the command's own arguments, so one argument list serves
    // sites of different ages.
    Timing cli(const QStringList& arguments) const
    {
        return runProgram(siblingProgram(QStringLiteral("velstrom-cli")),
                          arguments + QStringList{QStringLiteral("--database"), dataDirectory()});
    }

    // Runs SQL on the site's file outside any timing.
    bool sql(const QStringList& statements) const
    {
        const QString name = QStringLiteral("bench-site");
        bool ok = true;
        {
            // The inner block matters: Qt wants the connection object and its queries gone before
            // removeDatabase is called on the name.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(databaseFile());
            ok = db.open();
            QSqlQuery query(db);
            for (const QString& statement : statements)
                if (ok && !query.exec(statement)) {
                    std::fprintf(stderr, "%s: %s\n", qPrintable(statement),
                                 qPrintable(query.lastError().text()));
                    ok = false;
                }
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    // The weeks after the history go back to having no rows.
    void forgetNewWeeks() const
    {
        // The year is cast in both deletions so that it compares as a number, however the column
        // stores it. Years before this one, the site's history, are left alone.
        const QString year = QString::number(kFirstYearWithoutHistory);
        sql({QStringLiteral("DELETE FROM Rotas WHERE CAST(Year AS INTEGER) >= %1").arg(year),
             QStringLiteral("DELETE FROM ShiftHistory WHERE CAST(YEAR AS INTEGER) >= %1")
                 .arg(year)});
    }

private:
    // Qt replaces the XXXXXX with a unique ending and removes the folder with the object, which
    // for sites held by site() is at the end of the program.
    QTemporaryDir m_dir{QDir(scratchFolder()).filePath(QStringLiteral("velstrom-bench-XXXXXX"))};
    bool m_ok = false;
};

const Site& site(int years)
{
    // Lives for the whole run. A site that failed to build is kept as well, so the failure is not
    // repeated for the next benchmark that asks; the caller finds out through ok().
    static std::map<int, std::unique_ptr<Site>> sites;
    auto& slot = sites[years];
    if (!slot)
        slot = std::make_unique<Site>(years);
    return *slot;
}

int rounds(int wanted)
{
    // An unset or non-numeric variable reads as 0, which leaves the benchmark's own number.
    // Setting it to 1 gives a quick trial run.
    const int forced = qEnvironmentVariableIntValue("VELSTROM_BENCH_ROUNDS");
    return forced > 0 ? forced : wanted;
}

void BM_AllocateWeekCommand_10yOver1y(benchmark::State& state)
{
    const Site& tenYears = site(10);
    const Site& oneYear = site(1);
    if (!tenYears.ok() || !oneYear.ok()) {
        state.SkipWithError("no site");
        return;
    }
    // The staff option is needed because the set-up step below deletes the week's rota rows along
    // with its history.
    const QStringList command = {QStringLiteral("rota"),         QStringLiteral("auto-allocate"),
                                 QStringLiteral("--department"), siteDepartment(),
                                 QStringLiteral("--week"),       kNextWeek,
                                 QStringLiteral("--add-staff")};
    for (auto _ : state) {
        // Both sites are cleared in the set-up step, apart from the two measured runs, so the
        // command meets an empty week and does the same work again.
        const Comparison c = compareInterleaved({[&] {
                                                     tenYears.forgetNewWeeks();
                                                     oneYear.forgetNewWeeks();
                                                 },
                                                 [&] { return tenYears.cli(command); },
                                                 [&] { return oneYear.cli(command); }},
                                                rounds(7));
        report(state, c);
    }
}
// Manual time, because the measuring is done around the child processes and not by the library's
// loop. One iteration is enough, since the rounds are inside it.
BENCHMARK(BM_AllocateWeekCommand_10yOver1y)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_StartupCommand_10yOver1y(benchmark::State& state)
{
    const Site& tenYears = site(10);
    const Site& oneYear = site(1);
    // Reading one option does next to no work of its own, so what is timed is mainly starting up
    // and opening the database. It leaves nothing to undo, hence the empty set-up step.
    const QStringList command = {QStringLiteral("option"), QStringLiteral("get"),
                                 QStringLiteral("ROT1")};
    for (auto _ : state)
        report(state, compareInterleaved({{},
                                          [&] { return tenYears.cli(command); },
                                          [&] { return oneYear.cli(command); }},
                                         rounds(15)));
}
BENCHMARK(BM_StartupCommand_10yOver1y)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The rows rota show prints, read by the sqlite3 shell.
QString shownRowsSql()
{
    QStringList columns = {QStringLiteral("PeopleName"), QStringLiteral("ShiftName")};
    // Adds a start and an end column per day, MonAM and MonPM to SunAM and SunPM, which makes 20
    // columns with the names, note and totals.
    for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"})
        columns << QLatin1String(day) + QStringLiteral("AM")
                << QLatin1String(day) + QStringLiteral("PM");
    columns << QStringLiteral("BriefNote") << QStringLiteral("TotalActualHours")
            << QStringLiteral("TotalOvertime") << QStringLiteral("TotalOtherHours");
    // Week 23 of 2025 has to stay the week of kShownWeek, or the two programs would print
    // different rows.
    return QStringLiteral("SELECT %1 FROM Rotas WHERE DepartmentRef = (SELECT REF FROM Department "
                          "WHERE DEPARTMENT = '%2') AND WeekRef = '23' AND Year = '2025' ORDER BY "
                          "PeopleName")
        .arg(columns.join(QStringLiteral(", ")), siteDepartment());
}

void BM_RotaShowCommand_OverSqliteShell(benchmark::State& state)
{
    const Site& s = site(int(state.range(0)));
    const QStringList command = {QStringLiteral("rota"),         QStringLiteral("show"),
                                 QStringLiteral("--department"), siteDepartment(),
                                 QStringLiteral("--week"),       kShownWeek};
    // Batch mode keeps the shell from going interactive, and the SQL as last argument makes it run
    // that and exit.
    const QStringList shell = {QStringLiteral("-batch"), QStringLiteral("-separator"),
                               QStringLiteral("\t"), s.databaseFile(), shownRowsSql()};
    for (auto _ : state)
        report(state, compareInterleaved(
                          {{},
                           [&] { return s.cli(command); },
                           [&] { return runProgram(QStringLiteral("/usr/bin/sqlite3"), shell); }},
                          rounds(15)));
}
BENCHMARK(BM_RotaShowCommand_OverSqliteShell)
    ->Arg(1)
    ->Arg(10)
    ->ArgName("years")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The file change counter of the database header (bytes 24 to 27): SQLite moves it once per
// write transaction committed, which tells how many transactions a command used.
quint32 changeCounter(const QString& file)
{
    // The count per commit holds for a database with a rollback journal; in WAL mode SQLite need
    // not move this counter for each transaction.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = f.read(28);
    if (header.size() < 28)
        return 0;
    // The number is stored with its highest byte first: bytes 0, 0, 1, 4 give 260. Going through
    // quint8 first stops a byte of 128 or more from being extended as a negative char.
    return (quint32(quint8(header[24])) << 24) | (quint32(quint8(header[25])) << 16) |
           (quint32(quint8(header[26])) << 8) | quint32(quint8(header[27]));
}

// The counterpart of unescape() in baseline_sqlite: it keeps tabs and line breaks out of a value,
// since those separate the fields and lines of the plan.
QString planValue(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("\\N");
    QString text = value.toString();
    // Backslashes go first, or the ones added by the next replacements would be doubled. This also
    // turns a value that really is \N into \\N, so it is not read back as NULL.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return text;
}

// What the 52-week command wrote, as a plan for baseline_sqlite: per week, its rota rows added;
// per allocation, its history rows and its person's rota row as it ended; the key counter moved
// on in every transaction. The rows are grouped into as many transactions as the command used.
bool writeYearPlan(const QString& resultFile, int commandTransactions, const QString& planFile)
{
    // One allocation as read back: its history rows, the person of its first row and the highest
    // key among the rows.
    struct Allocation
    {
        QList<QVariantList> history;
        QString person;
        qint64 lastKey = 0;
    };
    struct Week
    {
        QList<QVariantList> rotaRows;
        // Maps a person to the position of their row in rotaRows, so an allocation can find the
        // row it updates.
        QHash<QString, int> rowOfPerson;
        qint64 lastKey = 0;
        QList<Allocation> allocations;
    };
    QList<Week> weeks;
    // Finds a week's place in the list by a key such as 2026/2. The list itself keeps the weeks in
    // the order their first rota row was written.
    QHash<QString, int> weekIndex;
    const TableDef& rotas = Schema::rotas();
    const TableDef& history = Schema::shiftHistory();
    const QString name = QStringLiteral("bench-plan");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(resultFile);
        ok = db.open();
        QSqlQuery query(db);
        // Rows are read once from front to back, so Qt need not cache them. It has to be set
        // before the query runs.
        query.setForwardOnly(true);
        const int year = kFirstYearWithoutHistory;
        ok = ok &&
             query.exec(
                 rotas.selectAll +
                 QStringLiteral(" WHERE CAST(\"Year\" AS INTEGER) >= %1 ORDER BY rowid").arg(year));
        // Field positions double as column positions in the result, which relies on selectAll
        // naming the columns in the order of the field list.
        const int rotaYear = rotas.fieldIndex(QStringLiteral("Year"));
        const int rotaWeek = rotas.fieldIndex(QStringLiteral("WeekRef"));
        const int rotaPerson = rotas.fieldIndex(QStringLiteral("PeopleRef"));
        while (ok && query.next()) {
            QVariantList row;
            for (int i = 0; i < rotas.fields.size(); ++i)
                row.append(query.value(i));
            const QString key =
                row.at(rotaYear).toString() + QLatin1Char('/') + row.at(rotaWeek).toString();
            if (!weekIndex.contains(key)) {
                weekIndex.insert(key, int(weeks.size()));
                weeks.append(Week());
            }
            Week& week = weeks[weekIndex.value(key)];
            week.rowOfPerson.insert(row.at(rotaPerson).toString(), int(week.rotaRows.size()));
            // Column 0 is taken as the key and compared as a number, because as text 9 would rank
            // above 10.
            week.lastKey = qMax(week.lastKey, row.at(0).toLongLong());
            week.rotaRows.append(row);
        }
        ok = ok &&
             query.exec(
                 history.selectAll +
                 QStringLiteral(" WHERE CAST(\"YEAR\" AS INTEGER) >= %1 ORDER BY rowid").arg(year));
        const int historyYear = history.fieldIndex(QStringLiteral("YEAR"));
        const int historyWeek = history.fieldIndex(QStringLiteral("WEEKREF"));
        const int historyPerson = history.fieldIndex(QStringLiteral("PeopleRef"));
        const int historyDay = history.fieldIndex(QStringLiteral("Day"));
        while (ok && query.next()) {
            QVariantList row;
            for (int i = 0; i < history.fields.size(); ++i)
                row.append(query.value(i));
            const QString key =
                row.at(historyYear).toString() + QLatin1Char('/') + row.at(historyWeek).toString();
            // History of a week without rota rows is left out, as there is no week in the plan to
            // put it in.
            if (!weekIndex.contains(key))
                continue;
            Week& week = weeks[weekIndex.value(key)];
            // Read in the order written, a Day 0 row opens an allocation and the rows after it
            // join it: Day 0, 1, 2, 0 gives two allocations, of three rows and one. The second
            // test makes sure last() has something to return.
            if (row.at(historyDay).toInt() == 0 || week.allocations.isEmpty())
                week.allocations.append({{}, row.at(historyPerson).toString(), 0});
            Allocation& allocation = week.allocations.last();
            allocation.history.append(row);
            allocation.lastKey = qMax(allocation.lastKey, row.at(0).toLongLong());
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok || weeks.isEmpty())
        return false;

    qsizetype allocations = 0;
    for (const Week& week : std::as_const(weeks))
        allocations += week.allocations.size();
    // Each allocation committed on its own, or each week whole (staff added, then allocated).
    const qsizetype perAllocation = weeks.size() + allocations;
    const qsizetype perWeek = 2 * weeks.size();
    // Takes the pattern whose count lies nearer. With 52 weeks and 2000 allocations the two are
    // 2052 and 104, so 2060 counted transactions mean one per allocation; a tie goes the same way.
    const bool eachAllocation =
        qAbs(commandTransactions - perAllocation) <= qAbs(commandTransactions - perWeek);

    QFile out(planFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream plan(&out);
    // Without the key it gives the columns of an UPDATE's SET list, where REF belongs in the WHERE
    // instead.
    auto columns = [](const TableDef& table, bool withKey) {
        QStringList names;
        for (const FieldDef& field : table.fields)
            if (withKey || field.name != QLatin1String("REF"))
                names.append(Sql::quoted(field.name));
        return names;
    };
    auto marks = [](qsizetype n) {
        return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
    };
    // Plan lines run in order, so the settings come before the statements are prepared.
    plan << "P\tPRAGMA journal_mode=DELETE\n"
         << "P\tPRAGMA synchronous=NORMAL\n";
    // The S lines are numbered from 0 as they appear: insert rota row, insert history row, update
    // rota row, move the key counter. The numbers passed to execute() below depend on this order.
    plan << "S\tINSERT INTO \"Rotas\" (" << columns(rotas, true).join(QStringLiteral(", "))
         << ") VALUES (" << marks(rotas.fields.size()) << ")\n";
    plan << "S\tINSERT INTO \"ShiftHistory\" (" << columns(history, true).join(QStringLiteral(", "))
         << ") VALUES (" << marks(history.fields.size()) << ")\n";
    // The join puts the marks between the names and the text after it adds the last one: A and B
    // become A = ?, B = ?. REF is the final parameter.
    plan << "S\tUPDATE \"Rotas\" SET " << columns(rotas, false).join(QStringLiteral(" = ?, "))
         << " = ? WHERE \"REF\" = ?\n";
    plan << "S\tUPDATE \"REF\" SET \"REF\" = ? WHERE rowid = (SELECT min(rowid) FROM \"REF\")\n";
    auto execute = [&plan](int statement, const QVariantList& values) {
        plan << "X\t" << statement;
        for (const QVariant& value : values)
            plan << '\t' << planValue(value);
        plan << '\n';
    };
    for (const Week& week : std::as_const(weeks)) {
        plan << "B\n";
        // Rows go in as they stood at the end of the command, the only state that can be read
        // back.
        for (const QVariantList& row : week.rotaRows)
            execute(0, row);
        execute(3, {week.lastKey});
        if (eachAllocation)
            plan << "C\n";
        for (const Allocation& allocation : week.allocations) {
            if (eachAllocation)
                plan << "B\n";
            for (const QVariantList& row : allocation.history)
                execute(1, row);
            // A person with no rota row in the week gives -1: the update is skipped, while the
            // history rows and the key counter are still written.
            const int rowIndex = week.rowOfPerson.value(allocation.person, -1);
            if (rowIndex >= 0) {
                // The UPDATE expects the key last, so it is taken from the front of the row and
                // appended after the other fields.
                QVariantList values = week.rotaRows.at(rowIndex).mid(1);
                values.append(week.rotaRows.at(rowIndex).at(0));
                execute(2, values);
            }
            execute(3, {allocation.lastKey});
            if (eachAllocation)
                plan << "C\n";
        }
        if (!eachAllocation)
            plan << "C\n";
    }
    // The text stream buffers its output, so a write error may show in the file only after the
    // flush.
    plan.flush();
    return out.error() == QFile::NoError;
}

// A year of allocation as one command: the allocator's own whole run, staff added week by week.
void BM_YearCommand_OverCBaseline(benchmark::State& state)
{
    // This site serves only as a source of copies; the command and the baseline both write
    // elsewhere.
    const Site& empty = site(0);
    if (!empty.ok()) {
        state.SkipWithError("no site");
        return;
    }
    QTemporaryDir work(QDir(scratchFolder()).filePath(QStringLiteral("velstrom-year-XXXXXX")));
    const QString ours = work.filePath(QStringLiteral("ours"));
    const QString theirs = work.filePath(QStringLiteral("theirs"));
    const QString planFile = work.filePath(QStringLiteral("year.plan"));
    auto fresh = [&](const QString& programDirectory) {
        // QFile::copy does not overwrite an existing file, so the old folder has to go before a
        // new copy can be made.
        QDir(programDirectory).removeRecursively();
        QDir().mkpath(QDir(programDirectory).filePath(QStringLiteral("DATA")));
        return QFile::copy(empty.databaseFile(),
                           QDir(programDirectory).filePath(QStringLiteral("DATA/Rotas.db")));
    };
    const QStringList command = {QStringLiteral("rota"),         QStringLiteral("auto-allocate"),
                                 QStringLiteral("--department"), siteDepartment(),
                                 QStringLiteral("--week"),       kNextWeek,
                                 QStringLiteral("--weeks"),      QStringLiteral("52"),
                                 QStringLiteral("--add-staff")};
    // One untimed run tells which rows the command writes, and in how many transactions.
    const QString oursFile = QDir(ours).filePath(QStringLiteral("DATA/Rotas.db"));
    const QString theirsFile = QDir(theirs).filePath(QStringLiteral("DATA/Rotas.db"));
    if (!fresh(ours)) {
        state.SkipWithError("no copy");
        return;
    }
    // Read before and after the run, so the difference is the command's own transactions: 100
    // before and 2152 after means 2052.
    const quint32 before = changeCounter(oursFile);
    runProgram(siblingProgram(QStringLiteral("velstrom-cli")),
               command + QStringList{QStringLiteral("--database"),
                                     QDir(ours).filePath(QStringLiteral("DATA"))});
    const int transactions = int(changeCounter(oursFile) - before);
    // Has to happen before the loop, whose set-up step replaces the database the plan is read
    // from.
    if (!writeYearPlan(oursFile, transactions, planFile)) {
        state.SkipWithError("no plan");
        return;
    }
    for (auto _ : state) {
        const Comparison c = compareInterleaved(
            {[&] {
                 // Both sides need a new copy: the command would otherwise find its weeks already
                 // filled, and the plan would insert the same rows a second time.
                 fresh(ours);
                 fresh(theirs);
             },
             [&] {
                 return runProgram(siblingProgram(QStringLiteral("velstrom-cli")),
                                   command +
                                       QStringList{QStringLiteral("--database"),
                                                   QDir(ours).filePath(QStringLiteral("DATA"))});
             },
             [&] {
                 // The baseline takes the database file itself where the command takes its folder.
                 // It opens without the create flag, so the copy must already be there.
                 return runProgram(siblingProgram(QStringLiteral("baseline_sqlite")),
                                   {theirsFile, planFile});
             }},
            rounds(3));
        report(state, c);
        // Comes from the untimed run, to show how many commits lie behind the elapsed times.
        state.counters["transactions"] = transactions;
    }
}
BENCHMARK(BM_YearCommand_OverCBaseline)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Made first, as Qt needs it to load the SQLite driver that the sites and the plan are read
    // with.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
