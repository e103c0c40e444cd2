// Helper process of the picture cache tests: a second host process on the same home.
//   imagecachehelper fetch <home> <url>
//       asks the loader manager for the picture and prints "path=", "null=" and "size=" lines
//       when it is announced, or "none" when the load ends without a picture.
//   imagecachehelper hammer <home> <url> <rounds> <seed>
//       writes and reads the URL's cache entry <rounds> times; exit 1 on any read that is not
//       valid (a torn entry reads as Corrupt).
//   imagecachehelper validity <home>
//       prints the validity twice, setting "kappconfig/cacheValidityMinute" to 42 in between.
#include "appconfig/kgetcachetask.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimageengine.h"
#include "images/vezuzedorudedimagegetcachetask.h"
#include "images/vezuzedorudedimageloader.h"
#include "images/vezuzedorudedimageloadermgr.h"
#include "images/vezuzedorudedimageupdatecachetask.h"

#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>

#include <QDir>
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
    QObject::connect(
        &mgr, &VEzuZedorudedImageLoaderMgr::updateImage, &app, [&](const QString &announced) {
            if (announced != url)
                return;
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
        if (!written && config->dataFilePath().isEmpty()) {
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

int hammer(const QString &url, int rounds, unsigned seed)
{
    const QString path = VEzuZedorudedImageConfig::cacheDirPath() + QLatin1Char('/')
        + VEzuZedorudedImageConfig::cacheFileName(url);
    QDir().mkpath(VEzuZedorudedImageConfig::cacheDirPath());
    std::mt19937 engine(seed);
    for (int round = 0; round < rounds; ++round) {
        VEzuZedorudedImageUpdateCacheTask writer(path, roundPayload(engine), url);
        writer.execute();
        if (!writer.result()) {
            printLine(QStringLiteral("write failed in round %1").arg(round));
            return 1;
        }
        VEzuZedorudedImageGetCacheTask reader(path, 360, url);
        reader.execute();
        if (reader.status() != CacheValid) {
            printLine(QStringLiteral("read status %1 in round %2").arg(reader.status()).arg(round));
            return 1;
        }
    }
    printLine(QStringLiteral("ok"));
    return 0;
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
        std::fprintf(stderr, "usage: imagecachehelper fetch|hammer|validity <home> ...\n");
        return 2;
    }
    const QByteArray mode = argv[1];
    dirs::setOfficeHome(QString::fromLocal8Bit(argv[2]));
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
    std::fprintf(stderr, "imagecachehelper: bad arguments\n");
    return 2;
}
