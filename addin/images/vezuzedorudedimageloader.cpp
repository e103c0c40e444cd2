#include "images/vezuzedorudedimageloader.h"

#include "images/vezuzedorudedimageengine.h"

#include <algorithm>

VEzuZedorudedImageLoader::VEzuZedorudedImageLoader(QObject *parent)
    : QObject(parent)
{ }

VEzuZedorudedImageLoader::~VEzuZedorudedImageLoader()
{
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
    auto *engine = new VEzuZedorudedImageEngine(url, url);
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
