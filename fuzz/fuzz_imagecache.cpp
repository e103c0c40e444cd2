// A picture entry as another host process may have left it: the payload file and its ".info"
// file. Input layout: a 16-bit big-endian length n, then n bytes of ".info", then the payload
// (n is cut to what the input holds). The verdict must match an independent reading of the
// two files, and only a matching URL, version and hash may yield a picture.

#include "cachemodel.h"
#include "fuzzhome.h"
#include "images/vezuzedorudedimagegetcachetask.h"

#include <QFile>

namespace {
QString g_imagePath;
const QString g_url = QStringLiteral("http://127.0.0.1:1/pictures/app.png");
constexpr int ValidityMinutes = 360;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    const QString home = fuzzhome::setUp();
    const QString dir = home + QStringLiteral("/configs/appimage");
    QDir().mkpath(dir);
    g_imagePath = dir + QStringLiteral("/app.png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzhome::trimLog();
    const QByteArray bytes = fuzzhome::bytesOf(data, size);
    int infoSize = 0;
    if (bytes.size() >= 2)
        infoSize = qMin((quint8(bytes.at(0)) << 8) | quint8(bytes.at(1)), bytes.size() - 2);
    const QByteArray info = bytes.mid(2, infoSize);
    const QByteArray payload = bytes.mid(2 + infoSize);

    FUZZ_CHECK(writeFile(g_imagePath, payload));
    FUZZ_CHECK(writeFile(VEzuZedorudedImageGetCacheTask::infoFilePath(g_imagePath), info));

    VEzuZedorudedImageGetCacheTask task(g_imagePath, ValidityMinutes, g_url);
    task.execute();
    const cachemodel::Plain expected = cachemodel::parseInfo(info, payload);
    const bool readable = expected.ok && expected.url == g_url;
    switch (task.status()) {
    case CacheValid:
    case CacheTimeout:
        FUZZ_CHECK(readable && expected.versionMatches() && expected.hashMatches());
        FUZZ_CHECK(task.data() == payload);
        break;
    case CacheCorrupt:
        FUZZ_CHECK(readable && expected.versionMatches() && !expected.hashMatches());
        FUZZ_CHECK(task.data().isEmpty());
        break;
    case CacheMissing:
        FUZZ_CHECK(readable && !expected.versionMatches());
        FUZZ_CHECK(task.data().isEmpty());
        break;
    case CacheReadFailed:
        FUZZ_CHECK(!readable);
        FUZZ_CHECK(task.data().isEmpty());
        break;
    default:
        FUZZ_CHECK(!"a picture read without a verdict");
    }
    return 0;
}
