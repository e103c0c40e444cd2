#include <corvalite/ksettingscachestate.h>

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMutex>

namespace {
struct Known
{
    QByteArray bytes;
    QDateTime latestTime; // the latest modification time seen on the file
};

QMutex &mutex()
{
    static QMutex instance;
    return instance;
}

QHash<QString, Known> &known()
{
    static QHash<QString, Known> instance;
    return instance;
}
} // namespace

void KSettingsCacheState::remember(const QString &path, const QByteArray &bytes)
{
    QMutexLocker locker(&mutex());
    known()[path].bytes = bytes;
}

bool KSettingsCacheState::prepareSync(const QString &path)
{
    QFile file(path);
    // An empty or missing file is read again by QSettings in any case: its size differs from a
    // noted one, and an empty one is never taken as unchanged.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    const QByteArray bytes = file.readAll();
    const QDateTime current = file.fileTime(QFileDevice::FileModificationTime);
    QMutexLocker locker(&mutex());
    const auto it = known().find(path);
    QDateTime latest = current;
    if (it != known().end()) {
        if (it->latestTime.isValid() && (!latest.isValid() || it->latestTime > latest))
            latest = it->latestTime;
        it->latestTime = latest;
        if (it->bytes == bytes)
            return false;
    }
    // Later than every time the file had while this process watched it, and than the clock, so
    // that QSettings cannot have noted it. A file that cannot be touched cannot be written
    // either: the sync then reads what it can.
    QDateTime moved = QDateTime::currentDateTimeUtc();
    if (latest.isValid() && moved <= latest)
        moved = latest.addMSecs(1);
    file.close();
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append)
        || !file.setFileTime(moved, QFileDevice::FileModificationTime))
        return false;
    known()[path].latestTime = moved;
    return true;
}
