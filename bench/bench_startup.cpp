// Whole processes of the demo host: the writer started with the bundled record until its tab is
// shown, then quit, against the same host with a module that does nothing; a record of N panel
// buttons built and shown, against a bare Qt program making N tool buttons. The demo catalog's
// load delay, an idle wait, is 0 in every scenario: an idle wait would dilute every ratio.
#include "benchjobs.h"
#include "benchprocess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

// Passed on to posix_spawn below, so each child runs with the environment of the benchmark itself.
extern char **environ;

namespace {

QString scenarioFile(const QTemporaryDir &dir)
{
    const QString examples = QStringLiteral(ER_BENCH_EXAMPLES_DIR);
    const QString apps = examples + QStringLiteral("/apps.json");
    const QString record = examples + QStringLiteral("/records/vexa.json");
    const QJsonObject scenario {
        { QStringLiteral("app"), QStringLiteral("vexa") },
        { QStringLiteral("appsFile"), apps },
        { QStringLiteral("appsLoadDelayMs"), 0 },
        { QStringLiteral("steps"),
          QJsonArray {
              QJsonObject { { QStringLiteral("do"), QStringLiteral("openDocument") },
                            { QStringLiteral("id"), QStringLiteral("d1") },
                            { QStringLiteral("recordFile"), record } },
              QJsonObject { { QStringLiteral("do"), QStringLiteral("detectRecommendation") },
                            { QStringLiteral("id"), QStringLiteral("d1") } },
              QJsonObject { { QStringLiteral("do"), QStringLiteral("quit") } },
          } },
    };
    const QString path = dir.filePath(QStringLiteral("start.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(scenario).toJson());
    return path;
}

bool writeJson(const QString &path, const QJsonDocument &document)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(document.toJson()) > 0;
}

// A catalog of count apps and a record with one panel button for each, the tab selected
// once built.
QString buttonsScenarioFile(const QTemporaryDir &dir, int count)
{
    QJsonArray apps;
    QJsonArray entries;
    for (int i = 0; i < qMax(count, 1); ++i) {
        const QString id = QStringLiteral("app%1").arg(i);
        const QString name = QStringLiteral("App %1").arg(i);
        apps.append(QJsonObject { { QStringLiteral("id"), id },
                                  { QStringLiteral("name"), name },
                                  { QStringLiteral("icon"), QString() },
                                  { QStringLiteral("mappingAppId"), QString() },
                                  { QStringLiteral("available"), true } });
        if (i < count)
            entries.append(QJsonObject {
                { QStringLiteral("entry"),
                  QJsonObject {
                      { QStringLiteral("id"), QStringLiteral("p%1").arg(i) },
                      { QStringLiteral("type"), QStringLiteral("KAppPanelCommand") },
                      { QStringLiteral("appId"), id },
                      { QStringLiteral("text"), name },
                      { QStringLiteral("icon"), QStringLiteral("icon_app_normal") } } } });
    }
    const int budget = 3 * qMax(count, 1);
    const QJsonObject record {
        { QStringLiteral("config"), QJsonObject { { QStringLiteral("maxNum"), budget } } },
        { QStringLiteral("groups"),
          QJsonArray { QJsonObject {
              { QStringLiteral("object"),
                QJsonObject { { QStringLiteral("groupName"), QStringLiteral("bench") } } },
              { QStringLiteral("items"),
                QJsonArray {
                    QJsonObject { { QStringLiteral("object"),
                                    QJsonObject { { QStringLiteral("name"), QStringLiteral("app") },
                                                  { QStringLiteral("maxNum"), budget } } },
                                  { QStringLiteral("entries"), entries } } } } } } },
    };
    const QString appsPath = dir.filePath(QStringLiteral("apps%1.json").arg(count));
    const QString recordPath = dir.filePath(QStringLiteral("record%1.json").arg(count));
    const QJsonObject scenario {
        { QStringLiteral("app"), QStringLiteral("vexa") },
        { QStringLiteral("appsFile"), appsPath },
        { QStringLiteral("appsLoadDelayMs"), 0 },
        { QStringLiteral("steps"),
          QJsonArray {
              QJsonObject { { QStringLiteral("do"), QStringLiteral("openDocument") },
                            { QStringLiteral("id"), QStringLiteral("d1") },
                            { QStringLiteral("recordFile"), recordPath } },
              QJsonObject { { QStringLiteral("do"), QStringLiteral("detectRecommendation") },
                            { QStringLiteral("id"), QStringLiteral("d1") } },
              // A record without buttons builds no tab: the step is skipped there.
              QJsonObject { { QStringLiteral("do"), QStringLiteral("selectTab") },
                            { QStringLiteral("id"), QStringLiteral("KRbAppRecommendCmd") },
                            { QStringLiteral("optional"), true } },
              QJsonObject { { QStringLiteral("do"), QStringLiteral("quit") } },
          } },
    };
    const QString path = dir.filePath(QStringLiteral("buttons%1.json").arg(count));
    if (!writeJson(appsPath, QJsonDocument(apps)) || !writeJson(recordPath, QJsonDocument(record))
        || !writeJson(path, QJsonDocument(scenario)))
        return QString();
    return path;
}

void BM_WriterStartTabShownQuit(benchmark::State &state, const char *addinDir)
{
    QTemporaryDir dir;
    const QString scenario = scenarioFile(dir);
    long peakTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home;
        state.ResumeTiming();
        long peak = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool ok
            = runProgram({ QStringLiteral(ER_BENCH_DEMOHOST), QStringLiteral("--offscreen"),
                           QStringLiteral("--home"), home.path(), QStringLiteral("--addin"),
                           QString::fromUtf8(addinDir), QStringLiteral("--scenario"), scenario },
                         &peak);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!ok) {
            state.SkipWithError("the demo host did not run the scenario to its end");
            return;
        }
        peakTotal += peak;
    }
    state.counters["peak_MB"] = double(peakTotal) / 1024.0 / double(state.iterations());
}
BENCHMARK_CAPTURE(BM_WriterStartTabShownQuit, addin, ER_BENCH_ADDIN_DIR)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriterStartTabShownQuit, nothing, ER_BENCH_NULL_ADDIN_DIR)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Every whole-process job and its floor run in turn, once each per iteration, so that a machine
// whose speed drifts slows them alike; each counter is the median of its job's runs.
void BM_WholeProcessInTurn(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString demohost = QStringLiteral(ER_BENCH_DEMOHOST);
    const QString bare = QStringLiteral(ER_BENCH_BAREBUTTONS);
    const QStringList offscreen { QStringLiteral("-platform"), QStringLiteral("offscreen") };
    std::vector<BenchProcessJob> jobs {
        { "writer",
          demohost,
          { QStringLiteral("--addin"), QStringLiteral(ER_BENCH_ADDIN_DIR),
            QStringLiteral("--scenario"), scenarioFile(dir) },
          true },
        { "nothing",
          demohost,
          { QStringLiteral("--addin"), QStringLiteral(ER_BENCH_NULL_ADDIN_DIR),
            QStringLiteral("--scenario"), scenarioFile(dir) },
          true },
    };
    for (const int count : { 0, 1000, 5000 }) {
        const QString scenario = buttonsScenarioFile(dir, count);
        if (scenario.isEmpty()) {
            state.SkipWithError("cannot write the scenarios");
            return;
        }
        static const char *const buttonNames[] = { "buttons0", "buttons1000", "buttons5000" };
        static const char *const bareNames[] = { "bare0", "bare1000", "bare5000" };
        const int index = count == 0 ? 0 : count == 1000 ? 1 : 2;
        jobs.push_back({ buttonNames[index],
                         demohost,
                         { QStringLiteral("--addin"), QStringLiteral(ER_BENCH_ADDIN_DIR),
                           QStringLiteral("--scenario"), scenario },
                         true });
        jobs.push_back(
            { bareNames[index], bare, offscreen + QStringList { QString::number(count) }, false });
    }
    runProcessJobsInTurn(state, jobs);
}
BENCHMARK(BM_WholeProcessInTurn)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
