#include "kxwebenginebackend.h"

#include "kxhttpstatusprobe.h"
#include "kxwebengineview.h"

#include <corvalite/kdirs.h>

#include <QCoreApplication>
#include <QDir>
#include <QWebEngineProfile>

KxWebEngineBackend::KxWebEngineBackend() = default;

// The profile and the probe belong to the application object and go with it.
KxWebEngineBackend::~KxWebEngineBackend() = default;

KxWebBackendView *KxWebEngineBackend::createView(QWidget *parent, int linkClickPolicy,
                                                 int customHeaderPolicy, bool transparent)
{
    return new KxWebEngineView(profile(), probe(), parent, linkClickPolicy, customHeaderPolicy,
                               transparent);
}

QWebEngineProfile *KxWebEngineBackend::profile()
{
    if (!m_profile) {
        // Off the record: nothing of the pages outlives the process. The paths still point
        // into the host's home so that nothing the engine writes reaches the user's own.
        auto *profile = new QWebEngineProfile(QCoreApplication::instance());
        const QString root = dirs::officeHome() + QStringLiteral("/web");
        QDir().mkpath(root);
        profile->setCachePath(root + QStringLiteral("/cache"));
        profile->setPersistentStoragePath(root + QStringLiteral("/storage"));
        profile->setDownloadPath(root + QStringLiteral("/downloads"));
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        m_profile = profile;
    }
    return m_profile;
}

KxHttpStatusProbe *KxWebEngineBackend::probe()
{
    if (!m_probe)
        m_probe = new KxHttpStatusProbe(QCoreApplication::instance());
    return m_probe;
}
