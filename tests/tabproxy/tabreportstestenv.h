#pragma once

// Reading the usage events that the tab proxy posted, from the telemetry file the host's sink
// writes, and comparing them field by field.

#include <corvalite/kdcinfoc.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace reporttest {

inline QString telemetryPath()
{
    return KDcInfoC::instance() ? KDcInfoC::instance()->outputFilePath() : QString();
}

// The sink writes in batches; what was posted so far is written before the file is read or
// removed.
inline void flushTelemetry()
{
    if (KDcInfoC::instance())
        KDcInfoC::instance()->flush();
}

inline void clearTelemetry()
{
    flushTelemetry();
    QFile::remove(telemetryPath());
}

// The fields of every "recommendationtab_dbp" event, oldest first. Any other line, or an event
// of another name, is returned as an object holding only "unexpected", so that it shows.
inline QList<QJsonObject> reportEvents()
{
    QList<QJsonObject> events;
    flushTelemetry();
    QFile file(telemetryPath());
    if (!file.open(QIODevice::ReadOnly))
        return events;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value(QLatin1String("name")).toString() == QLatin1String("recommendationtab_dbp"))
            events.append(event.value(QLatin1String("fields")).toObject());
        else
            events.append(
                QJsonObject { { QStringLiteral("unexpected"), QString::fromUtf8(line) } });
    }
    return events;
}

// "action/module/key1" of each event (module "-" when absent), to check what was posted and in
// which order before looking at single events.
inline QStringList outline(const QList<QJsonObject> &events)
{
    QStringList lines;
    for (const QJsonObject &event : events) {
        const QString module = event.contains(QLatin1String("module"))
            ? event.value(QLatin1String("module")).toString()
            : QStringLiteral("-");
        lines.append(event.value(QLatin1String("action")).toString() + QLatin1Char('/') + module
                     + QLatin1Char('/') + event.value(QLatin1String("key1")).toString());
    }
    return lines;
}

// The events of one module (the drop-down events carry none: "-").
inline QList<QJsonObject> eventsOf(const QList<QJsonObject> &events, const QString &module)
{
    QList<QJsonObject> found;
    for (const QJsonObject &event : events) {
        const QString own = event.contains(QLatin1String("module"))
            ? event.value(QLatin1String("module")).toString()
            : QStringLiteral("-");
        if (own == module)
            found.append(event);
    }
    return found;
}

// The fields given as JSON object text without braces; a "key13" in them stands for the tab's
// caption tabText.
inline QJsonObject expectedFields(const QByteArray &fields, const QString &tabText)
{
    QJsonObject object = QJsonDocument::fromJson("{" + fields + "}").object();
    if (object.isEmpty())
        qFatal("bad expected fields: %s", fields.constData());
    if (object.contains(QLatin1String("key13")))
        object.insert(QStringLiteral("key13"), tabText);
    return object;
}

// The differences of an event from the expected fields, which get the fields of every event
// ("from", "app", "comp") added; empty when they are equal.
inline QString fieldDiff(const QJsonObject &actual, QJsonObject expected)
{
    expected.insert(QStringLiteral("from"), QStringLiteral("vexa"));
    expected.insert(QStringLiteral("app"), QStringLiteral("pc"));
    expected.insert(QStringLiteral("comp"), QStringLiteral("public"));
    QStringList diffs;
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        if (!actual.contains(it.key()))
            diffs.append(QStringLiteral("missing %1").arg(it.key()));
        else if (actual.value(it.key()) != it.value())
            diffs.append(
                QStringLiteral("%1: \"%2\", expected \"%3\"")
                    .arg(it.key(), actual.value(it.key()).toString(), it.value().toString()));
    }
    for (auto it = actual.constBegin(); it != actual.constEnd(); ++it) {
        if (!expected.contains(it.key()))
            diffs.append(QStringLiteral("extra %1: \"%2\"").arg(it.key(), it.value().toString()));
    }
    return diffs.join(QStringLiteral("; "));
}

} // namespace reporttest
