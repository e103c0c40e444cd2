#include "images/vezuzedorudedimageloader.h"

#include "appconfig/kconfigmodel.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimageengine.h"

#include <QTimer>

#include <algorithm>

VEzuZedorudedImageLoader::VEzuZedorudedImageLoader(QObject *parent)
    : QObject(parent)
{
    // One decode at a time is enough for tips hovered in turn, and keeps at most one large
    // source's rows in flight.
    m_decoders.setMaxThreadCount(1);
}

VEzuZedorudedImageLoader::~VEzuZedorudedImageLoader()
{
    m_decoders.clear();
    m_decoders.waitForDone();
    // Deleted now rather than later: the loader ends on quit or when the module unloads, and a
    // deletion left to the event loop would run after this module's code is gone.
    const QList<VEzuZedorudedImageEngine *> engines = m_engines.values();
    m_engines.clear();
    qDeleteAll(engines);
    for (const QPointer<VEzuZedorudedImageEngine> &released : qAsConst(m_released))
        delete released.data();
}

VEzuZedorudedImageEngine *VEzuZedorudedImageLoader::engine(const QString &url) const
{
    return m_engines.value(url, nullptr);
}

VEzuZedorudedImageEngine *VEzuZedorudedImageLoader::obtainEngine(const QString &url, bool &created)
{
    created = false;
    if (VEzuZedorudedImageEngine *existing = m_engines.value(url, nullptr))
        return existing;
    auto *engine = new VEzuZedorudedImageEngine(url, url, &m_decoders);
    connect(engine, &VEzuZedorudedImageEngine::updateImage, this,
            &VEzuZedorudedImageLoader::updateImage);
    m_engines.insert(url, engine);
    created = true;
    return engine;
}

QString VEzuZedorudedImageLoader::imagePath(const QString &url)
{
    bool created = false;
    VEzuZedorudedImageEngine *engine = obtainEngine(url, created);
    engine->load();
    return created ? QString() : engine->imagePath();
}

QImage VEzuZedorudedImageLoader::image(const QString &url, const QSize &shown)
{
    bool created = false;
    VEzuZedorudedImageEngine *engine = obtainEngine(url, created);
    engine->load();
    if (created)
        return QImage();
    const QImage image = engine->image(shown);
    if (image.isNull()) {
        m_budget.remove(url);
        return image;
    }
    const QStringList released = m_budget.shown(url, engine->decodedBytes());
    for (const QString &oldest : released)
        release(oldest);
    return image;
}

void VEzuZedorudedImageLoader::release(const QString &url)
{
    VEzuZedorudedImageEngine *engine = m_engines.take(url);
    if (!engine)
        return;
    disconnect(engine, nullptr, this, nullptr);
    m_released.erase(std::remove_if(m_released.begin(), m_released.end(),
                                    [](const QPointer<VEzuZedorudedImageEngine> &released) {
                                        return released.isNull();
                                    }),
                     m_released.end());
    m_released.append(engine);
    engine->deleteLater();
}

void VEzuZedorudedImageLoader::pictureShown(const QString &url)
{
    if (!url.isEmpty())
        ++m_viewers[url];
}

void VEzuZedorudedImageLoader::pictureHidden(const QString &url)
{
    auto it = m_viewers.find(url);
    if (it == m_viewers.end())
        return;
    if (--it.value() > 0)
        return;
    m_viewers.erase(it);
    QTimer::singleShot(0, this, [this, url]() { releaseIfUnshown(url); });
}

void VEzuZedorudedImageLoader::releaseIfUnshown(const QString &url)
{
    if (m_viewers.contains(url))
        return;
    VEzuZedorudedImageEngine *engine = m_engines.value(url, nullptr);
    if (!engine)
        return;
    // A load still under way would start again from the server; a picture that could not be
    // stored would have to be downloaded again. Both stay until the budget needs their room.
    const VEzuZedorudedImageConfig *config = engine->config();
    if (engine->imagePath().isEmpty() || (config && (config->state() & KConfigModel::Loading)))
        return;
    m_budget.remove(url);
    release(url);
}
