#pragma once

#include <QHash>
#include <QString>

#include <random>

// Server request outcomes, sampled one in a thousand before they reach the host telemetry.
class KRequestTelemetry
{
public:
    // Posts the event when this process's draw from 1..1000 is 1.
    static void post(const QString &eventName, const QHash<QString, QString> &fields);
    // The same with a given generator.
    static void post(const QString &eventName, const QHash<QString, QString> &fields,
                     std::mt19937 &engine);

    // One draw: true when a uniform integer in 1..1000 is 1.
    static bool sample(std::mt19937 &engine);

    // The process's generator, seeded once from the system's random device.
    static std::mt19937 &processEngine();
};
