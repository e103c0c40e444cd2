#pragma once

#include "appconfig/cacherecord.h"

#include <corvalite/kasynctask.h>

#include <QByteArray>
#include <QString>

// Writes one cache entry off the GUI thread; updateCacheFinished tells the caller whether the
// entry is on disk.
class KUpdateCacheTask : public KAsyncTask
{
    Q_OBJECT
public:
    KUpdateCacheTask(const QString &path, const QByteArray &data, QObject *parent = nullptr);
    ~KUpdateCacheTask() override;

    QString path() const;
    QByteArray data() const;
    bool result() const;

    // The work step on the calling thread.
    void execute();

Q_SIGNALS:
    void updateCacheFinished(bool result);

protected:
    void doWork() override;
    void doFinish() override;

    // File step: stores record under the file's mutex; true when it was written completely.
    virtual bool writeCacheRecord(const CacheRecord &record);

private:
    QString m_path;
    QByteArray m_data;
    bool m_result = false;
};
