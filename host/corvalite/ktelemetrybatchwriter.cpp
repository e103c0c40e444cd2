#include <corvalite/ktelemetrybatchwriter.h>
#include <corvalite/kxloggerlite.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

KTelemetryBatchWriter::KTelemetryBatchWriter(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &KTelemetryBatchWriter::flush);
}

KTelemetryBatchWriter::~KTelemetryBatchWriter()
{
    flush();
}

void KTelemetryBatchWriter::setPathSource(std::function<QString()> source)
{
    QMutexLocker lock(&m_mutex);
    m_pathSource = std::move(source);
}

void KTelemetryBatchWriter::append(const QByteArray &lines)
{
    QMutexLocker lock(&m_mutex);
    m_pending.append(lines);
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    // A queued call rather than a timer: it runs on the writer's thread whichever thread
    // posted, as soon as the loop turns.
    QMetaObject::invokeMethod(this, &KTelemetryBatchWriter::flush, Qt::QueuedConnection);
}

void KTelemetryBatchWriter::flush()
{
    QMutexLocker lock(&m_mutex);
    m_flushQueued = false;
    if (m_pending.isEmpty())
        return;
    const QByteArray batch = std::exchange(m_pending, QByteArray());
    const QString path = m_pathSource ? m_pathSource() : QString();
    if (path != m_path) {
        m_file.close();
        m_path = path;
        m_failureLogged = false;
    }
    // Someone may have removed or rotated the file; the batch goes to a file of that name.
    if (m_file.isOpen() && !QFileInfo::exists(m_path))
        m_file.close();
    const bool written
        = (m_file.isOpen() || openFile()) && m_file.write(batch) == batch.size() && m_file.flush();
    if (written) {
        m_failureLogged = false;
        return;
    }
    const QString problem = m_file.errorString();
    m_file.close();
    if (m_failureLogged)
        return;
    m_failureLogged = true;
    lock.unlock();
    KxLoggerLite::writeInfo(
        QStringLiteral("corvalite"),
        QStringLiteral("KDcInfoC::postGeneralEvent, cannot write %1: %2; events are dropped.")
            .arg(path, problem));
}

bool KTelemetryBatchWriter::openFile()
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    m_file.setFileName(m_path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}
