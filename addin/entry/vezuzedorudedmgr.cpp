#include "entry/vezuzedorudedmgr.h"

#include "base/vezuzedorudedutils.h"
#include "entry/vezuzedorudedmodulepin.h"
#include "tabproxy/krbapprecommendtabproxy.h"

#include <corva/kapplication.h>
#include <corva/kappskin.h>
#include <corvalite/kapptranslators.h>
#include <corvalite/kcoreapplication.h>

#include <QCoreApplication>
#include <QDir>

#include <new>

namespace {

VEzuZedorudedMgr *g_manager = nullptr;

// A manager keeps the module mapped (pinModule), so this runs when the process ends, or at an
// unload when the pin could not be set. A manager left alive would stay a child of the
// application with its code gone, so it goes with the module.
struct ManagerUnloadGuard
{
    // The module path cache is made before the guard, so that it is still there when the
    // guard's destructor removes what the manager installed.
    ManagerUnloadGuard() { vezuzedoruded::moduleFilePath(); }
    ~ManagerUnloadGuard() { VEzuZedorudedMgr::destroy(); }
} g_unloadGuard;

KAppSkin *hostSkin()
{
    auto *app = qobject_cast<KApplication *>(QCoreApplication::instance());
    return app ? app->skin() : nullptr;
}

KAppTranslators *hostTranslator()
{
    auto *app = qobject_cast<KCoreApplication *>(QCoreApplication::instance());
    return app ? app->translator() : nullptr;
}

} // namespace

VEzuZedorudedMgr::VEzuZedorudedMgr(QObject *parent)
    : QObject(parent)
{ }

VEzuZedorudedMgr::~VEzuZedorudedMgr()
{
    if (KAppSkin *skin = hostSkin())
        skin->removeSubPackage(skinPackageName());
    if (KAppTranslators *translator = hostTranslator())
        translator->uninstallTranslation(translationDirectory());
    if (g_manager == this)
        g_manager = nullptr;
    // The tab proxy goes with the QObject children.
}

VEzuZedorudedMgr *VEzuZedorudedMgr::obtain()
{
    if (g_manager)
        return g_manager;

    // The proxy registers the add-in's types with Qt and the add-in's code starts to run in
    // the host: from here on the module must outlive whatever Qt keeps of it.
    vezuzedoruded::pinModule();
    QCoreApplication *app = QCoreApplication::instance();
    auto *manager = new (std::nothrow) VEzuZedorudedMgr(app);
    if (!manager)
        return nullptr;
    manager->m_tabProxy = new (std::nothrow) KRbAppRecommendTabProxy(manager);
    if (app)
        connect(app, &QCoreApplication::aboutToQuit, manager, &VEzuZedorudedMgr::onAppQuit);
    g_manager = manager;
    return manager;
}

VEzuZedorudedMgr *VEzuZedorudedMgr::instance()
{
    return g_manager;
}

void VEzuZedorudedMgr::destroy()
{
    delete g_manager; // the destructor clears the reference
    g_manager = nullptr;
}

void VEzuZedorudedMgr::start()
{
    if (KAppSkin *skin = hostSkin())
        skin->addSubPackage(skinPackageName(), skinPackagePath());

    if (KAppTranslators *translator = hostTranslator())
        translator->installTranslation(translationDirectory(), translationFiles());

    if (m_tabProxy)
        m_tabProxy->attachExistingWindows();
}

QString VEzuZedorudedMgr::feedbackUrl() const
{
    return m_tabProxy ? m_tabProxy->feedbackUrl() : QString();
}

KRbAppRecommendTabProxy *VEzuZedorudedMgr::tabProxy() const
{
    return m_tabProxy;
}

QString VEzuZedorudedMgr::skinPackageName()
{
    return vezuzedoruded::moduleBaseName();
}

QString VEzuZedorudedMgr::skinPackagePath()
{
    return vezuzedoruded::moduleDirPath() + QLatin1String("/mui/default/theme");
}

QString VEzuZedorudedMgr::translationDirectory()
{
    return vezuzedoruded::moduleDirPath() + QDir::separator() + QLatin1String("mui")
        + QDir::separator();
}

QStringList VEzuZedorudedMgr::translationFiles()
{
    return { QStringLiteral("vezuzedoruded.qm") };
}

void VEzuZedorudedMgr::onAppQuit()
{
    // Deleted now, not later: the event loop that would run a deferred deletion is ending.
    delete this;
}
