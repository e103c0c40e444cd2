#include "images/vezuzedorudedimageconfig.h"

#include "base/vezuzedorudedutils.h"
#include "images/vezuzedorudedimagegetcachetask.h"
#include "images/vezuzedorudedimageupdatecachetask.h"
#include "images/vezuzedorudedpicturedecoder.h"

#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>

#include <QCryptographicHash>
#include <QDir>
#include <QUrl>

#include <atomic>

namespace {

constexpr int DefaultValidityMinutes = 360;
// Shared by all instances in the process; 0 means that no value is remembered yet.
std::atomic<int> s_validityMinutes { 0 };

// The check decodes every byte at a small size; the picture itself is decoded when a tip shows
// it.
QImage checkedPicture(const QByteArray &bytes)
{
    return vezuzedoruded::decodePicture(bytes, QSize(64, 64));
}

// True for names that a file system would not take as a plain file in the folder: empty ones, the
// dot folders, and those with a separator of either kind or a NUL.
bool hasPathMeaning(const QString &name)
{
    return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QChar(0));
}

} // namespace

VEzuZedorudedImageConfig::VEzuZedorudedImageConfig(const QString &url, QObject *parent)
    : KConfigModel(parent)
    , m_url(url)
    , m_check(this)
{ }

VEzuZedorudedImageConfig::~VEzuZedorudedImageConfig() = default;

QString VEzuZedorudedImageConfig::url() const
{
    return m_url;
}

QString VEzuZedorudedImageConfig::requestUrl() const
{
    return m_requestUrl;
}

void VEzuZedorudedImageConfig::setLocalPath(const QString &path)
{
    m_localPath = path;
}

void VEzuZedorudedImageConfig::setRequestUrl(const QString &url)
{
    m_requestUrl = url;
}

int VEzuZedorudedImageConfig::requestTimeout() const
{
    return m_requestTimeout;
}

void VEzuZedorudedImageConfig::setRequestTimeout(int seconds)
{
    m_requestTimeout = seconds;
}

void VEzuZedorudedImageConfig::setCheckThreads(QThreadPool *threads)
{
    m_checkThreads = threads;
}

bool VEzuZedorudedImageConfig::isCheckingDownload() const
{
    return m_check.isRunning();
}

void VEzuZedorudedImageConfig::buildCachePath()
{
    QDir().mkpath(cacheDirPath());
    m_cachePath = cacheFilePathOf(m_url);
}

QString VEzuZedorudedImageConfig::cacheFilePathOf(const QString &url)
{
    return cacheDirPath() + QLatin1Char('/') + cacheFileName(url);
}

QString VEzuZedorudedImageConfig::typeName() const
{
    return QStringLiteral("image");
}

QString VEzuZedorudedImageConfig::localFilePath() const
{
    return m_localPath;
}

QString VEzuZedorudedImageConfig::cacheFilePath() const
{
    return m_cachePath;
}

ServerRequest VEzuZedorudedImageConfig::serverRequest() const
{
    ServerRequest request;
    request.url = m_requestUrl;
    request.timeout = m_requestTimeout;
    // Caps the size of the reply, since the whole picture is held in memory and decoded.
    request.maxReplyBytes = MaxPictureBytes;
    return request;
}

// Once a value other than zero has been read, it is used until the process ends and later changes
// of the setting go unnoticed. A missing or non-numeric setting counts as 360 minutes.
int VEzuZedorudedImageConfig::cacheValidityMinutes() const
{
    const int remembered = s_validityMinutes.load();
    if (remembered != 0)
        return remembered;
    KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(QStringLiteral("kappconfig"));
    bool isNumber = false;
    int minutes = settings.value(QStringLiteral("cacheValidityMinute")).toInt(&isNumber);
    if (!isNumber)
        minutes = DefaultValidityMinutes;
    // Zero is read again next time, so a user who turns caching back on is heard at once.
    if (minutes != 0)
        s_validityMinutes.store(minutes);
    return minutes;
}

KGetCacheTask *VEzuZedorudedImageConfig::createGetCacheTask()
{
    return new VEzuZedorudedImageGetCacheTask(m_cachePath, cacheValidityMinutes(), m_requestUrl);
}

KUpdateCacheTask *VEzuZedorudedImageConfig::createUpdateCacheTask()
{
    // The task gets the data held at this moment, so it has to be created after the data is in
    // place.
    return new VEzuZedorudedImageUpdateCacheTask(m_cachePath, data(), m_requestUrl);
}

// Reports completion at once, without sending a request.
void VEzuZedorudedImageConfig::checkUpdate()
{
    onCheckUpdateFinished(false, false);
}

QByteArray VEzuZedorudedImageConfig::processServerData(const QByteArray &bytes)
{
    // An error page or junk served with a picture's content type would otherwise be cached and
    // shown blank for the whole validity.
    m_downloadedImage = checkedPicture(bytes);
    return m_downloadedImage.isNull() ? QByteArray() : bytes;
}

bool VEzuZedorudedImageConfig::startProcessServerData(const QByteArray &bytes)
{
    // Judged by the size the header announces, as a tip's decode is: a picture announcing more
    // than any tip allows is still refused at once, before any row is decoded.
    if (!m_checkThreads || !vezuzedoruded::decodesSlowly(bytes))
        return false;
    m_check.start(
        m_checkThreads, [bytes]() { return checkedPicture(bytes); },
        [this, bytes](const QImage &image) { takeCheckedDownload(bytes, image); });
    return true;
}

void VEzuZedorudedImageConfig::takeCheckedDownload(const QByteArray &bytes, const QImage &image)
{
    m_downloadedImage = image;
    serverDataProcessed(image.isNull() ? QByteArray() : bytes);
}

QImage VEzuZedorudedImageConfig::takeDownloadedImage()
{
    QImage image;
    // The swap leaves the member null, so the image is handed out once and a second call returns a
    // null image.
    image.swap(m_downloadedImage);
    return image;
}

QString VEzuZedorudedImageConfig::configsDirPath()
{
    // The folder is created on the first call only; later calls return the stored path.
    static const QString path = [] {
        const QString dirPath = dirs::officeHome() + QStringLiteral("/configs");
        QDir().mkpath(dirPath);
        return dirPath;
    }();
    return path;
}

QString VEzuZedorudedImageConfig::cacheDirPath()
{
    return configsDirPath() + QStringLiteral("/appimage");
}

bool VEzuZedorudedImageConfig::isSafeCacheFileName(const QString &name)
{
    if (hasPathMeaning(name))
        return false;
    // A name that turns into a separator, a dot folder or a NUL once percent-decoded is
    // refused too, whatever later handles the name.
    if (hasPathMeaning(QUrl::fromPercentEncoding(name.toUtf8())))
        return false;
    // "x.info" would be its own metadata file: the payload would be overwritten by it.
    return !name.endsWith(QLatin1String(".info"), Qt::CaseInsensitive);
}

QString VEzuZedorudedImageConfig::cacheFileName(const QString &url)
{
    const QString name = vezuzedoruded::lastPathComponent(url);
    if (isSafeCacheFileName(name))
        return name;
    // The digest is 32 hexadecimal digits, so it holds no separator or dot, and the same address
    // leads to the same file each time.
    return QString::fromLatin1(
        QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
}
