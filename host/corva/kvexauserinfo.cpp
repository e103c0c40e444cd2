/*
 * Copies the sign-in flag and value map once, at construction, so later changes of the user do not
 * show; a null user leaves the signed-out, empty defaults.
 */
#include <corva/kvexauserinfo.h>
#include <corvalite/kcurrentuser.h>

KVEXAUserInfo::KVEXAUserInfo(const KCurrentUser *user)
{
    if (!user)
        return;
    m_signedIn = user->isSignedIn();
    m_values = user->values();
}

bool KVEXAUserInfo::isSignedIn() const
{
    return m_signedIn;
}

QString KVEXAUserInfo::userID() const
{
    return m_values.value(QStringLiteral("userID")).toString();
}

QString KVEXAUserInfo::companyID() const
{
    return m_values.value(QStringLiteral("companyID")).toString();
}

QVariant KVEXAUserInfo::value(const QString &name) const
{
    return m_values.value(name);
}
