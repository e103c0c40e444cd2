#include "appconfig/kqtservermodel.h"
#include "cachefiles.h"
#include "configtestmain.h"
#include "httptestserver.h"
#include "imagecachehelperrun.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimageengine.h"
#include "images/vezuzedorudedimageloader.h"
#include "images/vezuzedorudedimageloadermgr.h"
#include "images/vezuzedorudedpicturedecoder.h"
#include "picturebytes.h"
#include "usersetting.h"

#include <corvalite/kdirs.h>

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

const QSize Tip(360, 200);

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small picture whose header announces width x height: a decoder believing it would reserve
// the announced pixels before reading a row.
QByteArray pngAnnouncing(int width, int height)
{
    QByteArray bytes = pngBytes(8, 8, qRgb(1, 2, 3));
    // Signature (8), IHDR length (4), then "IHDR", width and height, big-endian.
    qToBigEndian(quint32(width), bytes.data() + 16);
    qToBigEndian(quint32(height), bytes.data() + 20);
    qToBigEndian(crc32(bytes.mid(12, 17)), bytes.data() + 29);
    return bytes;
}

// A decoding thread like the loader's, held by a task until open(): whatever is handed to it
// meanwhile waits, however fast the machine.
class GatedThreads
{
public:
    GatedThreads()
    {
        m_pool.setMaxThreadCount(1);
        m_pool.start([this]() { m_gate.acquire(); });
    }
    ~GatedThreads()
    {
        open();
        m_pool.waitForDone();
    }
    void open()
    {
        if (m_open)
            return;
        m_open = true;
        m_gate.release();
    }
    QThreadPool *pool() { return &m_pool; }

private:
    QSemaphore m_gate;
    QThreadPool m_pool;
    bool m_open = false;
};

// The model's signals in the order they come, each with the state bits it was sent with.
std::shared_ptr<QStringList> recordSignals(KConfigModel *model, QObject *context)
{
    auto heard = std::make_shared<QStringList>();
    const auto note = [model, heard](const QString &what) {
        heard->append(what + QStringLiteral(" 0x") + QString::number(model->state(), 16));
    };
    QObject::connect(model, &KConfigModel::loadFinished, context,
                     [note]() { note(QStringLiteral("loadFinished")); });
    QObject::connect(model, &KConfigModel::dataFilePathFinished, context,
                     [note]() { note(QStringLiteral("dataFilePathFinished")); });
    QObject::connect(model, &KConfigModel::updateOnlyFinished, context, [note](bool ok) {
        note(QStringLiteral("updateOnlyFinished(%1)").arg(ok ? 1 : 0));
    });
    QObject::connect(model, &KConfigModel::updateCacheFinished, context, [note](bool ok) {
        note(QStringLiteral("updateCacheFinished(%1)").arg(ok ? 1 : 0));
    });
    return heard;
}

} // namespace

// A downloaded picture is checked before it is cached; one that would hold the GUI thread for
// several frames is checked on the loader's thread instead, and the model goes on as it would
// have at once.
class TestImageCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void downloadIsTakenAsBefore_data();
    void downloadIsTakenAsBefore();
    void refusedDownloads_data();
    void refusedDownloads();
    void stepLinesOfALargeDownload();
    void engineGoesWhileItsDownloadIsChecked();
    void managerGoesWhileADownloadIsChecked();

private:
    HttpTestServer m_server;
    QByteArray m_large;
};

void TestImageCheck::initTestCase()
{
    QVERIFY(m_server.start());
    // Nine million pixels: past what a tip decodes on the GUI thread.
    m_large = pngBytes(3000, 3000, qRgb(0, 150, 0));
    QVERIFY(vezuzedoruded::decodesSlowly(m_large));
}

void TestImageCheck::init()
{
    QDir(VEzuZedorudedImageConfig::cacheDirPath()).removeRecursively();
}

void TestImageCheck::cleanup()
{
    usersetting::set(QStringLiteral("kappconfig/isWriteLog"), QVariant());
}

void TestImageCheck::downloadIsTakenAsBefore_data()
{
    QTest::addColumn<QByteArray>("served");
    QTest::addColumn<bool>("onWorker");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("small picture, checked at once")
        << pngBytes(300, 200, qRgb(0, 150, 0)) << false << QSize(300, 200);
    QTest::newRow("large picture, checked on the decoding thread")
        << m_large << true << QSize(360, 360);
}

void TestImageCheck::downloadIsTakenAsBefore()
{
    QFETCH(QByteArray, served);
    QFETCH(bool, onWorker);
    QFETCH(QSize, shown);
    const QString path = QStringLiteral("/taken/%1.png").arg(onWorker ? 1 : 0);
    m_server.setContent(path, served, "image/png");
    const QString url = m_server.url(path);
    GatedThreads threads;
    VEzuZedorudedImageEngine engine(url, url, threads.pool());
    QSignalSpy announced(&engine, &VEzuZedorudedImageEngine::updateImage);
    engine.load();
    VEzuZedorudedImageConfig *config = engine.config();
    const std::shared_ptr<QStringList> heard = recordSignals(config, &engine);
    int turns = 0;
    QTimer turn;
    connect(&turn, &QTimer::timeout, this, [&turns]() { ++turns; });
    turn.start(0);

    if (onWorker) {
        // The download has arrived and waits for the held thread: the model has said nothing
        // yet, and the GUI thread goes on turning.
        QTRY_VERIFY_WITH_TIMEOUT(config->isCheckingDownload(), 15000);
        QVERIFY(heard->isEmpty());
        QCOMPARE(config->state(), quint32(KConfigModel::Loading | KConfigModel::CacheFailed));
        const int turnsAtArrival = turns;
        QTRY_VERIFY(turns > turnsAtArrival + 5);
        // Asked again meanwhile, the model starts nothing new.
        engine.load();
        engine.load();
        QVERIFY(engine.image(Tip).isNull());
        QCOMPARE(m_server.requestCount(path), 1);
        QVERIFY(heard->isEmpty());
        threads.open();
    }
    QVERIFY(announced.wait(15000));
    QVERIFY(!config->isCheckingDownload());
    const QStringList expected {
        QStringLiteral("loadFinished 0x110010"),
        QStringLiteral("dataFilePathFinished 0x110010"),
        QStringLiteral("updateOnlyFinished(1) 0x110010"),
        QStringLiteral("dataFilePathFinished 0x110010"),
        QStringLiteral("updateCacheFinished(1) 0x100010"),
    };
    QCOMPARE(*heard, expected);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(engine.imagePath(), VEzuZedorudedImageConfig::cacheFilePathOf(url));
    QCOMPARE(readFileBytes(VEzuZedorudedImageConfig::cacheFilePathOf(url)), served);
    QVERIFY(QFile::exists(cachefiles::infoPath(VEzuZedorudedImageConfig::cacheFilePathOf(url))));
    QCOMPARE(m_server.requestCount(path), 1);
    // A small picture never waited for the held thread.
    threads.open();

    QImage image = engine.image(Tip);
    if (image.isNull()) {
        QVERIFY(onWorker);
        QVERIFY(announced.wait(15000));
        image = engine.image(Tip);
    }
    QCOMPARE(image.size(), shown);
    QCOMPARE(image.pixel(image.width() / 2, image.height() / 2), qRgb(0, 150, 0));
}

void TestImageCheck::refusedDownloads_data()
{
    QTest::addColumn<QByteArray>("served");
    QTest::addColumn<bool>("onWorker");
    QTest::newRow("header announces more than any tip allows")
        << pngAnnouncing(9000, 9000) << false;
    QTest::newRow("page served as a picture")
        << QByteArrayLiteral("<!DOCTYPE html><html><body>Sign in</body></html>") << false;
    QTest::newRow("large picture cut short") << m_large.left(m_large.size() / 2) << true;
}

void TestImageCheck::refusedDownloads()
{
    QFETCH(QByteArray, served);
    QFETCH(bool, onWorker);
    const QString path = QStringLiteral("/refused/%1.png")
                             .arg(qHash(QString::fromLatin1(QTest::currentDataTag())));
    m_server.setContent(path, served, "image/png");
    const QString url = m_server.url(path);
    GatedThreads threads;
    VEzuZedorudedImageEngine engine(url, url, threads.pool());
    QSignalSpy announced(&engine, &VEzuZedorudedImageEngine::updateImage);
    engine.load();
    VEzuZedorudedImageConfig *config = engine.config();
    QSignalSpy loaded(config, &KConfigModel::loadFinished);
    QSignalSpy updated(config, &KConfigModel::updateOnlyFinished);
    QSignalSpy written(config, &KConfigModel::updateCacheFinished);
    if (onWorker) {
        QTRY_VERIFY_WITH_TIMEOUT(config->isCheckingDownload(), 15000);
        QCOMPARE(loaded.count(), 0);
        threads.open();
    }
    // Refused at once, the load ends while the thread is still held: nothing was decoded there.
    QVERIFY(loaded.wait(15000));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.at(0).at(0).toBool(), false);
    QVERIFY(config->state() & KConfigModel::ServerFailed);
    QCOMPARE(written.count(), 0);
    QCOMPARE(announced.count(), 0);
    QCOMPARE(engine.imagePath(), QString());
    QVERIFY(engine.image(Tip).isNull());
    QVERIFY(!QFile::exists(VEzuZedorudedImageConfig::cacheFilePathOf(url)));
    QCOMPARE(m_server.requestCount(path), 1);
}

void TestImageCheck::stepLinesOfALargeDownload()
{
    // Another host process with the loader's own thread: the same lines as a small download.
    const QString path = QStringLiteral("/lines/large.png");
    m_server.setContent(path, m_large, "image/png");
    const QString url = m_server.url(path);
    usersetting::set(QStringLiteral("kappconfig/isWriteLog"), QStringLiteral("true"));
    const QString prefix = QStringLiteral("appconfig mode:0 file: -> ");
    QCOMPARE(imageCacheHelperStepLines({ QStringLiteral("fetch"), dirs::officeHome(), url }),
             QStringList({ prefix + QStringLiteral("getDataFromCache!"),
                           prefix + QStringLiteral("get cache Failed!"),
                           prefix + QStringLiteral("getDataFromServer!"),
                           prefix + QStringLiteral("server succeeded with url(%1)!").arg(url),
                           prefix + QStringLiteral("start update cache!"),
                           prefix + QStringLiteral("update cache succeeded!") }));
    QCOMPARE(readFileBytes(VEzuZedorudedImageConfig::cacheFilePathOf(url)), m_large);
}

void TestImageCheck::engineGoesWhileItsDownloadIsChecked()
{
    const QString path = QStringLiteral("/gone/engine.png");
    m_server.setContent(path, m_large, "image/png");
    const QString url = m_server.url(path);
    GatedThreads threads;
    auto *engine = new VEzuZedorudedImageEngine(url, url, threads.pool());
    engine->load();
    QPointer<VEzuZedorudedImageConfig> config = engine->config();
    QTRY_VERIFY_WITH_TIMEOUT(config && config->isCheckingDownload(), 15000);
    delete engine;
    QVERIFY(!config);
    // The check runs to its end with nobody to take it; the sanitizers find no access to what
    // was freed.
    threads.open();
    threads.pool()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!QFile::exists(VEzuZedorudedImageConfig::cacheFilePathOf(url)));
}

void TestImageCheck::managerGoesWhileADownloadIsChecked()
{
    const QString path = QStringLiteral("/gone/manager.png");
    m_server.setContent(path, m_large, "image/png");
    const QString url = m_server.url(path);
    auto manager = std::make_unique<VEzuZedorudedImageLoaderMgr>();
    QVERIFY(manager->image(url, Tip).isNull());
    QPointer<VEzuZedorudedImageConfig> config = manager->loader()->engine(url)->config();
    auto *network = KQtServerModel::instance()->findChild<QNetworkAccessManager *>();
    QVERIFY(network);
    // Posted when the reply ends, so it comes after the model has taken the reply and before
    // the check's result, which is posted only once the check is done.
    bool wasChecking = false;
    bool checked = false;
    connect(network, &QNetworkAccessManager::finished, this, [&]() {
        QMetaObject::invokeMethod(
            this,
            [&]() {
                wasChecking = config && config->isCheckingDownload();
                // The loader waits for its thread: nothing of the module runs past its end.
                manager.reset();
                checked = true;
            },
            Qt::QueuedConnection);
    });
    QTRY_VERIFY_WITH_TIMEOUT(checked, 15000);
    disconnect(network, &QNetworkAccessManager::finished, this, nullptr);
    QVERIFY(wasChecking);
    QVERIFY(!config);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!QFile::exists(VEzuZedorudedImageConfig::cacheFilePathOf(url)));
}

ER_CONFIG_TEST_MAIN(TestImageCheck)
#include "tst_imagecheck.moc"
