/*
 * Supplies the host version and a process-wide channel code, which getMC() and setMC() access
 * under one mutex.
 */
#include <corvalite/kdcinfocdetail.h>
#include <corvalite/kinfo.h>

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex s_mcMutex;
// Returns a reference to the shared string, so callers must hold s_mcMutex while they use it.
QString &channelCode()
{
    static QString mc = QStringLiteral("00000");
    return mc;
}
} // namespace

QString KDcInfoCDetail::getVersion()
{
    return info::version();
}

QString KDcInfoCDetail::getMC()
{
    QMutexLocker lock(&s_mcMutex);
    return channelCode();
}

void KDcInfoCDetail::setMC(const QString &mc)
{
    QMutexLocker lock(&s_mcMutex);
    channelCode() = mc;
}
