#pragma once

#include <corvalite/corvalite_global.h>

#include <QObject>
#include <QVariantMap>

// The application's current user: signed in or not, and named values such as "userID",
// "nickName" or "companyID".
class CORVALITE_EXPORT KCurrentUser : public QObject
{
    Q_OBJECT
public:
    explicit KCurrentUser(QObject *parent = nullptr);

    bool isSignedIn() const;
    QVariant value(const QString &name, const QVariant &defaultValue = QVariant()) const;
    QString userID() const;
    QString companyID() const;
    QVariantMap values() const;

    void signIn(const QVariantMap &values);
    void signOut();

Q_SIGNALS:
    void userChanged();

private:
    bool m_signedIn = false;
    QVariantMap m_values;
};
