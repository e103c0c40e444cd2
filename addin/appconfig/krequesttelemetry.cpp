/*
 * Draws a random number for each event and passes the rare hit to the host's telemetry; the
 * overload without an engine uses one generator shared by the process.
 */
#include "appconfig/krequesttelemetry.h"

#include <corvalite/kcoreapplication.h>
#include <corvalite/kdcinfoc.h>

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex s_engineMutex;
}

std::mt19937 &KRequestTelemetry::processEngine()
{
    static std::mt19937 engine { std::random_device {}() };
    return engine;
}

bool KRequestTelemetry::sample(std::mt19937 &engine)
{
    std::uniform_int_distribution<int> draw(1, 1000);
    return draw(engine) == 1;
}

void KRequestTelemetry::post(const QString &eventName, const QHash<QString, QString> &fields)
{
    // The shared generator changes with each draw and has no locking of its own; the lock also
    // covers the hand-over.
    QMutexLocker locker(&s_engineMutex);
    post(eventName, fields, processEngine());
}

void KRequestTelemetry::post(const QString &eventName, const QHash<QString, QString> &fields,
                             std::mt19937 &engine)
{
    if (!sample(engine))
        return;
    KCoreApplication *app = KCoreApplication::instance();
    if (KDcInfoC *dcInfo = app ? app->getDcInfo() : nullptr)
        dcInfo->postGeneralEvent(eventName, fields, 0, 0, 1, true);
}
