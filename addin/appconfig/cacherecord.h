#pragma once

#include <QByteArray>
#include <QString>

class QDataStream;
class QIODevice;

// One cache entry as other host processes and versions store it: a QDataStream at the version
// that was Qt 5.15's default (big-endian), no header, the fields in this order.
struct CacheRecord
{
    qint64 timestamp = 0; // ms since the epoch at write time
    QString version; // host version at write time
    QByteArray hash; // raw MD5 of data
    QByteArray data;

    // Files are read whole into memory; anything larger than these is damage, not a cache.
    static constexpr qint64 MaxPayloadBytes = 64 * 1024 * 1024;
    static constexpr qint64 MaxInfoFileBytes = 1024 * 1024;

    static QByteArray hashOf(const QByteArray &data);

    // Gives a stream of a cache file its fixed version, whichever Qt the process runs on.
    static void setStreamVersion(QDataStream &stream);

    // Plain cache file: timestamp, version, hash, data. False on a short or malformed stream;
    // no length field is trusted beyond what the device still holds.
    bool readFrom(QDataStream &stream);
    void writeTo(QDataStream &stream) const;

    // Length-checked reads of the stream's QString / QByteArray encoding.
    static bool readString(QDataStream &stream, QString &value);
    static bool readBytes(QDataStream &stream, QByteArray &value);

    // Reads a whole file of at most maxBytes, as large as it is now; false when it is not open
    // or is larger.
    static bool readWholeFile(QIODevice &device, qint64 maxBytes, QByteArray &content);
};
