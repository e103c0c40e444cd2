// Memory of tip pictures: eight distinct pictures of a given side, each asked for at the tip's
// size in turn as hovering the tips one after the other does, downloaded over HTTP from
// 127.0.0.1 and cached. The peak resident memory they add is held against the same run with
// pictures of the tip's own size, and so is the longest the GUI thread went without turning its
// event loop: the first downloads are checked before they are cached and then decoded for the
// tip, and neither may hold the GUI thread for frames.
#include "images/vezuzedorudedimageloader.h"
#include "images/vezuzedorudedimageloadermgr.h"
#include "kdemopictureserver.h"

#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>
#include <corvalite/kxloggerlite.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPictures = 8;
const QSize kTipSize(360, 200);

long statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// The kernel's peak resident size starts again from the current one.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

bool writePictures(const QString &folder, int side)
{
    for (int i = 0; i < kPictures; ++i) {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(qRgb(20 * i, 100, 255 - 20 * i));
        if (!image.save(QStringLiteral("%1/tip%2.png").arg(folder).arg(i), "PNG"))
            return false;
    }
    return true;
}

// The longest stretch between two turns of the GUI thread's event loop while it lives: a
// zero-interval timer fires once per turn, in nested loops too.
class LongestStep
{
public:
    LongestStep()
    {
        QObject::connect(&m_turn, &QTimer::timeout, [this]() {
            m_longestMs = std::max(m_longestMs, m_sinceTurn.nsecsElapsed() / 1e6);
            m_sinceTurn.restart();
        });
        m_sinceTurn.start();
        m_turn.start(0);
    }
    double longestMs() const { return m_longestMs; }

private:
    QTimer m_turn;
    QElapsedTimer m_sinceTurn;
    double m_longestMs = 0;
};

// Asks for the picture until it is there, as the tip does on each announcement.
QImage shownPicture(VEzuZedorudedImageLoaderMgr &manager, const QString &url)
{
    QImage image = manager.image(url, kTipSize);
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&manager, &VEzuZedorudedImageLoaderMgr::updateImage, &loop,
                     [&](const QString &name) {
                         if (name != url)
                             return;
                         image = manager.image(url, kTipSize);
                         if (!image.isNull())
                             loop.quit();
                     });
    timeout.start(60000);
    if (image.isNull())
        loop.exec();
    return image;
}

void BM_TipPicturesInTurn(benchmark::State &state)
{
    const int side = int(state.range(0));
    QTemporaryDir pictures;
    if (!writePictures(pictures.path(), side)) {
        state.SkipWithError("cannot write the pictures");
        return;
    }
    KDemoPictureServer server;
    QString error;
    if (!server.start(pictures.path(), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    double growth = 0;
    double longestStep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home;
        dirs::setOfficeHome(home.path());
        KxLoggerLite::setLogFilePath(home.filePath(QStringLiteral("host.log")));
        resetPeak();
        const long before = statusKilobytes("VmRSS:");
        state.ResumeTiming();
        {
            LongestStep step;
            VEzuZedorudedImageLoaderMgr manager;
            for (int i = 0; i < kPictures; ++i) {
                const QImage image
                    = shownPicture(manager, server.baseUrl() + QStringLiteral("/tip%1.png").arg(i));
                if (image.isNull()) {
                    state.SkipWithError("a picture did not arrive");
                    return;
                }
                benchmark::DoNotOptimize(image.constBits());
            }
            state.counters["decoded_MB"]
                = double(manager.loader()->decodedBytes()) / 1024.0 / 1024.0;
            longestStep = std::max(longestStep, step.longestMs());
        }
        growth = std::max(growth, double(statusKilobytes("VmHWM:") - before) / 1024.0);
    }
    state.counters["peak_growth_MB"] = growth;
    state.counters["longest_gui_step_ms"] = longestStep;
}
BENCHMARK(BM_TipPicturesInTurn)->Arg(360)->Arg(8000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    KCoreApplication app(argc, argv);
    app.installDefaultServices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
