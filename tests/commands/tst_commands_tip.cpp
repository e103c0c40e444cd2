// The tip button command and the tip media widget: pictures through the shared picture manager
// from a real HTTP server on 127.0.0.1 into the temporary home's cache, the video overlay and
// its length, the badge shades, and the page-browser launcher started as a real process.
#include "commands/kapppanelcommandwidget.h"
#include "commands/kapppaneltipcommand.h"
#include "commands/kapppaneltipstackedwidget.h"
#include "commandstestenv.h"
#include "httptestserver.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimageengine.h"
#include "images/vezuzedorudedimageloader.h"
#include "images/vezuzedorudedimageloadermgr.h"
#include "look/kaddinlook.h"
#include "picturebytes.h"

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

QByteArray gifBytes()
{
    QFile file(QStringLiteral(ER_SOURCE_DIR "/examples/pictures/tip_ocr.gif"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QLabel *label(const KAppPanelTipStackedWidget &tip, const char *name)
{
    return tip.findChild<QLabel *>(QLatin1String(name));
}

bool shown(const KAppPanelTipStackedWidget &tip, const char *name)
{
    QLabel *child = label(tip, name);
    return child && !child->isHidden();
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

} // namespace

class TestCommandsTip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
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
    void videoLength_data();
    void videoLength();
    void pictureTipHasNoOverlay();
    void badgeShades_data();
    void badgeShades();
    void pageBrowserArguments_data();
    void pageBrowserArguments();
    void videoClickStartsTheLauncherOnce_data();
    void videoClickStartsTheLauncherOnce();

private:
    // A shown tip widget of a fixed size, refreshed for the given tip.
    std::unique_ptr<KAppPanelTipStackedWidget>
    newTip(const QString &picName, const QString &link = QString(), int duration = 0);
    // Waits until the shared manager has finished the picture's load, whatever its result.
    bool waitForLoad(const QString &url);
    QStringList launcherLines() const;

    std::unique_ptr<CommandsTestEnv> m_env = std::make_unique<CommandsTestEnv>("tst_commands_tip");
    HttpTestServer m_server;
};

void TestCommandsTip::initTestCase()
{
    QVERIFY(m_server.start());
    // The picture cache's file work runs on the host's task scheduler.
    m_env->app()->installDefaultServices();
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(!gifBytes().isEmpty());
    // The launcher is a separate process: it finds the home through the environment.
    qputenv("CORVA_HOME", QFile::encodeName(m_env->home()));
    qunsetenv("CORVA_HOST_LOG");
    dirs::setCompactLaunchExePath(QStringLiteral(ER_BIN_DIR "/corva-launcher"));
}

void TestCommandsTip::init()
{
    product::resetIndependentMode();
}

void TestCommandsTip::cleanup()
{
    product::resetIndependentMode();
}

std::unique_ptr<KAppPanelTipStackedWidget>
TestCommandsTip::newTip(const QString &picName, const QString &link, int duration)
{
    auto tip = std::make_unique<KAppPanelTipStackedWidget>();
    tip->resize(240, 135);
    tip->show();
    tip->setTipInfo(picName, link, duration);
    tip->refreshTip();
    return tip;
}

bool TestCommandsTip::waitForLoad(const QString &url)
{
    VEzuZedorudedImageLoaderMgr *manager = VEzuZedorudedImageLoaderMgr::instance();
    VEzuZedorudedImageEngine *engine = manager->loader()->engine(url);
    if (!engine || !engine->config())
        return false;
    if (engine->config()->state() != 0 || !engine->config()->dataFilePath().isEmpty())
        return true;
    QSignalSpy finished(engine->config(), &KConfigModel::dataFilePathFinished);
    return finished.wait();
}

QStringList TestCommandsTip::launcherLines() const
{
    QStringList lines;
    QFile file(m_env->home() + QStringLiteral("/logs/host.log"));
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QString marker = QStringLiteral("[launcher] ");
    const QStringList all = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : all) {
        const int at = line.indexOf(marker);
        if (at >= 0)
            lines.append(line.mid(at + marker.size()));
    }
    return lines;
}

void TestCommandsTip::tipCommandIsAPlainPanelButton()
{
    KAppPanelTipCommand tip(nullptr, nullptr);
    QVERIFY(!tip.isVisible());
    tip.setText(QStringLiteral("Resume tips"));
    tip.setProperty("tipPicName", QStringLiteral("http://pictures.test/resume.png"));
    std::unique_ptr<KCommand> copy(tip.clone(nullptr, nullptr));
    QVERIFY(qobject_cast<KAppPanelTipCommand *>(copy.get()));
    QCOMPARE(copy->text(), QStringLiteral("Resume tips"));
    QCOMPARE(copy->property("tipPicName").toString(),
             QStringLiteral("http://pictures.test/resume.png"));

    QWidget parent;
    auto *button = qobject_cast<KAppPanelCommandWidget *>(tip.requestWidget(&parent));
    QVERIFY(button);
    QCOMPARE(button->command(), &tip);
    QVERIFY(button->isPlainPaint());
}

void TestCommandsTip::arrivingPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("state");

    const QByteArray png = pngBytes(QSize(64, 36), Qt::darkCyan);
    QTest::newRow("still picture")
        << QStringLiteral("/arrive_still.png") << png << QStringLiteral("still");
    QTest::newRow("two dots in the name count as still")
        << QStringLiteral("/arrive_two.dots.gif") << png << QStringLiteral("still");
    QTest::newRow("animated picture")
        << QStringLiteral("/arrive_anim.gif") << gifBytes() << QStringLiteral("animated");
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
    QCOMPARE(tip->property("pictureState").toString(), state);
    QCOMPARE(tip->placeholder(), QString());
    QCOMPARE(m_server.requestCount(path), 1);
    const bool animated = state == QLatin1String("animated");
    QCOMPARE(shown(*tip, "movieLabel"), animated);
    QCOMPARE(shown(*tip, "pictureLabel"), !animated);
    if (animated) {
        QMovie *movie = label(*tip, "movieLabel")->movie();
        QVERIFY(movie);
        QCOMPARE(movie->state(), QMovie::Running);
        QCOMPARE(movie->fileName(), VEzuZedorudedImageLoaderMgr::instance()->imagePath(url));
        // The frames are decoded at the tip's size (the file's are 360 x 200), not as stored.
        QCOMPARE(movie->scaledSize(), tip->size());
        QTRY_COMPARE_WITH_TIMEOUT(movie->currentImage().size(), tip->size(), 10000);
        // The same picture on display keeps its animation across refreshes, and a tip that
        // grows has its next frames decoded at the new size.
        const QSize grown(300, 168);
        tip->resize(grown);
        tip->refreshTip();
        QCOMPARE(label(*tip, "movieLabel")->movie(), movie);
        QCOMPARE(movie->scaledSize(), grown);
        QTRY_COMPARE_WITH_TIMEOUT(movie->currentImage().size(), grown, 10000);
    } else {
        const QPixmap pixmap = label(*tip, "pictureLabel")->pixmap(Qt::ReturnByValue);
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
    QCOMPARE(pixmap.size(), QSize(240, 240));
    QCOMPARE(pixmap.toImage().pixelColor(120, 120), QColor(Qt::darkMagenta));
    QCOMPARE(m_server.requestCount(path), 1);
}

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
    QTRY_VERIFY_WITH_TIMEOUT(!loader->engine(url), 15000);

    // Shown again, the tip has its picture back from the cache.
    arrived.clear();
    tip->show();
    QCOMPARE(loader->viewerCount(url), 1);
    tip->refreshTip();
    QCOMPARE(tip->placeholder(), QStringLiteral("loading"));
    QVERIFY(arrived.wait());
    QCOMPARE(tip->pictureState(), QStringLiteral("still"));
    QCOMPARE(m_server.requestCount(path), 1);

    // A tip that goes stops showing its picture.
    tip.reset();
    QCOMPARE(loader->viewerCount(url), 0);
}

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

    QCOMPARE(VEzuZedorudedImageLoaderMgr::instance()->imagePath(url), QString());
    QCOMPARE(tip->pictureState(), QStringLiteral("still"));
    QVERIFY(!shown(*tip, "movieLabel"));
    QVERIFY(shown(*tip, "pictureLabel"));
    QImage firstFrame;
    QVERIFY(firstFrame.loadFromData(gifBytes()));
    // Decoded at the tip's size, covering it.
    if (firstFrame.width() > tip->width() && firstFrame.height() > tip->height())
        firstFrame = firstFrame.scaled(
            firstFrame.size().scaled(tip->size(), Qt::KeepAspectRatioByExpanding),
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPixmap pixmap = label(*tip, "pictureLabel")->pixmap(Qt::ReturnByValue);
    QCOMPARE(pixmap.size(), firstFrame.size());
    const QPoint middle(firstFrame.width() / 2, firstFrame.height() / 2);
    QCOMPARE(pixmap.toImage().pixelColor(middle), firstFrame.pixelColor(middle));
}

void TestCommandsTip::otherNamesLeaveTheTip()
{
    const QString path = QStringLiteral("/other_names.gif");
    m_server.setContent(path, gifBytes());
    const QString url = m_server.url(path);
    auto tip = newTip(url);
    tip->onLoadIconFinished(m_server.url(QStringLiteral("/someone_else.gif")));
    QCOMPARE(tip->pictureState(), QStringLiteral("placeholder"));
    QVERIFY(QSignalSpy(VEzuZedorudedImageLoaderMgr::instance(),
                       &VEzuZedorudedImageLoaderMgr::updateImage)
                .wait());
    QCOMPARE(tip->pictureState(), QStringLiteral("animated"));
    // A new tip on the reused widget replaces the animation by the new picture's state.
    tip->setTipInfo(m_server.url(QStringLiteral("/other_names_missing.png")), QString(), 0);
    tip->refreshTip();
    QCOMPARE(tip->pictureState(), QStringLiteral("placeholder"));
    QVERIFY(!shown(*tip, "movieLabel"));
}

void TestCommandsTip::unusablePictureShowsItIsUnavailable_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("missing on the server")
        << m_server.url(QStringLiteral("/notfound")) << QByteArray();
    QTest::newRow("server unreachable") << m_server.closedUrl() << QByteArray();
    QTest::newRow("undecodable still picture")
        << m_server.url(QStringLiteral("/broken_still.png")) << QByteArray("not a picture");
    QTest::newRow("undecodable animation")
        << m_server.url(QStringLiteral("/broken_anim.gif")) << QByteArray("GIF89a, or not");
    QTest::newRow("no picture name") << QString() << QByteArray();
}

void TestCommandsTip::unusablePictureShowsItIsUnavailable()
{
    QFETCH(QString, url);
    QFETCH(QByteArray, content);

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
    const QImage drawn = label(*tip, "pictureLabel")->pixmap(Qt::ReturnByValue).toImage();
    const QImage unavailable = KAddinLook::loadIcon(QStringLiteral("kapppaneltooltip_unavailable"))
                                   .pixmap(tip->size())
                                   .toImage();
    QCOMPARE(drawn, unavailable);
    tip->refreshTip();
    QCOMPARE(tip->placeholder(), QStringLiteral("unavailable"));
}

void TestCommandsTip::videoLength_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("text");

    QTest::newRow("75 s") << 75 << QStringLiteral("01:15");
    QTest::newRow("3725 s drops the hour") << 3725 << QStringLiteral("02:05");
    QTest::newRow("one second") << 1 << QStringLiteral("00:01");
    QTest::newRow("zero") << 0 << QString();
    QTest::newRow("negative") << -30 << QString();
}

void TestCommandsTip::videoLength()
{
    QFETCH(int, duration);
    QFETCH(QString, text);

    QCOMPARE(KAppPanelTipStackedWidget::durationText(duration), text);
    auto tip = newTip(m_server.url(QStringLiteral("/video_length.png")),
                      QStringLiteral("https://videos.example.test/length"), duration);
    QCOMPARE(tip->pictureState(), QStringLiteral("video"));
    QVERIFY(shown(*tip, "maskLabel"));
    QVERIFY(shown(*tip, "playLabel"));
    QLabel *length = label(*tip, "durationLabel");
    QCOMPARE(!length->isHidden(), !text.isEmpty());
    if (text.isEmpty())
        return;
    QCOMPARE(length->text(), text);
    // The stack lays its pages out again once the shown labels ask for it; the badge and the
    // length keep their places through that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    // Bottom right, as wide as the text and its margins.
    const QRect geometry = length->geometry();
    QCOMPARE(geometry.right() + 1, tip->width());
    QCOMPARE(geometry.bottom() + 1, tip->height());
    QVERIFY(geometry.width() > QFontMetrics(length->font()).horizontalAdvance(text));
    QVERIFY(geometry.width() < tip->width());
    const QRect badge = label(*tip, "playLabel")->geometry();
    QVERIFY(badge.width() < tip->width());
    const QPoint offCentre = badge.center() - QRect(QPoint(0, 0), tip->size()).center();
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
             qPrintable(QStringLiteral("badge at %1,%2").arg(badge.x()).arg(badge.y())));
    // The badge is on top of the veil and the length.
    const QObjectList children = tip->children();
    QVERIFY(children.indexOf(label(*tip, "playLabel")) > children.indexOf(length));
    QVERIFY(children.indexOf(length) > children.indexOf(label(*tip, "maskLabel")));
}

void TestCommandsTip::pictureTipHasNoOverlay()
{
    auto tip = newTip(m_server.url(QStringLiteral("/picture_tip.png")), QString(), 75);
    QVERIFY(!shown(*tip, "maskLabel"));
    QVERIFY(!shown(*tip, "playLabel"));
    QVERIFY(!shown(*tip, "durationLabel"));

    QSignalSpy clicked(tip.get(), &KAppPanelTipStackedWidget::widgetClicked);
    click(tip.get());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.constFirst().constFirst().toBool(), true);
    // Opens nothing: a video click after it is the only launch the log shows.
    const int before = launcherLines().size();
    auto video = newTip(QString(), QStringLiteral("https://videos.example.test/after-picture"));
    click(video.get());
    QTRY_COMPARE(launcherLines().size(), before + 1);
    QVERIFY(launcherLines().constLast().contains(
        QStringLiteral("address:https://videos.example.test/after-picture,")));
}

void TestCommandsTip::badgeShades_data()
{
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<QString>("alpha");

    QTest::newRow("at rest") << QList<int>() << QStringLiteral("0.6");
    QTest::newRow("hovered") << QList<int> { QEvent::Enter } << QStringLiteral("0.8");
    QTest::newRow("hovered and left")
        << QList<int> { QEvent::Enter, QEvent::Leave } << QStringLiteral("0.6");
    QTest::newRow("pressed") << QList<int> { QEvent::Enter, QEvent::MouseButtonPress }
                             << QStringLiteral("0.4");
}

void TestCommandsTip::badgeShades()
{
    QFETCH(QList<int>, events);
    QFETCH(QString, alpha);

    // No launcher for the press: the shade is what is looked at here.
    dirs::setCompactLaunchExePath(QString());
    auto tip = newTip(QString(), QStringLiteral("https://videos.example.test/shades"), 10);
    for (int type : qAsConst(events)) {
        if (type == QEvent::MouseButtonPress) {
            QTest::mousePress(tip.get(), Qt::LeftButton, Qt::NoModifier, tip->rect().center());
        } else {
            QEvent event { static_cast<QEvent::Type>(type) };
            QCoreApplication::sendEvent(tip.get(), &event);
        }
    }
    dirs::setCompactLaunchExePath(QStringLiteral(ER_BIN_DIR "/corva-launcher"));
    QLabel *badge = label(*tip, "playLabel");
    const int radius = badge->width() / 2;
    QVERIFY(radius > 0);
    QCOMPARE(badge->styleSheet(),
             QStringLiteral("border-radius: %1px; background-color: rgba(0, 0, 0, %2);")
                 .arg(radius)
                 .arg(alpha));
    // Centred in the tip.
    QCOMPARE(badge->pos(),
             QPoint((tip->width() - badge->width()) / 2, (tip->height() - badge->height()) / 2));
}

void TestCommandsTip::pageBrowserArguments_data()
{
    QTest::addColumn<bool>("independent");
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QStringList>("arguments");

    const QString url = QStringLiteral("plugin://pageBrowser?")
        + QString::fromLatin1(QByteArray("https://v.example.test/视频?a=1").toBase64());
    QTest::newRow("suite") << false << QStringLiteral("vexa")
                           << QStringList { QStringLiteral("/pyrander"), url,
                                            QStringLiteral("/:showtofront") };
    QTest::newRow("independent writer")
        << true << QStringLiteral("vexa")
        << QStringList { QStringLiteral("/vexa"), QStringLiteral("/pyrander"), url,
                         QStringLiteral("/:showtofront") };
    QTest::newRow("independent PDF reader")
        << true << QStringLiteral("pdf")
        << QStringList { QStringLiteral("/pdf"), QStringLiteral("/pyrander"), url,
                         QStringLiteral("/:showtofront") };
}

void TestCommandsTip::pageBrowserArguments()
{
    QFETCH(bool, independent);
    QFETCH(QString, appName);
    QFETCH(QStringList, arguments);

    QCOMPARE(KAppPanelTipStackedWidget::pageBrowserArguments(
                 QStringLiteral("https://v.example.test/视频?a=1"), independent, appName),
             arguments);
}

void TestCommandsTip::videoClickStartsTheLauncherOnce_data()
{
    QTest::addColumn<bool>("independent");
    QTest::addColumn<QStringList>("leading");

    QTest::newRow("suite") << false << QStringList();
    // The test process is the writer: its application name is "vexa".
    QTest::newRow("independent mode") << true << QStringList { QStringLiteral("/vexa") };
}

void TestCommandsTip::videoClickStartsTheLauncherOnce()
{
    QFETCH(bool, independent);
    QFETCH(QStringList, leading);

    product::setIndependentMode(independent);
    const QString link = QStringLiteral("https://videos.example.test/learn?id=%1")
                             .arg(QLatin1String(QTest::currentDataTag()).size());
    auto tip = newTip(QString(), link, 75);
    QSignalSpy clicked(tip.get(), &KAppPanelTipStackedWidget::widgetClicked);
    const int before = launcherLines().size();
    click(tip.get());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.constFirst().constFirst().toBool(), false);

    // A second tip's click marks the end: by the time its line is there, a second start of
    // the first click would have shown too.
    auto marker = newTip(QString(), QStringLiteral("https://videos.example.test/marker"));
    click(marker.get());
    QTRY_COMPARE(launcherLines().size(), before + 2);
    const QStringList lines = launcherLines().mid(before);
    const QString pageBrowserUrl
        = QStringLiteral("plugin://pageBrowser?") + QString::fromLatin1(link.toUtf8().toBase64());
    const QStringList arguments = leading
        + QStringList { QStringLiteral("/pyrander"), pageBrowserUrl,
                        QStringLiteral("/:showtofront") };
    const QString expected
        = QStringLiteral("corva-launcher, page browser not opened, address:%1, app:%2, "
                         "toFront:true, arguments:%3.")
              .arg(link, independent ? QStringLiteral("vexa") : QString(),
                   QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(arguments))
                                         .toJson(QJsonDocument::Compact)));
    QCOMPARE(lines.count(expected), 1);
    QCOMPARE(lines.filter(QStringLiteral("/marker,")).size(), 1);
}

QTEST_APPLESS_MAIN(TestCommandsTip)
#include "tst_commands_tip.moc"
