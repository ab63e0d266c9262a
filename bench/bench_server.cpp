// Several managers at once: four clients each allocating 52 weeks of their own department at the
// same time, beside one client doing the same four departments one after another, on SQLite
// (one shared file) and on PostgreSQL (a throwaway server on a Unix socket, as the tests start
// it). Every client is a velstrom-cli process, as on four PCs.
#include "benchrun.h"
#include "benchsite.h"

#include "data/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using namespace Velstrom;
using namespace Velstrom::Bench;

namespace {

// Sets the number of departments in the site and also the number of clients, since each client
// takes one department.
constexpr int kDepartments = 4;

// The site (four departments alike, no history yet) and the server, made once per run.
class ServerSite
{
public:
    ServerSite()
    {
        SiteShape shape;
        shape.staff = 40;
        shape.assignments = 10;
        shape.membersEach = 6;
        shape.yearsOfHistory = 0;
        shape.departments = kDepartments;
        QString error;
        if (!m_dir.isValid() || !buildSite(m_dir.path(), shape, &error)) {
            std::fprintf(stderr, "site: %s\n", qPrintable(error));
            return;
        }
        // Set before the start is tried, so the destructor also runs the stop step after a failed
        // or half-finished start. It stays empty when the site itself could not be built, and then
        // no stop is run.
        m_state = QDir(m_dir.path()).filePath(QStringLiteral("pgserver"));
        if (QProcess::execute(script(), {QStringLiteral("start"), m_state}) != 0) {
            std::fprintf(stderr, "the PostgreSQL server did not start\n");
            return;
        }
        // The start step leaves the socket's location in this file. It is trimmed because a
        // trailing newline would end up in the host name; an empty or unreadable file leaves ok()
        // false.
        QFile socket(QDir(m_state).filePath(QStringLiteral("socket")));
        if (socket.open(QIODevice::ReadOnly))
            m_socket = QString::fromUtf8(socket.readAll()).trimmed();
        m_ok = !m_socket.isEmpty();
    }
    // The destructor body runs before the members are destroyed, so the server is stopped while
    // its state folder, which lies inside m_dir, still exists.
    ~ServerSite()
    {
        if (!m_state.isEmpty())
            QProcess::execute(script(), {QStringLiteral("stop"), m_state});
    }

    bool ok() const { return m_ok; }

    // A fresh copy of the site, untimed: a file in a folder of its own, or a new server database
    // filled by copy-database.
    QString freshCopy(bool server)
    {
        const QString site = QDir(m_dir.path()).filePath(QStringLiteral("DATA"));
        // Counted for both kinds of copy, so a name is not used twice in a run: a first SQLite
        // copy is folder copy1, and a server copy after it is database bench_2.
        ++m_copies;
        if (!server) {
            const QString folder =
                QDir(m_dir.path()).filePath(QStringLiteral("copy%1").arg(m_copies));
            QDir().mkpath(folder);
            QFile::copy(Database::fileIn(site), QDir(folder).filePath(Database::fileName()));
            return folder;
        }
        const QString name = QStringLiteral("bench_%1").arg(m_copies);
        {
            // CREATE DATABASE needs a connection to a database that already exists, hence
            // "postgres". The inner block ends the handle's life before removeDatabase, because Qt
            // complains about a connection still in use if a QSqlDatabase object for it remains.
            QSqlDatabase admin =
                QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench-admin"));
            admin.setHostName(m_socket);
            admin.setDatabaseName(QStringLiteral("postgres"));
            if (admin.open())
                QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE %1").arg(name));
            admin.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
        // The part before the path is left empty and the socket goes in the host parameter, since
        // a file path cannot stand in the host position of a URL.
        const QString location = QStringLiteral("postgresql:///%1?host=%2").arg(name, m_socket);
        runProgram(siblingProgram(QStringLiteral("velstrom-cli")),
                   {QStringLiteral("copy-database"), site, location});
        return location;
    }

    QString scratchFile(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

private:
    static QString script() { return QStringLiteral(VELSTROM_SOURCE_DIR "/scripts/pgserver.sh"); }

    QTemporaryDir m_dir{scratchFolder() + QStringLiteral("/velstrom-bench-server-XXXXXX")};
    QString m_state;
    QString m_socket;
    int m_copies = 0;
    bool m_ok = false;
};

// Built at the first call, so the cost falls on the first benchmark that runs, before its clock
// starts, and the later ones share the same site and server.
ServerSite& site()
{
    static ServerSite built;
    return built;
}

Timing allocate(const QString& location, int department, const QString& messagesFile)
{
    // The week given is a Monday, and 52 weeks from it run to 3 January 2027. The empty braces
    // mean no extra environment entries.
    return runProgram(
        siblingProgram(QStringLiteral("velstrom-cli")),
        {QStringLiteral("rota"), QStringLiteral("auto-allocate"), QStringLiteral("--department"),
         siteDepartment(department), QStringLiteral("--week"), QStringLiteral("2026-01-05"),
         QStringLiteral("--weeks"), QStringLiteral("52"), QStringLiteral("--add-staff"),
         QStringLiteral("--yes"), QStringLiteral("--database"), location},
        {}, messagesFile);
}

QString messagesOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()).trimmed() : QString();
}

// Each round: the four departments' 52 weeks, by one client in turn or by four at once. CPU is
// the clients' own, summed.
void allocateDepartments(benchmark::State& state, bool server, bool fourClients)
{
    if (!site().ok()) {
        state.SkipWithError("the site or the server could not be made");
        return;
    }
    QList<double> elapsed, cpu;
    // An unset or non-numeric variable reads as 0, which becomes one round. The medians below rely
    // on this, as they index into lists that must not be empty.
    const int rounds = qMax(1, qEnvironmentVariableIntValue("VELSTROM_BENCH_ROUNDS"));
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            // Made anew each round and before the clock starts, so no client finds weeks already
            // allocated by an earlier round.
            const QString location = site().freshCopy(server);
            // Both vectors get their full size before any thread starts. Each client then writes
            // only its own element and nothing is reallocated, so no lock is needed.
            std::vector<Timing> timings(kDepartments);
            std::vector<QString> messages(kDepartments);
            for (int d = 0; d < kDepartments; ++d)
                messages[d] = site().scratchFile(QStringLiteral("client%1.log").arg(d));
            QElapsedTimer clock;
            clock.start();
            if (fourClients) {
                std::vector<std::thread> clients;
                // The department number is captured by value because the loop changes it while
                // threads are starting. The rest is captured by reference and stays alive until
                // the joins below.
                for (int d = 0; d < kDepartments; ++d)
                    clients.emplace_back(
                        [&, d] { timings[d] = allocate(location, d, messages[d]); });
                for (std::thread& client : clients)
                    client.join();
            } else {
                for (int d = 0; d < kDepartments; ++d)
                    timings[d] = allocate(location, d, messages[d]);
            }
            // Time for the whole group, not the sum of the clients' times: four clients of 10 s
            // each give about 10 s if they overlap fully and 40 s in turn.
            const double seconds = double(clock.nsecsElapsed()) / 1e9;
            double cpuSeconds = 0;
            bool failed = false;
            // Goes through all the clients before giving up, so that every failed one gets its
            // messages printed.
            for (int d = 0; d < kDepartments; ++d) {
                if (!timings[d].ok) {
                    std::fprintf(stderr, "client %d (%s) failed:\n%s\n", d,
                                 qPrintable(siteDepartment(d)),
                                 qPrintable(messagesOf(messages[d])));
                    failed = true;
                }
                // Work done inside the PostgreSQL server process is not in this sum, so a low
                // figure there does not mean little work in total.
                cpuSeconds += timings[d].cpuSeconds;
            }
            if (failed) {
                state.SkipWithError("a client failed");
                return;
            }
            elapsed.append(seconds);
            cpu.append(cpuSeconds);
        }
        // Sorted separately, so the two medians may come from different rounds. With three rounds
        // the middle one is taken, with two the slower.
        std::sort(elapsed.begin(), elapsed.end());
        std::sort(cpu.begin(), cpu.end());
        state.SetIterationTime(elapsed.at(elapsed.size() / 2));
    }
    state.counters["elapsed_s"] = elapsed.at(elapsed.size() / 2);
    state.counters["client_cpu_s"] = cpu.at(cpu.size() / 2);
    // With 4 departments this is 208 weeks over the median time, so 10 s gives 20.8.
    state.counters["weeks_per_s"] = kDepartments * 52 / elapsed.at(elapsed.size() / 2);
}

void BM_SQLite_OneClient(benchmark::State& state)
{
    allocateDepartments(state, false, false);
}
void BM_SQLite_FourClients(benchmark::State& state)
{
    allocateDepartments(state, false, true);
}
void BM_PostgreSQL_OneClient(benchmark::State& state)
{
    allocateDepartments(state, true, false);
}
void BM_PostgreSQL_FourClients(benchmark::State& state)
{
    allocateDepartments(state, true, true);
}
// One iteration each, because repetition is done by the rounds inside it. Manual time keeps the
// copying of the site out of the reported figure.
BENCHMARK(BM_SQLite_OneClient)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SQLite_FourClients)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PostgreSQL_OneClient)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PostgreSQL_FourClients)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the benchmarks run, since siblingProgram asks it for the folder of this
    // program.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
