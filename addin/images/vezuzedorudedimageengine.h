#pragma once

#include "images/vezuzedorudedpicturejob.h"

#include <QImage>
#include <QImageReader>
#include <QObject>
#include <QString>

class QThreadPool;
class VEzuZedorudedImageConfig;

// Turns one picture URL into a local file and a decoded image through its configuration
// model, and announces with updateImage(url) each time a picture arrives: from the cache, or
// downloaded and then stored (or, when it cannot be stored, kept in memory). The image is
// decoded from the bytes the cache read checked against their stored hash, never from the file
// again, which another process may be rewriting; it is decoded when first asked for, at the
// size it is shown at, and again only for another size. A picture whose decode would hold the
// GUI thread for several frames is decoded on the given thread pool instead: image() is null
// meanwhile (isDecoding()), and updateImage announces the decoded picture. Such a picture's
// download is checked on the same pool.
class VEzuZedorudedImageEngine
    : public QObject
    , public QImageReader
{
    Q_OBJECT
public:
    // Without decoders every picture is decoded on the calling thread.
    VEzuZedorudedImageEngine(const QString &url, const QString &name,
                             QThreadPool *decoders = nullptr, QObject *parent = nullptr);
    ~VEzuZedorudedImageEngine() override;

    // Starts the picture's load, or repeats the finished one's signals.
    void load();

    QString url() const;
    QString name() const;
    QString imagePath() const;
    // The picture decoded for shown (see decodePicture), null until it has arrived.
    QImage image(const QSize &shown = QSize());
    // The bytes the decoded picture holds now.
    qint64 decodedBytes() const;
    // A decode for the size last asked for runs on the thread pool.
    bool isDecoding() const;
    VEzuZedorudedImageConfig *config() const;

Q_SIGNALS:
    void updateImage(const QString &strUrl);

private Q_SLOTS:
    void onDataFilePathReady();
    void onCacheWriteFinished();

private:
    void takeLoadedPicture();
    bool isAnimation() const;
    void startDecode(const QByteArray &bytes, const QSize &shown);
    void takeDecoded(const QSize &shown, const QImage &image);

    VEzuZedorudedImageConfig *m_config = nullptr;
    QString m_url;
    QString m_name;
    QImage m_image;
    // The size m_image was decoded for, and whether the picture has arrived.
    QSize m_imageShownAt;
    bool m_decoded = false;
    bool m_arrived = false;
    // Kept when the picture arrived decoded and without its bytes.
    QImage m_downloaded;
    QString m_path;
    // While a finished load repeats its signals: they bring nothing new.
    bool m_repeating = false;
    QThreadPool *m_decoders = nullptr;
    // The decode in flight and the size it decodes for.
    VEzuZedorudedPictureJob m_decode;
    QSize m_decodingFor;
};
