#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace benchmark {
class State;
}

namespace Velstrom::Bench {

// One run of a program: wall-clock time and the CPU time (user + system) the process itself
// used, which stays honest on a machine busy with other work.
struct Timing
{
    double seconds = 0;
    double cpuSeconds = 0;
    bool ok = false;
};

// Runs a program with its output thrown away, waits for it and times it. Extra environment
// entries are "NAME=value". With a messagesFile, what the program writes to its error output is
// kept there, so that a failed run can say why.
Timing runProgram(const QString& program, const QStringList& arguments,
                  const QStringList& environment = {}, const QString& messagesFile = {});

// The programs beside this one (velstrom-cli, the baselines).
QString siblingProgram(const QString& name);

// Two things measured side by side: each round runs both, in alternating order, after an
// untimed preparation; the medians of the rounds are compared.
struct Pair
{
    std::function<void()> prepare; // untimed, before every round
    std::function<Timing()> ours;
    std::function<Timing()> reference;
};

struct Comparison
{
    Timing ours;      // medians
    Timing reference; // medians
    double ratio() const { return reference.seconds > 0 ? ours.seconds / reference.seconds : 0; }
    double cpuRatio() const
    {
        return reference.cpuSeconds > 0 ? ours.cpuSeconds / reference.cpuSeconds : 0;
    }
};

Comparison compareInterleaved(const Pair& pair, int rounds);

// Puts a comparison into the benchmark's counters: medians in milliseconds (elapsed and CPU) and
// both ratios.
void report(benchmark::State& state, const Comparison& comparison);

// A timing of work done inside this process: elapsed and this process's CPU time.
Timing timeHere(const std::function<void()>& work);

} // namespace Velstrom::Bench
