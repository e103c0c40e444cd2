// Tip pictures decoded at the size they are shown at, within the loader's budget of decoded
// pictures, and large ones off the GUI thread; the pictures come from a loopback server.

#include "configtestmain.h"
#include "httptestserver.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimageengine.h"
#include "images/vezuzedorudedimageloader.h"
#include "images/vezuzedorudedimageloadermgr.h"
#include "picturebytes.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// A single flat colour keeps the lossy JPEG predictable: the pixel read back can differ only
// slightly from the one filled in. RGB32 is used because JPEG stores no transparency.
QByteArray jpegBytes(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return encodedPicture(image, "JPEG");
}

} // namespace

class TestImageDecode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void decodedAtTheShownSize_data();
    void decodedAtTheShownSize();
    void decodedPicturesStayWithinTheBudget();
    void pictureNoWidgetShowsIsReleased();
    void largePictureIsDecodedOffTheGuiThread();
    void decodeForAnOlderSizeIsDropped();
    void managerGoesWhileAPictureDecodes();

private:
    HttpTestServer m_server;
    // Replaced for every test row, so decodedBytes() starts from nothing and can be compared with
    // the size of a single picture.
    std::unique_ptr<VEzuZedorudedImageLoaderMgr> m_mgr;
};

void TestImageDecode::initTestCase()
{
    QVERIFY(m_server.start());
}

void TestImageDecode::init()
{
    // The folder goes before the new manager exists; a picture left by an earlier row would
    // otherwise answer a request that the test expects to reach the server.
    QDir(VEzuZedorudedImageConfig::cacheDirPath()).removeRecursively();
    m_mgr.reset(new VEzuZedorudedImageLoaderMgr);
}

void TestImageDecode::cleanup()
{
    m_mgr.reset();
}

// The expected size is the smallest that covers the tip with the proportions kept, but not above
// the original. For 1000x800 in 360x200 the factors are 0.36 and 0.25; the larger gives 360x288.
// For 3000x1000 they are 0.12 and 0.2, which gives 600x200. For 800x100 they are 0.45 and 2, so
// covering would mean enlarging and the picture stays as it is.
void TestImageDecode::decodedAtTheShownSize_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("decoded");
    const QSize tip(360, 200);
    QTest::newRow("large PNG covers the tip")
        << pngBytes(1000, 800, qRgb(255, 0, 0)) << tip << QSize(360, 288);
    QTest::newRow("large JPEG covers the tip")
        << jpegBytes(3000, 1000, qRgb(255, 0, 0)) << tip << QSize(600, 200);
    QTest::newRow("picture of the tip's size")
        << pngBytes(360, 200, qRgb(255, 0, 0)) << tip << QSize(360, 200);
    QTest::newRow("small picture is not enlarged")
        << pngBytes(4, 3, qRgb(255, 0, 0)) << tip << QSize(4, 3);
    QTest::newRow("wider only") << pngBytes(800, 100, qRgb(255, 0, 0)) << tip << QSize(800, 100);
    QTest::newRow("no size asked")
        << pngBytes(1000, 800, qRgb(255, 0, 0)) << QSize() << QSize(1000, 800);
}

void TestImageDecode::decodedAtTheShownSize()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, shown);
    QFETCH(QSize, decoded);
    // The hash turns the row's tag, which has spaces, into a plain path component. The JPEG row is
    // served under a .png name too.
    const QString path
        = QStringLiteral("/sized/%1.png").arg(qHash(QString::fromLatin1(QTest::currentDataTag())));
    m_server.setContent(path, bytes);
    const QString url = m_server.url(path);
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    QVERIFY(m_mgr->image(url, shown).isNull());
    QVERIFY(announced.wait(15000));
    // One announcement is enough for pictures of these sizes: this call already has the decoded
    // result, where the 3000x3000 one in largePictureIsDecodedOffTheGuiThread needs a second.
    const QImage image = m_mgr->image(url, shown);
    QCOMPARE(image.size(), decoded);
    // JPEG is lossy: red, give or take.
    const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
    QVERIFY2(qRed(centre) > 230 && qGreen(centre) < 30 && qBlue(centre) < 30,
             qPrintable(QString::number(centre, 16)));
    // Only the scaled picture may count. At four bytes a pixel the 1000x800 row costs 360 * 288 *
    // 4 = 414,720 bytes instead of 3,200,000.
    QCOMPARE(m_mgr->loader()->decodedBytes(), image.sizeInBytes());
}

void TestImageDecode::decodedPicturesStayWithinTheBudget()
{
    VEzuZedorudedImageLoader *loader = m_mgr->loader();
    // 67,108,864 bytes: four pictures of 2000 * 2000 * 4 = 16,000,000 bytes fit, a fifth would
    // bring the total to 80,000,000.
    QCOMPARE(loader->decodedBudget(), qint64(64) * 1024 * 1024);
    // 16 MB each once decoded: the budget holds four.
    const int count = 12;
    QStringList urls;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("/large/%1.png").arg(i);
        // The red part differs per picture, 0 for the first and 110 for the last, so the pixel
        // check at the end can tell which one came back.
        m_server.setContent(path, pngBytes(2000, 2000, qRgb(10 * i, 0, 255)), "image/png");
        urls << m_server.url(path);
    }
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    for (int i = 0; i < count; ++i) {
        announced.clear();
        QVERIFY(m_mgr->image(urls.at(i)).isNull());
        QVERIFY(announced.wait(15000));
        const QImage image = m_mgr->image(urls.at(i));
        QCOMPARE(image.size(), QSize(2000, 2000));
        QVERIFY2(loader->decodedBytes() <= loader->decodedBudget(),
                 qPrintable(QString::number(loader->decodedBytes())));
        QCOMPARE(m_server.requestCount(QStringLiteral("/large/%1.png").arg(i)), 1);
    }
    // Keeps the test from passing with a loader that releases too much: more than 33,554,432 bytes
    // must remain, which takes at least three of these pictures.
    QVERIFY(loader->decodedBytes() > loader->decodedBudget() / 2);
    // The engines of released pictures go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!loader->engine(urls.first()));
    QVERIFY(loader->engine(urls.last()));

    // The first picture was released long ago: asked again, it comes back from the cache.
    announced.clear();
    QVERIFY(m_mgr->image(urls.first()).isNull());
    QVERIFY(announced.wait(15000));
    const QImage again = m_mgr->image(urls.first());
    QCOMPARE(again.size(), QSize(2000, 2000));
    QCOMPARE(again.pixel(0, 0), qRgb(0, 0, 255));
    QCOMPARE(m_server.requestCount(QStringLiteral("/large/0.png")), 1);
    QVERIFY(loader->decodedBytes() <= loader->decodedBudget());
}

// Viewers are counted per URL by pictureShown and pictureHidden. The engine may go only when the
// count is still zero once the event loop runs, which is why the test drives the events by hand
// between its steps.
void TestImageDecode::pictureNoWidgetShowsIsReleased()
{
    const QString path = QStringLiteral("/shown/one.png");
    m_server.setContent(path, pngBytes(20, 10, qRgb(1, 2, 3)), "image/png");
    const QString url = m_server.url(path);
    VEzuZedorudedImageLoader *loader = m_mgr->loader();
    // Two tips show it.
    m_mgr->pictureShown(url);
    m_mgr->pictureShown(url);
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    QVERIFY(m_mgr->image(url).isNull());
    QVERIFY(announced.wait(15000));
    QCOMPARE(m_mgr->image(url).size(), QSize(20, 10));

    m_mgr->pictureHidden(url);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(loader->engine(url), "the other tip still shows it");
    // A tip moving on hides and shows it again in one turn: it stays.
    m_mgr->pictureHidden(url);
    // The count goes 1, 0, 1 before any event is processed; a release done directly inside
    // pictureHidden would throw the decoded picture away here.
    m_mgr->pictureShown(url);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(loader->engine(url));
    QCOMPARE(loader->decodedBytes(), QImage(20, 10, QImage::Format_ARGB32).sizeInBytes());

    m_mgr->pictureHidden(url);
    QCOMPARE(loader->viewerCount(url), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!loader->engine(url), 15000);
    QCOMPARE(loader->decodedBytes(), qint64(0));

    // Shown again, it comes from the cache, not the server.
    announced.clear();
    m_mgr->pictureShown(url);
    QVERIFY(m_mgr->image(url).isNull());
    QVERIFY(announced.wait(15000));
    QCOMPARE(m_mgr->image(url).pixel(0, 0), qRgb(1, 2, 3));
    QCOMPARE(m_server.requestCount(path), 1);
    m_mgr->pictureHidden(url);
}

// Two announcements come for a large picture: the first when its file has arrived, the second when
// the decode started by the next image() call is done. Clearing the spy between them lets the
// count tell that two asks gave one result.
void TestImageDecode::largePictureIsDecodedOffTheGuiThread()
{
    const QString path = QStringLiteral("/slow/large.png");
    m_server.setContent(path, pngBytes(3000, 3000, qRgb(0, 200, 0)), "image/png");
    const QString url = m_server.url(path);
    const QSize tip(360, 200);
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    QVERIFY(m_mgr->image(url, tip).isNull());
    QVERIFY(announced.wait(15000));
    // Arrived: its decode is handed to the loader's thread, and nothing is shown meanwhile.
    announced.clear();
    QVERIFY(m_mgr->image(url, tip).isNull());
    VEzuZedorudedImageEngine *engine = m_mgr->loader()->engine(url);
    QVERIFY(engine && engine->isDecoding());
    QCOMPARE(m_mgr->loader()->decodedBytes(), qint64(0));
    // Asked again meanwhile, it starts no second decode.
    QVERIFY(m_mgr->image(url, tip).isNull());
    QVERIFY(announced.wait(15000));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.constFirst().constFirst().toString(), url);
    QVERIFY(!engine->isDecoding());
    const QImage image = m_mgr->image(url, tip);
    QCOMPARE(image.size(), QSize(360, 360));
    QCOMPARE(image.pixel(180, 180), qRgb(0, 200, 0));
    QCOMPARE(m_mgr->loader()->decodedBytes(), image.sizeInBytes());
    QCOMPARE(m_server.requestCount(path), 1);
}

void TestImageDecode::decodeForAnOlderSizeIsDropped()
{
    const QString path = QStringLiteral("/slow/resized.png");
    m_server.setContent(path, pngBytes(4000, 2000, qRgb(0, 0, 200)), "image/png");
    const QString url = m_server.url(path);
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    // imagePath() fetches the file without naming a size, so the first decode is the one started
    // for 100x100 below.
    m_mgr->imagePath(url);
    QVERIFY(announced.wait(15000));
    QVERIFY(m_mgr->image(url, QSize(100, 100)).isNull());
    // The tip grew before the first decode was done: only the new size is announced.
    QVERIFY(m_mgr->image(url, QSize(400, 300)).isNull());
    // No event has been processed since the two asks, so this drops just the arrival's
    // announcement. The 100x100 result, which would measure 200x100, must then pass unannounced.
    announced.clear();
    QVERIFY(announced.wait(15000));
    QCOMPARE(announced.count(), 1);
    // 4000x2000 over 400x300 has the factors 0.1 and 0.15; the larger gives 600x300.
    QCOMPARE(m_mgr->image(url, QSize(400, 300)).size(), QSize(600, 300));
}

void TestImageDecode::managerGoesWhileAPictureDecodes()
{
    const QString path = QStringLiteral("/slow/abandoned.png");
    m_server.setContent(path, pngBytes(3000, 3000, qRgb(200, 0, 0)), "image/png");
    const QString url = m_server.url(path);
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    m_mgr->imagePath(url);
    QVERIFY(announced.wait(15000));
    QVERIFY(m_mgr->image(url, QSize(360, 200)).isNull());
    // QPointer turns null when the engine is destroyed, which is how the check after the reset can
    // look at it without touching freed memory.
    QPointer<VEzuZedorudedImageEngine> engine = m_mgr->loader()->engine(url);
    QVERIFY(engine && engine->isDecoding());
    // The loader waits for its task, which posts its result to the engine meanwhile; the
    // result goes with the engine, and the sanitizers find no access to what was freed.
    m_mgr.reset();
    QVERIFY(!engine);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_mgr.reset(new VEzuZedorudedImageLoaderMgr);
}

ER_CONFIG_TEST_MAIN(TestImageDecode)
#include "tst_imagedecode.moc"
