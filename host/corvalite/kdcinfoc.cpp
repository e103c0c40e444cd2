/*
 * Turns posted events into JSON lines and passes them to a batch writer that asks for the target
 * path through a callback. Because outputFilePath() is evaluated at each request, a changed path
 * takes effect without rebuilding the writer, provided pending lines are flushed first.
 */
#include "corvalite/kdcinfoc.h"

#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>
#include <corvalite/ktelemetrybatchwriter.h>
#include <corvalite/ktelemetryline.h>

KDcInfoC::KDcInfoC(QObject *parent)
    : QObject(parent)
    , m_writer(new KTelemetryBatchWriter(this))
{
    m_writer->setPathSource([this] { return outputFilePath(); });
}

KDcInfoC::~KDcInfoC()
{
    // Flushing has to precede clearing the path source, since that source reads this object's path
    // to tell the writer where pending lines go.
    m_writer->flush();
    // The writer outlives this object's members.
    m_writer->setPathSource({});
}

KDcInfoC *KDcInfoC::instance()
{
    KCoreApplication *app = KCoreApplication::instance();
    return app ? app->getDcInfo() : nullptr;
}

void KDcInfoC::postGeneralEvent(const QString &name, const QHash<QString, QString> &fields,
                                int reserved1, int reserved2, int sampleRate, bool immediately)
{
    Q_UNUSED(reserved1)
    Q_UNUSED(reserved2)
    Q_UNUSED(sampleRate)
    Q_UNUSED(immediately)
    QByteArray line;
    KTelemetryLine::append(line, name, fields);
    line.append('\n');
    m_writer->append(line);
    Q_EMIT eventPosted(name, fields);
}

QString KDcInfoC::outputFilePath() const
{
    if (!m_outputFilePath.isEmpty())
        return m_outputFilePath;
    return dirs::officeHome() + QStringLiteral("/telemetry/events.jsonl");
}

void KDcInfoC::setOutputFilePath(const QString &path)
{
    // What was posted before belongs to the old file.
    m_writer->flush();
    m_outputFilePath = path;
}

void KDcInfoC::flush()
{
    m_writer->flush();
}

QByteArray KDcInfoC::formatEvent(const QString &name, const QHash<QString, QString> &fields)
{
    QByteArray line;
    KTelemetryLine::append(line, name, fields);
    return line;
}
