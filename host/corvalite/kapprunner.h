#pragma once

#include <corvalite/corvalite_global.h>

#include <QObject>
#include <QSharedPointer>
#include <QVariantMap>

class KAppContext;
class KAppMgr;

// Runs catalog apps. Our host's apps live inside the host: a launch is recorded in the host
// log and announced with appLaunched(); no outside program is ever executed.
class CORVALITE_EXPORT KAppRunner : public QObject
{
    Q_OBJECT
public:
    explicit KAppRunner(KAppMgr *manager, QObject *parent = nullptr);

    // False (logged, nothing emitted) for an empty id, an app the catalog lacks or an app
    // that is not available. context may be null; extra and wait are accepted for callers
    // that pass them and not interpreted.
    bool runApp(const QString &appId, QSharedPointer<KAppContext> context,
                QSharedPointer<QObject> extra = QSharedPointer<QObject>(), bool wait = false);

Q_SIGNALS:
    void appLaunched(const QString &appId, const QString &source, int launchMode,
                     const QVariantMap &params);

private:
    KAppMgr *m_manager;
};
