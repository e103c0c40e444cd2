// Helper process of the picture cache tests: a second host process on the same home.
//   imagecachehelper fetch <home> <url>
//       asks the loader manager for the picture and prints "path=", "null=" and "size=" lines
//       when it is announced, or "none" when the load ends without a picture.
//   imagecachehelper hammer <home> <url> <rounds> <seed>
//       writes and reads the URL's cache entry <rounds> times; exit 1 on any read that is not
//       valid (a torn entry reads as Corrupt).
//   imagecachehelper validity <home>
//       prints the validity twice, setting "kappconfig/cacheValidityMinute" to 42 in between.
//   imagecachehelper stress <home> <url> <rounds> <seed>
//       <rounds> times: stores a numbered picture, reads the entry back and has a fresh loader
//       show it; every picture read or shown must be a whole one (stresspicture.h). Prints
//       "shown <number>" for the last one, or a line saying what went wrong (exit 1).
//   imagecachehelper writeloop <home> <url> <first number>
//       stores numbered pictures without end, printing "wrote <number>" after each.
//   imagecachehelper quit <home> <stalled url> <picture url> <entry path>
//       starts a download that never ends and one that does, and quits as soon as the second
//       has arrived and its cache write started, while a large entry is being written as well.
#include "appconfig/kgetcachetask.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimageengine.h"
#include "images/vezuzedorudedimagegetcachetask.h"
#include "images/vezuzedorudedimageloader.h"
#include "images/vezuzedorudedimageloadermgr.h"
#include "images/vezuzedorudedimageupdatecachetask.h"
#include "stresspicture.h"

#include <corvalite/kasyncscheduler.h>
#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>

#include <QDir>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QTimer>

#include <cstdio>
#include <random>

namespace {

void printLine(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

int fetch(KCoreApplication &app, const QString &url)
{
    VEzuZedorudedImageLoaderMgr mgr;
    bool shown = false;
    QObject::connect(
        &mgr, &VEzuZedorudedImageLoaderMgr::updateImage, &app, [&](const QString &announced) {
            if (announced != url || shown)
                return;
            shown = true;
            const QImage image = mgr.image(url);
            printLine(QStringLiteral("path=") + mgr.imagePath(url));
            printLine(QStringLiteral("null=%1").arg(image.isNull() ? 1 : 0));
            printLine(QStringLiteral("size=%1x%2").arg(image.width()).arg(image.height()));
            app.exit(0);
        });
    if (!mgr.imagePath(url).isEmpty())
        return 4;
    VEzuZedorudedImageConfig *config = mgr.loader()->engine(url)->config();
    // A load that ends without a picture: finished, nothing pending, no path.
    QObject::connect(config, &KConfigModel::loadFinished, &app, [&] {
        if (config->dataFilePath().isEmpty()
            && !(config->state() & KConfigModel::ServerDataArrived)) {
            printLine(QStringLiteral("none"));
            app.exit(0);
        }
    });
    QObject::connect(config, &KConfigModel::updateCacheFinished, &app, [&](bool written) {
        if (!written && !shown && config->dataFilePath().isEmpty()) {
            printLine(QStringLiteral("none"));
            app.exit(0);
        }
    });
    QTimer::singleShot(60000, &app, [&] { app.exit(3); });
    return app.exec();
}

QByteArray roundPayload(std::mt19937 &engine)
{
    std::uniform_int_distribution<int> size(16 * 1024, 256 * 1024);
    QByteArray bytes(size(engine), Qt::Uninitialized);
    const char base = char(engine());
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(base + i * 13);
    return bytes;
}

// Stores bytes as the URL's entry and reads the entry back; false (said on standard output)
// when the write fails or the read is not valid.
bool storeAndReadBack(const QString &path, const QString &url, const QByteArray &bytes, int round,
                      QByteArray &read)
{
    VEzuZedorudedImageUpdateCacheTask writer(path, bytes, url);
    writer.execute();
    if (!writer.result()) {
        printLine(QStringLiteral("write failed in round %1").arg(round));
        return false;
    }
    VEzuZedorudedImageGetCacheTask reader(path, 360, url);
    reader.execute();
    if (reader.status() != CacheValid) {
        printLine(QStringLiteral("read status %1 in round %2").arg(reader.status()).arg(round));
        return false;
    }
    read = reader.data();
    return true;
}

int hammer(const QString &url, int rounds, unsigned seed)
{
    const QString path = VEzuZedorudedImageConfig::cacheFilePathOf(url);
    QDir().mkpath(VEzuZedorudedImageConfig::cacheDirPath());
    std::mt19937 engine(seed);
    QByteArray read;
    for (int round = 0; round < rounds; ++round) {
        if (!storeAndReadBack(path, url, roundPayload(engine), round, read))
            return 1;
    }
    printLine(QStringLiteral("ok"));
    return 0;
}

// What a fresh loader shows for the URL: its image once announced, null when the load ends
// without one.
QImage showFresh(const QString &url)
{
    VEzuZedorudedImageLoaderMgr mgr;
    QEventLoop loop;
    QImage shown;
    QObject::connect(&mgr, &VEzuZedorudedImageLoaderMgr::updateImage, &loop,
                     [&](const QString &announced) {
                         if (announced != url)
                             return;
                         shown = mgr.image(url);
                         loop.quit();
                     });
    mgr.imagePath(url);
    VEzuZedorudedImageConfig *config = mgr.loader()->engine(url)->config();
    QObject::connect(config, &KConfigModel::loadFinished, &loop, [&] {
        if (config->data().isEmpty())
            loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return shown;
}

int stress(const QString &url, int rounds, quint32 seed)
{
    const QString path = VEzuZedorudedImageConfig::cacheFilePathOf(url);
    QDir().mkpath(VEzuZedorudedImageConfig::cacheDirPath());
    qint64 last = -1;
    QByteArray read;
    for (int round = 0; round < rounds; ++round) {
        if (!storeAndReadBack(path, url, stresspicture::bytesOf(seed + quint32(round)), round,
                              read))
            return 1;
        if (stresspicture::wholeId(read) < 0) {
            printLine(QStringLiteral("no whole picture read in round %1").arg(round));
            return 1;
        }
        last = stresspicture::wholeId(showFresh(url));
        if (last < 0) {
            printLine(QStringLiteral("no whole picture shown in round %1").arg(round));
            return 1;
        }
    }
    printLine(QStringLiteral("shown %1").arg(last));
    return 0;
}

int writeLoop(const QString &url, quint32 first)
{
    const QString path = VEzuZedorudedImageConfig::cacheFilePathOf(url);
    QDir().mkpath(VEzuZedorudedImageConfig::cacheDirPath());
    for (quint32 id = first;; ++id) {
        VEzuZedorudedImageUpdateCacheTask writer(path, stresspicture::bytesOf(id), url);
        writer.execute();
        printLine(QStringLiteral("wrote %1").arg(id));
    }
}

int quitWhileBusy(KCoreApplication &app, const QString &stalledUrl, const QString &pictureUrl,
                  const QString &entryPath)
{
    VEzuZedorudedImageLoaderMgr *mgr = VEzuZedorudedImageLoaderMgr::instance();
    mgr->imagePath(stalledUrl);
    mgr->imagePath(pictureUrl);
    VEzuZedorudedImageConfig *config = mgr->loader()->engine(pictureUrl)->config();
    QObject::connect(config, &KConfigModel::updateOnlyFinished, &app, [&](bool arrived) {
        if (!arrived)
            app.exit(4);
        // A large entry of its own, so that some file work is surely under way at the quit.
        QByteArray large = stresspicture::bytesOf(7);
        large.append(QByteArray(8 * 1024 * 1024, 'q'));
        app.asyncScheduler()->runTask(
            new VEzuZedorudedImageUpdateCacheTask(entryPath, large, pictureUrl));
        app.quit();
    });
    QTimer::singleShot(60000, &app, [&] { app.exit(3); });
    return app.exec();
}

int validity()
{
    VEzuZedorudedImageConfig config(QStringLiteral("http://127.0.0.1/v.png"));
    printLine(QString::number(config.cacheValidityMinutes()));
    {
        KPluginsSettings settings(QSettings::UserScope);
        settings.setValue(QStringLiteral("kappconfig/cacheValidityMinute"), 42);
    }
    printLine(QString::number(config.cacheValidityMinutes()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: imagecachehelper fetch|hammer|validity|stress|writeloop|quit <home> "
                     "...\n");
        return 2;
    }
    const QByteArray mode = argv[1];
    dirs::setOfficeHome(QString::fromLocal8Bit(argv[2]));
    // No application object: the writer starts fast, as it is started (and killed) often.
    if (mode == "writeloop" && argc == 5)
        return writeLoop(QString::fromUtf8(argv[3]), QByteArray(argv[4]).toUInt());
    KCoreApplication app(argc, argv);
    app.installDefaultServices();
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    if (mode == "fetch" && argc == 4)
        return fetch(app, QString::fromUtf8(argv[3]));
    if (mode == "hammer" && argc == 6)
        return hammer(QString::fromUtf8(argv[3]), QByteArray(argv[4]).toInt(),
                      QByteArray(argv[5]).toUInt());
    if (mode == "validity")
        return validity();
    if (mode == "stress" && argc == 6)
        return stress(QString::fromUtf8(argv[3]), QByteArray(argv[4]).toInt(),
                      QByteArray(argv[5]).toUInt());
    if (mode == "quit" && argc == 6)
        return quitWhileBusy(app, QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]),
                             QString::fromUtf8(argv[5]));
    std::fprintf(stderr, "imagecachehelper: bad arguments\n");
    return 2;
}
