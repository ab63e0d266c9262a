// Issuing keys and keyed lookups: both run once per row written or drawn, so their rate bounds
// how fast staff are added and weeks allocated.
#include "app/prompter.h"
#include "data/database.h"
#include "data/refcounter.h"
#include "data/table.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Velstrom;

namespace {

// Members are destroyed in reverse order, so the database goes before the temporary folder that
// holds its file; keep dir declared first.
struct Fixture
{
    QTemporaryDir dir;
    Database db;
    Fixture() { db.create(dir.filePath(Database::fileName())); }
};

void BM_NewRef(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(newRef(fixture.db));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewRef)->Unit(benchmark::kMicrosecond);

// One transaction spans the whole loop. Its begin and commit fall outside the timed iterations, so
// the figure per key leaves out the cost of that commit.
void BM_NewRefInsideTransaction(benchmark::State& state)
{
    Fixture fixture;
    fixture.db.begin();
    for (auto _ : state)
        benchmark::DoNotOptimize(newRef(fixture.db));
    fixture.db.commit();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewRefInsideTransaction)->Unit(benchmark::kMicrosecond);

void BM_PersonLookupByRef(benchmark::State& state)
{
    Fixture fixture;
    Table people(fixture.db, Schema::people());
    QStringList refs;
    fixture.db.begin();
    for (int i = 0; i < state.range(0); ++i) {
        Record person = people.newRecord();
        person.setRef(newRef(fixture.db));
        person.setText(QStringLiteral("FirstName"), QStringLiteral("Person%1").arg(i));
        person.setText(QStringLiteral("DepartmentRef"), QStringLiteral("1"));
        people.insert(person);
        refs.append(person.ref());
    }
    fixture.db.commit();
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(people.findByRef(refs.at(next)));
        // 7919 is prime and shares no factor with either row count, so the steps reach every ref
        // before one repeats, and not in insertion order: with 1000 rows the indexes run 0, 919,
        // 838, 757. The range must be at least 1, as the remainder is taken by the list's size.
        next = (next + 7919) % refs.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PersonLookupByRef)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
