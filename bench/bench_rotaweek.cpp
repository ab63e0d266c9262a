// Opening a week: a department of 200 staff with a duty on every working day, footnotes and
// several assignments. Loading it and printing it as text run at every redraw and every export.
#include "app/appcontext.h"
#include "app/startup.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "data/textdata.h"
#include "rota/cellcommands.h"
#include "rota/rotaweek.h"
#include "rota/weekgrid.h"
#include "rota/weekload.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Velstrom;

namespace {

class BigWard
{
public:
    explicit BigWard(int staff)
    {
        const QString data = QDir(m_dir.path()).filePath(QStringLiteral("DATA"));
        QDir().mkpath(data);
        QString error;
        TextData::buildTemplate(QDir(data).filePath(Database::fileName()), &error);
        m_app = std::make_unique<AppContext>(ProgramPaths::forDirectory(m_dir.path()), m_prompter,
                                             m_clock);
        startDatabase(*m_app);
        m_app->options.setOption(QStringLiteral("LOG1"), QStringLiteral("F"));
        Database& db = m_app->database;
        // The department, its duty and the staff go in as one transaction, committed before
        // RotaWeek looks the department up by name.
        db.begin();
        Table departments(db, Schema::department());
        Record ward = departments.newRecord();
        // The key is set before the insert because the duty and every person below store it as
        // their DepartmentRef.
        ward.setRef(newRef(db));
        ward.setText(QStringLiteral("DEPARTMENT"), QStringLiteral("Big Ward"));
        departments.insert(ward);
        Table duties(db, Schema::duties());
        Record early = duties.newRecord();
        early.setRef(newRef(db));
        early.setText(QStringLiteral("DepartmentRef"), ward.ref());
        early.setText(QStringLiteral("ShiftName"), QStringLiteral("Early"));
        early.setText(QStringLiteral("StartTime"), QStringLiteral("07:00"));
        early.setText(QStringLiteral("StopTime"), QStringLiteral("15:00"));
        early.setText(QStringLiteral("NormalHours"), QStringLiteral("7.5"));
        duties.insert(early);
        m_duty = early.ref();
        Table people(db, Schema::people());
        for (int i = 0; i < staff; ++i) {
            Record person = people.newRecord();
            person.setRef(newRef(db));
            person.setText(QStringLiteral("DepartmentRef"), ward.ref());
            // Padding to three digits gives Nurse000 to Nurse199 for 200 staff, so text order
            // matches number order up to 1000 people.
            person.setText(QStringLiteral("FirstName"),
                           QStringLiteral("Nurse%1").arg(i, 3, 10, QLatin1Char('0')));
            person.setText(QStringLiteral("LastName"), QStringLiteral("Staff"));
            people.insert(person);
        }
        db.commit();
        m_week = std::make_unique<RotaWeek>(*m_app, QStringLiteral("Big Ward"));
        m_week->showWeek(QDate(2027, 3, 3));
        // The loop below takes its people from the week's rows, so the staff have to be added to
        // the week first.
        m_week->addStaff();
        CellCommands commands(*m_week);
        int n = 0;
        for (const Record& row : m_week->rows()) {
            const QString person = row.text(QStringLiteral("PeopleRef"));
            // Days 1 to 5 of the seven get the duty, which for 200 staff makes 1000 allocated
            // days.
            commands.allocateManually(CellSelection::days(person, 1, 5),
                                      CellCommands::PickKind::Duty, m_duty);
            // The count goes up before the test, so the 10th, 20th and so on to the 200th row get
            // a footnote: 20 in all, on the date the week was opened with.
            if (++n % 10 == 0)
                m_week->runCommand([&] {
                    m_week->planner().setPlannerFootnote(person, 2027, 3, 3,
                                                         QStringLiteral("Training"));
                });
        }
    }

    RotaWeek& week() { return *m_week; }

private:
    // The order of these members matters: the context is built from the prompter and the clock,
    // and the week from the context. Destruction runs the other way, so the week goes first and
    // the folder last.
    QTemporaryDir m_dir;
    RecordingPrompter m_prompter{Prompter::Answer::Yes};
    FixedClock m_clock{QDateTime(QDate(2027, 3, 3), QTime(9, 0))};
    std::unique_ptr<AppContext> m_app;
    std::unique_ptr<RotaWeek> m_week;
    QString m_duty;
};

// Built on the first call and then shared by all the benchmarks here. Each calls it before its
// timed loop, so the set-up is not measured; a benchmark that changed the week would change what
// the later ones measure.
BigWard& ward()
{
    static BigWard big(200);
    return big;
}

void BM_LoadWeek200(benchmark::State& state)
{
    RotaWeek& week = ward().week();
    for (auto _ : state)
        benchmark::DoNotOptimize(loadWeek(week));
}
BENCHMARK(BM_LoadWeek200)->Unit(benchmark::kMillisecond);

void BM_WeekAsText200(benchmark::State& state)
{
    RotaWeek& week = ward().week();
    // The week and its colours are read once, ahead of the loop, so only building the grid and
    // turning it into text is timed.
    const LoadedWeek loaded = loadWeek(week);
    const auto colours = readStandardDayColours(week, loaded.rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(weekGridAsText(personGrid(week, loaded, colours, {})));
}
BENCHMARK(BM_WeekAsText200)->Unit(benchmark::kMillisecond);

// Reads the week afresh in every iteration, so the time covers loading and printing together,
// where the two benchmarks above take them apart.
void BM_LoadAndPrintWeek200(benchmark::State& state)
{
    RotaWeek& week = ward().week();
    for (auto _ : state)
        benchmark::DoNotOptimize(weekGridAsText(readWeekGrid(week, {})));
}
BENCHMARK(BM_LoadAndPrintWeek200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The application object exists before a benchmark first calls ward(), so the database is
    // opened with Qt already set up.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
