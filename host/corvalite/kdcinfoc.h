#pragma once

#include <corvalite/corvalite_global.h>

#include <QHash>
#include <QObject>
#include <QString>

class KTelemetryBatchWriter;

// Telemetry sink: every posted event becomes one JSON line {"name": ..., "fields": {...}}
// appended to the output file, in batches (see KTelemetryBatchWriter). Sampling and upload belong
// to a real collector, not to us: the rate and flag arguments are accepted and not interpreted.
class CORVALITE_EXPORT KDcInfoC : public QObject
{
    Q_OBJECT
public:
    explicit KDcInfoC(QObject *parent = nullptr);
    ~KDcInfoC() override;

    // The telemetry installed on the application object, or null.
    static KDcInfoC *instance();

    void postGeneralEvent(const QString &name, const QHash<QString, QString> &fields,
                          int reserved1 = 0, int reserved2 = 0, int sampleRate = 1,
                          bool immediately = true);

    // Default: <officeHome>/telemetry/events.jsonl. An empty path restores the default.
    QString outputFilePath() const;
    void setOutputFilePath(const QString &path);

    // Writes the events posted so far; the host calls it where the module may end without the
    // event loop turning again (state transfer, process exit, unload).
    void flush();

    // The JSON line written for an event, without the line break.
    static QByteArray formatEvent(const QString &name, const QHash<QString, QString> &fields);

Q_SIGNALS:
    void eventPosted(const QString &name, const QHash<QString, QString> &fields);

private:
    QString m_outputFilePath;
    KTelemetryBatchWriter *m_writer;
};
