// The tab of a large record, against the floor of what Qt needs to show as many buttons, and
// a long working day of document switches.
#include "benchhost.h"
#include "commands/krbapprecommendtabcommand.h"
#include "tabproxy/krbapprecommendgate.h"

#include <corva/ikdocument.h>

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QMainWindow>
#include <QToolButton>

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The longest single step of the GUI thread: each event the application delivers from its
// loop (not the ones sent from inside another), and each call a job makes outside the loop.
class StepTimingApp : public KxApplication
{
public:
    using KxApplication::KxApplication;

    static void resetLongest() { s_longest = 0; }
    static double longestMs() { return s_longest * 1000.0; }
    static void note(Clock::time_point start)
    {
        s_longest
            = std::max(s_longest, std::chrono::duration<double>(Clock::now() - start).count());
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (s_depth > 0)
            return KxApplication::notify(receiver, event);
        ++s_depth;
        const Clock::time_point start = Clock::now();
        const bool result = KxApplication::notify(receiver, event);
        note(start);
        --s_depth;
        return result;
    }

    // A call made outside the event loop, timed as one step; events it sends are inside it.
    template<typename Call> static void step(Call call)
    {
        ++s_depth;
        const Clock::time_point start = Clock::now();
        call();
        note(start);
        --s_depth;
    }

private:
    static inline double s_longest = 0;
    static inline int s_depth = 0;
};

// A window shown for the first time: its expose and first paint.
void showFirstTime(QWidget *window)
{
    window->show();
    QCoreApplication::processEvents();
    window->repaint();
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The floor: a bare Qt program creating and showing the buttons in a main window.
void BM_BareToolButtons(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        auto *window = new QMainWindow;
        auto *central = new QWidget(window);
        auto *layout = new QGridLayout(central);
        for (int i = 0; i < count; ++i) {
            auto *button = new QToolButton(central);
            button->setText(QStringLiteral("App %1").arg(i));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            layout->addWidget(button, i % 2, i / 2);
        }
        window->setCentralWidget(central);
        showFirstTime(window);
        state.PauseTiming();
        delete window;
        settle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BareToolButtons)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// A record of panel buttons: the delegate reports it for the active document, the proxy builds
// the tab, the tab comes to the front (recording what it shows) and the window shows.
void BM_RecordDetectBuildShow(benchmark::State &state)
{
    const int count = int(state.range(0));
    benchhost::Host host(count);
    KRbAppRecommendTabProxy proxy(nullptr);
    const KRbAppRecommendInfo info
        = benchhost::buttonRecord(count, QStringLiteral("KAppPanelCommand"), QStringLiteral("p"));
    KxApplication *app = KxApplication::instance();
    KxAppCenterDelegate *delegate = app->getAppCenterDelegate();
    double longest = 0;
    for (auto _ : state) {
        StepTimingApp::resetLongest();
        KxMainWindow *window = benchhost::Host::newWindow();
        proxy.attachMainWindow(window);
        IKDocument *document = app->openDocument(QStringLiteral("d1"));
        delegate->setRecRibbonInfo(document, info);
        StepTimingApp::step([&] { delegate->reportRecRibbonDetected(document); });
        KRbAppRecommendTabCommand *tab = KRbAppRecommendTabProxy::findTabCommand(window);
        if (!tab || tab->childCount() == 0) {
            state.SkipWithError("the record built no tab");
            return;
        }
        if (window->headerBar()->currentCommand() != tab)
            StepTimingApp::step([&] { KRbAppRecommendGate::selectTab(window); });
        StepTimingApp::step([&] { window->show(); });
        QCoreApplication::processEvents();
        StepTimingApp::step([&] { window->repaint(); });
        // Work a build left for later turns belongs to the job.
        QCoreApplication::processEvents();
        longest = std::max(longest, StepTimingApp::longestMs());
        state.PauseTiming();
        state.counters["window_w"] = window->width();
        state.counters["window_h"] = window->height();
        app->closeDocument(QStringLiteral("d1"));
        delete window;
        settle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["longest_step_ms"] = longest;
}
BENCHMARK(BM_RecordDetectBuildShow)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Two documents activated in turn, a thousand times: the memory the rebuilds keep and whether
// the last rebuilds are slower than the first.
void BM_Rebuilds(benchmark::State &state)
{
    const int rebuilds = int(state.range(0));
    const int buttons = 40;
    benchhost::Host host(buttons);
    KRbAppRecommendTabProxy proxy(nullptr);
    const KRbAppRecommendInfo records[] = {
        benchhost::buttonRecord(buttons, QStringLiteral("KAppPanelCommand"), QStringLiteral("a")),
        benchhost::buttonRecord(buttons, QStringLiteral("KAppCommand"), QStringLiteral("b")),
    };
    for (auto _ : state) {
        KxMainWindow *window = benchhost::Host::newWindow();
        proxy.attachMainWindow(window);
        showFirstTime(window);
        // The first rebuilds fill the caches every later one reuses.
        for (int i = 0; i < 20; ++i) {
            proxy.parseAppRecommendTabConfig(window, records[i % 2]);
            settle();
        }
        const long before = residentKilobytes();
        const int window100 = qMin(100, rebuilds / 2);
        double first = 0;
        double last = 0;
        for (int i = 0; i < rebuilds; ++i) {
            const Clock::time_point start = Clock::now();
            proxy.parseAppRecommendTabConfig(window, records[i % 2]);
            settle();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (i < window100)
                first += seconds;
            if (i >= rebuilds - window100)
                last += seconds;
        }
        const long after = residentKilobytes();
        state.counters["growth_MB"] = double(after - before) / 1024.0;
        state.counters["growth_KB_per_rebuild"] = double(after - before) / rebuilds;
        state.counters["last_over_first"] = first > 0 ? last / first : 0;
        state.counters["children"]
            = double(window->findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly).size());
        state.PauseTiming();
        delete window;
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Rebuilds)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchhost::runBenchmarks<StepTimingApp>(argc, argv);
}
