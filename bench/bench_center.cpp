// The recommendation center's first open as whole processes: the demo host shows the writer
// record's tab, opens the center and waits until its page has loaded (the remote page, refused
// on 127.0.0.1, then the local one), against the same host that only shows the tab; and a bare
// Qt program loading the same local page into a web view, against the same program without
// one. The goal is the ratio of the two differences.
#include "benchprocess.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

extern char **environ;

namespace {

QJsonObject step(const char *name)
{
    return QJsonObject { { QStringLiteral("do"), QLatin1String(name) } };
}

QString scenarioFile(const QTemporaryDir &dir, bool openCenter)
{
    const QString examples = QStringLiteral(ER_BENCH_EXAMPLES_DIR);
    QJsonArray steps {
        QJsonObject { { QStringLiteral("do"), QStringLiteral("openDocument") },
                      { QStringLiteral("id"), QStringLiteral("d1") },
                      { QStringLiteral("recordFile"),
                        QString(examples + QStringLiteral("/records/vexa.json")) } },
        QJsonObject { { QStringLiteral("do"), QStringLiteral("detectRecommendation") },
                      { QStringLiteral("id"), QStringLiteral("d1") } },
        QJsonObject { { QStringLiteral("do"), QStringLiteral("selectTab") },
                      { QStringLiteral("id"), QStringLiteral("KRbAppRecommendCmd") } },
    };
    if (openCenter) {
        steps.append(step("openCenter"));
        // Answered once the page has loaded.
        steps.append(
            QJsonObject { { QStringLiteral("do"), QStringLiteral("jsCall") },
                          { QStringLiteral("method"), QStringLiteral("getThemeInfo") },
                          { QStringLiteral("args"), QJsonObject() },
                          { QStringLiteral("file"), dir.filePath(QStringLiteral("theme.json")) } });
    }
    steps.append(step("quit"));
    const QJsonObject scenario {
        { QStringLiteral("app"), QStringLiteral("vexa") },
        { QStringLiteral("appsFile"), QString(examples + QStringLiteral("/apps.json")) },
        { QStringLiteral("appsLoadDelayMs"), 0 },
        // Nothing answers there: the remote page is refused at once, as on a host offline. The
        // recently used apps give the tab the group whose more button opens the center.
        { QStringLiteral("settings"),
          QJsonObject { { QStringLiteral("vezuzedoruded/workbenchWebHost"),
                          QStringLiteral("http://127.0.0.1:9") },
                        { QStringLiteral("kappcenter/apprecord/default/ocrText"),
                          QStringLiteral("2026-12-20T09:00:00") },
                        { QStringLiteral("kappcenter/apprecord/default/pdf2word"),
                          QStringLiteral("2026-12-21T10:30:00") },
                        { QStringLiteral("kappcenter/apprecord/default/docTranslate"),
                          QStringLiteral("2026-12-21T16:45:00") } } },
        { QStringLiteral("steps"), steps },
    };
    const QString path
        = dir.filePath(openCenter ? QStringLiteral("center.json") : QStringLiteral("tab.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(scenario).toJson()) <= 0)
        return QString();
    return path;
}

// The five jobs in turn, once each per iteration; each counter is its job's median wall time.
void BM_CenterFirstOpenInTurn(benchmark::State &state)
{
    struct Job
    {
        const char *name;
        QStringList arguments;
        bool demoHost;
        const char *program;
        std::vector<double> ms;
    };
    QTemporaryDir dir;
    const QString withCenter = scenarioFile(dir, true);
    const QString tabOnly = scenarioFile(dir, false);
    if (withCenter.isEmpty() || tabOnly.isEmpty()) {
        state.SkipWithError("cannot write the scenarios");
        return;
    }
    const QString addin = QStringLiteral(ER_BENCH_ADDIN_DIR);
    const QStringList offscreen { QStringLiteral("-platform"), QStringLiteral("offscreen") };
    std::vector<Job> jobs {
        { "center",
          { QStringLiteral("--addin"), addin, QStringLiteral("--scenario"), withCenter },
          true,
          ER_BENCH_DEMOHOST,
          {} },
        { "tab",
          { QStringLiteral("--addin"), addin, QStringLiteral("--scenario"), tabOnly },
          true,
          ER_BENCH_DEMOHOST,
          {} },
        { "bareview",
          offscreen + QStringList { addin + QStringLiteral("/mui/default/html/index.html") },
          false,
          ER_BENCH_BAREWEBVIEW,
          {} },
        { "bare", offscreen, false, ER_BENCH_BAREWEBVIEW, {} },
        // The demo host loads the web engine only when the center opens; the bare view's
        // program links it, so its libraries load in both of its jobs and cancel out.
        { "barenoengine", offscreen, false, ER_BENCH_BAREWINDOW, {} },
    };
    for (auto _ : state) {
        double total = 0;
        for (Job &job : jobs) {
            QTemporaryDir home;
            QStringList arguments { QString::fromUtf8(job.program) };
            if (job.demoHost)
                arguments << QStringLiteral("--offscreen") << QStringLiteral("--home")
                          << home.path();
            arguments << job.arguments;
            const auto start = std::chrono::steady_clock::now();
            if (!runProgram(arguments)) {
                state.SkipWithError("a program did not run to its end");
                return;
            }
            const double seconds
                = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += seconds;
            job.ms.push_back(seconds * 1000.0);
        }
        state.SetIterationTime(total);
    }
    for (const Job &job : jobs)
        state.counters[std::string(job.name) + "_ms"] = median(job.ms);
}
BENCHMARK(BM_CenterFirstOpenInTurn)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
