/*
 * Stores the current account apart from the account list; changing one leaves the other alone, and
 * each has its own signal.
 */
#include <corvalite/kaccountsdkproxy.h>

KAccountSdkProxy::KAccountSdkProxy(QObject *parent)
    : QObject(parent)
{ }

KAccount KAccountSdkProxy::getAccount(const QString &id) const
{
    if (id.isEmpty())
        return m_current;
    // The list entry wins over the current account when both have this id.
    if (m_accounts.contains(id))
        return m_accounts.value(id);
    return m_current.userId() == id ? m_current : KAccount();
}

QList<KAccount> KAccountSdkProxy::accounts() const
{
    return m_accounts.values();
}

void KAccountSdkProxy::setCurrentAccount(const KAccount &account)
{
    m_current = account;
    Q_EMIT accountInfoReady();
}

void KAccountSdkProxy::setAccount(const KAccount &account)
{
    m_accounts.insert(account.userId(), account);
    Q_EMIT accountListInfoChanged();
}

void KAccountSdkProxy::removeAccount(const QString &id)
{
    // Removing an unknown id emits nothing.
    if (m_accounts.remove(id))
        Q_EMIT accountListInfoChanged();
}
