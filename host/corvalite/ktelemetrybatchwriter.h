#pragma once

#include <corvalite/corvalite_global.h>

#include <QByteArray>
#include <QFile>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>

// Appends telemetry lines to one file in batches: the lines of an event-loop turn are written
// together with one write on the next turn, through a file that stays open. flush() writes at
// once; the application's quit and the writer's end flush too. A process that dies loses at
// most the batch it had not written yet.
//
// A file that cannot be opened or written drops its batch; the failure is logged once, until a
// batch is written again.
class CORVALITE_EXPORT KTelemetryBatchWriter : public QObject
{
    Q_OBJECT
public:
    explicit KTelemetryBatchWriter(QObject *parent = nullptr);
    ~KTelemetryBatchWriter() override;

    // Asked at each write, so that a path made from the home directory is not worked out for
    // every event.
    void setPathSource(std::function<QString()> source);

    // Safe from any thread; the write happens on the writer's thread.
    void append(const QByteArray &lines);
    void flush();

private:
    bool openFile();

    QMutex m_mutex;
    std::function<QString()> m_pathSource;
    QString m_path;
    QByteArray m_pending;
    QFile m_file;
    bool m_flushQueued = false;
    bool m_failureLogged = false;
};
