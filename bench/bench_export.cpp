// Exporting a year: 52 weeks of a 200-person ward as web pages with their index, beside writing
// the very same bytes to the same number of files with plain file writes, and written whole as
// the export writes them. All run in one loop, one after the other, so the ratios compare like
// with like on a machine that others share.
#include "app/appcontext.h"
#include "app/wholefile.h"
#include "app/startup.h"
#include "data/departmentrecords.h"
#include "data/table.h"
#include "data/textdata.h"
#include "rota/cellcommands.h"
#include "rota/rotaannotations.h"
#include "rota/rotaexport.h"
#include "rota/rotaweek.h"
#include "rota/weeklynotes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

using namespace Velstrom;

namespace {

constexpr int kWeeks = 52;
const QDate kFirstWeek(2027, 1, 4);

// A department made as a user makes one (with the starter duties and standard days), 200
// people, and a year in which everyone works a pattern of coloured duties placed by the rota's
// own commands, with holidays and the week's notes. Logging is left as shipped.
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
        // Making the year is not what is measured: its thousands of commands skip the wait for
        // the disk. The export runs on the database as shipped.
        QSqlQuery(m_app->database.connection()).exec(QStringLiteral("PRAGMA synchronous=OFF"));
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
        QSqlQuery(m_app->database.connection()).exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }

    AppContext& app() { return *m_app; }

private:
    QTemporaryDir m_dir;
    RecordingPrompter m_prompter{Prompter::Answer::Yes};
    FixedClock m_clock{QDateTime(QDate(2027, 3, 3), QTime(9, 0))};
    std::unique_ptr<AppContext> m_app;
};

BigWard& ward()
{
    static BigWard big;
    return big;
}

double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// The year as web pages with the index, then the same bytes with plain writes: elapsed and CPU
// time of each, and their ratio.
void BM_YearToWebPagesBesidePlainWrites(benchmark::State& state)
{
    BigWard& big = ward();
    QTemporaryDir exported;
    QTemporaryDir plain;
    QTemporaryDir whole;
    ExportRequest request;
    request.format = ExportFormat::Html;
    request.folder = exported.path();
    request.from = kFirstWeek;
    request.to = kFirstWeek.addDays(7 * kWeeks - 1);

    double exportSeconds = 0, exportCpu = 0, plainSeconds = 0, plainCpu = 0, wholeSeconds = 0,
           wholeCpu = 0;
    qint64 bytes = 0;
    int files = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        double cpu = cpuSeconds();
        timer.start();
        const ExportOutcome outcome =
            RotaExport(big.app(), QStringLiteral("Big Ward")).run(request);
        exportSeconds += timer.nsecsElapsed() / 1e9;
        exportCpu += cpuSeconds() - cpu;
        if (!outcome.ok) {
            state.SkipWithError(qPrintable(outcome.error));
            return;
        }

        // Read outside the timing: the plain run writes what the export wrote.
        QList<QPair<QString, QByteArray>> contents;
        for (const QString& path : outcome.written) {
            QFile in(path);
            in.open(QIODevice::ReadOnly);
            contents.append({QFileInfo(path).fileName(), in.readAll()});
        }
        cpu = cpuSeconds();
        timer.restart();
        bytes = 0;
        for (const auto& [name, content] : contents) {
            QFile out(plain.filePath(name));
            if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
                state.SkipWithError("plain write failed");
            out.close();
            bytes += content.size();
        }
        plainSeconds += timer.nsecsElapsed() / 1e9;
        plainCpu += cpuSeconds() - cpu;
        files = int(contents.size());

        // The same bytes written whole (a temporary file flushed to the disk, then renamed), as
        // the export writes every file: what remains between this and the export is its own work.
        cpu = cpuSeconds();
        timer.restart();
        for (const auto& [name, content] : contents) {
            if (!writeWholeFile(whole.filePath(name), content))
                state.SkipWithError("whole-file write failed");
        }
        wholeSeconds += timer.nsecsElapsed() / 1e9;
        wholeCpu += cpuSeconds() - cpu;
    }
    const double runs = double(state.iterations());
    state.counters["files"] = files;
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["export_s"] = exportSeconds / runs;
    state.counters["export_cpu_s"] = exportCpu / runs;
    state.counters["plain_s"] = plainSeconds / runs;
    state.counters["plain_cpu_s"] = plainCpu / runs;
    state.counters["whole_s"] = wholeSeconds / runs;
    state.counters["whole_cpu_s"] = wholeCpu / runs;
    state.counters["ratio"] = exportSeconds / plainSeconds;
    state.counters["ratio_whole"] = exportSeconds / wholeSeconds;
}
BENCHMARK(BM_YearToWebPagesBesidePlainWrites)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
