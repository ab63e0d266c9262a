// Showing a year planner: a person of the sample ward with a stored day on every day of the year
// (and the ward's cascaded days under them). Loading the chart runs at every open, refresh and
// change of owner or year; loading and painting it all is what a user waits for. Painting is
// measured at the size of a maximised planner on a common screen and on a high-DPI one.
#include "app/appcontext.h"
#include "app/startup.h"
#include "data/textdata.h"
#include "planner/yearplanner.h"
#include "yearchartgeometry.h"
#include "yearchartpainter.h"
#include "yearchartstyle.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Velstrom;

namespace {

constexpr int kYear = 2026;

class Ward
{
public:
    Ward()
    {
        const QString data = QDir(m_dir.path()).filePath(QStringLiteral("DATA"));
        QDir().mkpath(data);
        QString error;
        TextData::buildTemplate(QDir(data).filePath(Database::fileName()), &error);
        m_app = std::make_unique<AppContext>(ProgramPaths::forDirectory(m_dir.path()), m_prompter,
                                             m_clock);
        startDatabase(*m_app);
        TextData::loadFolder(m_app->database, TextData::sampleFolder());
        // As shipped: the log is on.
        m_planner = std::make_unique<YearPlanner>(*m_app, QStringLiteral("Ward 7"));
        m_planner->setYear(kYear);
        m_planner->setOwner(m_planner->owners().at(1).ref);
        // Every day of the year stored, in turn with the ward's first three standard days, so
        // each day has a row of its own and a standard day to look up.
        const QList<PlannerStandardDay> kinds = m_planner->standardDays();
        for (int k = 0; k < 3; ++k) {
            QList<ChartDay> days;
            for (QDate d(kYear, 1, 1); d.year() == kYear; d = d.addDays(1))
                if (d.dayOfYear() % 3 == k)
                    days.append(ChartDay::of(d));
            m_planner->applyStandardDay(days, kinds.at(k).ref);
        }
    }
    YearPlanner& planner() { return *m_planner; }
    int storedDays()
    {
        return int(m_planner->days().yearRows(m_planner->ownerRef(), kYear).size());
    }

private:
    QTemporaryDir m_dir;
    RecordingPrompter m_prompter;
    FixedClock m_clock{QDateTime(QDate(kYear, 3, 3), QTime(9, 0))};
    std::unique_ptr<AppContext> m_app;
    std::unique_ptr<YearPlanner> m_planner;
};

Ward& ward()
{
    static Ward w;
    return w;
}

void BM_LoadChart(benchmark::State& state)
{
    Ward& w = ward();
    for (auto _ : state)
        benchmark::DoNotOptimize(w.planner().loadChart());
    state.counters["stored_days"] = w.storedDays();
}

// Load, then paint the whole chart onto an image of the chart control's size, at the device
// pixel ratio given (1 or 2).
void BM_LoadAndPaintChart(benchmark::State& state)
{
    Ward& w = ward();
    const qreal ratio = qreal(state.range(0));
    const QSize size(1180, 520); // the chart of a maximised planner on a 1280 x 800 screen
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    const YearChartStyle style;
    const YearChartGeometry geometry = YearChartGeometry::forControl(size, 75, true, 1, false);
    for (auto _ : state) {
        const YearChartDays days = w.planner().loadChart();
        QPainter painter(&image);
        YearChartPainter(style, geometry, kYear).paint(painter, size, days);
    }
    state.counters["stored_days"] = w.storedDays();
}

// Interleaved, so that both see the same machine.
BENCHMARK(BM_LoadChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndPaintChart)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndPaintChart)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
