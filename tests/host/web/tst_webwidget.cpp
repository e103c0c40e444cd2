// The web widget a dialog shows a page in: its waiting page, the page once loaded, its ways of
// asking to close; against pages of a server on 127.0.0.1.

#include "httptestserver.h"
#include "webtestpage.h"

#include <corvalite/kdirs.h>
#include <corvalite/kxcommonwebwidget.h>
#include <corvalite/kxwebbackendview.h>
#include <corvalite/kxwebenvironment.h>
#include <corvalite/kxwebviewcontainer.h>

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QTest>

namespace {
using namespace webtest;

// A web widget as a subclass writes one: the API made on first request.
class ProbeWidget : public KxCommonWebWidget
{
    Q_OBJECT
public:
    using KxCommonWebWidget::KxCommonWebWidget;

    // Stays null until the widget asks for its API, so a test can tell from it whether init() did.
    PageApi *api = nullptr;

protected:
    // Later calls get the same object, so the calls and reports a test reads through api are those
    // of the page.
    KxCommonJsApi *jsApi() override
    {
        if (!api)
            api = new PageApi(webViewContainer(), this);
        return api;
    }
};
} // namespace

class TstWebWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void widgetShowsThePageOnceLoaded();
    void widgetAsksToClose_data();
    void widgetAsksToClose();
    void widgetWaitingPageCloses();
    void widgetWithoutWaitingPage();

private:
    QTemporaryDir m_home;
    HttpTestServer m_server;
    HttpTestServer m_otherServer;
};

void TstWebWidget::initTestCase()
{
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
    QVERIFY(m_server.start());
    QVERIFY(m_otherServer.start());
}

// Follows one load from the waiting page to the page itself. The page comes from m_otherServer,
// and its greet call succeeds although no code here adds a trusted origin.
void TstWebWidget::widgetShowsThePageOnceLoaded()
{
    m_otherServer.setContent(QStringLiteral("/start.html"),
                             callingPage("'greet'", "{name: 'start'}"), "text/html");
    ProbeWidget widget;
    widget.resize(400, 300);
    widget.show();
    // Tolerant parsing: the space is taken as %20 instead of making the address invalid.
    const QString address = m_otherServer.url(QStringLiteral("/start.html?from=a b#/recommend"));
    widget.init(address, QStringLiteral("kprobewidget"));
    QCOMPARE(widget.objectName(), QStringLiteral("kprobewidget"));
    QCOMPARE(widget.startUrl(), QUrl(address, QUrl::TolerantMode));
    QVERIFY(widget.startUrl().isValid());
    QVERIFY(widget.webViewContainer());
    // Index 0 is the waiting page and index 1 the container.
    QCOMPARE(widget.innerStack()->count(), 2);
    QCOMPARE(widget.innerStack()->widget(1), widget.webViewContainer());
    // No events have been processed since init(), so the load cannot have finished and the waiting
    // page must be in front.
    QCOMPARE(widget.innerStack()->currentIndex(), 0);
    QVERIFY(widget.api);
    QCOMPARE(widget.webViewContainer()->jsApi(), widget.api);

    // The start address's origin is trusted without the subclass saying so.
    QTRY_COMPARE_WITH_TIMEOUT(widget.api->reports.size(), 1, kPageWait);
    QCOMPARE(widget.api->calls, QStringList { QStringLiteral("greet") });
    // The report can arrive before the load is finished, so the switch to the container is waited
    // for separately.
    QTRY_COMPARE_WITH_TIMEOUT(widget.innerStack()->currentWidget(), widget.webViewContainer(),
                              kPageWait);
}

void TstWebWidget::widgetAsksToClose_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("window.close") << QStringLiteral("window.close()");
    // PageApi has no close slot; the base class handles the call, and it must end in the same
    // signal as window.close().
    QTest::newRow("built-in close call")
        << QStringLiteral("new QWebChannel(qt.webChannelTransport, function (channel) {"
                          "  channel.objects.corvaHost.call('close', {}, function () {});"
                          "});");
}

void TstWebWidget::widgetAsksToClose()
{
    QFETCH(QString, script);
    m_server.setContent(QStringLiteral("/widget.html"), "<html><body>widget</body></html>",
                        "text/html");
    ProbeWidget widget;
    widget.show();
    QSignalSpy needClose(&widget, &KxCommonWebWidget::needClose);
    widget.init(m_server.url(QStringLiteral("/widget.html")), QStringLiteral("kprobewidget"));
    // The container is taken from the widget after init(). Its signal is not missed, because the
    // load finishes only once the wait below runs the event loop.
    QSignalSpy finished(widget.webViewContainer(), &KxWebViewContainer::loadFinished);
    QVERIFY(finished.wait(kPageWait));
    widget.webViewContainer()->view()->runJavaScript(script);
    QVERIFY(needClose.wait(kPageWait));
    // One request to close must give one signal, since a dialog may be connected to it.
    QCOMPARE(needClose.count(), 1);
}

// When the load fails the widget stays on its waiting page, whose button reports through
// waittingClose rather than needClose.
void TstWebWidget::widgetWaitingPageCloses()
{
    ProbeWidget widget;
    widget.show();
    QSignalSpy waitingClose(&widget, &KxCommonWebWidget::waittingClose);
    // The closed port never answers with a page, so the waiting page stays.
    widget.init(m_server.closedUrl(), QStringLiteral("kprobewidget"));
    QSignalSpy finished(widget.webViewContainer(), &KxWebViewContainer::loadFinished);
    QVERIFY(finished.wait(kPageWait));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(widget.innerStack()->currentIndex(), 0);
    // The button is searched for under the waiting page only, by type, so it must remain the first
    // button found there.
    auto *close = widget.innerStack()->currentWidget()->findChild<QAbstractButton *>();
    QVERIFY(close);
    close->click();
    // click() runs the connected slots before it returns, so the signal is counted without a wait.
    QCOMPARE(waitingClose.count(), 1);
}

// Only the layout is checked, right after init(): the container is the single entry and is in
// front from the start, whether or not the page loads.
void TstWebWidget::widgetWithoutWaitingPage()
{
    ProbeWidget widget;
    widget.init(m_server.url(QStringLiteral("/widget.html")), QStringLiteral("kprobewidget"), false,
                KxCommonWebWidget::NoWaitingPage);
    QCOMPARE(widget.innerStack()->count(), 1);
    QCOMPARE(widget.innerStack()->currentWidget(), widget.webViewContainer());
}

int main(int argc, char **argv)
{
    // As the first step of main(), this takes effect before QApplication and the first widget are
    // built.
    webenv::prepareApplication();
    QApplication app(argc, argv);
    // The test object is destroyed before app, and each widget is local to its case, so none of
    // them outlives the application.
    TstWebWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webwidget.moc"
