/*
 * Turns a scenario's JSON into the state of two host services, the current user and the account
 * service. Signing in gives the first a map of values and the second an account built from the
 * same arguments, and signing out resets both. Each service is looked up separately, so when one
 * is absent the other is still updated.
 */
#include "kdemoaccount.h"

#include <corva/kxapplication.h>
#include <corvalite/kaccount.h>
#include <corvalite/kaccountsdkproxy.h>
#include <corvalite/kcurrentuser.h>

#include <QJsonArray>

// Companies get an id and an empty name; a missing "accountType" reads as 0.
KAccount KDemoAccount::fromJson(const QString &userId, const QJsonObject &object)
{
    QList<KAccount::Company> companies;
    for (const QJsonValue id : object.value(QStringLiteral("companyIds")).toArray())
        companies.append(KAccount::Company { id.toString(), QString() });
    return KAccount(userId, object.value(QStringLiteral("accountType")).toInt(), companies);
}

QString KDemoAccount::signIn(KxApplication *app, const QJsonObject &args)
{
    QVariantMap values = args.value(QStringLiteral("values")).toObject().toVariantMap();
    const QString userId = args.value(QStringLiteral("userID")).toString();
    values.insert(QStringLiteral("userID"), userId);
    // Replaces a "companyID" from "values" only when one is given outside it.
    if (args.contains(QStringLiteral("companyID")))
        values.insert(QStringLiteral("companyID"),
                      args.value(QStringLiteral("companyID")).toString());
    if (KCurrentUser *user = app->currentUser())
        user->signIn(values);
    if (KAccountSdkProxy *accounts = app->getAccountSDK())
        accounts->setCurrentAccount(fromJson(userId, args));
    return userId;
}

void KDemoAccount::signOut(KxApplication *app)
{
    if (KCurrentUser *user = app->currentUser())
        user->signOut();
    if (KAccountSdkProxy *accounts = app->getAccountSDK())
        accounts->setCurrentAccount(KAccount());
}
