/*
 * Stores a picture as two files under one lock and reports success only when both were written
 * without an error.
 */
#include "images/vezuzedorudedimageupdatecachetask.h"

#include "appconfig/kcachefilemutex.h"
#include "images/vezuzedorudedimagegetcachetask.h"

#include <QDataStream>
#include <QFile>

VEzuZedorudedImageUpdateCacheTask::VEzuZedorudedImageUpdateCacheTask(const QString &path,
                                                                     const QByteArray &data,
                                                                     const QString &url,
                                                                     QObject *parent)
    : KUpdateCacheTask(path, data, parent)
    , m_url(url)
{ }

VEzuZedorudedImageUpdateCacheTask::~VEzuZedorudedImageUpdateCacheTask() = default;

QString VEzuZedorudedImageUpdateCacheTask::url() const
{
    return m_url;
}

bool VEzuZedorudedImageUpdateCacheTask::writeCacheRecord(const CacheRecord &record)
{
    if (!makeCacheDirectory())
        return false;
    // Held until return. The reading task locks the same path, so it does not read while only one
    // of the two files is new.
    KCacheFileMutex mutex(path());
    QFile imageFile(path());
    QFile infoFile(VEzuZedorudedImageGetCacheTask::infoFilePath(path()));
    if (!imageFile.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !infoFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool payloadWritten = imageFile.write(record.data) == record.data.size();
    QDataStream stream(&infoFile);
    CacheRecord::setStreamVersion(stream);
    // readCacheRecord() reads these fields back in this same order and turns the entry down when
    // the URL differs from its own.
    stream << record.timestamp << record.version << record.hash << m_url;
    const bool infoWritten = stream.status() == QDataStream::Ok;
    // QFile buffers its writes, so a full disk may show only when close() flushes; the errors are
    // therefore read afterwards.
    imageFile.close();
    infoFile.close();
    return payloadWritten && infoWritten && imageFile.error() == QFileDevice::NoError
        && infoFile.error() == QFileDevice::NoError;
}
