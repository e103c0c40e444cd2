#pragma once

#include <QJsonObject>
#include <QString>

class KAccount;
class KxApplication;

// The demo user as the host's user and account services know it: signing in and out, and the
// account that a scenario's JSON describes.
class KDemoAccount
{
public:
    // The account of userId with "accountType" and "companyIds" of object.
    static KAccount fromJson(const QString &userId, const QJsonObject &object);
    // Signs in the user of args ("userID", "companyID", "values") and sets the account of the
    // account service; returns the user id.
    static QString signIn(KxApplication *app, const QJsonObject &args);
    static void signOut(KxApplication *app);
};
