/*
 * Keeps the path and payload that a cache task's work step uses.
 */
#include "appconfig/kcachetask.h"

KCacheTask::KCacheTask(const QString &path, const QByteArray &data, QObject *parent)
    : KAsyncTask(parent)
    , m_path(path)
    , m_data(data)
{ }

KCacheTask::~KCacheTask() = default;

QString KCacheTask::path() const
{
    return m_path;
}

QByteArray KCacheTask::data() const
{
    return m_data;
}

void KCacheTask::execute()
{
    // Runs doWork() alone; doFinish() is not called from here.
    doWork();
}

void KCacheTask::setData(const QByteArray &data)
{
    m_data = data;
}
