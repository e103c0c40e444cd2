#pragma once

// An independent reading of the cache layouts, byte by byte: a qint64 timestamp, then strings
// and byte arrays as a 32-bit big-endian length (0xffffffff for null) followed by UTF-16BE
// code units or raw bytes. The fuzz targets hold the host's readers to this reading.

#include <corvalite/kinfo.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

namespace cachemodel {

class Cursor
{
public:
    explicit Cursor(const QByteArray &bytes)
        : m_bytes(bytes)
    { }

    bool int64(qint64 &value)
    {
        quint64 v = 0;
        if (remaining() < 8)
            return false;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | quint8(m_bytes.at(m_pos++));
        value = qint64(v);
        return true;
    }

    bool length(quint32 &value)
    {
        if (remaining() < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | quint8(m_bytes.at(m_pos++));
        return true;
    }

    bool bytes(QByteArray &value)
    {
        quint32 n = 0;
        if (!length(n))
            return false;
        if (n == 0xffffffffu) {
            value = QByteArray();
            return true;
        }
        if (qint64(n) > remaining())
            return false;
        value = m_bytes.mid(m_pos, int(n));
        m_pos += int(n);
        return true;
    }

    bool string(QString &value)
    {
        quint32 n = 0;
        if (!length(n))
            return false;
        if (n == 0xffffffffu) {
            value = QString();
            return true;
        }
        if ((n & 1u) || qint64(n) > remaining())
            return false;
        value.clear();
        for (quint32 i = 0; i < n; i += 2) {
            const quint16 unit
                = quint16((quint8(m_bytes.at(m_pos)) << 8) | quint8(m_bytes.at(m_pos + 1)));
            value.append(QChar(unit));
            m_pos += 2;
        }
        return true;
    }

private:
    qint64 remaining() const { return m_bytes.size() - m_pos; }

    const QByteArray &m_bytes;
    int m_pos = 0;
};

struct Plain
{
    bool ok = false;
    qint64 timestamp = 0;
    QString version;
    QByteArray hash;
    QByteArray data;
    QString url; // the picture entry's ".info" only

    bool versionMatches() const { return version == info::version(); }
    bool hashMatches() const
    {
        return QCryptographicHash::hash(data, QCryptographicHash::Md5) == hash;
    }
};

inline Plain parsePlain(const QByteArray &bytes)
{
    Plain p;
    Cursor c(bytes);
    p.ok = c.int64(p.timestamp) && c.string(p.version) && c.bytes(p.hash) && c.bytes(p.data);
    return p;
}

// The ".info" file of a picture entry; the data is the payload file itself.
inline Plain parseInfo(const QByteArray &info, const QByteArray &payload)
{
    Plain p;
    Cursor c(info);
    p.ok = c.int64(p.timestamp) && c.string(p.version) && c.bytes(p.hash) && c.string(p.url);
    p.data = payload;
    return p;
}

} // namespace cachemodel
