/*
 * Builds the recent-apps list from the times stored per app id in the user's settings group, or in
 * "default" when nobody is signed in. The records are sorted by time, then filtered through the
 * app manager and effectiveApps. What remains is turned into JSON descriptions, newest first.
 */
#include "engagement/krbapprecommendrecentapps.h"

#include <corvalite/kappmgr.h>
#include <corvalite/kappobj.h>
#include <corvalite/kcoreapplication.h>
#include <corvalite/kcurrentuser.h>
#include <corvalite/kpluginssettings.h>

#include <QDateTime>
#include <QMultiMap>
#include <QPair>
#include <QSet>

QJsonArray readRecentAppRecords(QJsonObject effectiveApps)
{
    KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(QStringLiteral("kappcenter/apprecord"));
    KCoreApplication *app = KCoreApplication::instance();
    KCurrentUser *user = app ? app->currentUser() : nullptr;
    if (user && user->isSignedIn()) {
        const QString userId = user->value(QStringLiteral("userID")).toString();
        if (!userId.isEmpty())
            settings.beginGroup(userId);
    } else {
        settings.beginGroup(QStringLiteral("default"));
    }

    // Equal times keep every record; the one inserted later is walked first. Keyed by the
    // instant, so that sorting converts each stored local time once, not at every comparison.
    QMultiMap<qint64, QString> byTime;
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys) {
        const QVariant value = settings.value(key);
        if (!value.canConvert<QDateTime>())
            continue;
        // canConvert() judges only the type, so a text that is no date gets this far and is
        // dropped by isValid().
        const QDateTime time = value.toDateTime();
        if (time.isValid())
            byTime.insert(time.toMSecsSinceEpoch(), key);
    }

    KAppMgr *appMgr = KAppMgr::getInstance();
    QSet<QString> kept;
    QList<QPair<qint64, QString>> recent;
    for (auto it = byTime.constBegin(); it != byTime.constEnd(); ++it) {
        KAppObj *appObj = appMgr ? appMgr->getApp(it.value()) : nullptr;
        if (!appObj)
            continue;
        // An app may stand in for another id. Duplicates and effectiveApps are checked under that
        // id, but availability on the recorded app itself.
        QString resolvedId = appObj->getAttribute(QStringLiteral("mappingAppId"));
        if (resolvedId.isEmpty())
            resolvedId = it.value();
        if (!appObj->isAvailable() || kept.contains(resolvedId)
            || !effectiveApps.contains(resolvedId))
            continue;
        kept.insert(resolvedId);
        // Milliseconds become whole seconds: 1700000000123 gives 1700000000.
        recent.append(qMakePair(it.key() / 1000, resolvedId));
    }

    QJsonArray result;
    // The map was walked from oldest to newest, so reading backwards puts the newest first.
    for (auto it = recent.crbegin(); it != recent.crend(); ++it) {
        QJsonObject description = effectiveApps.value(it->second).toObject();
        // An id or text already in the host's description wins; only gaps are filled.
        if (!description.contains(QStringLiteral("appId")))
            description.insert(QStringLiteral("appId"), it->second);
        if (!description.contains(QStringLiteral("text"))) {
            if (KAppObj *resolved = appMgr ? appMgr->getApp(it->second) : nullptr)
                description.insert(QStringLiteral("text"),
                                   resolved->getAttribute(QStringLiteral("name")));
        }
        // Set in every case, replacing a value the description may have brought along.
        description.insert(QStringLiteral("secsSinceEpoch"), it->first);
        result.append(description);
    }
    return result;
}
