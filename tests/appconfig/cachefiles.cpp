/*
 * Builds cache entries, writes them to disk, and derives damaged copies from the bytes of an
 * intact file. A test takes an entry from freshEntry, may spoil single fields, and hands it to
 * writePlain or writeImage; the damage helpers work on raw bytes and write nothing themselves.
 */
#include "cachefiles.h"

#include <corvalite/kinfo.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cachefiles {

Entry freshEntry(const QByteArray &data, qint64 ageMs, const QString &url)
{
    Entry entry;
    // A negative age gives a timestamp in the future.
    entry.timestamp = QDateTime::currentMSecsSinceEpoch() - ageMs;
    entry.version = info::version();
    entry.hash = QCryptographicHash::hash(data, QCryptographicHash::Md5);
    entry.data = data;
    entry.url = url;
    return entry;
}

bool writePlain(const QString &path, const Entry &entry)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream stream(&file);
    stream << entry.timestamp << entry.version << entry.hash << entry.data;
    return stream.status() == QDataStream::Ok;
}

QString infoPath(const QString &imagePath)
{
    // Only the last suffix is dropped: "/c/a.b.png" gives "/c/a.b.info".
    const QFileInfo image(imagePath);
    return image.absolutePath() + QLatin1Char('/') + image.completeBaseName()
        + QStringLiteral(".info");
}

bool writeImage(const QString &imagePath, const Entry &entry)
{
    QDir().mkpath(QFileInfo(imagePath).absolutePath());
    if (!writeFileBytes(imagePath, entry.data))
        return false;
    QFile file(infoPath(imagePath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream stream(&file);
    // The last field is the url, where a plain entry has its data.
    stream << entry.timestamp << entry.version << entry.hash << entry.url;
    return stream.status() == QDataStream::Ok;
}

QList<QByteArray> truncations(const QByteArray &intact)
{
    QList<QByteArray> variants;
    // Starts at 0, so the empty file is among the variants; the intact length is not.
    for (int length = 0; length < intact.size(); ++length)
        variants << intact.left(length);
    return variants;
}

QList<QByteArray> bitFlipsAfterTimestamp(const QByteArray &intact)
{
    QList<QByteArray> variants;
    // A file of 76 bytes gives (76 - 8) * 8 = 544 variants, one of 8 bytes or fewer none.
    for (int byte = 8; byte < intact.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray damaged = intact;
            damaged[byte] = char(damaged[byte] ^ (1 << bit));
            variants << damaged;
        }
    }
    return variants;
}

} // namespace cachefiles
