// The recommendation center's first open as whole processes: the demo host shows the writer
// record's tab, opens the center and waits until its page has loaded (the remote page, refused
// on 127.0.0.1, then the local one), against the same host that only shows the tab; and a bare
// Qt program loading the same local page into a web view, against the same program without
// one. The goal is the ratio of the two differences.
#include "benchjobs.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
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

// The five jobs in turn, once each per iteration; each counter is the median of its job's runs.
void BM_CenterFirstOpenInTurn(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString withCenter = scenarioFile(dir, true);
    const QString tabOnly = scenarioFile(dir, false);
    if (withCenter.isEmpty() || tabOnly.isEmpty()) {
        state.SkipWithError("cannot write the scenarios");
        return;
    }
    const QString addin = QStringLiteral(ER_BENCH_ADDIN_DIR);
    const QString demohost = QStringLiteral(ER_BENCH_DEMOHOST);
    const QString bareView = QStringLiteral(ER_BENCH_BAREWEBVIEW);
    const QStringList offscreen { QStringLiteral("-platform"), QStringLiteral("offscreen") };
    const std::vector<BenchProcessJob> jobs {
        { "center",
          demohost,
          { QStringLiteral("--addin"), addin, QStringLiteral("--scenario"), withCenter },
          true },
        { "tab",
          demohost,
          { QStringLiteral("--addin"), addin, QStringLiteral("--scenario"), tabOnly },
          true },
        { "bareview", bareView,
          offscreen + QStringList { addin + QStringLiteral("/mui/default/html/index.html") },
          false },
        { "bare", bareView, offscreen, false },
        // The demo host loads the web engine only when the center opens; the bare view's
        // program links it, so its libraries load in both of its jobs and cancel out.
        { "barenoengine", QStringLiteral(ER_BENCH_BAREWINDOW), offscreen, false },
    };
    runProcessJobsInTurn(state, jobs);
}
BENCHMARK(BM_CenterFirstOpenInTurn)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
