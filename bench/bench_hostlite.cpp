// Host services the tab building asks for every command: the UI filter and the app catalog.
#include "benchhost.h"

#include <corvalite/kappobj.h>
#include <corvalite/kuifilter.h>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// One filter term per evaluation; the term that is a number against the cheapest term there is.
void BM_UiFilterTerm(benchmark::State &state, const char *term)
{
    const QString expression = QString::fromLatin1(term);
    for (auto _ : state)
        benchmark::DoNotOptimize(KUiFilter().isThroughFilter(expression));
}
BENCHMARK_CAPTURE(BM_UiFilterTerm, true, "true");
BENCHMARK_CAPTURE(BM_UiFilterTerm, number, "12");
BENCHMARK_CAPTURE(BM_UiFilterTerm, version, "version >= 12.1.3");

// Loading a catalog of n apps and looking every app up once, as a build of a record naming
// them all does.
void BM_AppCatalog(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QJsonArray records = benchhost::catalog(count);
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids.append(benchhost::appId(i));
    for (auto _ : state) {
        KAppMgr manager;
        manager.loadCatalog(records);
        for (const QString &id : qAsConst(ids))
            benchmark::DoNotOptimize(manager.getApp(id));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AppCatalog)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return benchhost::runBenchmarks<QCoreApplication>(argc, argv);
}
