#pragma once

#include "appconfig/kconfigmodel.h"
#include "images/vezuzedorudedpicturejob.h"

#include <QImage>

class QThreadPool;

// The configuration model of one picture: its source is the URL itself, cached under
// "<home>/configs/appimage/" for the validity period set by the user settings. An expired
// picture is used as it is rather than downloaded again. A download is taken only when its
// bytes decode as a picture, so nothing else reaches the cache. A download whose check would
// hold the GUI thread for several frames is checked on the given threads, when there are any.
class VEzuZedorudedImageConfig : public KConfigModel
{
    Q_OBJECT
public:
    // Far above any tip picture or animation; a reply announcing or bringing more is refused.
    static constexpr qint64 MaxPictureBytes = 16 * 1024 * 1024;

    explicit VEzuZedorudedImageConfig(const QString &url, QObject *parent = nullptr);
    ~VEzuZedorudedImageConfig() override;

    QString url() const;
    QString requestUrl() const;
    void setLocalPath(const QString &path);
    void setRequestUrl(const QString &url);
    // Seconds a download may take; 10 unless changed (tests shorten it).
    int requestTimeout() const;
    void setRequestTimeout(int seconds);
    // The threads a slow check runs on (see decodesSlowly); without them every download is
    // checked at once. Their owner waits for them before the module may unload.
    void setCheckThreads(QThreadPool *threads);
    // A downloaded picture is being checked on those threads.
    bool isCheckingDownload() const;
    // Works out the cache file of the URL and makes sure its folder exists.
    void buildCachePath();

    QString typeName() const override;
    QString localFilePath() const override;
    QString cacheFilePath() const override;
    ServerRequest serverRequest() const override;
    int cacheValidityMinutes() const override;
    KGetCacheTask *createGetCacheTask() override;
    KUpdateCacheTask *createUpdateCacheTask() override;
    void checkUpdate() override;
    // Empty unless the bytes decode as a picture.
    QByteArray processServerData(const QByteArray &bytes) override;
    bool startProcessServerData(const QByteArray &bytes) override;

    // The picture decoded when the last download was checked, handed over once.
    QImage takeDownloadedImage();

    // "<home>/configs", worked out once per process and created when missing.
    static QString configsDirPath();
    // "<home>/configs/appimage".
    static QString cacheDirPath();
    // The file name a URL is cached under: the URL's last path component, unless that could
    // name something other than a plain file in the cache folder.
    static QString cacheFileName(const QString &url);
    // Where the picture of a URL is cached: the file of that name in the cache folder.
    static QString cacheFilePathOf(const QString &url);
    static bool isSafeCacheFileName(const QString &name);

private:
    void takeCheckedDownload(const QByteArray &bytes, const QImage &image);

    QString m_url;
    QString m_localPath;
    QString m_requestUrl;
    QString m_cachePath;
    int m_requestTimeout = 10;
    QImage m_downloadedImage;
    QThreadPool *m_checkThreads = nullptr;
    VEzuZedorudedPictureJob m_check;
};
