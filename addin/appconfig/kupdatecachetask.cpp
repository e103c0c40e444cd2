#include "appconfig/kupdatecachetask.h"

#include "appconfig/kcachefilemutex.h"

#include <corvalite/kinfo.h>

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

KUpdateCacheTask::KUpdateCacheTask(const QString &path, const QByteArray &data, QObject *parent)
    : KAsyncTask(parent)
    , m_path(path)
    , m_data(data)
{ }

KUpdateCacheTask::~KUpdateCacheTask() = default;

QString KUpdateCacheTask::path() const
{
    return m_path;
}

QByteArray KUpdateCacheTask::data() const
{
    return m_data;
}

bool KUpdateCacheTask::result() const
{
    return m_result;
}

void KUpdateCacheTask::execute()
{
    doWork();
}

void KUpdateCacheTask::doWork()
{
    CacheRecord record;
    record.timestamp = QDateTime::currentMSecsSinceEpoch();
    record.version = info::version();
    record.hash = CacheRecord::hashOf(m_data);
    record.data = m_data;
    m_result = !m_path.isEmpty() && writeCacheRecord(record);
}

void KUpdateCacheTask::doFinish()
{
    Q_EMIT updateCacheFinished(m_result);
}

bool KUpdateCacheTask::writeCacheRecord(const CacheRecord &record)
{
    const QString dirPath = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(dirPath))
        return false;
    KCacheFileMutex mutex(m_path);
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    QDataStream stream(&file);
    record.writeTo(stream);
    const bool written = stream.status() == QDataStream::Ok && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}
