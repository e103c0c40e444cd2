#include "images/vezuzedorudedimagegetcachetask.h"

#include "appconfig/kcachefilemutex.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

VEzuZedorudedImageGetCacheTask::VEzuZedorudedImageGetCacheTask(const QString &path,
                                                               int validityMinutes,
                                                               const QString &url, QObject *parent)
    : KGetCacheTask(path, validityMinutes, parent)
    , m_url(url)
{ }

VEzuZedorudedImageGetCacheTask::~VEzuZedorudedImageGetCacheTask() = default;

QString VEzuZedorudedImageGetCacheTask::url() const
{
    return m_url;
}

QString VEzuZedorudedImageGetCacheTask::infoFilePath(const QString &imagePath)
{
    const QFileInfo image(imagePath);
    // Joined by hand: QDir::filePath() takes a name starting with ':' for a resource path and
    // would put the metadata file there instead of beside the picture.
    return image.path() + QLatin1Char('/') + image.completeBaseName() + QLatin1String(".info");
}

bool VEzuZedorudedImageGetCacheTask::readCacheRecord(CacheRecord &record)
{
    KCacheFileMutex mutex(path());
    QFile imageFile(path());
    QFile infoFile(infoFilePath(path()));
    // Unbuffered: both are read whole at once, a buffer in between would only copy them.
    if (!imageFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered)
        || !infoFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    QByteArray info;
    if (!CacheRecord::readWholeFile(infoFile, CacheRecord::MaxInfoFileBytes, info))
        return false;
    QBuffer buffer(&info);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    CacheRecord::setStreamVersion(stream);
    QString storedUrl;
    stream >> record.timestamp;
    if (stream.status() != QDataStream::Ok || !CacheRecord::readString(stream, record.version)
        || !CacheRecord::readBytes(stream, record.hash)
        || !CacheRecord::readString(stream, storedUrl) || storedUrl != m_url)
        return false;
    return CacheRecord::readWholeFile(imageFile, CacheRecord::MaxPayloadBytes, record.data);
}
