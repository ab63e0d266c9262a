/*
 * Times work for the benchmarks, either in a child process or inside this one, and boils repeated
 * rounds down to medians. runProgram starts a child with posix_spawn and collects its exit status
 * and CPU use in one wait4 call, and timeHere reads the clocks around a function.
 * compareInterleaved gathers such timings for two rivals, and report hands the result to the
 * benchmark library as manual time and counters. A failed run travels along as a Timing whose ok
 * is false.
 */
#include "benchrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Velstrom::Bench {

namespace {

double secondsOf(const timeval& tv)
{
    return double(tv.tv_sec) + double(tv.tv_usec) / 1e6;
}

double monotonicSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Covers all threads of this process but not its children, whose CPU time comes from wait4
// instead.
double processCpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Takes a copy because it sorts. An even count gives the mean of the middle two, so 1, 2, 4, 9
// yields 3; an empty list gives 0.
double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

} // namespace

Timing runProgram(const QString& program, const QStringList& arguments,
                  const QStringList& environment, const QString& messagesFile)
{
    // argv holds bare pointers into these byte arrays, so the store is filled first and must
    // outlive the spawn. The environment below follows the same pattern.
    std::vector<QByteArray> argStore;
    argStore.push_back(QFile::encodeName(program));
    for (const QString& argument : arguments)
        argStore.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<QByteArray> envStore;
    for (char** e = environ; *e; ++e)
        envStore.emplace_back(*e);
    for (const QString& entry : environment)
        envStore.push_back(entry.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const QByteArray messages =
        messagesFile.isEmpty() ? QByteArray("/dev/null") : QFile::encodeName(messagesFile);
    // Truncated at the start, so the file holds the messages of the latest run only.
    posix_spawn_file_actions_addopen(&actions, 2, messages.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Timing timing;
    const double start = monotonicSeconds();
    pid_t pid = 0;
    // Reports failure through its return value, not errno. The timing is then returned as it was
    // made, with ok false.
    const int spawned =
        posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return timing;
    int status = 0;
    rusage usage{};
    // Waits for this child by its pid and gets the usage of that child alone, which keeps the
    // figures apart when several threads run programs at once.
    if (wait4(pid, &status, 0, &usage) != pid)
        return timing;
    timing.seconds = monotonicSeconds() - start;
    timing.cpuSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    // A child ended by a signal counts as failed, as does a non-zero exit code.
    timing.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return timing;
}

QString siblingProgram(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

Comparison compareInterleaved(const Pair& pair, int rounds)
{
    QList<double> ours, oursCpu, reference, referenceCpu;
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        if (pair.prepare)
            pair.prepare();
        Timing a, b;
        // Even rounds run ours first and odd rounds the reference, so neither side keeps the
        // benefit of a cache warmed by the other.
        if (round % 2 == 0) {
            a = pair.ours();
            b = pair.reference();
        } else {
            b = pair.reference();
            a = pair.ours();
        }
        // One failed run on either side marks both results as failed.
        ok = ok && a.ok && b.ok;
        ours.append(a.seconds);
        oursCpu.append(a.cpuSeconds);
        reference.append(b.seconds);
        referenceCpu.append(b.cpuSeconds);
    }
    Comparison c;
    c.ours = {median(ours), median(oursCpu), ok};
    c.reference = {median(reference), median(referenceCpu), ok};
    return c;
}

void report(benchmark::State& state, const Comparison& comparison)
{
    if (!comparison.ours.ok || !comparison.reference.ok)
        state.SkipWithError("a run failed");
    state.SetIterationTime(comparison.ours.seconds);
    state.counters["ours_ms"] = comparison.ours.seconds * 1e3;
    state.counters["ref_ms"] = comparison.reference.seconds * 1e3;
    state.counters["ratio"] = comparison.ratio();
    state.counters["ours_cpu_ms"] = comparison.ours.cpuSeconds * 1e3;
    state.counters["ref_cpu_ms"] = comparison.reference.cpuSeconds * 1e3;
    state.counters["cpu_ratio"] = comparison.cpuRatio();
}

Timing timeHere(const std::function<void()>& work)
{
    const double start = monotonicSeconds();
    const double cpuStart = processCpuSeconds();
    work();
    return {monotonicSeconds() - start, processCpuSeconds() - cpuStart, true};
}

} // namespace Velstrom::Bench
