/*
 * Loads pictures from a loopback server through the image manager and checks what is downloaded,
 * cached and announced. The first request for a URL answers empty or null and starts a load;
 * updateImage tells that there is now a result, and where no picture can come the tests wait for
 * the config's loadFinished instead. Each row starts with an empty cache and a new manager, while
 * the server and its request counts last for the whole run, so tests on shared paths compare with
 * a count taken beforehand. Behaviour across processes is checked by running a helper executable.
 */
#include "cachefiles.h"
#include "configtestmain.h"
#include "httptestserver.h"
#include "imagecachehelperrun.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimageengine.h"
#include "images/vezuzedorudedimageloader.h"
#include "images/vezuzedorudedimageloadermgr.h"
#include "picturebytes.h"
#include "usersetting.h"

#include <corvalite/kdirs.h>

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// The smallest GIF: one transparent pixel.
QByteArray gifBytes()
{
    return QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c000000"
                               "00010001000002024401003b");
}

// Runs the helper as another host process on the same home and answers its output lines.
QStringList runHelper(const QStringList &arguments, int *exitCode = nullptr)
{
    // Standard error goes to the test's own output, which keeps it out of the lines that callers
    // compare word for word.
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(imageCacheHelperPath(), arguments);
    // Blocks this thread without running its event loop. A helper that fails to start or is still
    // running after 90 s gives one line that no caller expects, and exitCode is left as it was.
    if (!helper.waitForFinished(90000))
        return { QStringLiteral("helper did not finish") };
    if (exitCode)
        *exitCode = helper.exitCode();
    return QString::fromUtf8(helper.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Lists hidden and system files too, so that nothing written under a dot name escapes the
// comparison in unsafeNamesStayInTheCacheFolder. The result is a set so that two listings can be
// subtracted.
QSet<QString> filesUnder(const QString &root)
{
    QSet<QString> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(it.next());
    return files;
}

// Writes the user setting, which a helper process reads as well. An invalid QVariant stands for a
// missing setting, as cleanup() and the first validitySetting row use it.
void setValidity(const QVariant &value)
{
    usersetting::set(QStringLiteral("kappconfig/cacheValidityMinute"), value);
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls init() and cleanup()
// around every data row, so moving a slot changes what has run before it.
class TestImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstRequestDownloadsOnceAndAnnounces();
    void askingAgainOnTheAnnouncementDoesNotLoop();
    void laterProcessAnswersFromTheCache();
    void expiredPictureIsUsedUnchanged();
    void validityZeroStillServesFromTheCache();
    void stepLinesOfADownloadACacheHitAndAnExpiredPicture();
    void validitySetting_data();
    void validitySetting();
    void twoUrlsWithTheSameLastComponent();
    void gifGivesPathButNoImage();
    void undecodableCachedPictureStillAnnounces();
    void downloadThatIsNoPictureIsNotCached_data();
    void downloadThatIsNoPictureIsNotCached();
    void cachedPictureNotMatchingItsHashIsDownloadedAgain();
    void pictureThatCannotBeStoredIsShownFromMemory_data();
    void pictureThatCannotBeStoredIsShownFromMemory();
    void emptyUrlDoesNothing();
    void failedDownloadKeepsThePlaceholder_data();
    void failedDownloadKeepsThePlaceholder();
    void pictureRequestIsAPlainTenSecondGet();
    void slowServerNeverBlocksTheGuiThread();
    void cacheFileNames_data();
    void cacheFileNames();
    void unsafeNamesStayInTheCacheFolder_data();
    void unsafeNamesStayInTheCacheFolder();
    // Last: it ends the application's event loop once.
    void sharedManagerLivesUntilQuit();

private:
    HttpTestServer m_server;
    std::unique_ptr<VEzuZedorudedImageLoaderMgr> m_mgr;
};

void TestImages::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setContent(QStringLiteral("/pics/pic.png"), pngBytes(4, 3, qRgb(255, 0, 0)),
                        "image/png");
    m_server.setContent(QStringLiteral("/a/same.png"), pngBytes(2, 2, qRgb(0, 255, 0)));
    m_server.setContent(QStringLiteral("/b/same.png"), pngBytes(5, 5, qRgb(0, 0, 255)));
    m_server.setContent(QStringLiteral("/pics/anim.GIF"), gifBytes(), "image/gif");
}

void TestImages::init()
{
    // Emptied before the manager is made, so a request cannot be answered by a picture that an
    // earlier row stored.
    QDir(VEzuZedorudedImageConfig::cacheDirPath()).removeRecursively();
    m_mgr.reset(new VEzuZedorudedImageLoaderMgr);
}

// Runs after a failed test as well, so a validity set by one test does not reach the next.
void TestImages::cleanup()
{
    m_mgr.reset();
    setValidity(QVariant());
}

void TestImages::firstRequestDownloadsOnceAndAnnounces()
{
    const QString url = m_server.url(QStringLiteral("/pics/pic.png"));
    const int before = m_server.requestCount(QStringLiteral("/pics/pic.png"));
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    // Both calls come before any event is processed: the first starts the load and the second
    // joins it, as the request count of before + 1 shows at the end.
    QCOMPARE(m_mgr->imagePath(url), QString());
    QVERIFY(m_mgr->image(url).isNull());
    QVERIFY(announced.wait(15000));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.at(0).at(0).toString(), url);

    const QString cached = VEzuZedorudedImageConfig::cacheDirPath() + QStringLiteral("/pic.png");
    QCOMPARE(m_mgr->imagePath(url), cached);
    QCOMPARE(m_mgr->image(url).size(), QSize(4, 3));
    QCOMPARE(m_mgr->image(url).pixel(0, 0), qRgb(255, 0, 0));
    QVERIFY(QFile::exists(cachefiles::infoPath(cached)));
    QCOMPARE(m_server.requestCount(QStringLiteral("/pics/pic.png")), before + 1);
}

void TestImages::askingAgainOnTheAnnouncementDoesNotLoop()
{
    // What the tip widget does: hearing its URL, it asks for the picture again.
    const QString url = m_server.url(QStringLiteral("/pics/pic.png"));
    int heard = 0;
    QImage got;
    connect(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage, this, [&](const QString &name) {
        ++heard;
        // The limit ends the test if each answer caused another announcement; heard would then
        // stop near 50 and fail the comparison with 1 instead of looping on.
        if (heard < 50)
            got = m_mgr->image(name);
    });
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    m_mgr->image(url);
    QVERIFY(announced.wait(15000));
    // Further asks once the picture is there must be answered in place. Processing the events
    // afterwards gives any queued announcement the chance to arrive and be counted.
    for (int i = 0; i < 5; ++i)
        m_mgr->imagePath(url);
    QCoreApplication::processEvents();
    QCOMPARE(heard, 1);
    QVERIFY(!got.isNull());
}

void TestImages::laterProcessAnswersFromTheCache()
{
    const QString url = m_server.url(QStringLiteral("/pics/pic.png"));
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    m_mgr->imagePath(url);
    QVERIFY(announced.wait(15000));
    const int before = m_server.totalRequests();

    const QStringList output = runHelper({ QStringLiteral("fetch"), dirs::officeHome(), url });
    QCOMPARE(output,
             QStringList({ QStringLiteral("path=") + VEzuZedorudedImageConfig::cacheFilePathOf(url),
                           QStringLiteral("null=0"), QStringLiteral("size=4x3") }));
    QCOMPARE(m_server.totalRequests(), before);
}

// The age given to the entry is 400 * 60 * 1000 = 24,000,000 ms, or 400 minutes, past the 360 that
// apply when no validity is set. The entry is 7x7 and the server's picture 4x3, so the size shows
// which of them was used.
void TestImages::expiredPictureIsUsedUnchanged()
{
    const QString url = m_server.url(QStringLiteral("/pics/pic.png"));
    const QByteArray stale = pngBytes(7, 7, qRgb(1, 2, 3));
    QVERIFY(cachefiles::writeImage(VEzuZedorudedImageConfig::cacheFilePathOf(url),
                                   cachefiles::freshEntry(stale, 400LL * 60 * 1000, url)));
    const int before = m_server.totalRequests();
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    m_mgr->imagePath(url);
    QVERIFY(announced.wait(15000));
    QCOMPARE(m_mgr->image(url).size(), QSize(7, 7));
    QCOMPARE(readFileBytes(VEzuZedorudedImageConfig::cacheFilePathOf(url)), stale);
    QCOMPARE(m_server.totalRequests(), before);
}

// With a validity of 0 even an entry just written counts as expired, and it must still be shown.
// The check runs in the helper because a process remembers a validity other than 0 once it has
// read it, so this one may no longer see the change.
void TestImages::validityZeroStillServesFromTheCache()
{
    const QString url = m_server.url(QStringLiteral("/pics/pic.png"));
    QVERIFY(cachefiles::writeImage(VEzuZedorudedImageConfig::cacheFilePathOf(url),
                                   cachefiles::freshEntry(pngBytes(6, 1, qRgb(9, 9, 9)), 0, url)));
    setValidity(0);
    const int before = m_server.totalRequests();
    const QStringList output = runHelper({ QStringLiteral("fetch"), dirs::officeHome(), url });
    QCOMPARE(output.value(0),
             QStringLiteral("path=") + VEzuZedorudedImageConfig::cacheFilePathOf(url));
    QCOMPARE(output.value(2), QStringLiteral("size=6x1"));
    QCOMPARE(m_server.totalRequests(), before);
}

// Runs the helper three times over the same cache: the folder is empty for the first run, the
// second finds what the first stored, and the third sees that same entry with a validity of 0.
// Each run is a new process, so nothing is answered from memory.
void TestImages::stepLinesOfADownloadACacheHitAndAnExpiredPicture()
{
    const QString url = m_server.url(QStringLiteral("/pics/pic.png"));
    usersetting::set(QStringLiteral("kappconfig/isWriteLog"), QStringLiteral("True"));
    const QString prefix = QStringLiteral("appconfig mode:0 file: -> ");
    const QStringList download
        = imageCacheHelperStepLines({ QStringLiteral("fetch"), dirs::officeHome(), url });
    const QStringList cacheHit
        = imageCacheHelperStepLines({ QStringLiteral("fetch"), dirs::officeHome(), url });
    setValidity(0);
    const QStringList expired
        = imageCacheHelperStepLines({ QStringLiteral("fetch"), dirs::officeHome(), url });
    // Switched off before the comparisons: a failing QCOMPARE returns at once, and cleanup() does
    // not reset this setting.
    usersetting::set(QStringLiteral("kappconfig/isWriteLog"), QVariant());
    QCOMPARE(download,
             QStringList({ prefix + QStringLiteral("getDataFromCache!"),
                           prefix + QStringLiteral("get cache Failed!"),
                           prefix + QStringLiteral("getDataFromServer!"),
                           prefix + QStringLiteral("server succeeded with url(%1)!").arg(url),
                           prefix + QStringLiteral("start update cache!"),
                           prefix + QStringLiteral("update cache succeeded!") }));
    QCOMPARE(cacheHit,
             QStringList({ prefix + QStringLiteral("getDataFromCache!"),
                           prefix + QStringLiteral("get cache Valid!") }));
    // No getDataFromServer! line may appear: an expired entry ends the check as noUpdate, which
    // matches the unchanged request count in expiredPictureIsUsedUnchanged.
    QCOMPARE(expired,
             QStringList({ prefix + QStringLiteral("getDataFromCache!"),
                           prefix + QStringLiteral("get cache Timeout!"),
                           prefix + QStringLiteral("check update finished with noUpdate!") }));
}

void TestImages::validitySetting_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("answers");
    // The helper asks twice, changing the setting to 42 in between.
    QTest::newRow("missing: 360, remembered")
        << QVariant() << QStringList { QStringLiteral("360"), QStringLiteral("360") };
    QTest::newRow("not a number: 360")
        << QVariant(QStringLiteral("soon"))
        << QStringList { QStringLiteral("360"), QStringLiteral("360") };
    QTest::newRow("15 is remembered")
        << QVariant(15) << QStringList { QStringLiteral("15"), QStringLiteral("15") };
    // Zero is not kept, so the second ask reads the 42; the other rows repeat their first answer
    // although the setting has changed.
    QTest::newRow("0 is read again")
        << QVariant(0) << QStringList { QStringLiteral("0"), QStringLiteral("42") };
}

void TestImages::validitySetting()
{
    QFETCH(QVariant, stored);
    QFETCH(QStringList, answers);
    setValidity(stored);
    // A new process for each row, since a value remembered by this one would hide the row's
    // setting.
    QCOMPARE(runHelper({ QStringLiteral("validity"), dirs::officeHome() }), answers);
}

// Both URLs end in same.png and so share one cache file. The second must still be downloaded
// instead of being answered with the first one's picture, and its download replaces the file.
void TestImages::twoUrlsWithTheSameLastComponent()
{
    const QString first = m_server.url(QStringLiteral("/a/same.png"));
    const QString second = m_server.url(QStringLiteral("/b/same.png"));
    QCOMPARE(VEzuZedorudedImageConfig::cacheFilePathOf(first),
             VEzuZedorudedImageConfig::cacheFilePathOf(second));

    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    m_mgr->imagePath(first);
    QVERIFY(announced.wait(15000));
    m_mgr->imagePath(second);
    QVERIFY(announced.wait(15000));
    QCOMPARE(announced.at(1).at(0).toString(), second);
    QCOMPARE(m_server.requestCount(QStringLiteral("/b/same.png")), 1);
    QCOMPARE(m_mgr->image(second).size(), QSize(5, 5));
    // The shared file now holds the second picture; this process keeps its decoded first one.
    QCOMPARE(m_mgr->image(first).size(), QSize(2, 2));
    QCOMPARE(readFileBytes(VEzuZedorudedImageConfig::cacheFilePathOf(second)),
             pngBytes(5, 5, qRgb(0, 0, 255)));
}

// For an animation in the cache the path is the answer, for whoever plays the file, and image()
// stays null. pictureThatCannotBeStoredIsShownFromMemory covers the other case, where no file
// exists.
void TestImages::gifGivesPathButNoImage()
{
    const QString url = m_server.url(QStringLiteral("/pics/anim.GIF"));
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    m_mgr->imagePath(url);
    QVERIFY(announced.wait(15000));
    QCOMPARE(m_mgr->imagePath(url), VEzuZedorudedImageConfig::cacheFilePathOf(url));
    QVERIFY(m_mgr->image(url).isNull());
    QCOMPARE(readFileBytes(VEzuZedorudedImageConfig::cacheFilePathOf(url)), gifBytes());
}

void TestImages::undecodableCachedPictureStillAnnounces()
{
    // An intact entry that holds no picture (stored by an older host): the path is given and
    // announced, the image stays null.
    const QString url = m_server.url(QStringLiteral("/pics/broken.png"));
    QVERIFY(
        cachefiles::writeImage(VEzuZedorudedImageConfig::cacheFilePathOf(url),
                               cachefiles::freshEntry(QByteArrayLiteral("not a picture"), 0, url)));
    // The entry's hash matches its bytes, so it is accepted as it stands: that the bytes must be a
    // picture is asked of a download, not of an entry already cached.
    const int before = m_server.totalRequests();
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    m_mgr->image(url);
    QVERIFY(announced.wait(15000));
    QCOMPARE(m_mgr->imagePath(url), VEzuZedorudedImageConfig::cacheFilePathOf(url));
    QVERIFY(m_mgr->image(url).isNull());
    QCOMPARE(m_server.totalRequests(), before);
}

void TestImages::downloadThatIsNoPictureIsNotCached_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("served");
    const QByteArray png = pngBytes(8, 8, qRgb(10, 20, 30));
    QTest::newRow("HTML page served as image/png")
        << QStringLiteral("/junk/page.png")
        << QByteArrayLiteral("<!DOCTYPE html><html><body>Sign in</body></html>");
    QTest::newRow("random bytes") << QStringLiteral("/junk/noise.png")
                                  << QByteArray::fromHex("8a13f0c2d94b7e01aa55c3e9107d22fe");
    // Starts as a correct PNG, so looking at the first bytes is not enough; the missing half has
    // to be noticed.
    QTest::newRow("picture cut short")
        << QStringLiteral("/junk/cut.png") << png.left(png.size() / 2);
    // Sixteen bytes are the PNG signature and the length and type of the first chunk; the page
    // follows where the picture's dimensions belong.
    QTest::newRow("picture header, then a page")
        << QStringLiteral("/junk/header.png")
        << png.left(16) + QByteArrayLiteral("<html><body>gone</body></html>");
    QTest::newRow("junk under an animation's name")
        << QStringLiteral("/junk/anim.gif") << QByteArrayLiteral("GIF89a but nothing more");
}

void TestImages::downloadThatIsNoPictureIsNotCached()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, served);
    m_server.setContent(path, served, "image/png");
    const QString url = m_server.url(path);
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    m_mgr->imagePath(url);
    VEzuZedorudedImageConfig *config = m_mgr->loader()->engine(url)->config();
    // Attached after imagePath() because the engine, and with it the config, exists only from then
    // on. Nothing is missed: the load comes back through the event loop, which first runs in the
    // wait below.
    QSignalSpy loaded(config, &KConfigModel::loadFinished);
    QSignalSpy written(config, &KConfigModel::updateCacheFinished);
    QVERIFY(loaded.wait(15000));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(written.count(), 0);
    QCOMPARE(announced.count(), 0);
    QCOMPARE(m_mgr->imagePath(url), QString());
    QVERIFY(m_mgr->image(url).isNull());
    QVERIFY(!QFile::exists(VEzuZedorudedImageConfig::cacheFilePathOf(url)));
    QVERIFY(!QFile::exists(cachefiles::infoPath(VEzuZedorudedImageConfig::cacheFilePathOf(url))));
    QCOMPARE(m_server.requestCount(path), 1);

    // Nothing stands in for the picture: the next engine asks the server again.
    m_mgr.reset(new VEzuZedorudedImageLoaderMgr);
    // The first engine keeps its failure, since the asks above left the count at 1. A new manager
    // has no engine for this URL, and with nothing in the cache it goes to the server, which makes
    // 2.
    m_mgr->imagePath(url);
    QSignalSpy loadedAgain(m_mgr->loader()->engine(url)->config(), &KConfigModel::loadFinished);
    QVERIFY(loadedAgain.wait(15000));
    QCOMPARE(m_server.requestCount(path), 2);
}

// Three sizes tell the sources apart: the .info describes a 9x9 picture, the file holds a 3x3 one
// and the server has 4x3. The mismatch counts as no cache entry at all, so there is one download,
// and it overwrites the file.
void TestImages::cachedPictureNotMatchingItsHashIsDownloadedAgain()
{
    const QString url = m_server.url(QStringLiteral("/pics/pic.png"));
    const int before = m_server.requestCount(QStringLiteral("/pics/pic.png"));
    // The .info of one write beside the picture of another, as a torn write by another
    // process would leave them.
    const QByteArray other = pngBytes(9, 9, qRgb(0, 0, 0));
    cachefiles::Entry entry = cachefiles::freshEntry(other, 0, url);
    QVERIFY(cachefiles::writeImage(VEzuZedorudedImageConfig::cacheFilePathOf(url), entry));
    // Replaces the picture alone; the .info file that writeImage() left beside it still carries
    // the hash of the 9x9 one.
    QVERIFY(writeFileBytes(VEzuZedorudedImageConfig::cacheFilePathOf(url),
                           pngBytes(3, 3, qRgb(1, 1, 1))));

    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    m_mgr->image(url);
    QVERIFY(announced.wait(15000));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(m_mgr->image(url).size(), QSize(4, 3));
    QCOMPARE(m_mgr->imagePath(url), VEzuZedorudedImageConfig::cacheFilePathOf(url));
    QCOMPARE(m_server.requestCount(QStringLiteral("/pics/pic.png")), before + 1);
    QCOMPARE(readFileBytes(VEzuZedorudedImageConfig::cacheFilePathOf(url)),
             pngBytes(4, 3, qRgb(255, 0, 0)));
}

void TestImages::pictureThatCannotBeStoredIsShownFromMemory_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRgb>("corner");

    QTest::newRow("still picture")
        << QStringLiteral("/pics/pic.png") << QSize(4, 3) << qRgb(255, 0, 0);
    // With no file to play, an animation keeps its first frame (here one transparent pixel).
    QTest::newRow("animation") << QStringLiteral("/pics/anim.GIF") << QSize(1, 1)
                               << qRgba(0, 0, 0, 0);
}

// A failed write must not cost the user the picture: it is still announced once and image() serves
// it from memory, while imagePath() stays empty as there is no file to name.
void TestImages::pictureThatCannotBeStoredIsShownFromMemory()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QRgb, corner);

    const QString url = m_server.url(path);
    // A folder where the picture file would go: the write fails however privileged the test.
    QVERIFY(QDir().mkpath(VEzuZedorudedImageConfig::cacheFilePathOf(url)));
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    m_mgr->image(url);
    VEzuZedorudedImageConfig *config = m_mgr->loader()->engine(url)->config();
    QSignalSpy written(config, &KConfigModel::updateCacheFinished);
    QVERIFY(announced.wait(15000));
    QCOMPARE(written.count(), 1);
    QCOMPARE(written.at(0).at(0).toBool(), false);
    QCOMPARE(m_mgr->imagePath(url), QString());
    QCOMPARE(m_mgr->image(url).size(), size);
    QCOMPARE(m_mgr->image(url).pixel(0, 0), corner);
    QCOMPARE(announced.count(), 1);
}

// An empty URL is turned away before an engine is made for it, so no lookup by engine() finds one
// and the server hears nothing.
void TestImages::emptyUrlDoesNothing()
{
    const int before = m_server.totalRequests();
    QCOMPARE(m_mgr->imagePath(QString()), QString());
    QVERIFY(m_mgr->image(QString()).isNull());
    QVERIFY(!m_mgr->loader()->engine(QString()));
    QCOMPARE(m_server.totalRequests(), before);
}

void TestImages::failedDownloadKeepsThePlaceholder_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("countedPath");
    QTest::newRow("404") << m_server.url(QStringLiteral("/notfound"))
                         << QStringLiteral("/notfound");
    QTest::newRow("empty 200") << m_server.url(QStringLiteral("/empty"))
                               << QStringLiteral("/empty");
    // The empty countedPath makes the test skip both the count taken before and the check after
    // it.
    QTest::newRow("connection closed") << m_server.closedUrl() << QString();
}

void TestImages::failedDownloadKeepsThePlaceholder()
{
    QFETCH(QString, url);
    QFETCH(QString, countedPath);
    const int before = countedPath.isEmpty() ? 0 : m_server.requestCount(countedPath);
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    m_mgr->imagePath(url);
    VEzuZedorudedImageConfig *config = m_mgr->loader()->engine(url)->config();
    QSignalSpy loaded(config, &KConfigModel::loadFinished);
    QVERIFY(loaded.wait(15000));
    QCOMPARE(m_mgr->imagePath(url), QString());
    QVERIFY(m_mgr->image(url).isNull());
    QCOMPARE(announced.count(), 0);
    QVERIFY(!QFile::exists(VEzuZedorudedImageConfig::cacheFilePathOf(url)));
    // Not downloaded again in this process.
    if (!countedPath.isEmpty())
        QCOMPARE(m_server.requestCount(countedPath), before + 1);
}

void TestImages::pictureRequestIsAPlainTenSecondGet()
{
    const QString url = m_server.url(QStringLiteral("/pics/pic.png"));
    VEzuZedorudedImageConfig config(url);
    config.setRequestUrl(url);
    const ServerRequest request = config.serverRequest();
    QCOMPARE(request.url, url);
    QCOMPARE(request.timeout, 10);
    QVERIFY(request.headers.isEmpty());
    QVERIFY(request.body.isEmpty());
    QCOMPARE(config.method(), int(KConfigModel::Get));
    QCOMPARE(config.typeName(), QStringLiteral("image"));
    QCOMPARE(config.localFilePath(), QString());
}

void TestImages::slowServerNeverBlocksTheGuiThread()
{
    const QString url = m_server.url(QStringLiteral("/slow"));
    const int before = m_server.requestCount(QStringLiteral("/slow"));
    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    QCOMPARE(m_mgr->imagePath(url), QString());
    VEzuZedorudedImageConfig *config = m_mgr->loader()->engine(url)->config();
    // The download is sent only after the cache read has come back through the event loop, so
    // the shorter timeout still reaches it.
    config->setRequestTimeout(1);
    bool eventLoopRan = false;
    // A timer of 0 fires on the next turn of the event loop, so the flag seen in the slot below is
    // true only if this thread was free to run its events before the load ended.
    QTimer::singleShot(0, this, [&eventLoopRan] { eventLoopRan = true; });
    bool eventLoopRanBeforeFinish = false;
    int requestsAtFinish = 0;
    // Both values are taken inside the slot, at the moment the load ends, since the server and the
    // timer go on afterwards and a later reading would prove nothing.
    connect(config, &KConfigModel::loadFinished, this, [&] {
        eventLoopRanBeforeFinish = eventLoopRan;
        requestsAtFinish = m_server.requestCount(QStringLiteral("/slow"));
    });
    QSignalSpy loaded(config, &KConfigModel::loadFinished);
    QVERIFY(loaded.wait(15000));
    // The request was on the server, unanswered, while the GUI thread went on with its events.
    QVERIFY(eventLoopRanBeforeFinish);
    QCOMPARE(requestsAtFinish, before + 1);
    QVERIFY(!m_server.slowAnswered());
    QCOMPARE(announced.count(), 0);
    QCOMPARE(m_mgr->imagePath(url), QString());
    QVERIFY(m_mgr->image(url).isNull());
}

void TestImages::cacheFileNames_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    const QString hashed; // empty: expect the hashed form
    QTest::newRow("ordinary") << QStringLiteral("http://h/p/pic.png") << QStringLiteral("pic.png");
    QTest::newRow("query kept") << QStringLiteral("http://h/p/pic.png?v=2")
                                << QStringLiteral("pic.png?v=2");
    // The name is kept in its encoded form, although the encoded dots and slashes further down are
    // refused for what they decode to.
    QTest::newRow("encoded letters kept")
        << QStringLiteral("http://h/p/%E5%9B%BE.png") << QStringLiteral("%E5%9B%BE.png");
    QTest::newRow("dots inside kept")
        << QStringLiteral("http://h/p/a..b.png") << QStringLiteral("a..b.png");
    // A single slash at the end is dropped before the last component is taken, giving p; with two,
    // an empty component remains and the hashed form is used.
    QTest::newRow("one trailing slash names the folder")
        << QStringLiteral("http://h/p/") << QStringLiteral("p");
    QTest::newRow("dot dot") << QStringLiteral("http://h/p/..") << hashed;
    QTest::newRow("dot") << QStringLiteral("http://h/p/.") << hashed;
    QTest::newRow("empty component") << QStringLiteral("http://h/p//") << hashed;
    QTest::newRow("encoded dot dot") << QStringLiteral("http://h/p/%2e%2E") << hashed;
    QTest::newRow("encoded slash") << QStringLiteral("http://h/p/..%2F..%2Fevil.png") << hashed;
    QTest::newRow("encoded backslash") << QStringLiteral("http://h/p/..%5Cevil.png") << hashed;
    QTest::newRow("encoded NUL") << QStringLiteral("http://h/p/pic%00.png") << hashed;
    QTest::newRow("raw backslash") << QStringLiteral("http://h/p/..\\evil.png") << hashed;
    // Cached pictures have .info files beside them, so a picture stored under such a name could be
    // mistaken for another one's metadata, or overwrite it.
    QTest::newRow("its own metadata file") << QStringLiteral("http://h/p/pic.info") << hashed;
}

void TestImages::cacheFileNames()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    const QString actual = VEzuZedorudedImageConfig::cacheFileName(url);
    if (!name.isEmpty()) {
        QCOMPARE(actual, name);
        return;
    }
    QVERIFY(VEzuZedorudedImageConfig::isSafeCacheFileName(actual));
    QCOMPARE(actual.size(), 32);
    // For rows such as the encoded slash the longer URL is hashed as well, so this shows that the
    // hashed name follows the URL and that unsafe names do not all share one file.
    QVERIFY(actual != VEzuZedorudedImageConfig::cacheFileName(url + QLatin1Char('x')));
}

void TestImages::unsafeNamesStayInTheCacheFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("dot dot") << QStringLiteral("/x/..");
    QTest::newRow("dot") << QStringLiteral("/x/.");
    QTest::newRow("empty component") << QStringLiteral("/x//");
    QTest::newRow("trailing slash") << QStringLiteral("/x/");
    QTest::newRow("encoded dot dot") << QStringLiteral("/x/%2e%2e");
    QTest::newRow("encoded slashes") << QStringLiteral("/x/..%2F..%2F..%2Fevil.png");
    QTest::newRow("encoded NUL") << QStringLiteral("/x/evil%00.png");
    QTest::newRow("metadata name") << QStringLiteral("/x/evil.info");
}

void TestImages::unsafeNamesStayInTheCacheFolder()
{
    QFETCH(QString, path);
    m_server.setFallbackContent(pngBytes(3, 3, qRgb(7, 7, 7)));
    const QString url = m_server.url(path);
    const QString home = QDir(dirs::officeHome()).absolutePath();
    const QString cacheDir = QDir(VEzuZedorudedImageConfig::cacheDirPath()).absolutePath();
    // The listing starts one folder above the home, so a file that climbs out of the home by ../
    // is seen too, not just one that leaves the cache folder.
    const QString outside = QFileInfo(home).absolutePath();
    const QSet<QString> filesBefore = filesUnder(outside);

    QSignalSpy announced(m_mgr.get(), &VEzuZedorudedImageLoaderMgr::updateImage);
    m_mgr->imagePath(url);
    QVERIFY(announced.wait(15000));
    const QString stored = m_mgr->imagePath(url);
    QCOMPARE(QFileInfo(stored).absolutePath(), cacheDir);
    QVERIFY(QFileInfo(stored).isFile());
    QCOMPARE(m_mgr->image(url).size(), QSize(3, 3));

    // The host's own settings, logs and telemetry may grow meanwhile; nothing else may appear.
    const QStringList hostFolders { home + QStringLiteral("/settings/"),
                                    home + QStringLiteral("/logs/"),
                                    home + QStringLiteral("/telemetry/") };
    for (const QString &file : filesUnder(outside) - filesBefore) {
        // The folders end in a slash, so a neighbour whose name merely begins with settings or
        // logs is not excused.
        const bool hostFile
            = std::any_of(hostFolders.cbegin(), hostFolders.cend(),
                          [&file](const QString &folder) { return file.startsWith(folder); });
        if (!hostFile && QFileInfo(file).absolutePath() != cacheDir)
            QFAIL(qPrintable(QStringLiteral("created outside the cache folder: ") + file));
    }
}

// Uses the shared manager in place of m_mgr. It has no parent to delete it, so its end depends on
// the application's quit, which the test brings about with a real run of the event loop.
void TestImages::sharedManagerLivesUntilQuit()
{
    QPointer<VEzuZedorudedImageLoaderMgr> shared = VEzuZedorudedImageLoaderMgr::instance();
    QVERIFY(shared);
    QCOMPARE(VEzuZedorudedImageLoaderMgr::instance(), shared.data());
    QVERIFY(!shared->parent());

    const QString path = QStringLiteral("/shared_quit.png");
    m_server.setContent(path, pngBytes(2, 2, qRgb(4, 5, 6)));
    const QString url = m_server.url(path);
    QSignalSpy arrived(shared.data(), &VEzuZedorudedImageLoaderMgr::updateImage);
    shared->imagePath(url);
    QVERIFY(arrived.wait());
    QPointer<VEzuZedorudedImageEngine> engine = shared->loader()->engine(url);
    QVERIFY(engine);

    // The application's quit ends the manager and its engines at once, not through the event
    // loop that is ending.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    // The quit had to be queued first: called directly, before exec() has an event loop running,
    // quit() would have no effect.
    QCoreApplication::exec();
    QVERIFY(!shared);
    QVERIFY(!engine);

    // Asked again, a new one serves the picture from the cache.
    VEzuZedorudedImageLoaderMgr *next = VEzuZedorudedImageLoaderMgr::instance();
    QVERIFY(next);
    QSignalSpy again(next, &VEzuZedorudedImageLoaderMgr::updateImage);
    next->imagePath(url);
    QVERIFY(again.wait());
    // Still the single request of the first manager: the picture outlived it in the cache folder,
    // which init() empties only between tests.
    QCOMPARE(m_server.requestCount(path), 1);
    next->term();
}

ER_CONFIG_TEST_MAIN(TestImages)
#include "tst_images.moc"
