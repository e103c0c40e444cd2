#include "cachefiles.h"
#include "configtestmain.h"
#include "faultserver.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimageengine.h"
#include "images/vezuzedorudedimageloader.h"
#include "images/vezuzedorudedimageloadermgr.h"
#include "picturebytes.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Short enough that the rows that can only end by the timeout keep the test at seconds.
constexpr int TimeoutSeconds = 1;
// What a finish may take beyond the timeout on a loaded two-core machine.
constexpr int MarginMs = 5000;

} // namespace

// Every way a picture server can go wrong, against a real loopback server: each load ends
// exactly once, within the request's timeout and a margin, and only a picture is cached.
class TestImageFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void oneFinishAndNothingButPicturesCached_data();
    void oneFinishAndNothingButPicturesCached();

private:
    FaultServer m_server;
};

void TestImageFaults::initTestCase()
{
    m_server.setPicture(pngBytes(6, 4));
    QVERIFY(m_server.start());
}

void TestImageFaults::init()
{
    QDir(VEzuZedorudedImageConfig::cacheDirPath()).removeRecursively();
}

void TestImageFaults::cleanupTestCase()
{
    m_server.stop();
}

void TestImageFaults::oneFinishAndNothingButPicturesCached_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("picture");

    QTest::newRow("silent server") << QStringLiteral("/silent") << false;
    QTest::newRow("dripping slower than the timeout") << QStringLiteral("/drip") << false;
    QTest::newRow("connection reset") << QStringLiteral("/reset") << false;
    QTest::newRow("404 with a body") << QStringLiteral("/notfound") << false;
    QTest::newRow("empty 200") << QStringLiteral("/empty") << false;
    QTest::newRow("redirect loop") << QStringLiteral("/redirect") << false;
    // A redirect is never followed, whichever major's HTTP client runs.
    QTest::newRow("redirect to a picture") << QStringLiteral("/moved") << false;
    QTest::newRow("5 GiB Content-Length") << QStringLiteral("/hugelength") << false;
    QTest::newRow("endless body") << QStringLiteral("/hugebody") << false;
    QTest::newRow("HTML served as a picture") << QStringLiteral("/page.png") << false;
    QTest::newRow("a picture") << QStringLiteral("/picture.png") << true;
}

void TestImageFaults::oneFinishAndNothingButPicturesCached()
{
    QFETCH(QString, path);
    QFETCH(bool, picture);

    const QString url = m_server.url(path);
    VEzuZedorudedImageLoaderMgr mgr;
    QSignalSpy announced(&mgr, &VEzuZedorudedImageLoaderMgr::updateImage);
    const qint64 streamedBefore = m_server.bytesStreamed();
    QElapsedTimer clock;
    clock.start();
    mgr.imagePath(url);
    VEzuZedorudedImageConfig *config = mgr.loader()->engine(url)->config();
    config->setRequestTimeout(TimeoutSeconds);
    QSignalSpy loaded(config, &KConfigModel::loadFinished);
    QSignalSpy answered(config, &KConfigModel::updateOnlyFinished);
    QSignalSpy written(config, &KConfigModel::updateCacheFinished);

    const int bound = TimeoutSeconds * 1000 + MarginMs;
    QVERIFY(loaded.wait(bound));
    if (picture)
        QVERIFY(written.wait(int(qMax(qint64(1), qint64(bound - clock.elapsed())))));
    // Whatever the client still held is let go; nothing more may be reported after that. How
    // soon the server notices depends on the machine's load, not on the client.
    QTRY_COMPARE_WITH_TIMEOUT(m_server.connectionsEnded(), m_server.connectionsOpened(), 30000);
    QCoreApplication::processEvents();
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.at(0).at(0).toBool(), picture);
    QCOMPARE(announced.count(), picture ? 1 : 0);

    const QString cached = config->cacheFilePath();
    QCOMPARE(QFile::exists(cached), picture);
    QCOMPARE(QFile::exists(cachefiles::infoPath(cached)), picture);
    if (picture) {
        QCOMPARE(mgr.image(url).size(), QSize(6, 4));
        QCOMPARE(mgr.imagePath(url), cached);
    } else {
        QVERIFY(mgr.image(url).isNull());
        QCOMPARE(mgr.imagePath(url), QString());
    }
    // The endless body was given up near the limit, not read to the end of the timeout.
    QVERIFY2(m_server.bytesStreamed() - streamedBefore
                 < VEzuZedorudedImageConfig::MaxPictureBytes + 64 * 1024 * 1024,
             qPrintable(QString::number(m_server.bytesStreamed() - streamedBefore)));
}

ER_CONFIG_TEST_MAIN(TestImageFaults)
#include "tst_imagefaults.moc"
