/*
 * Sends recommendation tab events to the host's telemetry and derives the key under which a
 * command appears in them.
 */
#include "engagement/krbapprecommendusage.h"

#include <corva/kcommand.h>
#include <corvalite/kdcinfoc.h>

#include <QCoreApplication>
#include <QVariant>

void postRecommendTabEvent(const KRbAppRecommendEvent &fields)
{
    KRbAppRecommendEvent event = fields;
    // Inserted after the copy, so these three values replace any the caller set under the same
    // keys.
    event.insert(QStringLiteral("from"), QCoreApplication::applicationName());
    event.insert(QStringLiteral("app"), QStringLiteral("pc"));
    event.insert(QStringLiteral("comp"), QStringLiteral("public"));
    if (KDcInfoC *dcInfo = KDcInfoC::instance())
        dcInfo->postGeneralEvent(QStringLiteral("recommendationtab_dbp"), event, 0, 0, 1, true);
}

QString reportId(const KCommand *command)
{
    if (!command)
        return QString();
    const QString appId = command->property("appId").toString();
    if (!appId.isEmpty()) {
        // An appId "a" with action "b" gives "a&b".
        const QString action = command->property("action").toString();
        return action.isEmpty() ? appId : appId + QLatin1Char('&') + action;
    }
    return command->property("id").toString();
}
