#pragma once

#include <QString>

#include <memory>

class KNamedLock;

// Holds the system-wide mutex of one cache file for its lifetime. Every host process and every
// thread that touches the file takes the mutex named after the file's lower-cased name, so a
// reader never sees half of a write. When the lock cannot be set up (its folder is unusable) the
// file step still runs unguarded: the stored hash still exposes a torn entry, while refusing
// would leave every cache unwritable and no picture would ever show.
class KCacheFileMutex
{
public:
    explicit KCacheFileMutex(const QString &cacheFilePath);
    ~KCacheFileMutex();

    KCacheFileMutex(const KCacheFileMutex &) = delete;
    KCacheFileMutex &operator=(const KCacheFileMutex &) = delete;

    bool isLocked() const;

    static QString mutexName(const QString &cacheFilePath);

private:
    std::unique_ptr<KNamedLock> m_lock;
    bool m_locked = false;
};
