/*
 * Loads one picture through a configuration model made on the first load, and decodes it only when
 * asked. The model's two finishing signals, one for a cached file and one for an ended cache
 * write, lead to the same step, which drops the earlier decoded image, keeps the new source and
 * emits updateImage. A listener then calls image(), which decodes at once or, for a slow picture,
 * starts a job and returns null; the job's result is kept and announced by another updateImage.
 */
#include "images/vezuzedorudedimageengine.h"

#include "base/vezuzedorudedutils.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedpicturedecoder.h"

VEzuZedorudedImageEngine::VEzuZedorudedImageEngine(const QString &url, const QString &name,
                                                   QThreadPool *decoders, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_name(name)
    , m_decoders(decoders)
    , m_decode(this)
{ }

VEzuZedorudedImageEngine::~VEzuZedorudedImageEngine() = default;

void VEzuZedorudedImageEngine::load()
{
    if (m_url.isEmpty() || m_name.isEmpty())
        return;
    if (!m_config) {
        m_config = new VEzuZedorudedImageConfig(m_url, this);
        m_config->setLocalPath(QString());
        m_config->setRequestUrl(m_name);
        m_config->buildCachePath();
        m_config->setCheckThreads(m_decoders);
        connect(m_config, &KConfigModel::dataFilePathFinished, this,
                &VEzuZedorudedImageEngine::onDataFilePathReady);
        connect(m_config, &KConfigModel::updateCacheFinished, this,
                &VEzuZedorudedImageEngine::onCacheWriteFinished);
    }
    // Every later request repeats a finished load's signals; a widget that asks again when it
    // hears updateImage would otherwise hear it again, endlessly.
    const quint32 done = KConfigModel::ServerDataArrived | KConfigModel::PathReady;
    // A listener may call load() again from inside this one; putting back the saved value rather
    // than false keeps the outer call's state.
    const bool wasRepeating = m_repeating;
    m_repeating = (m_config->state() & done) != 0;
    m_config->load(KConfigModel::CacheServerLocal);
    m_repeating = wasRepeating;
}

QString VEzuZedorudedImageEngine::url() const
{
    return m_url;
}

QString VEzuZedorudedImageEngine::name() const
{
    return m_name;
}

QString VEzuZedorudedImageEngine::imagePath() const
{
    return m_path;
}

QImage VEzuZedorudedImageEngine::image(const QSize &shown)
{
    // Null for a stored animation too, as m_arrived is false for it; the caller plays the file
    // named by imagePath().
    if (!m_arrived)
        return QImage();
    // m_decoded decides, not a null check on m_image: a picture that failed to decode is not tried
    // again for the same size.
    if (m_decoded && m_imageShownAt == shown)
        return m_image;
    if (m_decode.isRunning() && m_decodingFor == shown)
        return QImage();
    m_decode.cancel();
    const QByteArray bytes = m_config ? m_config->data() : QByteArray();
    if (m_decoders && !bytes.isEmpty() && vezuzedoruded::decodesSlowly(bytes)) {
        m_image = QImage();
        m_decoded = false;
        startDecode(bytes, shown);
        return QImage();
    }
    m_imageShownAt = shown;
    m_decoded = true;
    if (!bytes.isEmpty()) {
        m_image = vezuzedoruded::decodePicture(bytes, shown);
    } else if (!m_downloaded.isNull()) {
        // An 800 x 600 download shown at 200 x 100 becomes 200 x 150: the size already keeps the
        // ratio, so IgnoreAspectRatio distorts nothing.
        const QSize size = vezuzedoruded::decodedSize(m_downloaded.size(), shown);
        m_image = size == m_downloaded.size()
            ? m_downloaded
            : m_downloaded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        m_image = QImage();
    }
    return m_image;
}

qint64 VEzuZedorudedImageEngine::decodedBytes() const
{
    return m_image.sizeInBytes();
}

bool VEzuZedorudedImageEngine::isDecoding() const
{
    return m_decode.isRunning();
}

void VEzuZedorudedImageEngine::startDecode(const QByteArray &bytes, const QSize &shown)
{
    m_decodingFor = shown;
    // The decoding function holds copies only, so it reads no member that image() or a new load
    // may change meanwhile.
    m_decode.start(
        m_decoders, [bytes, shown]() { return vezuzedoruded::decodePicture(bytes, shown); },
        [this, shown](const QImage &image) { takeDecoded(shown, image); });
}

void VEzuZedorudedImageEngine::takeDecoded(const QSize &shown, const QImage &image)
{
    m_image = image;
    m_imageShownAt = shown;
    m_decoded = true;
    // Emitted last, so a listener that calls image() for this size gets the picture just kept
    // instead of starting another decode.
    Q_EMIT updateImage(m_name);
}

VEzuZedorudedImageConfig *VEzuZedorudedImageEngine::config() const
{
    return m_config;
}

void VEzuZedorudedImageEngine::onDataFilePathReady()
{
    // A download is announced once its cache write has ended, with the stored file if any.
    if (m_repeating || (m_config->state() & KConfigModel::ServerDataArrived))
        return;
    takeLoadedPicture();
}

void VEzuZedorudedImageEngine::onCacheWriteFinished()
{
    if (!m_repeating)
        takeLoadedPicture();
}

bool VEzuZedorudedImageEngine::isAnimation() const
{
    return vezuzedoruded::dottedSuffix(m_url).compare(QLatin1String("gif"), Qt::CaseInsensitive)
        == 0;
}

void VEzuZedorudedImageEngine::takeLoadedPicture()
{
    const QString path = m_config->dataFilePath();
    const QByteArray bytes = m_config->data();
    const QImage downloaded = m_config->takeDownloadedImage();
    // With neither a file nor bytes, the picture held before stays and nothing is announced.
    if (path.isEmpty() && bytes.isEmpty())
        return;
    m_path = path;
    if (!path.isEmpty())
        setFileName(m_path);
    // Animations are left to the widget, which plays the file. One that could not be stored has
    // no file to play: its first frame is kept, so that the tip shows it still and not blank.
    m_arrived = !(isAnimation() && !path.isEmpty());
    // Bytes are preferred to the decoded download, since image() can decode them afresh for each
    // size.
    m_downloaded = bytes.isEmpty() ? downloaded : QImage();
    m_decode.cancel();
    m_image = QImage();
    m_decoded = false;
    Q_EMIT updateImage(m_name);
}
