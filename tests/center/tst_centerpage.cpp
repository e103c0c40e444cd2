/*
 * Drives the center dialog from the outside: each test points the workbench setting at a server it
 * controls, builds a tab with two recorded apps, and emits the more button's signal. The dialog
 * then runs its own modal loop, so the checks run in a callback queued beforehand. Scripts run in
 * the page, and a probe object on the web channel carries the page's answers back as JSON. The
 * host is shared by all tests, while the window, tab proxy and home are renewed for each one. The
 * host setting and the records must be in place before the dialog opens.
 */
#include "center/vezuzedorudedcenterapi.h"
#include "center/vezuzedorudedcenterdlg.h"
#include "center/vezuzedorudedcenterdlgmainwidget.h"
#include "center/vezuzedorudedcenteropener.h"
#include "centertestenv.h"
#include "groups/vezuzedorudedrecentlycommand.h"
#include "httptestserver.h"
#include "tabproxytestenv.h"

#include <corva/kappskin.h>
#include <corvalite/kapprunner.h>
#include <corvalite/kxwebbackendview.h>
#include <corvalite/kxwebenvironment.h>
#include <corvalite/kxwebviewcontainer.h>

#include <QJsonArray>
#include <QPushButton>
#include <QStackedLayout>
#include <QTcpServer>
#include <QTimer>
#include <QUrlQuery>

#include <functional>

// The recommendation center in the real web engine, opened by the recently-used group's more
// button of a real tab: which page it shows, what the local page lists and what a click in it
// runs.

using namespace centertest;
using namespace tabtest;

namespace {

// Waits longer than any load of a page on 127.0.0.1 takes; a wait ends on its signal.
const int kPageWait = 60000;

// Receives what a script run in the page reports.
class PageProbe : public QObject
{
    Q_OBJECT
public:
    // The object name is the name page scripts find the probe under, as in
    // page.objects.centerProbe, so it must match the scripts below.
    PageProbe() { setObjectName(QStringLiteral("centerProbe")); }

public Q_SLOTS:
    void report(const QString &text)
    {
        // Text that is not a JSON object still emits the signal, with an empty object, so the
        // waiting test ends and fails on its comparisons instead of timing out.
        Q_EMIT reported(QJsonDocument::fromJson(text.toUtf8()).object());
    }

Q_SIGNALS:
    void reported(const QJsonObject &);
};

// Reports the local page's state through the probe once the page has its apps.
const char kReportScript[] = R"((function poll() {
    var page = window.centerPage;
    if (!page || !page.ready || !page.objects || !page.objects.centerProbe) {
        setTimeout(poll, 20);
        return;
    }
    var names = Array.prototype.map.call(document.querySelectorAll(".app-name"),
                                         function (e) { return e.textContent; });
    page.objects.centerProbe.report(JSON.stringify({
        theme: page.theme,
        from: page.from,
        dark: document.documentElement.classList.contains("dark"),
        ids: page.apps.map(function (a) { return a.appId; }),
        names: names,
        iconSources: Array.prototype.map.call(document.querySelectorAll(".app-icon img"),
                                              function (e) { return e.getAttribute("src"); }),
        emptyShown: !document.getElementById("empty").hidden
    }));
})();)";

// A missing or non-array value gives an empty list, so a caller expecting an empty list needs a
// second check that the page reported at all.
QStringList toStrings(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue item : value.toArray())
        list.append(item.toString());
    return list;
}

// A null list gives no ids, so a missing recently-used group fails a comparison with expected ids
// instead of crashing.
QStringList childIds(KListCommand *list)
{
    QStringList ids;
    for (int i = 0; list && i < list->childCount(); ++i)
        ids.append(list->childAt(i)->property("id").toString());
    return ids;
}

// Hidden dialogs are skipped, so a null result means that none is on screen; withCenter relies on
// this both to find the dialog and to check that it has gone.
VEzuZedorudedCenterDlg *openCenter()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<VEzuZedorudedCenterDlg *>(widget)) {
            if (dialog->isVisible())
                return dialog;
        }
    }
    return nullptr;
}

// The messages about resources that are not there, while one is installed.
QStringList g_missingResources;

void recordMissingResources(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    if (message.contains(QLatin1String("QResource"))
        && message.contains(QLatin1String("not found")))
        g_missingResources.append(message);
    // An installed handler replaces Qt's own output, so every message is passed on to stderr to
    // keep the test log complete.
    fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

class TestCenterPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void moreButtonOpensLocalPageAndRunsApp_data();
    void moreButtonOpensLocalPageAndRunsApp();
    void emptyListSaysSo();
    void notFound_data();
    void notFound();
    void pageThatNeverLoadsKeepsWaitingPage();
    void pageOfAnotherOriginRunsNothing();

private:
    void build();
    void setWorkbenchHost(const QString &origin);
    // Presses the recently-used group's more button and runs drive inside the modal dialog's
    // loop; a dialog drive leaves open is closed after it.
    void withCenter(const std::function<void(VEzuZedorudedCenterDlg *)> &drive);
    KListCommand *recently() const;
    // Loads the local page shown once more, now with a probe on its channel that a script
    // reports the page's state to.
    static void readPageState(VEzuZedorudedCenterDlg *dialog, QJsonObject *state);
    static void clickAndAwaitClose(VEzuZedorudedCenterDlg *dialog, const char *script);

    QScopedPointer<Host> m_host;
    // The guarded pointers become null when their object goes, so cleanup may delete them even if
    // init stopped early or something else destroyed them.
    QPointer<KxMainWindow> m_window;
    QPointer<KRbAppRecommendTabProxy> m_proxy;
};

void TestCenterPage::initTestCase()
{
    m_host.reset(new Host);
    QVERIFY2(QFile::exists(VEzuZedorudedCenterDlgMainWidget::localPagePath()),
             qPrintable(VEzuZedorudedCenterDlgMainWidget::localPagePath()));
}

void TestCenterPage::init()
{
    resetHome();
    // The skin belongs to the shared host, so the dark row would otherwise leave later tests dark.
    Host::app()->skin()->setDarkSkin(false);
    m_window = m_host->newWindow();
    m_proxy = new KRbAppRecommendTabProxy(nullptr);
    // The window was created before the proxy, so it has to be attached explicitly; the next check
    // makes sure that it got its tab.
    m_proxy->attachExistingWindows();
    QVERIFY(Host::tabOf(m_window));
}

void TestCenterPage::cleanup()
{
    // The proxy goes before the window it was attached to, the reverse of the order in init. The
    // host stays for the next test.
    delete m_proxy;
    delete m_window;
}

void TestCenterPage::build()
{
    // The record times follow the list order: g gets 09:00 and h 10:00. The newer one comes first,
    // so the group is expected to show h, then g.
    writeRecords(names("g,h"));
    // App b has an icon but no launch record, and a appears only in the panel group g1. Neither
    // belongs in the recently-used list, which leaves g and h.
    const QByteArray text = R"({"config": {"maxNum": 10, "recentlyConfig": {"enable": ["vexa"],
        "maxShowCount": 3}, "effectiveApps": {"g": {"icon": "icon_g"}, "h": {"icon": "icon_h"},
        "b": {"icon": "icon_b"}}}, "groups": [{"object": {"groupName": "g1"}, "items":
        [{"object": {"name": "app", "maxNum": 3}, "entries": [{"entry": {"id": "k1", "type":
        "KAppPanelCommand", "appId": "a"}}]}]}, {"object": {"groupName": "recently_g"},
        "items": []}]})";
    m_proxy->parseAppRecommendTabConfig(
        m_window, KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(text).object()));
}

void TestCenterPage::setWorkbenchHost(const QString &origin)
{
    KPluginsSettings().setValue(VEzuZedorudedCenterOpener::workbenchHostSettingKey(), origin);
}

KListCommand *TestCenterPage::recently() const
{
    // The cast gives null both when the command is missing and when it has another type.
    return qobject_cast<KListCommand *>(
        m_window->commands()->command(QStringLiteral("appRecommendRecentlyWidget")));
}

// Emitting the button's signal blocks until the modal dialog closes, so drive can't simply be
// called after it. The zero timer is queued first and fires inside the dialog's loop, where drive
// may wait on signals in turn. Once the dialog has closed, control comes back to the emit and the
// final checks run.
void TestCenterPage::withCenter(const std::function<void(VEzuZedorudedCenterDlg *)> &drive)
{
    auto *group = qobject_cast<VEzuZedorudedRecentlyCommand *>(recently());
    QVERIFY(group);
    // Stays false if the emit returns without an event loop having run the timer, so a test can't
    // pass with its checks skipped.
    bool driven = false;
    QTimer::singleShot(0, this, [&] {
        driven = true;
        // Guarded because drive may close the dialog, which may then be destroyed before drive
        // returns.
        QPointer<VEzuZedorudedCenterDlg> dialog = openCenter();
        QVERIFY(dialog);
        drive(dialog);
        // A failed check inside drive returns only from drive. Closing the dialog here ends the
        // modal loop even then; without it the emit would never return.
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    Q_EMIT group->moreBtnClicked();
    QVERIFY(driven);
    QVERIFY(!openCenter());
}

// The page is loaded a second time because the probe is added only after the first load. As a
// failed check returns from this function alone, the caller goes on with an unfilled state and
// must compare its contents.
void TestCenterPage::readPageState(VEzuZedorudedCenterDlg *dialog, QJsonObject *state)
{
    KxWebViewContainer *container = dialog->mainWidget()->webViewContainer();
    QTRY_VERIFY_WITH_TIMEOUT(container->getMainFrameNavigateUrl().isLocalFile(), kPageWait);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->stack()->currentIndex(), int(VEzuZedorudedCenterDlg::WebPage),
                              kPageWait);
    PageProbe probe;
    container->addBridgeObject(&probe);
    // Both spies are connected before the load starts, so no signal can slip past them.
    QSignalSpy reports(&probe, &PageProbe::reported);
    QSignalSpy loads(container, &KxWebViewContainer::loadFinished);
    container->loadURL(container->getMainFrameNavigateUrl());
    QVERIFY(loads.wait(kPageWait));
    QCOMPARE(loads.first().first().toBool(), true);
    container->view()->runJavaScript(QString::fromLatin1(kReportScript));
    // The report may have arrived already, and wait() counts only signals emitted after it is
    // called, so the count is looked at first.
    QVERIFY(reports.count() || reports.wait(kPageWait));
    *state = reports.first().first().toJsonObject();
}

// The script must be one that makes the page close the dialog. The spy is set up before the script
// runs, so even an immediate close is seen.
void TestCenterPage::clickAndAwaitClose(VEzuZedorudedCenterDlg *dialog, const char *script)
{
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->mainWidget()->webViewContainer()->view()->runJavaScript(QString::fromLatin1(script));
    QVERIFY(finished.wait(kPageWait));
}

void TestCenterPage::moreButtonOpensLocalPageAndRunsApp_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("fragment");

    // The light fragment carries no theme at all, yet the page must report "light", so this row
    // also covers the page's default.
    QTest::newRow("light") << false << "/recommend?from=vexa";
    QTest::newRow("dark") << true << "/recommend?theme=dark&from=vexa";
}

void TestCenterPage::moreButtonOpensLocalPageAndRunsApp()
{
    QFETCH(bool, dark);
    QFETCH(QString, fragment);

    // Nothing listens on the discard port: the workbench page cannot load.
    setWorkbenchHost(QStringLiteral("http://127.0.0.1:9"));
    Host::app()->skin()->setDarkSkin(dark);
    build();
    // The order before the launch, newest record first; the last check of this test compares
    // against it.
    QCOMPARE(childIds(recently()), names("icon_h,icon_g"));
    QSignalSpy launches(m_host->appMgr()->getAppRunner(), &KAppRunner::appLaunched);
    g_missingResources.clear();
    const QtMessageHandler previousHandler = qInstallMessageHandler(recordMissingResources);
    // A failed comparison returns from the test early, and the guard puts the previous handler
    // back then too.
    auto restoreHandler
        = qScopeGuard([previousHandler] { qInstallMessageHandler(previousHandler); });

    QJsonObject state;
    withCenter([&](VEzuZedorudedCenterDlg *dialog) {
        QCOMPARE(dialog->parentWidget(), m_window.data());
        QVERIFY(dialog->isModal());
        KxWebViewContainer *container = dialog->mainWidget()->webViewContainer();
        QVERIFY(container && container->isAvailable());

        // The setting names an unreachable host, so a local file address here means that the
        // failed load has led to the fallback page.
        QTRY_VERIFY_WITH_TIMEOUT(container->getMainFrameNavigateUrl().isLocalFile(), kPageWait);
        const QUrl local = container->getMainFrameNavigateUrl();
        QCOMPARE(local.toLocalFile(), VEzuZedorudedCenterDlgMainWidget::localPagePath());
        QCOMPARE(local.fragment(), fragment);
        QTRY_COMPARE_WITH_TIMEOUT(dialog->stack()->currentIndex(),
                                  int(VEzuZedorudedCenterDlg::WebPage), kPageWait);

        readPageState(dialog, &state);

        // Picks g, the second entry, so that launching it must change the order of the list.
        clickAndAwaitClose(dialog, "document.querySelector('.app[data-app-id=\"g\"]').click();");
    });

    // These checks stand outside the callback, so they run even if it stopped early; the unfilled
    // state then fails here.
    QCOMPARE(state.value(QLatin1String("from")).toString(), QStringLiteral("vexa"));
    QCOMPARE(state.value(QLatin1String("theme")).toString(),
             dark ? QStringLiteral("dark") : QStringLiteral("light"));
    QCOMPARE(state.value(QLatin1String("dark")).toBool(), dark);
    QCOMPARE(toStrings(state.value(QLatin1String("ids"))), names("h,g"));
    QCOMPARE(toStrings(state.value(QLatin1String("names"))), names("App H,App G"));
    QCOMPARE(state.value(QLatin1String("emptyShown")).toBool(), false);
    // The page asks only for icons that exist: these apps' icons are in no resource.
    QCOMPARE(toStrings(state.value(QLatin1String("iconSources"))), QStringList());
    // The handler has been installed since before the dialog opened, so both loads of the page are
    // covered.
    QCOMPARE(g_missingResources, QStringList());

    QCOMPARE(launches.count(), 1);
    QCOMPARE(launches.first().at(0).toString(), QStringLiteral("g"));
    QCOMPARE(launches.first().at(1).toString(), QStringLiteral("app_recommendRecently"));
    QCOMPARE(launches.first().at(2).toInt(), 1);
    // The launch moves g to the front: h,g becomes g,h without the tab being built again.
    QCOMPARE(childIds(recently()), names("icon_g,icon_h"));
}

void TestCenterPage::emptyListSaysSo()
{
    setWorkbenchHost(QStringLiteral("http://127.0.0.1:9"));
    build();
    // The records go after the tab was built, as when another user signs in.
    KPluginsSettings().remove(QStringLiteral("kappcenter/apprecord"));
    QJsonObject state;
    withCenter([&](VEzuZedorudedCenterDlg *dialog) {
        readPageState(dialog, &state);

        // The page's own close control.
        clickAndAwaitClose(dialog, "document.getElementById('close').click();");
    });
    QCOMPARE(toStrings(state.value(QLatin1String("ids"))), QStringList());
    // An unfilled state would pass the empty list check above as well; this flag proves that the
    // page really reported.
    QCOMPARE(state.value(QLatin1String("emptyShown")).toBool(), true);
}

void TestCenterPage::notFound_data()
{
    // What the start address answers: 200 or 404, with a page or without one.
    QTest::addColumn<int>("startStatus");
    QTest::addColumn<bool>("startBody");
    // An address to follow from inside the start page, or none, and its status.
    QTest::addColumn<QString>("follow");
    QTest::addColumn<int>("followStatus");
    QTest::addColumn<bool>("localPage");

    QTest::newRow("start address answers 404 with a page") << 404 << true << "" << 0 << true;
    // Without a body the test registers nothing for the start path, and the server is expected to
    // answer 404 by itself.
    QTest::newRow("start address answers 404 without a page") << 404 << false << "" << 0 << true;
    QTest::newRow("start page answers 200") << 200 << true << "" << 0 << false;
    // A 404 behind the start page doesn't bring up the local page: the site's own page about the
    // missing address stays.
    QTest::newRow("page followed from the start page answers 404")
        << 200 << true << "/workbench/missing#/gone" << 404 << false;
    // Nothing listens on the discard port.
    QTest::newRow("page followed from the start page cannot be reached")
        << 200 << true << "http://127.0.0.1:9/workbench/elsewhere#/recommend?from=celo" << 0
        << true;
}

void TestCenterPage::notFound()
{
    QFETCH(int, startStatus);
    QFETCH(bool, startBody);
    QFETCH(QString, follow);
    QFETCH(int, followStatus);
    QFETCH(bool, localPage);

    const QString startPath = QStringLiteral("/workbench/right_window");
    // A server of its own: what it serves stays registered.
    HttpTestServer server;
    QVERIFY(server.start());
    if (startBody) {
        server.setContent(startPath, "<!doctype html><title>workbench</title>", "text/html");
        server.setStatus(startPath, startStatus);
    }
    server.setContent(QStringLiteral("/workbench/missing"),
                      "<!doctype html><title>gone</title><p>This page is gone.</p>", "text/html");
    server.setStatus(QStringLiteral("/workbench/missing"), 404);
    // Removing the path drops the final slash too, which leaves a bare origin like the ones the
    // other tests set.
    setWorkbenchHost(QUrl(server.url(QStringLiteral("/"))).adjusted(QUrl::RemovePath).toString());
    build();

    withCenter([&](VEzuZedorudedCenterDlg *dialog) {
        VEzuZedorudedCenterDlgMainWidget *widget = dialog->mainWidget();
        KxWebViewContainer *container = widget->webViewContainer();
        QSignalSpy codes(container, &KxWebViewContainer::loadFinishedWithCode);
        const QUrl start = widget->startUrl();
        QCOMPARE(start.path(), startPath);
        // Looks up the first finished load of a path. The result -1 means not finished yet; 0
        // can't serve for that because it is the real status of an unreachable address.
        const auto statusOf = [&](const QString &path) {
            for (const QList<QVariant> &code : qAsConst(codes)) {
                if (code.at(0).toUrl().path() == path)
                    return code.at(1).toInt();
            }
            return -1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(statusOf(startPath) != -1, kPageWait);
        QCOMPARE(statusOf(startPath), startStatus);
        // A follow address that starts with a slash keeps the server's host and port and replaces
        // path and fragment; a full address replaces everything.
        const QUrl followed = follow.isEmpty() ? start : start.resolved(QUrl(follow));
        if (!follow.isEmpty()) {
            QVERIFY(!widget->usesLocalPage());
            // The navigation starts inside the page, as a click on a link would, and not through
            // the container's loadURL.
            container->view()->runJavaScript(
                QStringLiteral("window.location.href = '%1';").arg(follow));
            QTRY_VERIFY_WITH_TIMEOUT(statusOf(followed.path()) != -1, kPageWait);
            QCOMPARE(statusOf(followed.path()), followStatus);
        }
        // The widget has handled the last status before the spy saw it.
        QCOMPARE(widget->usesLocalPage(), localPage);
        if (localPage) {
            QTRY_VERIFY_WITH_TIMEOUT(container->getMainFrameNavigateUrl().isLocalFile(), kPageWait);
            const QUrl shown = container->getMainFrameNavigateUrl();
            QCOMPARE(shown.toLocalFile(), VEzuZedorudedCenterDlgMainWidget::localPagePath());
            QCOMPARE(shown.fragment(), followed.fragment());
            // The local file reports its load under its own path with status 200, which keeps this
            // wait apart from the failed load before it.
            QTRY_COMPARE_WITH_TIMEOUT(statusOf(shown.path()), 200, kPageWait);
        } else {
            QCOMPARE(container->getMainFrameNavigateUrl().adjusted(QUrl::RemoveFragment),
                     followed.adjusted(QUrl::RemoveFragment));
        }
        // Holds for every row: whether the site or the local page is shown, the waiting page has
        // given way.
        QCOMPARE(dialog->stack()->currentIndex(), int(VEzuZedorudedCenterDlg::WebPage));
    });
}

void TestCenterPage::pageThatNeverLoadsKeepsWaitingPage()
{
    // Takes the connection and never answers.
    QTcpServer silent;
    // No port is given, so the system picks a free one, which is read back for the setting.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    setWorkbenchHost(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
    build();

    withCenter([&](VEzuZedorudedCenterDlg *dialog) {
        QSignalSpy connections(&silent, &QTcpServer::newConnection);
        // The browser may have connected before the spy existed, so a pending connection counts as
        // well.
        QVERIFY(silent.hasPendingConnections() || connections.wait(kPageWait));
        // The connection is open but no reply has come, so neither a page nor a failure may have
        // replaced the waiting page.
        QCOMPARE(dialog->stack()->currentIndex(), int(VEzuZedorudedCenterDlg::WaitingPage));
        QVERIFY(dialog->closeButton()->isVisible());
        QSignalSpy finished(dialog, &QDialog::finished);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        // The click is delivered synchronously, so the dialog must have finished by now and no
        // wait is needed.
        QCOMPARE(finished.count(), 1);
    });
}

void TestCenterPage::pageOfAnotherOriginRunsNothing()
{
    HttpTestServer workbench;
    QVERIFY(workbench.start());
    workbench.setContent(QStringLiteral("/workbench/right_window"),
                         "<!doctype html><title>workbench</title>", "text/html");
    // Another port is another origin; its page asks to run an app and reports the reply.
    HttpTestServer elsewhere;
    QVERIFY(elsewhere.start());
    elsewhere.setContent(
        QStringLiteral("/page"),
        "<!doctype html><title>elsewhere</title><script>\n"
        "new QWebChannel(qt.webChannelTransport, function (channel) {\n"
        "  channel.objects.corvaHost.call('runApp', {appId: 'g'}, function (reply) {\n"
        "    channel.objects.centerProbe.report(JSON.stringify(reply));\n"
        "  });\n"
        "});\n"
        "</script>",
        "text/html");
    setWorkbenchHost(
        QUrl(workbench.url(QStringLiteral("/"))).adjusted(QUrl::RemovePath).toString());
    build();
    QSignalSpy launches(m_host->appMgr()->getAppRunner(), &KAppRunner::appLaunched);

    QJsonObject reply;
    withCenter([&](VEzuZedorudedCenterDlg *dialog) {
        KxWebViewContainer *container = dialog->mainWidget()->webViewContainer();
        // The workbench page has to be up first, so that the move to the other origin starts from
        // a page that loaded normally.
        QTRY_COMPARE_WITH_TIMEOUT(dialog->stack()->currentIndex(),
                                  int(VEzuZedorudedCenterDlg::WebPage), kPageWait);
        PageProbe probe;
        // Added before the navigation, so that the new page finds the probe when it sets up its
        // channel.
        container->addBridgeObject(&probe);
        QSignalSpy reports(&probe, &PageProbe::reported);
        container->view()->runJavaScript(QStringLiteral("window.location.href = '%1';")
                                             .arg(elsewhere.url(QStringLiteral("/page"))));
        QVERIFY(reports.wait(kPageWait));
        reply = reports.first().first().toJsonObject();
        // A refused call leaves the dialog open, unlike the accepted click on an app, which closes
        // it.
        QVERIFY(dialog->isVisible());
    });
    // The whole object is compared, so any extra field in the refusal would fail too.
    QCOMPARE(
        reply,
        QJsonObject({ { QStringLiteral("result"), QStringLiteral("error") },
                      { QStringLiteral("error_msg"), QStringLiteral("origin not allowed") } }));
    QCOMPARE(launches.count(), 0);
    // A launch of g would have given icon_g,icon_h, so the unchanged order shows that the refused
    // call recorded nothing either.
    QCOMPARE(childIds(recently()), names("icon_h,icon_g"));
}

int main(int argc, char *argv[])
{
    // Keep this ahead of KxApplication: some of Qt's application attributes take effect only when
    // set before the application object is constructed.
    webenv::prepareApplication();
    KxApplication app(argc, argv);
    // Declared after the application, so the test object and the host it owns are destroyed first.
    TestCenterPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_centerpage.moc"
