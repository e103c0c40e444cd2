// The writer started with the bundled record until its tab is shown, then quit: whole processes
// of the demo host with the add-in, against the same host with a module that does nothing.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// Passed on to posix_spawn below, so each child runs with the environment of the benchmark itself.
extern char **environ;

namespace {

// Writes the scenario that opens one document, has its recommendation detected and quits. The file
// lies in dir and goes with it, so the caller keeps dir until the last run. It is closed on
// return, which flushes it before a child reads it.
QString scenarioFile(const QTemporaryDir &dir)
{
    const QString examples = QStringLiteral(ER_BENCH_EXAMPLES_DIR);
    const QString apps = examples + QStringLiteral("/apps.json");
    const QString record = examples + QStringLiteral("/records/vexa.json");
    const QJsonObject scenario {
        { QStringLiteral("app"), QStringLiteral("vexa") },
        { QStringLiteral("appsFile"), apps },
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

// Runs the program to its end; false when it could not start or did not exit with 0.
bool run(const QStringList &arguments, long *peakKilobytes)
{
    // These arrays own the strings that argv points into, so they are all filled before the first
    // pointer is taken and must outlive the spawn.
    std::vector<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output is dropped so that it can't mix with the benchmark report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The program is the first argument, taken as a path without a PATH search. Errors come back
    // as the return value.
    const int spawned = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    rusage usage {};
    // wait4 reaps the child and yields the usage of this one process, where getrusage for children
    // would give the maximum over all runs so far.
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    *peakKilobytes = usage.ru_maxrss;
    // A child ended by a signal counts as failed too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Times one process per iteration, with the scenario file shared by all of them.
void BM_WriterStartTabShownQuit(benchmark::State &state, const char *addinDir)
{
    QTemporaryDir dir;
    const QString scenario = scenarioFile(dir);
    long peakTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new home for every run, so no run finds files an earlier one left there.
        QTemporaryDir home;
        state.ResumeTiming();
        long peak = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = run({ QStringLiteral(ER_BENCH_DEMOHOST), QStringLiteral("--offscreen"),
                              QStringLiteral("--home"), home.path(), QStringLiteral("--addin"),
                              QString::fromUtf8(addinDir), QStringLiteral("--scenario"), scenario },
                            &peak);
        // The reported time runs from before the spawn until the child is reaped.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!ok) {
            state.SkipWithError("the demo host did not run the scenario to its end");
            return;
        }
        peakTotal += peak;
    }
    // Mean peak per run: ten runs of 51200 KB add up to 512000, which gives 500 MB in total and 50
    // here.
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

} // namespace

BENCHMARK_MAIN();
