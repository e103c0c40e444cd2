/*
 * Keeps the signed-in flag and the named user values, and announces changes. signIn() and
 * signOut() update both before emitting userChanged(), so slots read the new state.
 */
#include <corvalite/kcurrentuser.h>

KCurrentUser::KCurrentUser(QObject *parent)
    : QObject(parent)
{ }

bool KCurrentUser::isSignedIn() const
{
    return m_signedIn;
}

QVariant KCurrentUser::value(const QString &name, const QVariant &defaultValue) const
{
    return m_values.value(name, defaultValue);
}

QString KCurrentUser::userID() const
{
    return m_values.value(QStringLiteral("userID")).toString();
}

QString KCurrentUser::companyID() const
{
    return m_values.value(QStringLiteral("companyID")).toString();
}

QVariantMap KCurrentUser::values() const
{
    return m_values;
}

// Replaces the whole map, so names missing from the new values are gone. Even an empty map counts
// as signed in, because isSignedIn() reads the flag alone.
void KCurrentUser::signIn(const QVariantMap &values)
{
    m_signedIn = true;
    m_values = values;
    Q_EMIT userChanged();
}

void KCurrentUser::signOut()
{
    m_signedIn = false;
    m_values.clear();
    Q_EMIT userChanged();
}
