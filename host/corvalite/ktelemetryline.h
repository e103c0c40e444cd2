#pragma once

#include <corvalite/corvalite_global.h>

#include <QByteArray>
#include <QHash>
#include <QString>

// One telemetry event as the JSON line {"name": ..., "fields": {...}} without its line break,
// written straight into a byte buffer. The fields come sorted by key and strings are escaped
// exactly as QJsonDocument's compact form does, so the file reads as it did when every event
// went through a QJsonObject.
class CORVALITE_EXPORT KTelemetryLine
{
public:
    static void append(QByteArray &out, const QString &name, const QHash<QString, QString> &fields);
    static void appendString(QByteArray &out, const QString &text);
};
