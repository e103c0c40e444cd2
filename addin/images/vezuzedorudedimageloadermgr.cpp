#include "images/vezuzedorudedimageloadermgr.h"

#include "images/vezuzedorudedimageloader.h"

VEzuZedorudedImageLoaderMgr::VEzuZedorudedImageLoaderMgr(QObject *parent)
    : QObject(parent)
    , m_loader(new VEzuZedorudedImageLoader(this))
{
    connect(m_loader.data(), &VEzuZedorudedImageLoader::updateImage, this,
            &VEzuZedorudedImageLoaderMgr::updateImage);
}

VEzuZedorudedImageLoaderMgr::~VEzuZedorudedImageLoaderMgr() = default;

QString VEzuZedorudedImageLoaderMgr::imagePath(const QString &url)
{
    if (url.isEmpty() || !m_loader)
        return QString();
    return m_loader->imagePath(url);
}

QImage VEzuZedorudedImageLoaderMgr::image(const QString &url)
{
    if (url.isEmpty() || !m_loader)
        return QImage();
    return m_loader->image(url);
}

VEzuZedorudedImageLoader *VEzuZedorudedImageLoaderMgr::loader() const
{
    return m_loader;
}
