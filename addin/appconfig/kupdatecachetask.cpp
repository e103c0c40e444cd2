/*
 * Stamps the given data with time, version and hash and writes it as one record over the cache
 * file, keeping in m_result the success that doFinish and result() hand out.
 */
#include "appconfig/kupdatecachetask.h"

#include "appconfig/kcachefilemutex.h"

#include <corvalite/kinfo.h>

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

KUpdateCacheTask::KUpdateCacheTask(const QString &path, const QByteArray &data, QObject *parent)
    : KCacheTask(path, data, parent)
{ }

KUpdateCacheTask::~KUpdateCacheTask() = default;

bool KUpdateCacheTask::result() const
{
    return m_result;
}

void KUpdateCacheTask::doWork()
{
    CacheRecord record;
    record.timestamp = QDateTime::currentMSecsSinceEpoch();
    record.version = info::version();
    record.hash = CacheRecord::hashOf(data());
    record.data = data();
    // An empty path fails here, before a directory is made or the mutex taken.
    m_result = !path().isEmpty() && writeCacheRecord(record);
}

void KUpdateCacheTask::doFinish()
{
    Q_EMIT updateCacheFinished(m_result);
}

bool KUpdateCacheTask::writeCacheRecord(const CacheRecord &record)
{
    if (!makeCacheDirectory())
        return false;
    KCacheFileMutex mutex(path());
    QFile file(path());
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    QDataStream stream(&file);
    CacheRecord::setStreamVersion(stream);
    record.writeTo(stream);
    // Buffered bytes may still fail to reach the file, so a good stream status alone is not
    // enough; error() after close also catches a failing close.
    const bool written = stream.status() == QDataStream::Ok && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

bool KUpdateCacheTask::makeCacheDirectory() const
{
    return QDir().mkpath(QFileInfo(path()).absolutePath());
}
