// The cache file name of a picture URL that a remote record names. Whatever the URL, the
// picture and its ".info" file are two different plain files directly inside the cache
// folder; a name that is not the URL's last path component is the URL's hash.

#include "base/vezuzedorudedutils.h"
#include "fuzzhome.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimagegetcachetask.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {
QString g_cacheDir;

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

bool isDirectlyInside(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    return QFileInfo(clean).absolutePath() == g_cacheDir
        && clean.startsWith(g_cacheDir + QLatin1Char('/'));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    fuzzhome::setUp();
    g_cacheDir = QDir::cleanPath(VEzuZedorudedImageConfig::cacheDirPath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString url = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QString name = VEzuZedorudedImageConfig::cacheFileName(url);
    FUZZ_CHECK(name == VEzuZedorudedImageConfig::cacheFileName(url));
    FUZZ_CHECK(isPlainName(name));
    FUZZ_CHECK(isPlainName(QUrl::fromPercentEncoding(name.toUtf8())));
    FUZZ_CHECK(!name.endsWith(QLatin1String(".info"), Qt::CaseInsensitive));

    const QString imagePath = g_cacheDir + QLatin1Char('/') + name;
    const QString infoPath = VEzuZedorudedImageGetCacheTask::infoFilePath(imagePath);
    FUZZ_CHECK(isDirectlyInside(imagePath));
    FUZZ_CHECK(isDirectlyInside(infoPath));
    FUZZ_CHECK(QDir::cleanPath(imagePath) != QDir::cleanPath(infoPath));

    if (name != vezuzedoruded::lastPathComponent(url)) {
        static const QRegularExpression md5Hex(QStringLiteral("^[0-9a-f]{32}$"));
        FUZZ_CHECK(md5Hex.match(name).hasMatch());
    }
    return 0;
}
