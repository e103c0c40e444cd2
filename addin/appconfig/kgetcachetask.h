#pragma once

#include "appconfig/cachedatastatus.h"
#include "appconfig/cacherecord.h"
#include "appconfig/kcachetask.h"

// Reads one cache file off the GUI thread and judges it: missing, from another host version,
// damaged, expired or valid. The verdict reaches the caller through getCacheFinished on the
// thread the task was made on.
class KGetCacheTask : public KCacheTask
{
    Q_OBJECT
public:
    KGetCacheTask(const QString &path, int validityMinutes, QObject *parent = nullptr);
    ~KGetCacheTask() override;

    int validity() const;
    CacheDataStatus status() const;

    // Whether an entry written at timestamp is still valid at now: its age in whole minutes
    // below the validity, and not written in the future.
    static bool isYoungerThanValidity(qint64 timestamp, qint64 now, int validityMinutes);

Q_SIGNALS:
    void getCacheFinished(const QByteArray &data, CacheDataStatus cacheStatus);

protected:
    void doWork() override;
    void doFinish() override;

    // File step: fills record from the cache file under the file's mutex; false when the file
    // cannot be opened or does not hold a whole record.
    virtual bool readCacheRecord(CacheRecord &record);

    // Milliseconds since the epoch; the clock that ages entries.
    virtual qint64 currentMSecsSinceEpoch() const;

private:
    int m_validity = 0;
    CacheDataStatus m_status = CacheNone;
};
