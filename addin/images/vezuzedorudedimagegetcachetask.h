#pragma once

#include "appconfig/kgetcachetask.h"

// Reads a picture entry: the payload file itself plus its ".info" file, which must name the
// same source URL.
class VEzuZedorudedImageGetCacheTask : public KGetCacheTask
{
    Q_OBJECT
public:
    VEzuZedorudedImageGetCacheTask(const QString &path, int validityMinutes, const QString &url,
                                   QObject *parent = nullptr);
    ~VEzuZedorudedImageGetCacheTask() override;

    QString url() const;

    // "<dir>/<complete base name>.info" beside the picture file.
    static QString infoFilePath(const QString &imagePath);

protected:
    bool readCacheRecord(CacheRecord &record) override;

private:
    QString m_url;
};
