// The tip button command and the tip media widget's pictures: through the shared picture manager
// from a real HTTP server on 127.0.0.1 into the temporary home's cache.
#include "commands/kapppanelcommandwidget.h"
#include "commands/kapppaneltipcommand.h"
#include "commands/kapppaneltipstackedwidget.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimageengine.h"
#include "images/vezuzedorudedimageloader.h"
#include "images/vezuzedorudedimageloadermgr.h"
#include "look/kaddinlook.h"
#include "picturebytes.h"
#include "tipfixture.h"

#include <corvalite/kdirs.h>
#include <corvalite/kproduct.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Gives an empty array when the file cannot be opened; initTestCase() checks for that, so the
// animation tests do not start without their data.
QByteArray gifBytes()
{
    QFile file(QStringLiteral(ER_SOURCE_DIR "/examples/pictures/tip_ocr.gif"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test publishes bytes on the fixture's server, creates a tip for their URL and follows its
// pictureState() and placeholder() from loading to a still picture, an animation or the
// unavailable picture. Arrival is observed through the shared manager's updateImage signal, with
// the spy made before the tip where its result is examined. Manager, cache and server outlast the
// single test, so the tests use separate paths, and a request count of 1 shows that a picture was
// fetched once.
class TestCommandsTip
    : public QObject
    , private TipFixture
{
    Q_OBJECT
public:
    TestCommandsTip()
        : TipFixture("tst_commands_tip")
    { }

private Q_SLOTS:
    void initTestCase();
    // Both init() and cleanup() reset the mode, so a test starts from the same one whatever ran
    // before it.
    void init();
    void cleanup();

    void tipCommandIsAPlainPanelButton();
    void arrivingPicture_data();
    void arrivingPicture();
    void largePictureShowsLoadingUntilDecoded();
    void hiddenTipReleasesItsPicture();
    void animationThatCannotBeStoredShowsItsFirstFrame();
    void otherNamesLeaveTheTip();
    void unusablePictureShowsItIsUnavailable_data();
    void unusablePictureShowsItIsUnavailable();

private:
    // Waits until the shared manager has finished the picture's load, whatever its result.
    bool waitForLoad(const QString &url);
};

void TestCommandsTip::initTestCase()
{
    initCase();
    QVERIFY(!gifBytes().isEmpty());
}

void TestCommandsTip::init()
{
    resetMode();
}

void TestCommandsTip::cleanup()
{
    resetMode();
}

// Returns false when the URL has no engine or no config, or when the signal does not come within
// the spy's default timeout. True says that the load is over, not that it succeeded.
bool TestCommandsTip::waitForLoad(const QString &url)
{
    VEzuZedorudedImageLoaderMgr *manager = VEzuZedorudedImageLoaderMgr::instance();
    VEzuZedorudedImageEngine *engine = manager->loader()->engine(url);
    if (!engine || !engine->config())
        return false;
    // Asked before waiting, because a spy does not see a signal sent before it existed: a state
    // other than 0 or a known data file counts as finished.
    if (engine->config()->state() != 0 || !engine->config()->dataFilePath().isEmpty())
        return true;
    QSignalSpy finished(engine->config(), &KConfigModel::dataFilePathFinished);
    return finished.wait();
}

void TestCommandsTip::tipCommandIsAPlainPanelButton()
{
    KAppPanelTipCommand tip(nullptr, nullptr);
    QVERIFY(!tip.isVisible());
    tip.setText(QStringLiteral("Resume tips"));
    tip.setProperty("tipPicName", QStringLiteral("http://pictures.test/resume.png"));
    // Cloned without a parent, so the test owns the copy. The picture's name is a dynamic property
    // and has to come along with the text.
    std::unique_ptr<KCommand> copy(tip.clone(nullptr, nullptr));
    QVERIFY(qobject_cast<KAppPanelTipCommand *>(copy.get()));
    QCOMPARE(copy->text(), QStringLiteral("Resume tips"));
    QCOMPARE(copy->property("tipPicName").toString(),
             QStringLiteral("http://pictures.test/resume.png"));

    // Declared after tip and so destroyed before it: the widgets it holds go while their command
    // still exists.
    QWidget parent;
    auto *button = qobject_cast<KAppPanelCommandWidget *>(tip.requestWidget(&parent));
    QVERIFY(button);
    QCOMPARE(button->command(), &tip);
    QVERIFY(button->isPlainPaint());
}

// The rows use different paths, because a picture cached by an earlier row would arrive without
// the single request the test counts.
void TestCommandsTip::arrivingPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("state");

    const QByteArray png = pngBytes(QSize(64, 36), Qt::darkCyan);
    QTest::newRow("still picture")
        << QStringLiteral("/arrive_still.png") << png << QStringLiteral("still");
    // PNG bytes under a name ending in .gif: the test expects a still picture of 64 x 36, so this
    // name must not lead to an animation.
    QTest::newRow("two dots in the name count as still")
        << QStringLiteral("/arrive_two.dots.gif") << png << QStringLiteral("still");
    QTest::newRow("animated picture")
        << QStringLiteral("/arrive_anim.gif") << gifBytes() << QStringLiteral("animated");
    // The suffix has to be compared without regard to case.
    QTest::newRow("animated, suffix in capitals")
        << QStringLiteral("/arrive_caps.GIF") << gifBytes() << QStringLiteral("animated");
}

void TestCommandsTip::arrivingPicture()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(QString, state);

    m_server.setContent(path, content);
    const QString url = m_server.url(path);
    // Made before the tip, so that no arrival can slip by before anyone listens.
    QSignalSpy arrived(VEzuZedorudedImageLoaderMgr::instance(),
                       &VEzuZedorudedImageLoaderMgr::updateImage);
    auto tip = newTip(url);
    // Not cached yet: the loading placeholder shows and nothing plays.
    QCOMPARE(tip->pictureState(), QStringLiteral("placeholder"));
    QCOMPARE(tip->placeholder(), QStringLiteral("loading"));
    QVERIFY(shown(*tip, "pictureLabel"));
    QVERIFY(!shown(*tip, "movieLabel"));

    QVERIFY(arrived.wait());
    QCOMPARE(arrived.constFirst().constFirst().toString(), url);
    // The widget refreshed by itself when the manager named its picture.
    QCOMPARE(tip->pictureState(), state);
    // The state can also be read as a property, which must agree with the getter.
    QCOMPARE(tip->property("pictureState").toString(), state);
    QCOMPARE(tip->placeholder(), QString());
    // One request served the whole path from the placeholder to the picture on display.
    QCOMPARE(m_server.requestCount(path), 1);
    const bool animated = state == QLatin1String("animated");
    QCOMPARE(shown(*tip, "movieLabel"), animated);
    QCOMPARE(shown(*tip, "pictureLabel"), !animated);
    if (animated) {
        QMovie *movie = label(*tip, "movieLabel")->movie();
        QVERIFY(movie);
        QCOMPARE(movie->state(), QMovie::Running);
        // The animation plays from the cached file, which is why it depends on the picture having
        // been stored.
        QCOMPARE(movie->fileName(), VEzuZedorudedImageLoaderMgr::instance()->imagePath(url));
        // The frames are decoded at the tip's size (the file's are 360 x 200), not as stored.
        QCOMPARE(movie->scaledSize(), tip->size());
        // The first frame may take a while to decode, hence the retries for up to ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(movie->currentImage().size(), tip->size(), 10000);
        // The same picture on display keeps its animation across refreshes, and a tip that
        // grows has its next frames decoded at the new size.
        const QSize grown(300, 168);
        tip->resize(grown);
        tip->refreshTip();
        // The same QMovie object means that the animation was kept and not started afresh.
        QCOMPARE(label(*tip, "movieLabel")->movie(), movie);
        QCOMPARE(movie->scaledSize(), grown);
        QTRY_COMPARE_WITH_TIMEOUT(movie->currentImage().size(), grown, 10000);
    } else {
        const QPixmap pixmap = label(*tip, "pictureLabel")->pixmap(Qt::ReturnByValue);
        // The picture is smaller than the tip and is not scaled up.
        QCOMPARE(pixmap.size(), QSize(64, 36));
        // Rounded corners: the corner pixel is clipped away, the middle is the picture's.
        const QImage drawn = pixmap.toImage();
        QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
        QCOMPARE(drawn.pixelColor(32, 18), QColor(Qt::darkCyan));
    }
    // Overlay stays off for a picture tip.
    QVERIFY(!shown(*tip, "maskLabel"));
    QVERIFY(!shown(*tip, "playLabel"));
}

void TestCommandsTip::largePictureShowsLoadingUntilDecoded()
{
    const QString path = QStringLiteral("/arrive_large.png");
    // Large enough that decoding is not done by the time the arrival is announced, which the
    // placeholder checks below rely on.
    m_server.setContent(path, pngBytes(QSize(3000, 3000), Qt::darkMagenta));
    const QString url = m_server.url(path);
    QSignalSpy arrived(VEzuZedorudedImageLoaderMgr::instance(),
                       &VEzuZedorudedImageLoaderMgr::updateImage);
    auto tip = newTip(url);
    QVERIFY(arrived.wait());
    // Arrived, but decoded off the GUI thread: the tip still says it is loading, not that the
    // picture is unavailable.
    QCOMPARE(tip->pictureState(), QStringLiteral("placeholder"));
    QCOMPARE(tip->placeholder(), QStringLiteral("loading"));
    QTRY_COMPARE_WITH_TIMEOUT(tip->pictureState(), QStringLiteral("still"), 15000);
    QCOMPARE(tip->placeholder(), QString());
    const QPixmap pixmap = label(*tip, "pictureLabel")->pixmap(Qt::ReturnByValue);
    // The square keeps its ratio while it shrinks from 3000 to 240 on both sides, so its middle is
    // at 120, 120.
    QCOMPARE(pixmap.size(), QSize(240, 240));
    QCOMPARE(pixmap.toImage().pixelColor(120, 120), QColor(Qt::darkMagenta));
    QCOMPARE(m_server.requestCount(path), 1);
}

// Follows the loader's viewer count through hide, show and destruction. The count changes at once
// with the tip's visibility, while the engine holding the picture goes later.
void TestCommandsTip::hiddenTipReleasesItsPicture()
{
    const QString path = QStringLiteral("/hidden_tip.png");
    m_server.setContent(path, pngBytes(QSize(48, 27), Qt::darkYellow));
    const QString url = m_server.url(path);
    VEzuZedorudedImageLoader *loader = VEzuZedorudedImageLoaderMgr::instance()->loader();
    QSignalSpy arrived(VEzuZedorudedImageLoaderMgr::instance(),
                       &VEzuZedorudedImageLoaderMgr::updateImage);
    auto tip = newTip(url);
    QVERIFY(arrived.wait());
    QCOMPARE(tip->pictureState(), QStringLiteral("still"));
    QCOMPARE(loader->viewerCount(url), 1);

    tip->hide();
    QCOMPARE(loader->viewerCount(url), 0);
    // Releasing is not immediate, so the engine's end is awaited for up to 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!loader->engine(url), 15000);

    // Shown again, the tip has its picture back from the cache.
    arrived.clear();
    tip->show();
    // The tip is counted as a viewer again by show() alone, before refreshTip() is called.
    QCOMPARE(loader->viewerCount(url), 1);
    tip->refreshTip();
    // The engine was gone, so the picture is loaded anew and the tip passes through its loading
    // state again.
    QCOMPARE(tip->placeholder(), QStringLiteral("loading"));
    QVERIFY(arrived.wait());
    QCOMPARE(tip->pictureState(), QStringLiteral("still"));
    // Still the one request from the start: the second load was served without the server.
    QCOMPARE(m_server.requestCount(path), 1);

    // A tip that goes stops showing its picture.
    tip.reset();
    // Destroying a tip that is still shown must lower the count just as hiding does.
    QCOMPARE(loader->viewerCount(url), 0);
}

// An animation plays from its stored file. When storing fails there is no file to play, so the tip
// falls back to a still made from the picture's first frame.
void TestCommandsTip::animationThatCannotBeStoredShowsItsFirstFrame()
{
    const QString path = QStringLiteral("/unstored_anim.gif");
    m_server.setContent(path, gifBytes());
    const QString url = m_server.url(path);
    // A folder where the picture file would go: the write fails however privileged the test.
    QVERIFY(QDir().mkpath(VEzuZedorudedImageConfig::cacheFilePathOf(url)));
    QSignalSpy arrived(VEzuZedorudedImageLoaderMgr::instance(),
                       &VEzuZedorudedImageLoaderMgr::updateImage);
    auto tip = newTip(url);
    QVERIFY(arrived.wait());

    // An empty path is how the manager tells that no file exists, although the picture did arrive.
    QCOMPARE(VEzuZedorudedImageLoaderMgr::instance()->imagePath(url), QString());
    QCOMPARE(tip->pictureState(), QStringLiteral("still"));
    QVERIFY(!shown(*tip, "movieLabel"));
    QVERIFY(shown(*tip, "pictureLabel"));
    // The expected frame is built here for comparison. It shrinks only when it exceeds the tip in
    // both directions, keeping its ratio and covering the tip: in a tip of 240 x 135, for example,
    // 360 x 200 would become 243 x 135.
    QImage firstFrame;
    QVERIFY(firstFrame.loadFromData(gifBytes()));
    // Decoded at the tip's size, covering it.
    if (firstFrame.width() > tip->width() && firstFrame.height() > tip->height())
        firstFrame = firstFrame.scaled(
            firstFrame.size().scaled(tip->size(), Qt::KeepAspectRatioByExpanding),
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPixmap pixmap = label(*tip, "pictureLabel")->pixmap(Qt::ReturnByValue);
    QCOMPARE(pixmap.size(), firstFrame.size());
    // The middle lies away from the rounded corners, where the picture's own colours are clipped.
    const QPoint middle(firstFrame.width() / 2, firstFrame.height() / 2);
    QCOMPARE(pixmap.toImage().pixelColor(middle), firstFrame.pixelColor(middle));
}

// The manager's signal names one picture but reaches all listening tips, so a tip has to compare
// the name with its own before it refreshes.
void TestCommandsTip::otherNamesLeaveTheTip()
{
    const QString path = QStringLiteral("/other_names.gif");
    m_server.setContent(path, gifBytes());
    const QString url = m_server.url(path);
    auto tip = newTip(url);
    tip->onLoadIconFinished(m_server.url(QStringLiteral("/someone_else.gif")));
    QCOMPARE(tip->pictureState(), QStringLiteral("placeholder"));
    // The spy can be a temporary, as only the arrival matters here and not its arguments.
    QVERIFY(QSignalSpy(VEzuZedorudedImageLoaderMgr::instance(),
                       &VEzuZedorudedImageLoaderMgr::updateImage)
                .wait());
    QCOMPARE(tip->pictureState(), QStringLiteral("animated"));
    // A new tip on the reused widget replaces the animation by the new picture's state.
    tip->setTipInfo(m_server.url(QStringLiteral("/other_names_missing.png")), QString(), 0);
    // Checked right after the refresh without waiting: the old animation must go at once, not when
    // the new load ends.
    tip->refreshTip();
    QCOMPARE(tip->pictureState(), QStringLiteral("placeholder"));
    QVERIFY(!shown(*tip, "movieLabel"));
}

// The fixture's server can be used here because QtTest runs initTestCase() before any data
// function.
void TestCommandsTip::unusablePictureShowsItIsUnavailable_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QByteArray>("content");

    // Empty content means that nothing is published, so the server has no picture under this path.
    QTest::newRow("missing on the server")
        << m_server.url(QStringLiteral("/notfound")) << QByteArray();
    QTest::newRow("server unreachable") << m_server.closedUrl() << QByteArray();
    QTest::newRow("undecodable still picture")
        << m_server.url(QStringLiteral("/broken_still.png")) << QByteArray("not a picture");
    // The bytes begin like a GIF and the name ends like one, so the failure shows up when they are
    // decoded.
    QTest::newRow("undecodable animation")
        << m_server.url(QStringLiteral("/broken_anim.gif")) << QByteArray("GIF89a, or not");
    // Without a name there is no load to wait for; the tip must reach the same state by itself.
    QTest::newRow("no picture name") << QString() << QByteArray();
}

void TestCommandsTip::unusablePictureShowsItIsUnavailable()
{
    QFETCH(QString, url);
    QFETCH(QByteArray, content);

    // The server stores content by path, so the path is taken back out of the full URL.
    if (!content.isEmpty())
        m_server.setContent(QUrl(url).path(), content);
    auto tip = newTip(url);
    if (!url.isEmpty())
        QVERIFY(waitForLoad(url));
    // Once the picture cannot be had the tip says so by itself, without words, and stops
    // showing the loading picture.
    QTRY_COMPARE(tip->placeholder(), QStringLiteral("unavailable"));
    QCOMPARE(tip->pictureState(), QStringLiteral("placeholder"));
    QCOMPARE(tip->property("placeholder").toString(), QStringLiteral("unavailable"));
    QVERIFY(shown(*tip, "pictureLabel"));
    QVERIFY(!shown(*tip, "movieLabel"));
    // The whole image is compared with the icon at the tip's size, so an outdated loading picture
    // would be noticed even if the state reads correctly.
    const QImage drawn = label(*tip, "pictureLabel")->pixmap(Qt::ReturnByValue).toImage();
    const QImage unavailable = KAddinLook::loadIcon(QStringLiteral("kapppaneltooltip_unavailable"))
                                   .pixmap(tip->size())
                                   .toImage();
    QCOMPARE(drawn, unavailable);
    // A later refresh must not bring the loading picture back.
    tip->refreshTip();
    QCOMPARE(tip->placeholder(), QStringLiteral("unavailable"));
}

QTEST_APPLESS_MAIN(TestCommandsTip)
#include "tst_commands_tip.moc"
