/*
 * Covers the case where the web module cannot be loaded. The container then has no view, yet each
 * load asked of it still ends with a failed loadFinished, and the widget on top of it stays on its
 * first page. Every failure arrives through the event loop, so the tests wait on signal spies
 * rather than look right after the call.
 */
#include <corvalite/kdirs.h>
#include <corvalite/kxcommonwebwidget.h>
#include <corvalite/kxloggerlite.h>
#include <corvalite/kxwebviewcontainer.h>

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QTest>

// Run with CORVA_WEB_MODULE naming a file that does not exist, as when the module was not
// installed.
class TstWebUnavailable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void containerStaysEmptyAndLoadsFail();
    void widgetKeepsItsWaitingPage();

private:
    QTemporaryDir m_home;
};

void TstWebUnavailable::initTestCase()
{
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
    KxLoggerLite::setLogFilePath(QString());
}

void TstWebUnavailable::containerStaysEmptyAndLoadsFail()
{
    KxWebViewContainer container;
    QSignalSpy finished(&container, &KxWebViewContainer::loadFinished);
    container.createBrowser(QUrl(QStringLiteral("http://127.0.0.1:1/page.html")));
    QVERIFY(!container.isAvailable());
    QVERIFY(!container.view());
    // Queued like a real load: a caller that connects right after the call still hears it.
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(container.getMainFrameNavigateUrl().isEmpty());

    // The container stays usable after the first failure: a second load produces its own signal,
    // found at index 1 of the same spy.
    container.loadURL(QUrl(QStringLiteral("http://127.0.0.1:1/other.html")));
    QVERIFY(finished.wait());
    QCOMPARE(finished.at(1).at(0).toBool(), false);

    QFile log(KxLoggerLite::logFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY2(text.contains("[corvalite] web module not loaded: "), text.constData());
    // Two loads were tried by now, yet the message stands in the log once, so it is not repeated
    // per load.
    QCOMPARE(text.count("web module not loaded"), 1);
}

void TstWebUnavailable::widgetKeepsItsWaitingPage()
{
    KxCommonWebWidget widget;
    QSignalSpy needClose(&widget, &KxCommonWebWidget::needClose);
    widget.init(QStringLiteral("http://127.0.0.1:1/page.html"), QStringLiteral("probe"));
    QVERIFY(widget.webViewContainer());
    QVERIFY(!widget.webViewContainer()->isAvailable());
    // This spy is attached after init() has started the load and still catches the failure, which
    // holds only while the signal is queued and not emitted inside init().
    QSignalSpy failed(widget.webViewContainer(), &KxWebViewContainer::loadFinished);
    QVERIFY(failed.wait());
    QCOMPARE(widget.innerStack()->count(), 2);
    // The failed load neither moves the stack on to the container nor makes the widget ask to be
    // closed.
    QCOMPARE(widget.innerStack()->currentIndex(), 0);
    QCOMPARE(needClose.count(), 0);
}

QTEST_MAIN(TstWebUnavailable)
#include "tst_webunavailable.moc"
