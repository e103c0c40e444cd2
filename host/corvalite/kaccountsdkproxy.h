#pragma once

#include <corvalite/corvalite_global.h>
#include <corvalite/kaccount.h>

#include <QHash>
#include <QObject>

// The host's account service. getAccount with an empty id answers the current account.
class CORVALITE_EXPORT KAccountSdkProxy : public QObject
{
    Q_OBJECT
public:
    explicit KAccountSdkProxy(QObject *parent = nullptr);

    KAccount getAccount(const QString &id = QString()) const;
    QList<KAccount> accounts() const;

    // Host side: the current account changed (sign-in, sign-out, refreshed info); emits
    // accountInfoReady(). An invalid account signs out.
    void setCurrentAccount(const KAccount &account);
    // Host side: adds or replaces an account of the account list; emits accountListInfoChanged().
    void setAccount(const KAccount &account);
    void removeAccount(const QString &id);

Q_SIGNALS:
    void accountInfoReady();
    void accountListInfoChanged();

private:
    KAccount m_current;
    QHash<QString, KAccount> m_accounts;
};
