#include "appconfig/kgetcachetask.h"

#include "appconfig/kcachefilemutex.h"

#include <corvalite/kinfo.h>

#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

KGetCacheTask::KGetCacheTask(const QString &path, int validityMinutes, QObject *parent)
    : KCacheTask(path, QByteArray(), parent)
    , m_validity(validityMinutes)
{
    qRegisterMetaType<CacheDataStatus>("CacheDataStatus");
}

KGetCacheTask::~KGetCacheTask() = default;

int KGetCacheTask::validity() const
{
    return m_validity;
}

CacheDataStatus KGetCacheTask::status() const
{
    return m_status;
}

void KGetCacheTask::doWork()
{
    setData(QByteArray());
    if (path().isEmpty()) {
        m_status = CacheMissing;
        return;
    }
    CacheRecord record;
    if (!readCacheRecord(record)) {
        // Asked only now: a cache hit, the common case, spares the file system one look-up.
        m_status = QFileInfo(path()).isFile() ? CacheReadFailed : CacheMissing;
        return;
    }
    if (record.version != info::version()) {
        m_status = CacheMissing;
        return;
    }
    if (CacheRecord::hashOf(record.data) != record.hash) {
        m_status = CacheCorrupt;
        return;
    }
    setData(record.data);
    m_status = isYoungerThanValidity(record.timestamp, currentMSecsSinceEpoch(), m_validity)
        ? CacheValid
        : CacheTimeout;
}

bool KGetCacheTask::isYoungerThanValidity(qint64 timestamp, qint64 now, int validityMinutes)
{
    // A record from the future (a clock set back, or a damaged timestamp) would otherwise
    // never expire; it is treated as due for a refresh.
    if (timestamp > now || validityMinutes <= 0)
        return false;
    // now - timestamp can exceed the signed range for a damaged timestamp; the unsigned
    // difference is exact since now >= timestamp.
    const quint64 ageMinutes = (quint64(now) - quint64(timestamp)) / 60000u;
    return ageMinutes < quint64(validityMinutes);
}

void KGetCacheTask::doFinish()
{
    Q_EMIT getCacheFinished(data(), m_status);
}

bool KGetCacheTask::readCacheRecord(CacheRecord &record)
{
    KCacheFileMutex mutex(path());
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    QByteArray content;
    if (!CacheRecord::readWholeFile(file, CacheRecord::MaxPayloadBytes, content))
        return false;
    file.close();
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    CacheRecord::setStreamVersion(stream);
    return record.readFrom(stream);
}

qint64 KGetCacheTask::currentMSecsSinceEpoch() const
{
    return QDateTime::currentMSecsSinceEpoch();
}
