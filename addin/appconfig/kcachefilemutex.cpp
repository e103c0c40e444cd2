/*
 * Takes a named lock on construction and gives it back on destruction only if it was obtained.
 */
#include "appconfig/kcachefilemutex.h"

#include <os/knamedlock.h>

#include <QFileInfo>

KCacheFileMutex::KCacheFileMutex(const QString &cacheFilePath)
    : m_lock(new KNamedLock(mutexName(cacheFilePath)))
{
    m_locked = m_lock->lock();
}

KCacheFileMutex::~KCacheFileMutex()
{
    if (m_locked)
        m_lock->unlock();
}

bool KCacheFileMutex::isLocked() const
{
    return m_locked;
}

QString KCacheFileMutex::mutexName(const QString &cacheFilePath)
{
    // The folder is left out: "a/X.dat" and "b/x.DAT" share one lock.
    return QStringLiteral("13DA1959-6C30-48DE-BDFF-1786F9F2C95E")
        + QFileInfo(cacheFilePath).fileName().toLower();
}
