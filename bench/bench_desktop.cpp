// The desktop program where a user waits for it, on a site of 200 staff with a year of history
// written by the allocator (offscreen):
//   - start-up until the frame shows the default department's rota, drawn, ÷ a bare QMainWindow
//     program shown and drawn (bare_window), interleaved, medians of elapsed and CPU time;
//   - the rota window loading its week of 200 lines and drawing all of them, in a window tall
//     enough to show every line.
#include "benchrun.h"
#include "benchsite.h"

#include "app/appcontext.h"
#include "app/commandtable.h"
#include "app/startup.h"
#include "rota/rotawindow.h"
#include "rotagridview.h"
#include "rotaweekmodel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <ctime>

#include <cstdio>
#include <memory>

using namespace Velstrom;
using namespace Velstrom::Bench;

namespace {

// A site in a program folder of its own, with velstrom copied beside it (the program looks for
// its database and settings file beside itself) and the department as the settings file's
// default, so that a start opens its rota. The week it opens (today's) gets its staff allocated.
class DesktopSite
{
public:
    DesktopSite()
    {
        SiteShape shape;
        shape.yearsOfHistory = 1;
        QString error;
        const QString program = m_dir.filePath(QStringLiteral("velstrom"));
        m_ok = buildSite(m_dir.path(), shape, &error) &&
               QFile::copy(siblingProgram(QStringLiteral("velstrom")), program);
        QFile settings(m_dir.filePath(QStringLiteral("Velstrom.Ini")));
        m_ok = m_ok && settings.open(QIODevice::WriteOnly);
        settings.write("[Rota]\nDefaultDepartment=" + siteDepartment().toUtf8() + "\n");
        settings.close();
        m_ok =
            m_ok &&
            runProgram(siblingProgram(QStringLiteral("velstrom-cli")),
                       {QStringLiteral("rota"), QStringLiteral("auto-allocate"),
                        QStringLiteral("--department"), siteDepartment(), QStringLiteral("--week"),
                        QDate::currentDate().toString(Qt::ISODate), QStringLiteral("--add-staff"),
                        QStringLiteral("--database"), m_dir.filePath(QStringLiteral("DATA"))})
                .ok;
        if (!m_ok)
            std::fprintf(stderr, "desktop site: %s\n", qPrintable(error));
    }

    bool ok() const { return m_ok; }
    QString program() const { return m_dir.filePath(QStringLiteral("velstrom")); }
    // Window state of its own per run, offscreen, and the program ends once its first screen
    // is drawn.
    QStringList environment() const
    {
        return {QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                QStringLiteral("XDG_CONFIG_HOME=") + m_dir.filePath(QStringLiteral("config")),
                QStringLiteral("XDG_DATA_HOME=") + m_dir.filePath(QStringLiteral("share")),
                QStringLiteral("VELSTROM_EXIT_WHEN_SHOWN=1")};
    }

private:
    QTemporaryDir m_dir{QDir(scratchFolder()).filePath(QStringLiteral("velstrom-desktop-XXXXXX"))};
    bool m_ok = false;
};

void BM_DesktopStart_OverBareWindow(benchmark::State& state)
{
    DesktopSite site;
    if (!site.ok()) {
        state.SkipWithError("no site");
        return;
    }
    const int wanted = qEnvironmentVariableIntValue("VELSTROM_BENCH_ROUNDS");
    for (auto _ : state)
        report(state, compareInterleaved(
                          {{},
                           [&] { return runProgram(site.program(), {}, site.environment()); },
                           [&] {
                               return runProgram(siblingProgram(QStringLiteral("bare_window")), {},
                                                 site.environment());
                           }},
                          wanted > 0 ? wanted : 11));
}
BENCHMARK(BM_DesktopStart_OverBareWindow)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The rota window over a week of 200 lines, made tall enough to show them all.
class RotaWindowSite
{
public:
    RotaWindowSite()
    {
        SiteShape shape;
        shape.yearsOfHistory = 1;
        QString error;
        m_ok = buildSite(m_dir.path(), shape, &error);
        m_app = std::make_unique<AppContext>(ProgramPaths::forDirectory(m_dir.path()), m_prompter,
                                             m_clock);
        m_ok = m_ok && startDatabase(*m_app);
        m_windowState = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("state.ini")),
                                                    QSettings::IniFormat);
        RotaWindowServices services;
        services.commands = &m_commands;
        m_window = std::make_unique<RotaWindow>(*m_app, *m_windowState, siteDepartment(), services);
        RotaWindow* routed = m_window.get();
        m_commands.setRoute([routed] { return QList<CommandHandler*>{routed}; });
        m_window->goToDate(QDate(kFirstYearWithoutHistory - 1, 6, 4));
        const int lines = m_window->model()->rowCount();
        const int lineHeight = m_window->grid()->verticalHeader()->defaultSectionSize();
        m_window->resize(1400, (lines + 12) * lineHeight + 240);
        m_window->show();
        m_ok = m_ok && lines == 200;
    }

    bool ok() const { return m_ok; }
    RotaWindow& window() { return *m_window; }

private:
    QTemporaryDir m_dir{QDir(scratchFolder()).filePath(QStringLiteral("velstrom-window-XXXXXX"))};
    RecordingPrompter m_prompter{Prompter::Answer::Yes};
    FixedClock m_clock{QDateTime(QDate(kFirstYearWithoutHistory, 1, 7), QTime(9, 0))};
    std::unique_ptr<AppContext> m_app;
    std::unique_ptr<QSettings> m_windowState;
    CommandTable m_commands;
    std::unique_ptr<RotaWindow> m_window;
    bool m_ok = false;
};

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void BM_RotaWindowLoadAndPaint200(benchmark::State& state)
{
    RotaWindowSite site;
    if (!site.ok()) {
        state.SkipWithError("no site");
        return;
    }
    RotaWindow& window = site.window();
    // The two halves apart too, each as CPU time of the thread.
    double loadSeconds = 0, paintSeconds = 0;
    for (auto _ : state) {
        const double started = threadCpuSeconds();
        window.showWeek();
        const double loaded = threadCpuSeconds();
        benchmark::DoNotOptimize(window.grab());
        paintSeconds += threadCpuSeconds() - loaded;
        loadSeconds += loaded - started;
    }
    state.counters["lines"] = window.model()->rowCount();
    state.counters["load_ms"] = 1000 * loadSeconds / double(state.iterations());
    state.counters["paint_ms"] = 1000 * paintSeconds / double(state.iterations());
}
BENCHMARK(BM_RotaWindowLoadAndPaint200)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
