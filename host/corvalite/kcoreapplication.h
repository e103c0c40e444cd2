#pragma once

#include <corvalite/corvalite_global.h>

#include <QApplication>
#include <QPointer>

class KAppTranslators;
class KDcInfoC;
class KicWrapper;
class KAccountSdkProxy;
class KAsyncScheduler;
class KCurrentUser;

// The host's application object at its lowest level: it owns the lite services. Every service
// may be null when the host program did not install it, so callers check before use.
// A service handed to a setter without a QObject parent is adopted by the application.
class CORVALITE_EXPORT KCoreApplication : public QApplication
{
    Q_OBJECT
public:
    KCoreApplication(int &argc, char **argv);
    ~KCoreApplication() override;

    static KCoreApplication *instance();

    // Creates every lite service with its default configuration (translator, telemetry,
    // switches, account proxy, scheduler, signed-out user) where none is installed yet.
    void installDefaultServices();

    KAppTranslators *translator() const;
    void setTranslator(KAppTranslators *translator);

    KDcInfoC *getDcInfo() const;
    void setDcInfo(KDcInfoC *dcInfo);

    KicWrapper *getKicWrapper() const;
    void setKicWrapper(KicWrapper *wrapper);

    KAccountSdkProxy *getAccountSDK() const;
    void setAccountSDK(KAccountSdkProxy *proxy);

    KAsyncScheduler *asyncScheduler() const;
    void setAsyncScheduler(KAsyncScheduler *scheduler);

    KCurrentUser *currentUser() const;
    void setCurrentUser(KCurrentUser *user);

    // Address-opening service: records the address in the host log and, unless opening is
    // disabled, hands it to the desktop. Returns whether it was handed on. Only http and https
    // addresses with a host are opened.
    bool openUrl(const QString &url, int flags = 0);
    bool isUrlOpeningEnabled() const;
    void setUrlOpeningEnabled(bool enabled);

Q_SIGNALS:
    void urlOpenRequested(const QString &url);

private:
    void adopt(QObject *service);

    QPointer<KAppTranslators> m_translator;
    QPointer<KDcInfoC> m_dcInfo;
    QPointer<KicWrapper> m_kicWrapper;
    QPointer<KAccountSdkProxy> m_accountSdk;
    QPointer<KAsyncScheduler> m_scheduler;
    QPointer<KCurrentUser> m_currentUser;
    bool m_urlOpeningEnabled = true;
};
