#pragma once

#include "appconfig/cacherecord.h"
#include "appconfig/kcachetask.h"

// Writes one cache entry off the GUI thread; updateCacheFinished tells the caller whether the
// entry is on disk.
class KUpdateCacheTask : public KCacheTask
{
    Q_OBJECT
public:
    KUpdateCacheTask(const QString &path, const QByteArray &data, QObject *parent = nullptr);
    ~KUpdateCacheTask() override;

    bool result() const;

Q_SIGNALS:
    void updateCacheFinished(bool result);

protected:
    void doWork() override;
    void doFinish() override;

    // File step: stores record under the file's mutex; true when it was written completely.
    virtual bool writeCacheRecord(const CacheRecord &record);

    // Creates the cache file's directory with all its parents; true when it exists.
    bool makeCacheDirectory() const;

private:
    bool m_result = false;
};
