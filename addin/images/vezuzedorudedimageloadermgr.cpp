#include "images/vezuzedorudedimageloadermgr.h"

#include "appconfig/kquitscopedinstance.h"
#include "images/vezuzedorudedimageloader.h"

#include <QCoreApplication>

namespace {
KQuitScopedInstance<VEzuZedorudedImageLoaderMgr> s_manager;
QPointer<VEzuZedorudedImageLoaderMgr> s_live;

// The manager's code lives in this module: one still alive when a host unloads the module
// would be ended at quit through code that is gone. After the application object is gone the
// process is ending and the manager is left to it.
struct ManagerUnloadGuard
{
    ~ManagerUnloadGuard()
    {
        if (s_live && QCoreApplication::instance())
            s_live->term();
    }
} s_unloadGuard;
} // namespace

VEzuZedorudedImageLoaderMgr *VEzuZedorudedImageLoaderMgr::instance()
{
    VEzuZedorudedImageLoaderMgr *manager
        = s_manager.get([] { return new VEzuZedorudedImageLoaderMgr(); });
    s_live = manager;
    return manager;
}

void VEzuZedorudedImageLoaderMgr::term()
{
    s_manager.forget(this);
    if (s_live == this)
        s_live.clear();
    delete this;
}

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

QImage VEzuZedorudedImageLoaderMgr::image(const QString &url, const QSize &shown)
{
    if (url.isEmpty() || !m_loader)
        return QImage();
    return m_loader->image(url, shown);
}

void VEzuZedorudedImageLoaderMgr::pictureShown(const QString &url)
{
    if (m_loader)
        m_loader->pictureShown(url);
}

void VEzuZedorudedImageLoaderMgr::pictureHidden(const QString &url)
{
    if (m_loader)
        m_loader->pictureHidden(url);
}

VEzuZedorudedImageLoader *VEzuZedorudedImageLoaderMgr::loader() const
{
    return m_loader;
}
