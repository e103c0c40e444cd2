/*
 * Keeps the host's lite services behind one application object and decides which web addresses may
 * be opened. installDefaultServices() fills only the empty slots, through the same setters a host
 * uses for its own services, so whatever was installed beforehand stays. Each setter passes the
 * object through adopt() and stores it in a QPointer, which turns null by itself when the service
 * is deleted elsewhere. Adopted services are destroyed as QObject children, not through these
 * pointers.
 */
#include "corvalite/kcoreapplication.h"

#include <corvalite/kaccountsdkproxy.h>
#include <corvalite/kapptranslators.h>
#include <corvalite/kasyncscheduler.h>
#include <corvalite/kcurrentuser.h>
#include <corvalite/kdcinfoc.h>
#include <corvalite/kicwrapper.h>
#include <corvalite/kxloggerlite.h>

#include <QDesktopServices>
#include <QUrl>

KCoreApplication::KCoreApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

// The wait has no time limit, so a work step that never returns blocks the exit here. Services
// that are children of this object are still alive during the wait, because QObject deletes
// children in its own destructor, after this body.
KCoreApplication::~KCoreApplication()
{
    // Work steps may still reference services; let them return before members go.
    if (m_scheduler)
        m_scheduler->waitForDone();
}

// Null when no application object exists or when it is a plain QApplication, so callers test the
// result.
KCoreApplication *KCoreApplication::instance()
{
    return qobject_cast<KCoreApplication *>(QCoreApplication::instance());
}

void KCoreApplication::installDefaultServices()
{
    if (!m_translator)
        setTranslator(new KAppTranslators(this));
    if (!m_dcInfo)
        setDcInfo(new KDcInfoC(this));
    if (!m_kicWrapper)
        setKicWrapper(new KicWrapper(this));
    if (!m_accountSdk)
        setAccountSDK(new KAccountSdkProxy(this));
    if (!m_scheduler)
        setAsyncScheduler(new KAsyncScheduler(this));
    if (!m_currentUser)
        setCurrentUser(new KCurrentUser(this));
}

// A service that already has a parent keeps it, and its lifetime stays with that parent. Replacing
// a service does not delete the earlier one; if it was adopted, it remains a child of the
// application.
void KCoreApplication::adopt(QObject *service)
{
    if (service && !service->parent())
        service->setParent(this);
}

KAppTranslators *KCoreApplication::translator() const
{
    return m_translator;
}

void KCoreApplication::setTranslator(KAppTranslators *translator)
{
    adopt(translator);
    m_translator = translator;
}

KDcInfoC *KCoreApplication::getDcInfo() const
{
    return m_dcInfo;
}

void KCoreApplication::setDcInfo(KDcInfoC *dcInfo)
{
    adopt(dcInfo);
    m_dcInfo = dcInfo;
}

KicWrapper *KCoreApplication::getKicWrapper() const
{
    return m_kicWrapper;
}

void KCoreApplication::setKicWrapper(KicWrapper *wrapper)
{
    adopt(wrapper);
    m_kicWrapper = wrapper;
}

KAccountSdkProxy *KCoreApplication::getAccountSDK() const
{
    return m_accountSdk;
}

void KCoreApplication::setAccountSDK(KAccountSdkProxy *proxy)
{
    adopt(proxy);
    m_accountSdk = proxy;
}

KAsyncScheduler *KCoreApplication::asyncScheduler() const
{
    return m_scheduler;
}

void KCoreApplication::setAsyncScheduler(KAsyncScheduler *scheduler)
{
    adopt(scheduler);
    m_scheduler = scheduler;
}

KCurrentUser *KCoreApplication::currentUser() const
{
    return m_currentUser;
}

void KCoreApplication::setCurrentUser(KCurrentUser *user)
{
    adopt(user);
    m_currentUser = user;
}

bool KCoreApplication::openUrl(const QString &url, int flags)
{
    Q_UNUSED(flags)
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    // Addresses come from remote configuration; anything but a web page (a local file, a custom
    // scheme) could start an arbitrary program through the desktop's handlers.
    const bool allowed = parsed.isValid()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !parsed.host().isEmpty();
    if (!allowed) {
        KxLoggerLite::writeInfo(
            QStringLiteral("corvalite"),
            QStringLiteral("KCoreApplication::openUrl, refused address:%1.").arg(url));
        return false;
    }
    KxLoggerLite::writeInfo(QStringLiteral("corvalite"),
                            QStringLiteral("KCoreApplication::openUrl, url:%1.").arg(url));
    Q_EMIT urlOpenRequested(url);
    // Listeners have already been told at this point: with opening disabled the address is still
    // logged and signalled, and only the hand-over to the desktop is left out.
    if (!m_urlOpeningEnabled)
        return false;
    return QDesktopServices::openUrl(parsed);
}

bool KCoreApplication::isUrlOpeningEnabled() const
{
    return m_urlOpeningEnabled;
}

void KCoreApplication::setUrlOpeningEnabled(bool enabled)
{
    m_urlOpeningEnabled = enabled;
}
