/*
 * Checks the shared request layer against two local servers, one answering normally and one
 * sending bodies that are too large, then the log switch and the telemetry sampling. A network
 * test gets a KServerReply from KQtServerModel::instance() and reads the data and the error code
 * from its requestFinished signal. Some tests end the shared model or logger on purpose, so
 * pointers from instance() must not be kept from one test to the next. The log tests first store a
 * user setting, because the logger reads it when it is made.
 */
#include "appconfig/appconfiglogger.h"
#include "appconfig/kqtservermodel.h"
#include "appconfig/krequesttelemetry.h"
#include "appconfig/kserverreply.h"
#include "configtestmain.h"
#include "faultserver.h"
#include "httptestserver.h"
#include "usersetting.h"

#include <corvalite/kdcinfoc.h>
#include <corvalite/kdirs.h>

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

namespace {

// The timeout is in seconds, and 0 means that no timer is started at all.
ServerRequest request(const QString &url, int timeout = 10)
{
    ServerRequest r;
    r.url = url;
    r.timeout = timeout;
    return r;
}

// An invalid QVariant is how the tests ask for the setting to be missing.
void setWriteLog(const QVariant &value)
{
    usersetting::set(QStringLiteral("kappconfig/isWriteLog"), value);
}

} // namespace

class TestAppConfigServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void replyOutcome_data();
    void replyOutcome();
    void timeoutThenLateReplyFinishesOnce();
    void timeoutInterval_data();
    void timeoutInterval();
    void replySizeLimit_data();
    void replySizeLimit();
    void headersAndPostBodyReachTheServer();
    void sharedModelLivesUntilTerm();
    void sharedObjectsEndAtQuit();

    void logGate_data();
    void logGate();
    void logLinesReachTheDebuggerOutput_data();
    void logLinesReachTheDebuggerOutput();

    void telemetryIsSampledOneInAThousand();

private:
    HttpTestServer m_server;
    FaultServer m_faults;
};

void TestAppConfigServer::initTestCase()
{
    QVERIFY(m_server.start());
    QVERIFY(m_faults.start());
    m_server.setContent(QStringLiteral("/pic.png"), QByteArrayLiteral("PNGDATA"), "image/png");
    // Exactly 1000 bytes, so that limits of 1000 and 999 fall on either side of the boundary.
    m_server.setContent(QStringLiteral("/kilobyte"), QByteArray(1000, 'k'));
}

void TestAppConfigServer::cleanupTestCase()
{
    m_server.stop();
    m_faults.stop();
}

void TestAppConfigServer::replyOutcome_data()
{
    QTest::addColumn<QString>("url");
    // The HTTP status, or 0 when the request ended without an accepted reply.
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("picture") << m_server.url(QStringLiteral("/pic.png")) << 200
                             << QByteArrayLiteral("PNGDATA");
    // The error page is dropped: callers get the status but none of its body, so they can't
    // mistake it for configuration data.
    QTest::newRow("404 with a body gives no data")
        << m_server.url(QStringLiteral("/notfound")) << 404 << QByteArray();
    QTest::newRow("empty 200") << m_server.url(QStringLiteral("/empty")) << 200 << QByteArray();
    QTest::newRow("closed without a reply") << m_server.closedUrl() << 0 << QByteArray();
}

void TestAppConfigServer::replyOutcome()
{
    QFETCH(QString, url);
    QFETCH(int, code);
    QFETCH(QByteArray, data);

    KServerReply *reply = KQtServerModel::instance()->get(request(url));
    QVERIFY(reply);
    QSignalSpy spy(reply, &KServerReply::requestFinished);
    QVERIFY(spy.wait(15000));
    // A reply must report its end exactly once, whatever the outcome; users of the signal depend
    // on that.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toByteArray(), data);
    QCOMPARE(spy.at(0).at(1).value<ServerErrorInfo>().code, code);
    QVERIFY(reply->isFinished());
    reply->deleteLater();
}

void TestAppConfigServer::timeoutThenLateReplyFinishesOnce()
{
    KServerReply *reply
        = KQtServerModel::instance()->get(request(m_server.url(QStringLiteral("/slow")), 1));
    QSignalSpy spy(reply, &KServerReply::requestFinished);
    QVERIFY(spy.wait(15000));
    QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray());
    QCOMPARE(spy.at(0).at(1).value<ServerErrorInfo>().code, 0);

    // The answer is let go only now, after the timeout has been reported, to see whether it causes
    // a second report.
    m_server.releaseSlow();
    QTRY_VERIFY_WITH_TIMEOUT(m_server.slowAnswered(), 15000);
    // The server has answered, but the bytes still have to cross the socket and be handled here;
    // the pause gives a wrong second signal time to appear.
    QTest::qWait(200);
    QCOMPARE(spy.count(), 1);
    reply->deleteLater();
}

void TestAppConfigServer::timeoutInterval_data()
{
    QTest::addColumn<int>("seconds");
    // The timer interval expected in milliseconds; -1 stands for no timer.
    QTest::addColumn<int>("interval");

    // Seconds times 1000 must fit in an int: 2147483 gives 2147483000, which fits, while 2147484
    // gives 2147484000, which is 353 above the maximum of 2147483647 and is therefore held at that
    // maximum.
    const int longest = std::numeric_limits<int>::max();
    QTest::newRow("no timeout") << 0 << -1;
    QTest::newRow("negative: no timeout") << -5 << -1;
    QTest::newRow("ten seconds") << 10 << 10000;
    QTest::newRow("largest that fits") << 2147483 << 2147483000;
    QTest::newRow("one second more waits the longest") << 2147484 << longest;
    // 4294968 * 1000 = 4294968000, and less 2^32 (4294967296) that leaves 704. A wrapped product
    // would look like a valid but very short timeout, which a check for negative values alone
    // would miss.
    QTest::newRow("would wrap to 704 ms") << 4294968 << longest;
    QTest::newRow("largest int") << longest << longest;
}

void TestAppConfigServer::timeoutInterval()
{
    QFETCH(int, seconds);
    QFETCH(int, interval);

    // There is no network reply behind this object, so the timer can be examined without any
    // traffic.
    KServerReply reply(nullptr, seconds, 1000);
    const QList<QTimer *> timers = reply.findChildren<QTimer *>();
    // No timer may exist at all here; one with a zero interval would fire at once instead of
    // waiting without end.
    if (interval < 0) {
        QVERIFY(timers.isEmpty());
        return;
    }
    QCOMPARE(timers.size(), 1);
    QVERIFY(timers.first()->isActive());
    QCOMPARE(timers.first()->interval(), interval);
}

void TestAppConfigServer::replySizeLimit_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");

    const QString kilobyte = m_server.url(QStringLiteral("/kilobyte"));
    QTest::newRow("body of exactly the limit is kept")
        << kilobyte << qint64(1000) << 200 << QByteArray(1000, 'k');
    // The limit is inclusive: 1000 bytes pass with a limit of 1000 and are refused with 999. A
    // refusal gives code 0, although the server itself answered with success.
    QTest::newRow("announced length one byte over is refused")
        << kilobyte << qint64(999) << 0 << QByteArray();
    // Neither of these ends by itself: with no timeout, only the limit can end them.
    QTest::newRow("5 GiB announced, refused before the body")
        << m_faults.url(QStringLiteral("/hugelength")) << qint64(1000) << 0 << QByteArray();
    QTest::newRow("endless body without a length, refused once past the limit")
        << m_faults.url(QStringLiteral("/hugebody")) << qint64(1000) << 0 << QByteArray();
    QTest::newRow("default limit lets the endless body run up to 64 MiB")
        << m_faults.url(QStringLiteral("/hugebody")) << ServerRequest().maxReplyBytes << 0
        << QByteArray();
}

void TestAppConfigServer::replySizeLimit()
{
    QFETCH(QString, url);
    QFETCH(qint64, limit);
    QFETCH(int, code);
    QFETCH(QByteArray, data);

    // The counter runs on over all rows, so the difference belongs to this one. With a limit of
    // 1000 it must stay below 1000 + 67108864 = 67109864 bytes.
    const qint64 streamedBefore = m_faults.bytesStreamed();
    ServerRequest limited = request(url, 0);
    limited.maxReplyBytes = limit;
    KServerReply *reply = KQtServerModel::instance()->get(limited);
    QSignalSpy spy(reply, &KServerReply::requestFinished);
    // Longer than the other waits, because the row with the default limit takes in up to 64 MiB
    // before it ends.
    QVERIFY(spy.wait(30000));
    QCOMPARE(spy.at(0).at(1).value<ServerErrorInfo>().code, code);
    QCOMPARE(spy.at(0).at(0).toByteArray(), data);
    // Refusing lets go of the connection; nothing more is reported after that.
    QTRY_COMPARE_WITH_TIMEOUT(m_faults.connectionsEnded(), m_faults.connectionsOpened(), 15000);
    // Gives signals still queued after the disconnect a chance to arrive before the count is
    // checked.
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
    // Taken as it arrived: what the server got rid of is the limit plus what the sockets on the
    // way hold, not whatever it could send before some later check.
    QVERIFY2(m_faults.bytesStreamed() - streamedBefore < limit + 64 * 1024 * 1024,
             qPrintable(QString::number(m_faults.bytesStreamed() - streamedBefore)));
    reply->deleteLater();
}

void TestAppConfigServer::headersAndPostBodyReachTheServer()
{
    ServerRequest get = request(m_server.url(QStringLiteral("/pic.png")));
    get.headers.insert(QStringLiteral("X-Second"), QStringLiteral("b\u00e9"));
    get.headers.insert(QStringLiteral("X-First"), QStringLiteral("a"));
    KServerReply *reply = KQtServerModel::instance()->get(get);
    QSignalSpy getSpy(reply, &KServerReply::requestFinished);
    QVERIFY(getSpy.wait(15000));
    QCOMPARE(m_server.lastHeader(QStringLiteral("/pic.png"), "X-First"), QByteArray("a"));
    // The character U+00E9 must arrive as the single byte E9, so header values are sent as
    // Latin-1; UTF-8 would give the two bytes C3 A9.
    QCOMPARE(m_server.lastHeader(QStringLiteral("/pic.png"), "X-Second"), QByteArray("b\xe9"));
    reply->deleteLater();

    ServerRequest post = request(m_server.url(QStringLiteral("/submit")));
    post.body = QByteArrayLiteral("{\"k\":1}");
    reply = KQtServerModel::instance()->post(post);
    QSignalSpy postSpy(reply, &KServerReply::requestFinished);
    QVERIFY(postSpy.wait(15000));
    QCOMPARE(postSpy.at(0).at(0).toByteArray(), QByteArrayLiteral("posted"));
    QCOMPARE(m_server.lastBody(QStringLiteral("/submit")), post.body);
    reply->deleteLater();
}

void TestAppConfigServer::sharedModelLivesUntilTerm()
{
    // A QPointer, so that the deletion can be seen: it turns null when the object is destroyed.
    QPointer<KQtServerModel> first = KQtServerModel::instance();
    QVERIFY(first);
    QCOMPARE(KQtServerModel::instance(), first.data());
    QPointer<KServerReply> pending = first->get(request(m_server.url(QStringLiteral("/pic.png"))));
    first->term();
    // Checked without going back to the event loop, so term() must delete the model at once and
    // not through a deferred delete.
    QVERIFY(!first);
    // Replies belong to the model and go with it.
    QVERIFY(!pending);
    // After term() the next call makes a new model, which later tests rely on.
    QVERIFY(KQtServerModel::instance());
}

void TestAppConfigServer::sharedObjectsEndAtQuit()
{
    // Twice: the objects made after a quit are hooked to it as well.
    for (int round = 0; round < 2; ++round) {
        QPointer<KQtServerModel> model = KQtServerModel::instance();
        QPointer<AppConfigLogger> logger = AppConfigLogger::instance();
        QVERIFY(model);
        QVERIFY(logger);
        // aboutToQuit is a private signal; the meta-object emits it as quitting would.
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit"));
        // The signal is handled within the call above, so both objects must be gone as soon as it
        // returns.
        QVERIFY(!model);
        QVERIFY(!logger);
    }
    QVERIFY(KQtServerModel::instance());
    QVERIFY(AppConfigLogger::instance());
}

void TestAppConfigServer::logGate_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("true") << QVariant(QStringLiteral("true")) << true;
    QTest::newRow("mixed case TrUe") << QVariant(QStringLiteral("TrUe")) << true;
    QTest::newRow("upper case TRUE") << QVariant(QStringLiteral("TRUE")) << true;
    // The word "true" is the one value that switches logging on: case is ignored, but numbers and
    // surrounding spaces are not accepted.
    QTest::newRow("1 is not true") << QVariant(QStringLiteral("1")) << false;
    QTest::newRow("false") << QVariant(QStringLiteral("false")) << false;
    QTest::newRow("true with spaces") << QVariant(QStringLiteral(" true ")) << false;
    QTest::newRow("missing") << QVariant() << false;
}

void TestAppConfigServer::logGate()
{
    QFETCH(QVariant, value);
    QFETCH(bool, enabled);
    setWriteLog(value);
    // The logger reads the setting when it is made; start a new one.
    AppConfigLogger::instance()->term();
    QCOMPARE(AppConfigLogger::instance()->isEnabled(), enabled);
}

void TestAppConfigServer::logLinesReachTheDebuggerOutput_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("written");
    QTest::newRow("mixed case true writes") << QStringLiteral("tRuE") << true;
    QTest::newRow("1 writes nothing") << QStringLiteral("1") << false;
}

void TestAppConfigServer::logLinesReachTheDebuggerOutput()
{
    QFETCH(QString, value);
    QFETCH(bool, written);
    // Stored before the helper starts, since its logger takes the setting from storage in a
    // process of its own.
    setWriteLog(value);

    // A separate process makes it possible to capture everything written to standard error and
    // compare it exactly.
    QProcess helper;
    helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/appconfighelper"),
                 { QStringLiteral("log"), dirs::officeHome(),
                   QStringLiteral("mode:0 file: -> getDataFromCache!") });
    QVERIFY(helper.waitForFinished(30000));
    QCOMPARE(helper.exitCode(), 0);
    const QByteArray output = helper.readAllStandardError();
    // The match includes the "appconfig " prefix and the line end; together with the next check it
    // shows that a line is closed by one newline and not two.
    QCOMPARE(output.contains("appconfig mode:0 file: -> getDataFromCache!\n"), written);
    QVERIFY(!output.contains("\n\n"));
    if (!written)
        QVERIFY(!output.contains("appconfig"));
}

void TestAppConfigServer::telemetryIsSampledOneInAThousand()
{
    // A fixed seed gives the same sequence of engine values on each run, so the count doesn't vary
    // from run to run.
    std::mt19937 counting(20240601u);
    int drawn = 0;
    for (int i = 0; i < 200000; ++i)
        drawn += KRequestTelemetry::sample(counting) ? 1 : 0;
    // One in a thousand of 200000 draws is 200 on average. The standard deviation is about 14, so
    // the bounds lie some 3.5 deviations away on either side.
    QVERIFY2(drawn > 150 && drawn < 250, qPrintable(QString::number(drawn)));

    // The events that reach the host telemetry are exactly the sampled ones.
    qRegisterMetaType<QHash<QString, QString>>();
    KDcInfoC *dcInfo = KCoreApplication::instance()->getDcInfo();
    QSignalSpy posted(dcInfo, &KDcInfoC::eventPosted);
    // Two engines with the same seed: the mirror foretells which posts get through. This holds as
    // long as post() draws from its engine just as sample() does; one extra draw would put the two
    // out of step.
    std::mt19937 engine(7u);
    std::mt19937 mirror(7u);
    int expected = 0;
    const QHash<QString, QString> fields { { QStringLiteral("type"), QStringLiteral("image") },
                                           { QStringLiteral("errorCode"), QStringLiteral("404") } };
    for (int i = 0; i < 5000; ++i) {
        expected += KRequestTelemetry::sample(mirror) ? 1 : 0;
        KRequestTelemetry::post(QStringLiteral("vas_appcenter_platform_datarequest"), fields,
                                engine);
    }
    // About 5 of the 5000 posts are expected. Without this check a run with no samples would
    // compare 0 with 0, and reading the first event below would have nothing to read.
    QVERIFY(expected > 0);
    QCOMPARE(posted.count(), expected);
    QCOMPARE(posted.at(0).at(0).toString(), QStringLiteral("vas_appcenter_platform_datarequest"));
    using Fields = QHash<QString, QString>;
    QCOMPARE(posted.at(0).at(1).value<Fields>(), fields);
}

ER_CONFIG_TEST_MAIN(TestAppConfigServer)
#include "tst_appconfigserver.moc"
