#include "images/vezuzedorudedimageengine.h"

#include "entry/vezuzedorudedutils.h"
#include "images/vezuzedorudedimageconfig.h"

VEzuZedorudedImageEngine::VEzuZedorudedImageEngine(const QString &url, const QString &name,
                                                   QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_name(name)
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
        connect(m_config, &KConfigModel::dataFilePathFinished, this,
                &VEzuZedorudedImageEngine::onDataFilePathReady);
    }
    m_config->load(KConfigModel::CacheServerLocal);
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

QImage VEzuZedorudedImageEngine::image() const
{
    return m_image;
}

VEzuZedorudedImageConfig *VEzuZedorudedImageEngine::config() const
{
    return m_config;
}

void VEzuZedorudedImageEngine::onDataFilePathReady()
{
    const QString path = m_config->dataFilePath();
    // Every later request repeats the finished load's signals; a widget that asks again when
    // it hears updateImage would otherwise hear it again, endlessly. A path is announced once.
    if (path.isEmpty() || path == m_path)
        return;
    m_path = path;
    setFileName(m_path);
    if (vezuzedoruded::dottedSuffix(m_url).compare(QLatin1String("gif"), Qt::CaseInsensitive) != 0)
        m_image = read();
    // The reader keeps its file open after reading; other host processes rewrite it.
    if (device())
        device()->close();
    Q_EMIT updateImage(m_name);
}
