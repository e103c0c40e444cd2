// A whole record built into a window's recommendation tab, through the tab proxy of a real
// host (application, delegate, content service, app catalog, offscreen windows). Whatever the
// record holds, the build ends either with no tab content or with the auxiliary group as the
// tab's last child, never with half a tab, and never crashes.

#include "fuzzhome.h"
#include "tabproxytestenv.h"

namespace {

struct State
{
    tabtest::Host host;
    QPointer<KRbAppRecommendTabProxy> proxy;
};

State *g_state = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static KxApplication app(*argc, *argv);
    fuzzhome::setUp();
    g_state = new State;
    g_state->proxy = new KRbAppRecommendTabProxy(nullptr);
    // The rejection log must not hide a crash: keep messages quiet after set-up too.
    qInstallMessageHandler(fuzzhome::quietMessages);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzhome::trimLog();
    KRbAppRecommendInfo info;
    if (!KRbAppRecommendInfo::fromJsonText(fuzzhome::bytesOf(data, size), &info))
        return 0;

    // A fresh window per record: the commands of a build stay registered with their window,
    // and one long-lived window would collect them without end.
    QScopedPointer<KxMainWindow> window(g_state->host.newWindow());
    g_state->proxy->attachExistingWindows();
    KRbAppRecommendTabCommand *tab = tabtest::Host::tabOf(window.data());
    FUZZ_CHECK(tab);
    g_state->proxy->parseAppRecommendTabConfig(window.data(), info);
    QCoreApplication::processEvents();

    tab = tabtest::Host::tabOf(window.data());
    // Replaying one input with ER_FUZZ_VERBOSE set shows what it built.
    static const bool verbose = qEnvironmentVariableIsSet("ER_FUZZ_VERBOSE");
    if (verbose)
        std::fprintf(stderr, "tab: %s\n", qPrintable(tabtest::structure(tab)));
    if (tab && tab->childCount() > 0) {
        KCommand *last = tab->childAt(tab->childCount() - 1);
        FUZZ_CHECK(
            last && last->property("id").toString() == QLatin1String("RB_AppRecommendAuxGroupCmd"));
    }
    FUZZ_CHECK(g_state->proxy->buildResult().shownCount >= 0);
    return 0;
}
