// Printing a big ward: 200 people over 10 weeks into one PDF, beside drawing the very same pages
// onto images. Both runs read each week, lay its grid out and paint every page; only the device
// differs, so the cost per page of the PDF can be set against that of an image of the page.
#include "gridlayout.h"
#include "pagedprinter.h"
#include "pdffile.h"
#include "rotaprintgrid.h"
#include "rotaprintjob.h"

#include "app/appcontext.h"
#include "app/startup.h"
#include "data/departmentrecords.h"
#include "data/table.h"
#include "data/textdata.h"
#include "rota/cellcommands.h"
#include "rota/rotaannotations.h"
#include "rota/rotaheadings.h"
#include "rota/rotaprintoptions.h"
#include "rota/rotaweek.h"
#include "rota/weeklynotes.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Velstrom;

namespace {

constexpr int kWeeks = 10;
const QDate kFirstWeek(2027, 3, 1);

// A department made as a user makes one (with the starter duties and standard days), 200
// people, and ten weeks in which everyone works a pattern of coloured duties, with holidays,
// sickness and the week's notes. Logging is left as shipped.
class BigWard
{
public:
    BigWard()
    {
        const QString data = QDir(m_dir.path()).filePath(QStringLiteral("DATA"));
        QDir().mkpath(data);
        QString error;
        TextData::buildTemplate(QDir(data).filePath(Database::fileName()), &error);
        m_app = std::make_unique<AppContext>(ProgramPaths::forDirectory(m_dir.path()), m_prompter,
                                             m_clock);
        startDatabase(*m_app);
        DepartmentRecords records(m_app->database, m_app->lookups, m_app->terms);
        records.createDepartment(QStringLiteral("Big Ward"));
        const QString ward = m_app->lookups.departmentRefByName(QStringLiteral("Big Ward"));
        m_app->database.begin();
        for (int i = 0; i < 200; ++i) {
            Record person = records.newPerson(ward);
            person.setText(QStringLiteral("FirstName"),
                           QStringLiteral("Nurse%1").arg(i, 3, 10, QLatin1Char('0')));
            person.setText(QStringLiteral("LastName"), QStringLiteral("Staff"));
            Table(m_app->database, Schema::people()).insert(person);
        }
        m_app->database.commit();

        QStringList duties;
        for (const Record& duty :
             Table(m_app->database, Schema::duties())
                 .select(Selection().where(QStringLiteral("DepartmentRef"), ward))) {
            if (duty.text(QStringLiteral("ShiftName")) != QLatin1String("Day Off"))
                duties.append(duty.ref());
        }
        const QList<Record> standardDays =
            Table(m_app->database, Schema::standardDays())
                .select(Selection().where(QStringLiteral("DepartmentRef"), ward));

        RotaWeek week(*m_app, QStringLiteral("Big Ward"));
        week.showWeek(kFirstWeek);
        for (int w = 0; w < kWeeks; ++w) {
            week.addStaff();
            CellCommands cells(week);
            RotaAnnotations annotations(week);
            int n = 0;
            for (const Record& row : week.rows()) {
                const QString person = row.text(QStringLiteral("PeopleRef"));
                const QString duty = duties.at((n + w) % duties.size());
                cells.allocateManually(CellSelection::days(person, 1 + n % 3, 3 + n % 3 + 2),
                                       CellCommands::PickKind::Duty, duty);
                if (n % 17 == 0 && !standardDays.isEmpty())
                    annotations.applyStandardDay(
                        CellSelection::days(person, 6, 7),
                        standardDays.at(n % standardDays.size()).ref().toLongLong());
                ++n;
            }
            WeeklyNotes(*m_app, week.departmentRef(), week.week(), week.year())
                .setText(QStringLiteral("Audit on Tuesday.\nFire drill on Thursday at noon."));
            week.showWeek(week.firstDay().addDays(7));
        }
        m_pdf = QDir(m_dir.path()).filePath(QStringLiteral("range.pdf"));
    }

    AppContext& app() { return *m_app; }
    QString pdfPath() const { return m_pdf; }

private:
    QTemporaryDir m_dir;
    RecordingPrompter m_prompter{Prompter::Answer::Yes};
    FixedClock m_clock{QDateTime(QDate(2027, 3, 3), QTime(9, 0))};
    std::unique_ptr<AppContext> m_app;
    QString m_pdf;
};

BigWard& ward()
{
    static BigWard big;
    return big;
}

RotaPrintRequest tenWeeks()
{
    RotaPrintRequest request;
    request.from = kFirstWeek;
    request.to = kFirstWeek.addDays(7 * kWeeks - 1);
    request.grids = {WeekGridOptions()};
    return request;
}

void reportPages(benchmark::State& state, int pagesPerRun)
{
    state.counters["pages"] = pagesPerRun;
    // Seconds per page, from the total pages over the elapsed time.
    state.counters["per_page"] =
        benchmark::Counter(double(pagesPerRun) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The ten weeks into one PDF file, written whole, as Export as PDF and the command line do.
void BM_TenWeeksToPdf(benchmark::State& state)
{
    BigWard& big = ward();
    int pages = 0;
    for (auto _ : state) {
        PdfFile file(big.pdfPath());
        file.open();
        PagedPrinter printer(file.writer());
        RotaPrintJob(big.app(), QStringLiteral("Big Ward")).print(printer, tenWeeks());
        printer.finish();
        file.commit();
        pages = printer.pageCount();
    }
    reportPages(state, pages);
}

// The same weeks, grids and pages drawn onto an image of an A4 page at `dpi` dots per inch.
void BM_TenWeeksToImages(benchmark::State& state)
{
    BigWard& big = ward();
    const int dpi = int(state.range(0));
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    QImage image(layout.fullRectPixels(dpi).size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    int pages = 0;
    for (auto _ : state) {
        pages = 0;
        RotaWeek week(big.app(), QStringLiteral("Big Ward"));
        week.showWeek(kFirstWeek);
        for (int w = 0; w < kWeeks; ++w) {
            const RotaPrintOptions options = RotaPrintOptions::read(big.app().options);
            const RotaHeadings headings = RotaHeadings::of(big.app(), week);
            const RotaPrintTexts texts{
                headings.first, headings.second,
                expandForWeek(big.app(), week, options.footerTemplate),
                WeeklyNotes(big.app(), week.departmentRef(), week.week(), week.year())
                    .text()
                    .split(QLatin1Char('\n'))};
            const PrintedGrid grid =
                printedWeekGrid(readWeekGrid(week, {}), options, texts, big.app().state.colorStyle);
            const PageArea area = pageArea(layout, dpi, grid.marginsCm);
            const GridLayout pagesOfWeek(grid, area.inner(), &image);
            for (int p = 0; p < pagesOfWeek.pageCount(); ++p) {
                image.fill(Qt::white);
                QPainter painter(&image);
                pagesOfWeek.paintPage(painter, p);
                ++pages;
            }
            week.showWeek(week.firstDay().addDays(7));
        }
    }
    reportPages(state, pages);
}

// Interleaved, so that both see the same machine.
BENCHMARK(BM_TenWeeksToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TenWeeksToImages)->Arg(150)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TenWeeksToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TenWeeksToImages)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(3);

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
