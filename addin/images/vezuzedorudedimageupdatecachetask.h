#pragma once

#include "appconfig/kupdatecachetask.h"

// Writes a picture entry: the raw payload into the picture file and its metadata, with the
// source URL, into the ".info" file beside it.
class VEzuZedorudedImageUpdateCacheTask : public KUpdateCacheTask
{
    Q_OBJECT
public:
    VEzuZedorudedImageUpdateCacheTask(const QString &path, const QByteArray &data,
                                      const QString &url, QObject *parent = nullptr);
    ~VEzuZedorudedImageUpdateCacheTask() override;

    QString url() const;

protected:
    bool writeCacheRecord(const CacheRecord &record) override;

private:
    QString m_url;
};
