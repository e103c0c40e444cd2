#include "corvalite/kapprunner.h"

#include <corvalite/kappcontext.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kappobj.h>
#include <corvalite/kxloggerlite.h>

KAppRunner::KAppRunner(KAppMgr *manager, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
{ }

bool KAppRunner::runApp(const QString &appId, QSharedPointer<KAppContext> context,
                        QSharedPointer<QObject> extra, bool wait)
{
    Q_UNUSED(extra)
    Q_UNUSED(wait)
    const QString module = QStringLiteral("corvalite");
    // A missing manager, an empty id and an unknown id all end as null here and share one refusal.
    KAppObj *app = m_manager && !appId.isEmpty() ? m_manager->getApp(appId) : nullptr;
    if (!app) {
        KxLoggerLite::writeInfo(module,
                                QStringLiteral("KAppRunner::runApp, unknown app:%1.").arg(appId));
        return false;
    }
    if (!app->isAvailable()) {
        KxLoggerLite::writeInfo(
            module, QStringLiteral("KAppRunner::runApp, app not available:%1.").arg(appId));
        return false;
    }
    const QString source = context ? context->source() : QString();
    const int mode = context ? context->launchMode() : 0;
    const QVariantMap params = context ? context->params() : QVariantMap();
    // The three-argument arg() replaces all markers in one pass, so a "%2" inside an id or a
    // source is not mistaken for a marker.
    KxLoggerLite::writeInfo(module,
                            QStringLiteral("KAppRunner::runApp, appId:%1, src:%2, mode:%3.")
                                .arg(appId, source, QString::number(mode)));
    // Directly connected slots run before runApp() returns; true says the launch was announced,
    // not that a slot handled it.
    Q_EMIT appLaunched(appId, source, mode, params);
    return true;
}
