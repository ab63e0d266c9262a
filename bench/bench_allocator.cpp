// The allocator on a department of 200 staff and 40 assignments: one week after one and after
// ten years of history (its cost must not grow with the history), and 52 weeks in a row beside a
// baseline that writes the same history and rota rows straight through SQLite, one transaction
// per allocation as the allocator commits.
#include "app/appcontext.h"
#include "app/progresssink.h"
#include "app/startup.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "data/textdata.h"
#include "rota/autoallocator.h"
#include "rota/calendar.h"
#include "rota/rotaweek.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

using namespace Qt::StringLiterals;

using namespace Velstrom;

namespace {

// Builds one department in a temporary folder through the program's own start-up and tables, then
// times AutoAllocator on it. A BigDepartment owns the folder, the application context and the
// RotaWeek that the benchmarks move from week to week. A week must be shown and given its staff
// before the allocator runs on it. The yearly baseline works on a copy of the database the
// allocator has just filled, so both sides write the same history rows. Results leave as benchmark
// counters, taken with timers of their own where two runs are compared.
constexpr int kStaff = 200;
constexpr int kAssignments = 40;
// Assignment a takes the 12 people from index a * 5, so neighbouring assignments share seven
// members and a person belongs to two or three. 40 starts of 5 cover the 200 staff exactly once
// round.
constexpr int kMembersEach = 12;

class BigDepartment
{
public:
    // With workingTime the rest, days-in-a-row, days-in-week and share-by-hours options are on
    // as a new database has them; without, they are off as in a database made before them.
    explicit BigDepartment(int yearsOfHistory, bool workingTime = false)
    {
        const QString data = QDir(m_dir.path()).filePath(QStringLiteral("DATA"));
        QDir().mkpath(data);
        QString error;
        TextData::buildTemplate(QDir(data).filePath(Database::fileName()), &error);
        // The context is made over the same folder after the template is written, and borrows the
        // prompter and clock members declared before it.
        m_app = std::make_unique<AppContext>(ProgramPaths::forDirectory(m_dir.path()), m_prompter,
                                             m_clock);
        startDatabase(*m_app);
        m_app->options.setOption(QStringLiteral("LOG1"), QStringLiteral("F"));
        if (!workingTime) {
            // Three of these options hold numbers, for which 0 is off; the fourth is a flag, so it
            // takes F.
            for (const char* id : {"ROT14", "ROT15", "ROT16"})
                m_app->options.setOption(QLatin1String(id), QStringLiteral("0"));
            m_app->options.setOption(QStringLiteral("ROT17"), QStringLiteral("F"));
        }
        // The order matters: build() fills the people and assignment lists that addHistory()
        // indexes, and RotaWeek is opened by the department name that build() inserts.
        build();
        addHistory(yearsOfHistory);
        m_week = std::make_unique<RotaWeek>(*m_app, QStringLiteral("Big"));
    }

    RotaWeek& week() { return *m_week; }
    AppContext& app() { return *m_app; }
    QString departmentRef() const { return m_department; }
    QString databaseFile() const { return m_app->database.filePath(); }

    // Takes the week back to no rows and no history, then adds the staff.
    void resetWeek(const QDate& day)
    {
        // Shown first, because the two deletions below read their year and week keys from the week
        // on display.
        m_week->showWeek(day);
        Database& db = m_app->database;
        db.begin();
        Table(db, Schema::shiftHistory())
            .removeWhere(Selection()
                             .where(QStringLiteral("DepartmentRef"), m_department)
                             .where(QStringLiteral("YEAR"), m_week->yearText())
                             .where(QStringLiteral("WEEKREF"), m_week->week()));
        Table(db, Schema::rotas())
            .removeWhere(Selection().onOrder(
                QStringLiteral("ROTAWEEK"), {m_department, m_week->weekRef(), m_week->yearText()}));
        db.commit();
        // The rota rows removed above were those of the staff, so they are added again once the
        // deletion is committed.
        m_week->addStaff();
    }

private:
    // Adds one row under a new key and returns the key, which build() uses to link duties, people,
    // shifts and members. It opens no transaction itself; build() wraps the whole series in one.
    QString insert(const TableDef& table, const QList<QPair<QString, QString>>& fields)
    {
        Table t(m_app->database, table);
        Record row = t.newRecord();
        row.setRef(newRef(m_app->database));
        for (const auto& [field, value] : fields)
            row.setText(field, value);
        t.insert(row);
        return row.ref();
    }

    void build()
    {
        Database& db = m_app->database;
        db.begin();
        m_department = insert(Schema::department(), {{u"DEPARTMENT"_s, u"Big"_s}});
        QStringList duties;
        // Starts are two hours apart and a duty spans eight: duty 0 is 06:00 to 14:00, duty 1 is
        // 08:00 to 16:00, so neighbours overlap by six hours.
        for (int i = 0; i < 6; ++i)
            duties.append(insert(
                Schema::duties(),
                {{u"DepartmentRef"_s, m_department},
                 {u"ShiftName"_s, QStringLiteral("Duty %1").arg(i)},
                 {u"StartTime"_s, QStringLiteral("%1:00").arg(6 + 2 * i, 2, 10, QLatin1Char('0'))},
                 {u"StopTime"_s, QStringLiteral("%1:00").arg(14 + 2 * i, 2, 10, QLatin1Char('0'))},
                 {u"NormalHours"_s, u"7.5"_s}}));
        // The number is padded to three digits, P000 to P199, so sorting by first name gives the
        // order of insertion.
        for (int i = 0; i < kStaff; ++i)
            m_people.append(
                insert(Schema::people(),
                       {{u"DepartmentRef"_s, m_department},
                        {u"FirstName"_s, QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'))},
                        {u"LastName"_s, QStringLiteral("Staff")}}));
        // Five teams that always work, then take-turns assignments by priority over the rest.
        for (int a = 0; a < kAssignments; ++a) {
            QList<QPair<QString, QString>> fields = {
                {u"DepartmentRef"_s, m_department},
                {u"ShiftName"_s, QStringLiteral("Shift %1").arg(a, 2, 10, QLatin1Char('0'))},
                {u"AllocateMethod"_s, a < 5 ? u"1"_s : u"0"_s},
                {u"PatternMemberUnavailable"_s, u"9"_s}};
            // Priorities run from 5 to 39 without a tie; the five teams before them get none.
            if (a >= 5)
                fields.append({u"Priority"_s, QString::number(a)});
            // Assignments 3, 7, 11 and so on to 39 work on days 6 and 7 only, the other thirty on
            // days 1 to 5. For a = 3 the test below skips p = 1 to 5; for a = 0 it skips 6 and 7.
            const bool weekend = a % 4 == 3;
            for (int p = 1; p <= 7; ++p) {
                if ((p <= 5) == weekend)
                    continue;
                fields.append({QStringLiteral("WD_") + dayFieldPrefix(p), u"T"_s});
                fields.append({dayField(p, QStringLiteral("Shift")), duties.at(a % duties.size())});
            }
            const QString shift = insert(Schema::shifts(), fields);
            m_assignments.append(shift);
            // The index wraps at the end of the staff list: assignment 39 starts at person 195,
            // and its sixth member is person 0.
            for (int m = 0; m < kMembersEach; ++m)
                insert(Schema::members(), {{u"DepartmentRef"_s, m_department},
                                           {u"ShiftRef"_s, shift},
                                           {u"PeopleRef"_s, m_people.at((a * 5 + m) % kStaff)}});
        }
        db.commit();
    }

    // History as years of allocation would leave it: each assignment held each week.
    void addHistory(int years)
    {
        Database& db = m_app->database;
        db.begin();
        // One prepared statement inside one transaction keeps the set-up short: a 52-week year is
        // 95 rows a week (5 teams of 12 and 35 single holders), or 4940 rows.
        QSqlQuery insertRow(db.connection());
        insertRow.prepare(QStringLiteral("INSERT INTO ShiftHistory (REF, DepartmentRef, YEAR, "
                                         "WEEKREF, SHIFTREF, PeopleRef, Day) "
                                         "VALUES (?, ?, ?, ?, ?, ?, 0)"));
        // Keys are counted up here, the first being 10000001, instead of coming from newRef() as
        // in insert().
        qint64 ref = 10'000'000;
        for (int year = 2026 - years; year < 2026; ++year) {
            // The calendar is asked because a year can have a 53rd week.
            for (int week = 1; week <= Calendar::weeksInYear(year, 1); ++week) {
                for (int a = 0; a < kAssignments; ++a) {
                    const int holders = a < 5 ? kMembersEach : 1;
                    for (int h = 0; h < holders; ++h) {
                        insertRow.bindValue(0, QString::number(++ref));
                        insertRow.bindValue(1, m_department);
                        insertRow.bindValue(2, QString::number(year));
                        insertRow.bindValue(3, week);
                        insertRow.bindValue(4, m_assignments.at(a));
                        // A team assignment records its 12 members; the others record one, who
                        // changes with the week. Assignment 5 in week 13 gives 25 + 13 % 12,
                        // person 26, who is one of that assignment's own members.
                        insertRow.bindValue(
                            5, m_people.at((a * 5 + (a < 5 ? h : week % kMembersEach)) % kStaff));
                        insertRow.exec();
                    }
                }
            }
        }
        db.commit();
    }

    // Declared first so that it is destroyed last: the week and the context, with its open
    // database, go before the folder is removed.
    QTemporaryDir m_dir;
    RecordingPrompter m_prompter{Prompter::Answer::Yes};
    // Stands still on the date of the first week allocated, so a run does not depend on the day it
    // is made.
    FixedClock m_clock{QDateTime(QDate(2026, 1, 7), QTime(9, 0))};
    std::unique_ptr<AppContext> m_app;
    std::unique_ptr<RotaWeek> m_week;
    QString m_department;
    QStringList m_people;
    QStringList m_assignments;
};

// Times the same week in each iteration: the reset happens with the clock paused, and the history
// is built before the loop.
void BM_AllocateOneWeek(benchmark::State& state)
{
    BigDepartment big(int(state.range(0)));
    HeadlessProgress progress(ProgressSink::Answer::Continue);
    int allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        big.resetWeek(QDate(2026, 1, 7));
        state.ResumeTiming();
        AutoAllocator allocator(big.week(), progress);
        allocator.run();
        // Overwritten, not summed, so the counter gives the allocations of a single week.
        allocations = allocator.allocationsMade();
    }
    state.counters["allocations"] = allocations;
}
BENCHMARK(BM_AllocateOneWeek)
    ->Arg(1)
    ->Arg(10)
    ->ArgName("years")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// What the allocator writes for 52 weeks, written again straight through SQLite: per allocation
// one transaction with its history rows and its rota row.
double baselineSeconds(const QString& sourceFile, const QString& department)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(Database::fileName());
    // The deletions and writes below go to a copy and leave the department's own database as it
    // was.
    QFile::copy(sourceFile, copy);
    Database db;
    db.open(copy);
    QSqlQuery history(db.connection());
    history.exec(QStringLiteral("SELECT rowid, * FROM ShiftHistory WHERE DepartmentRef = '%1' AND "
                                "YEAR = '2026' ORDER BY rowid")
                     .arg(department));
    struct Row
    {
        QVariantList values;
    };
    QList<QVariantList> rows;
    while (history.next()) {
        QVariantList values;
        // Column 0 is the added rowid, so 1 to 7 are the table's first seven columns. They are
        // bound later by position, which relies on the table having them in the order of the
        // INSERT, with Day at index 6.
        for (int i = 1; i <= 7; ++i)
            values.append(history.value(i));
        rows.append(values);
    }
    // Ends the read before the table it was reading is changed.
    history.finish();
    // Earlier years stay in place, so the rows go back into a table that already holds history, as
    // they did for the allocator.
    db.exec(QStringLiteral("DELETE FROM ShiftHistory WHERE YEAR = '2026'"));
    QSqlQuery rotaRows(db.connection());
    rotaRows.exec(QStringLiteral("SELECT REF FROM Rotas WHERE Year = '2026'"));
    QStringList rotaRefs;
    while (rotaRows.next())
        rotaRefs.append(rotaRows.value(0).toString());
    rotaRows.finish();

    QSqlQuery insert(db.connection());
    insert.prepare(QStringLiteral(
        "INSERT INTO ShiftHistory (REF, DepartmentRef, YEAR, WEEKREF, SHIFTREF, PeopleRef, Day) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery update(db.connection());
    update.prepare(QStringLiteral(
        "UPDATE Rotas SET ShiftName = ?, MonAM = ?, MonPM = ?, MonShift = ? WHERE REF = ?"));
    // Started after the reading and preparing, so the time covers binding, writing and committing.
    QElapsedTimer timer;
    timer.start();
    int next = 0;
    for (qsizetype i = 0; i < rows.size();) {
        // An allocation: its assignment row and the day rows that follow it.
        db.begin();
        // Day values 0, 1, 2, 0 make two transactions, of three rows and one. Testing at the end
        // means a group takes at least one row, so the loop moves on even if the first row is not
        // a Day 0 row.
        do {
            for (int c = 0; c < 7; ++c)
                insert.bindValue(c, rows.at(i).at(c));
            insert.exec();
            ++i;
        } while (i < rows.size() && rows.at(i).at(6).toInt() != 0);
        update.bindValue(0, QStringLiteral("Shift"));
        update.bindValue(1, QStringLiteral("07:00"));
        update.bindValue(2, QStringLiteral("15:00"));
        update.bindValue(3, 1);
        // Goes round the rota rows in turn; the qMax keeps the remainder from dividing by zero
        // when there are none.
        update.bindValue(4, rotaRefs.value(next++ % qMax<qsizetype>(1, rotaRefs.size())));
        update.exec();
        db.commit();
    }
    return timer.nsecsElapsed() / 1e9;
}

void BM_AllocateYear(benchmark::State& state)
{
    double allocatorSeconds = 0, baseline = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BigDepartment big(1);
        big.week().showWeek(QDate(2026, 1, 7));
        HeadlessProgress progress(ProgressSink::Answer::Continue);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        for (int w = 0; w < 52; ++w) {
            // The first week is already on display from the untimed set-up. The 51 steps that
            // follow lead from 7 January to 30 December 2026, within the year the baseline
            // selects.
            if (w > 0)
                big.week().nextWeek();
            big.week().addStaff();
            AutoAllocator(big.week(), progress).run();
        }
        allocatorSeconds = timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        // Runs while the clock is paused and the department still exists, since its temporary
        // folder holds the file to copy.
        baseline = baselineSeconds(big.databaseFile(), big.departmentRef());
        state.ResumeTiming();
    }
    state.counters["allocator_s"] = allocatorSeconds;
    state.counters["baseline_s"] = baseline;
    // Both figures come from a QElapsedTimer, so they compare directly: 6 s against 4 s gives 1.5.
    state.counters["ratio"] = baseline > 0 ? allocatorSeconds / baseline : 0;
}
BENCHMARK(BM_AllocateYear)->Unit(benchmark::kSecond)->Iterations(1);

// 52 weeks of 200 staff with the working-time options off and on, week by week in turn so both
// see the same machine load: elapsed and CPU time of each, and what the checks add.
void BM_AllocateYearWorkingTime(benchmark::State& state)
{
    // Index 0 is the department with the options off, index 1 the one with them on.
    double seconds[2] = {0, 0}, cpu[2] = {0, 0};
    int allocations[2] = {0, 0};
    for (auto _ : state) {
        state.PauseTiming();
        BigDepartment off(1, false), on(1, true);
        BigDepartment* big[2] = {&off, &on};
        HeadlessProgress progress(ProgressSink::Answer::Continue);
        for (BigDepartment* b : big)
            b->week().showWeek(QDate(2026, 1, 7));
        state.ResumeTiming();
        for (int w = 0; w < 52; ++w) {
            for (int k = 0; k < 2; ++k) {
                QElapsedTimer timer;
                timer.start();
                // Processor time of the whole process, which counts little while the machine is
                // busy with something else.
                const std::clock_t cpuStart = std::clock();
                if (w > 0)
                    big[k]->week().nextWeek();
                big[k]->week().addStaff();
                AutoAllocator allocator(big[k]->week(), progress);
                allocator.run();
                // Summed over the 52 weeks, so the two totals show whether the options changed how
                // much was allocated.
                allocations[k] += allocator.allocationsMade();
                cpu[k] += double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
                seconds[k] += timer.nsecsElapsed() / 1e9;
            }
        }
    }
    state.counters["off_s"] = seconds[0];
    state.counters["on_s"] = seconds[1];
    state.counters["off_cpu_s"] = cpu[0];
    state.counters["on_cpu_s"] = cpu[1];
    // The extra cost in per cent of the run without the options: 4 s off and 5 s on gives 25.
    state.counters["added_pct"] = seconds[0] > 0 ? 100.0 * (seconds[1] / seconds[0] - 1.0) : 0;
    state.counters["added_cpu_pct"] = cpu[0] > 0 ? 100.0 * (cpu[1] / cpu[0] - 1.0) : 0;
    state.counters["allocations_off"] = allocations[0];
    state.counters["allocations_on"] = allocations[1];
}
BENCHMARK(BM_AllocateYearWorkingTime)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Must exist before a benchmark opens a database, since Qt loads its SQL drivers as plugins.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
