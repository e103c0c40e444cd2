#include "appconfig/cacherecord.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace {

constexpr quint32 NullLength = 0xffffffffu;

// The 32-bit length prefix of the next QString / QByteArray, without consuming it.
bool peekLength(QDataStream &stream, quint32 &length)
{
    QIODevice *device = stream.device();
    if (!device || stream.status() != QDataStream::Ok)
        return false;
    const QByteArray prefix = device->peek(4);
    if (prefix.size() != 4)
        return false;
    length = stream.byteOrder() == QDataStream::BigEndian
        ? qFromBigEndian<quint32>(prefix.constData())
        : qFromLittleEndian<quint32>(prefix.constData());
    return true;
}

bool fitsRemaining(QDataStream &stream, quint32 length)
{
    return length == NullLength || qint64(length) <= stream.device()->bytesAvailable() - 4;
}

} // namespace

QByteArray CacheRecord::hashOf(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

void CacheRecord::setStreamVersion(QDataStream &stream)
{
    // Qt 6 streams at its own default version otherwise; processes of both majors share the
    // cache folder.
    stream.setVersion(QDataStream::Qt_5_15);
}

bool CacheRecord::readString(QDataStream &stream, QString &value)
{
    quint32 length = 0;
    if (!peekLength(stream, length) || !fitsRemaining(stream, length))
        return false;
    if (length != NullLength && (length & 1u))
        return false;
    stream >> value;
    return stream.status() == QDataStream::Ok;
}

bool CacheRecord::readBytes(QDataStream &stream, QByteArray &value)
{
    quint32 length = 0;
    if (!peekLength(stream, length) || !fitsRemaining(stream, length))
        return false;
    stream >> value;
    return stream.status() == QDataStream::Ok;
}

bool CacheRecord::readWholeFile(QIODevice &device, qint64 maxBytes, QByteArray &content)
{
    if (!device.isOpen())
        return false;
    const qint64 size = device.size();
    if (size > maxBytes)
        return false;
    // read() reserves what it is asked for, so the size known now bounds it; a file that grew
    // meanwhile is cut short here, and its hash or its stream tells.
    content = device.read(size);
    return true;
}

bool CacheRecord::readFrom(QDataStream &stream)
{
    stream >> timestamp;
    if (stream.status() != QDataStream::Ok)
        return false;
    return readString(stream, version) && readBytes(stream, hash) && readBytes(stream, data);
}

void CacheRecord::writeTo(QDataStream &stream) const
{
    stream << timestamp << version << hash << data;
}
