#include "images/vezuzedorudedimageengine.h"

#include "base/vezuzedorudedutils.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedpicturedecoder.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>

// What a decode task shares with the engine that started it: the engine clears its pointer
// under the lock when it goes or no longer wants the result, so the task never hands a result
// to a destroyed engine.
struct VEzuZedorudedImageEngine::DecodeTicket
{
    QMutex mutex;
    VEzuZedorudedImageEngine *engine = nullptr;
};

VEzuZedorudedImageEngine::VEzuZedorudedImageEngine(const QString &url, const QString &name,
                                                   QThreadPool *decoders, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_name(name)
    , m_decoders(decoders)
{ }

VEzuZedorudedImageEngine::~VEzuZedorudedImageEngine()
{
    cancelDecode();
}

void VEzuZedorudedImageEngine::load()
{
    if (m_url.isEmpty() || m_name.isEmpty())
        return;
    if (!m_config) {
        m_config = new VEzuZedorudedImageConfig(m_url, this);
        m_config->setLocalPath(QString());
        m_config->setRequestUrl(m_name);
        m_config->buildCachePath();
        connect(m_config, &KConfigModel::dataFilePathFinished, this,
                &VEzuZedorudedImageEngine::onDataFilePathReady);
        connect(m_config, &KConfigModel::updateCacheFinished, this,
                &VEzuZedorudedImageEngine::onCacheWriteFinished);
    }
    // Every later request repeats a finished load's signals; a widget that asks again when it
    // hears updateImage would otherwise hear it again, endlessly.
    const quint32 done = KConfigModel::ServerDataArrived | KConfigModel::PathReady;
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
    if (!m_arrived)
        return QImage();
    if (m_decoded && m_imageShownAt == shown)
        return m_image;
    if (m_ticket && m_decodingFor == shown)
        return QImage();
    cancelDecode();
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
    return m_ticket != nullptr;
}

void VEzuZedorudedImageEngine::startDecode(const QByteArray &bytes, const QSize &shown)
{
    auto ticket = std::make_shared<DecodeTicket>();
    ticket->engine = this;
    m_ticket = ticket;
    m_decodingFor = shown;
    m_decoders->start([ticket, bytes, shown]() {
        const QImage image = vezuzedoruded::decodePicture(bytes, shown);
        QMutexLocker locker(&ticket->mutex);
        VEzuZedorudedImageEngine *engine = ticket->engine;
        if (!engine)
            return;
        // Posted while the engine cannot go (its destructor waits for the lock); an engine
        // deleted before the event is delivered takes the event with it.
        QMetaObject::invokeMethod(
            engine,
            [engine, ticket, shown, image]() { engine->takeDecoded(ticket.get(), shown, image); },
            Qt::QueuedConnection);
    });
}

void VEzuZedorudedImageEngine::cancelDecode()
{
    if (!m_ticket)
        return;
    {
        QMutexLocker locker(&m_ticket->mutex);
        m_ticket->engine = nullptr;
    }
    m_ticket.reset();
}

void VEzuZedorudedImageEngine::takeDecoded(const DecodeTicket *ticket, const QSize &shown,
                                           const QImage &image)
{
    // A result asked for before a newer request or a new arrival is of no use.
    if (ticket != m_ticket.get())
        return;
    m_ticket.reset();
    m_image = image;
    m_imageShownAt = shown;
    m_decoded = true;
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
    if (path.isEmpty() && bytes.isEmpty())
        return;
    m_path = path;
    if (!path.isEmpty())
        setFileName(m_path);
    // Animations are left to the widget, which plays the file. One that could not be stored has
    // no file to play: its first frame is kept, so that the tip shows it still and not blank.
    m_arrived = !(isAnimation() && !path.isEmpty());
    m_downloaded = bytes.isEmpty() ? downloaded : QImage();
    cancelDecode();
    m_image = QImage();
    m_decoded = false;
    Q_EMIT updateImage(m_name);
}
