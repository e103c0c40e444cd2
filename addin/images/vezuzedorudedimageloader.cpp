#include "images/vezuzedorudedimageloader.h"

#include "images/vezuzedorudedimageengine.h"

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

QImage VEzuZedorudedImageLoader::image(const QString &url)
{
    bool created = false;
    VEzuZedorudedImageEngine *engine = obtainEngine(url, created);
    engine->load();
    return created ? QImage() : engine->image();
}
