#pragma once

#include <corva/corva_global.h>

#include <QString>
#include <QVariantMap>

class KCurrentUser;

// A copy of the current user's information as the application reports it.
class CORVA_EXPORT KVEXAUserInfo
{
public:
    KVEXAUserInfo() = default;
    explicit KVEXAUserInfo(const KCurrentUser *user);

    bool isSignedIn() const;
    QString userID() const;
    // Empty for a user without company (and when nobody is signed in).
    QString companyID() const;
    QVariant value(const QString &name) const;

private:
    bool m_signedIn = false;
    QVariantMap m_values;
};
