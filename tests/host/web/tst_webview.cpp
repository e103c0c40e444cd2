/*
 * Drives a KxWebViewContainer through loads, navigations and script calls, and judges it by its
 * signals, by the calls its PageApi recorded and by the address or text it shows. Pages come from
 * two local servers: makeContainer() trusts the origin of m_server, while m_otherServer plays the
 * foreign origin. Loads and replies arrive through the event loop, so a case sets up its spies
 * before the step they watch and then waits, up to kPageWait. The servers and the home folder are
 * shared by the whole run, but containers are made anew in each case.
 */
#include "httptestserver.h"
#include "webtestpage.h"

#include <corvalite/kdirs.h>
#include <corvalite/kxcommonjsapi.h>
#include <corvalite/kxwebbackendview.h>
#include <corvalite/kxwebenvironment.h>
#include <corvalite/kxwebviewcontainer.h>
#include <corvalite/kxwebviewjscontext.h>

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
using namespace webtest;

bool mapsWebEngine()
{
    // Linux lists the files mapped into the process here; if the list cannot be opened, the answer
    // is the same as for an engine that is not mapped.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    // With Qt 6 the text looked for is "libQt6WebEngine", the common start of the engine's library
    // names, so one of them is enough.
    return maps.readAll().contains("libQt" QT_STRINGIFY(QT_VERSION_MAJOR) "WebEngine");
}
} // namespace

class TstWebView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void engineMappedOnlyWithTheFirstBrowser();
    void pageCallsTheApiAndGetsTheReply_data();
    void pageCallsTheApiAndGetsTheReply();
    void pageOfAnotherOriginRunsNothing();
    void statusCodeOfTheLoadedAddress_data();
    void statusCodeOfTheLoadedAddress();
    void statusCodeOfANavigationOfThePage();
    void unreachableAddressFailsTheLoad();
    void failedLoadLeavesTheViewEmpty_data();
    void failedLoadLeavesTheViewEmpty();
    void callsAfterAFailedNavigationAreJudgedByTheDocumentShown();
    void localFileStatus();
    void windowCloseRequestsClose();

private:
    KxWebViewContainer *makeContainer(PageApi **api = nullptr);

    QTemporaryDir m_home;
    HttpTestServer m_server;
    HttpTestServer m_otherServer;
};

void TstWebView::initTestCase()
{
    QVERIFY(m_home.isValid());
    // This has to be asked before any case runs, because a browser made once leaves the engine
    // mapped for the rest of the process.
    QVERIFY2(!mapsWebEngine(), "the engine is mapped before any browser was made");
    dirs::setOfficeHome(m_home.path());
    QVERIFY(m_server.start());
    QVERIFY(m_otherServer.start());
}

// Returns a visible container that the caller owns; the cases put it in a unique_ptr. When api is
// given it receives the container's PageApi, which a case should use only while the container
// lives.
KxWebViewContainer *TstWebView::makeContainer(PageApi **api)
{
    auto *container = new KxWebViewContainer;
    container->resize(400, 300);
    auto *pageApi = new PageApi(container, container);
    // The root address is enough for all pages of the server: trust goes by origin, so a page such
    // as /call-unknown-method.html is covered too.
    pageApi->addTrustedOrigin(QUrl(m_server.url(QStringLiteral("/"))));
    // The API is set before the browser is made, so no page gets loaded without it.
    container->setJsApi(pageApi);
    // The empty address makes the browser without loading a test page; the case calls loadURL()
    // later, when its spies are in place.
    container->createBrowser(QUrl());
    container->show();
    if (api)
        *api = pageApi;
    return container;
}

void TstWebView::engineMappedOnlyWithTheFirstBrowser()
{
    // The engine stays mapped once a browser was made; the start of the process is checked
    // by initTestCase, whichever function runs first.
    if (mapsWebEngine())
        QSKIP("an earlier function made the first browser");
    // A container without a browser must not bring the engine in; the mapping may appear only
    // after createBrowser(), which makeContainer() calls.
    KxWebViewContainer unused;
    QVERIFY(!mapsWebEngine());
    std::unique_ptr<KxWebViewContainer> container(makeContainer());
    QVERIFY(container->isAvailable());
    QVERIFY(mapsWebEngine());
}

void TstWebView::pageCallsTheApiAndGetsTheReply_data()
{
    // The method and args columns are JavaScript source pasted into the page, so a string needs
    // its own quotes inside the C++ ones: 'greet' is a string there, 5 a number.
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("args");
    // The expected reply is compared as compact JSON text. QJsonObject keeps its keys sorted, so
    // they must be written in that order here, error_msg before result.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("slot with a reply")
        << QByteArray("'greet'") << QByteArray("{name: 'page'}")
        << QByteArray(R"({"greeting":"hello page","list":[1,true],"nested":{"deep":"yes"}})")
        << QStringList { QStringLiteral("greet") };
    // A refused call must not reach a slot, so the list of recorded calls stays empty in this row
    // and in the other error rows.
    QTest::newRow("unknown method")
        << QByteArray("'noSuchMethod'") << QByteArray("{}")
        << QByteArray(R"({"error_msg":"unknown method","result":"error"})") << QStringList();
    QTest::newRow("arguments not an object")
        << QByteArray("'greet'") << QByteArray("'text'")
        << QByteArray(R"({"error_msg":"args must be an object","result":"error"})")
        << QStringList();
    QTest::newRow("method not a string")
        << QByteArray("5") << QByteArray("{}")
        << QByteArray(R"({"error_msg":"method must be a string","result":"error"})")
        << QStringList();
    QTest::newRow("arguments an array")
        << QByteArray("'greet'") << QByteArray("[1, 2]")
        << QByteArray(R"({"error_msg":"args must be an object","result":"error"})")
        << QStringList();
    // Undefined arguments count as none given: the slot runs, finds no name, and the greeting ends
    // after the blank of "hello ".
    QTest::newRow("arguments undefined")
        << QByteArray("'greet'") << QByteArray("undefined")
        << QByteArray(R"({"greeting":"hello ","list":[1,true],"nested":{"deep":"yes"}})")
        << QStringList { QStringLiteral("greet") };
    // PageApi has no pageReady slot, so the base class answers this one and nothing is recorded in
    // calls.
    QTest::newRow("built-in call from the page")
        << QByteArray("'pageReady'") << QByteArray("{}") << QByteArray("{}") << QStringList();
    // The argument is 1 << 22 = 4194304 characters long. The slot sends back just the length,
    // which shows that the text arrived whole without a huge reply to compare.
    QTest::newRow("huge argument")
        << QByteArray("'measure'") << QByteArray("{name: 'x'.repeat(1 << 22)}")
        << QByteArray(R"({"length":4194304})") << QStringList { QStringLiteral("measure") };
}

// The served page makes the call as it loads and passes the reply on through "report". That second
// call adds to reports but not to calls, so calls holds the tested method alone.
void TstWebView::pageCallsTheApiAndGetsTheReply()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, args);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, calls);

    // Each row gets its own address from its tag, so "unknown method" is served as
    // /call-unknown-method.html and no row can be shown the page of another.
    const QString path = QStringLiteral("/call-%1.html")
                             .arg(QString::fromUtf8(QTest::currentDataTag()))
                             .replace(QLatin1Char(' '), QLatin1Char('-'));
    m_server.setContent(path, callingPage(method, args), "text/html");
    PageApi *api = nullptr;
    std::unique_ptr<KxWebViewContainer> container(makeContainer(&api));
    QSignalSpy finished(container.get(), &KxWebViewContainer::loadFinished);
    container->loadURL(QUrl(m_server.url(path)));
    QVERIFY(finished.wait(kPageWait));
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    // The call and its report travel over the web channel apart from the load, so they may still
    // be under way when loadFinished arrives.
    QTRY_COMPARE_WITH_TIMEOUT(api->reports.size(), 1, kPageWait);
    QCOMPARE(QJsonDocument(api->reports.at(0).value(QStringLiteral("reply")).toObject())
                 .toJson(QJsonDocument::Compact),
             reply);
    QCOMPARE(api->calls, calls);
    QCOMPARE(container->getMainFrameNavigateUrl(), QUrl(m_server.url(path)));
}

// The foreign page is tried twice: by the call it makes while loading, and by the script run in it
// below. That script carries the refusal to the trusted page in the address, because the foreign
// page has no other way to report it.
void TstWebView::pageOfAnotherOriginRunsNothing()
{
    m_otherServer.setContent(QStringLiteral("/foreign.html"), callingPage("'greet'", "{name: 'x'}"),
                             "text/html");
    PageApi *api = nullptr;
    std::unique_ptr<KxWebViewContainer> container(makeContainer(&api));
    // The report of the foreign page is refused as well; a trusted page is loaded after it to
    // know that the foreign one had its chance to call.
    QSignalSpy finished(container.get(), &KxWebViewContainer::loadFinished);
    container->loadURL(QUrl(m_otherServer.url(QStringLiteral("/foreign.html"))));
    QVERIFY(finished.wait(kPageWait));
    // The trusted page asks for a method that does not exist, so it can send its report without
    // adding to calls, which must stay empty.
    m_server.setContent(QStringLiteral("/after.html"), callingPage("'noSuchMethod'", "{}"),
                        "text/html");
    container->view()->runJavaScript(
        QStringLiteral(
            "new QWebChannel(qt.webChannelTransport, function (channel) {"
            "  channel.objects.corvaHost.call('greet', {name: 'x'}, function (reply) {"
            "    window.location.href = '%1?' + encodeURIComponent(JSON.stringify(reply));"
            "  });"
            "});")
            .arg(m_server.url(QStringLiteral("/after.html"))));
    // This one report comes from /after.html; had the foreign page's report been accepted, there
    // would be two.
    QTRY_COMPARE_WITH_TIMEOUT(api->reports.size(), 1, kPageWait);
    QVERIFY(api->calls.isEmpty());
    // The script percent-encoded the reply with encodeURIComponent, so the query is decoded fully
    // before it is parsed as JSON.
    const QString query = container->getMainFrameNavigateUrl().query(QUrl::FullyDecoded);
    QCOMPARE(
        QJsonDocument::fromJson(query.toUtf8()).object(),
        QJsonObject({ { QStringLiteral("result"), QStringLiteral("error") },
                      { QStringLiteral("error_msg"), QStringLiteral("origin not allowed") } }));
}

void TstWebView::statusCodeOfTheLoadedAddress_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    // A server that answers with a page loads it, whatever the status.
    QTest::newRow("page") << QStringLiteral("/page.html") << 200;
    QTest::newRow("missing page") << QStringLiteral("/notfound") << 404;
    QTest::newRow("empty page") << QStringLiteral("/empty") << 200;
    // The server is given content for /page.html alone. A browser does not send the fragment, yet
    // the signal must report the address exactly as it was asked for, fragment included.
    QTest::newRow("page with query and fragment")
        << QStringLiteral("/page.html?theme=dark#/recommend?from=vexa") << 200;
}

void TstWebView::statusCodeOfTheLoadedAddress()
{
    QFETCH(QString, path);
    QFETCH(int, code);
    m_server.setContent(QStringLiteral("/page.html"), "<html><body>page</body></html>",
                        "text/html");
    std::unique_ptr<KxWebViewContainer> container(makeContainer());
    QSignalSpy finished(container.get(), &KxWebViewContainer::loadFinished);
    QSignalSpy withCode(container.get(), &KxWebViewContainer::loadFinishedWithCode);
    const QUrl url(m_server.url(path));
    container->loadURL(url);
    QVERIFY(withCode.wait(kPageWait));
    // loadFinished gets no wait of its own: it must have come, once, by the time the wait for
    // loadFinishedWithCode returns.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(withCode.count(), 1);
    QCOMPARE(withCode.at(0).at(0).toUrl(), url);
    QCOMPARE(withCode.at(0).at(1).toInt(), code);
}

// Here the page itself changes the address, without loadURL(), and the container must still report
// the status of the new document.
void TstWebView::statusCodeOfANavigationOfThePage()
{
    m_server.setContent(QStringLiteral("/page.html"), "<html><body>page</body></html>",
                        "text/html");
    std::unique_ptr<KxWebViewContainer> container(makeContainer());
    QSignalSpy withCode(container.get(), &KxWebViewContainer::loadFinishedWithCode);
    container->loadURL(QUrl(m_server.url(QStringLiteral("/page.html"))));
    QVERIFY(withCode.wait(kPageWait));
    // Made after the first load, this spy counts the navigation only, so its entry 0 belongs with
    // entry 1 of withCode.
    QSignalSpy finished(container.get(), &KxWebViewContainer::loadFinished);
    container->view()->runJavaScript(QStringLiteral("window.location.href = '/notfound';"));
    QTRY_COMPARE_WITH_TIMEOUT(withCode.count(), 2, kPageWait);
    QCOMPARE(finished.count(), 1);
    // The status is 404, but the load still counts as successful because the server answered.
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(withCode.at(1).at(0).toUrl(), QUrl(m_server.url(QStringLiteral("/notfound"))));
    QCOMPARE(withCode.at(1).at(1).toInt(), 404);
}

void TstWebView::unreachableAddressFailsTheLoad()
{
    std::unique_ptr<KxWebViewContainer> container(makeContainer());
    QSignalSpy finished(container.get(), &KxWebViewContainer::loadFinished);
    QSignalSpy withCode(container.get(), &KxWebViewContainer::loadFinishedWithCode);
    const QUrl url(m_server.closedUrl());
    container->loadURL(url);
    QVERIFY(finished.wait(kPageWait));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    // No HTTP answer at all reads as status 0.
    QTRY_COMPARE_WITH_TIMEOUT(withCode.count(), 1, kPageWait);
    // The address asked for is reported even though nothing was loaded from it.
    QCOMPARE(withCode.at(0).at(0).toUrl(), url);
    QCOMPARE(withCode.at(0).at(1).toInt(), 0);
}

void TstWebView::failedLoadLeavesTheViewEmpty_data()
{
    QTest::addColumn<bool>("serverAnswers");
    QTest::addColumn<int>("code");
    QTest::newRow("no server answers") << false << 0;
    // This row needs both the error status and the empty body: /empty has no content but status
    // 200, and /notfound has status 404, and both count as loaded above.
    QTest::newRow("server error without a page") << true << 500;
}

void TstWebView::failedLoadLeavesTheViewEmpty()
{
    QFETCH(bool, serverAnswers);
    QFETCH(int, code);
    // The closed address serves the row without a server; the other row replaces it below.
    QUrl url(m_server.closedUrl());
    if (serverAnswers) {
        m_server.setContent(QStringLiteral("/broken"), QByteArray(), "text/html");
        m_server.setStatus(QStringLiteral("/broken"), code);
        url = QUrl(m_server.url(QStringLiteral("/broken")));
    }
    std::unique_ptr<KxWebViewContainer> container(makeContainer());
    QSignalSpy withCode(container.get(), &KxWebViewContainer::loadFinishedWithCode);
    container->loadURL(url);
    QVERIFY(withCode.wait(kPageWait));
    QCOMPARE(withCode.at(0).at(1).toInt(), code);
    // The engine's own error page would say that the site cannot be reached; the containers
    // show their waiting or fallback page instead, so the view itself shows nothing.
    // Shared: an answer that comes after a failed wait must not write into a finished test.
    auto text = std::make_shared<QVariant>();
    // An invalid result is stored as "(no answer)". Left as it is, it would look like a reply
    // still on its way, and the case would end in a timeout instead of a readable mismatch.
    container->view()->evaluateJavaScript(
        QStringLiteral("document.documentElement ? document.documentElement.innerText : ''"),
        [text](const QVariant &result) {
            *text = result.isValid() ? result : QVariant(QStringLiteral("(no answer)"));
        });
    QTRY_VERIFY_WITH_TIMEOUT(text->isValid(), kPageWait);
    QCOMPARE(text->toString().trimmed(), QString());
}

// A foreign page goes for a trusted address that fails to load. Afterwards the container names the
// trusted address while the foreign document is still shown, so judging a call by
// getMainFrameNavigateUrl() would let that document in.
void TstWebView::callsAfterAFailedNavigationAreJudgedByTheDocumentShown()
{
    // The page makes no call until callHost() is run. The function and hostReply live in this
    // document, so reading a reply later also shows that the failed navigation did not replace it.
    m_otherServer.setContent(
        QStringLiteral("/other.html"),
        "<!doctype html><html><body>other<script>\n"
        "window.callHost = function () {\n"
        "  new QWebChannel(qt.webChannelTransport, function (channel) {\n"
        "    channel.objects.corvaHost.call('greet', {name: 'other'}, function (reply) {\n"
        "      window.hostReply = reply;\n"
        "    });\n"
        "  });\n"
        "};\n"
        "</script></body></html>",
        "text/html");
    PageApi *api = nullptr;
    std::unique_ptr<KxWebViewContainer> container(makeContainer(&api));
    // A trusted address that cannot be reached: the page of another origin asks for it.
    const QUrl unreachable(m_server.closedUrl() + QStringLiteral("#/recommend"));
    api->addTrustedOrigin(unreachable);
    QSignalSpy withCode(container.get(), &KxWebViewContainer::loadFinishedWithCode);
    container->loadURL(QUrl(m_otherServer.url(QStringLiteral("/other.html"))));
    QVERIFY(withCode.wait(kPageWait));
    // Left until the first page has loaded, so that the failed navigation is its first entry.
    QSignalSpy finished(container.get(), &KxWebViewContainer::loadFinished);
    container->view()->runJavaScript(
        QStringLiteral("window.location.href = '%1';").arg(unreachable.toString()));
    QTRY_COMPARE_WITH_TIMEOUT(withCode.count(), 2, kPageWait);
    QCOMPARE(withCode.at(1).at(0).toUrl(), unreachable);
    QCOMPARE(withCode.at(1).at(1).toInt(), 0);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    // The address the page went for, as a browser's address bar shows it after the failure.
    QCOMPARE(container->getMainFrameNavigateUrl(), unreachable);

    // The document of the other origin is still the one shown: its calls stay refused.
    container->view()->runJavaScript(QStringLiteral("window.callHost();"));
    auto reply = std::make_shared<QString>();
    // Each round asks the page again, because hostReply is undefined until the host has answered
    // and the script then yields an empty string. The result comes back asynchronously too, so a
    // round may see the text that an earlier one asked for.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            container->view()->evaluateJavaScript(
                QStringLiteral("window.hostReply ? JSON.stringify(window.hostReply) : ''"),
                [reply](const QVariant &result) { *reply = result.toString(); });
            return !reply->isEmpty();
        }(),
        kPageWait);
    QCOMPARE(
        QJsonDocument::fromJson(reply->toUtf8()).object(),
        QJsonObject({ { QStringLiteral("result"), QStringLiteral("error") },
                      { QStringLiteral("error_msg"), QStringLiteral("origin not allowed") } }));
    QVERIFY(api->calls.isEmpty());
}

// A file has no HTTP status, so the container gives one of its own: 200 for a file that loads and
// 404 for one that does not exist.
void TstWebView::localFileStatus()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString present = dir.filePath(QStringLiteral("index.html"));
    QFile file(present);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body>local</body></html>");
    // Closing writes the buffered text to disk before the browser reads the file.
    file.close();

    std::unique_ptr<KxWebViewContainer> container(makeContainer());
    QSignalSpy finished(container.get(), &KxWebViewContainer::loadFinished);
    QSignalSpy withCode(container.get(), &KxWebViewContainer::loadFinishedWithCode);
    container->loadURL(QUrl::fromLocalFile(present));
    QTRY_COMPARE_WITH_TIMEOUT(withCode.count(), 1, kPageWait);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(withCode.at(0).at(1).toInt(), 200);

    // The same container and spies are used again, so the second load is found at index 1.
    const QUrl missing = QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.html")));
    container->loadURL(missing);
    QTRY_COMPARE_WITH_TIMEOUT(withCode.count(), 2, kPageWait);
    QCOMPARE(finished.at(1).at(0).toBool(), false);
    QCOMPARE(withCode.at(1).at(0).toUrl(), missing);
    QCOMPARE(withCode.at(1).at(1).toInt(), 404);
}

void TstWebView::windowCloseRequestsClose()
{
    m_server.setContent(QStringLiteral("/closing.html"), "<html><body>closing</body></html>",
                        "text/html");
    std::unique_ptr<KxWebViewContainer> container(makeContainer());
    QSignalSpy finished(container.get(), &KxWebViewContainer::loadFinished);
    QSignalSpy close(container.get(), &KxWebViewContainer::closeRequested);
    container->loadURL(QUrl(m_server.url(QStringLiteral("/closing.html"))));
    QVERIFY(finished.wait(kPageWait));
    // The page is loaded first, so the script closes a real document; the request must reach the
    // host as a signal it can act on.
    container->view()->runJavaScript(QStringLiteral("window.close()"));
    QVERIFY(close.wait(kPageWait));
}

int main(int argc, char **argv)
{
    // This stays ahead of QApplication because Qt reads some settings, such as the OpenGL context
    // sharing that Qt WebEngine relies on, while the application object is being built.
    webenv::prepareApplication();
    QApplication app(argc, argv);
    // Declared after app, so the servers it holds are destroyed while the application object still
    // exists.
    TstWebView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webview.moc"
