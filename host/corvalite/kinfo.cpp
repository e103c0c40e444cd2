/*
 * Guards one process-wide string with a mutex shared by reader and writer.
 */
#include <corvalite/kinfo.h>

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex s_versionMutex;
QString &hostVersion()
{
    static QString version = QStringLiteral("1.0.0.0");
    return version;
}
} // namespace

namespace info {
QString version()
{
    QMutexLocker lock(&s_versionMutex);
    // The returned copy is made before the lock is released.
    return hostVersion();
}

void setVersion(const QString &version)
{
    QMutexLocker lock(&s_versionMutex);
    hostVersion() = version;
}
} // namespace info
