/*
 * Walks the bytes of a streamed QVariant and tells whether their structure is complete and made up
 * of known types, without building any value. A Walker moves a cursor over the bytes: variant()
 * reads the type, value() measures the data of that type, and lists, maps and records lead back
 * into these two. Any failure returns false through all callers and ends the walk. Record types
 * are looked up by name in a process-wide registry, which a read-write lock guards and which must
 * be filled before the records are checked.
 */
#include <corvalite/ksettingsvariantcheck.h>

#include <QHash>
#include <QMetaType>
#include <QReadWriteLock>
#include <QTimeZone>

namespace {
// Nested lists and maps deeper than this are refused rather than walked.
const int kMaxDepth = 32;
// In streams older than Qt 5.0 a user type is 127 and the types after the old core range are
// moved up by 97 (QMetaType::Float, 38, is written as 135).
const quint32 kQt4UserType = 127;
const quint32 kQt4Shift = 97;
// A length of all ones marks a null string or byte array, with no data behind it.
const quint32 kNullLength = 0xFFFFFFFFu;

struct Registry
{
    QReadWriteLock lock;
    QHash<QByteArray, QVector<int>> records;
};

Registry &registry()
{
    // Created on the first call, so records can be registered even while other static objects are
    // still being set up.
    static Registry instance;
    return instance;
}

// Points into the caller's byte array without copying it, so that array must outlive the walker.
// m_left is the number of bytes from m_data to the end, and both change together in skip().
class Walker
{
public:
    Walker(const QByteArray &stream, QDataStream::Version version)
        : m_data(reinterpret_cast<const uchar *>(stream.constData()))
        , m_left(quint32(stream.size()))
        , m_version(version)
    { }

    bool atEnd() const { return m_left == 0; }
    bool unknownRecord() const { return m_unknownRecord; }

    bool variant(int depth)
    {
        quint32 type = 0;
        if (depth > kMaxDepth || !u32(type))
            return false;
        if (m_version >= QDataStream::Qt_4_2 && !skip(1)) // the is-null flag
            return false;
        // The numbering of types depends on the stream version, so old numbers are turned into
        // current QMetaType ids before value() sees them.
        if (m_version < QDataStream::Qt_5_0) {
            if (type == kQt4UserType)
                return record();
            if (type == QMetaType::Float + kQt4Shift)
                type = QMetaType::Float;
            else if (type > QMetaType::QVariantHash)
                return false;
        } else if (type >= QMetaType::User) {
            return record();
        }
        return value(int(type), depth);
    }

    // Steps over the data of one type, without a type number in front. A type not listed here is
    // refused, because its length is not known; a type added here needs its size for both stream
    // versions in use.
    bool value(int type, int depth)
    {
        switch (type) {
        case QMetaType::Bool:
            return skip(1);
        case QMetaType::QChar:
            return skip(2);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Float:
        case QMetaType::QTime:
            return skip(4);
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return skip(8);
        case QMetaType::QDate:
            // Qt 5 streams store the day number in 64 bits, older ones in 32.
            return skip(m_version >= QDataStream::Qt_5_0 ? 8 : 4);
        case QMetaType::QString:
            return string();
        case QMetaType::QByteArray:
            return bytes(nullptr);
        case QMetaType::QStringList:
            return sequence(4, [this] { return string(); });
        case QMetaType::QDateTime:
            return dateTime();
        case QMetaType::QVariantList:
            return sequence(4, [this, depth] { return variant(depth + 1); });
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash:
            // An entry takes at least 8 bytes: 4 for the length of the key and 4 for the type of
            // the value.
            return sequence(8, [this, depth] { return string() && variant(depth + 1); });
        default:
            return false;
        }
    }

private:
    bool skip(quint32 n)
    {
        // Every advance of the cursor goes through this test, so it cannot pass the end of the
        // data.
        if (n > m_left)
            return false;
        m_data += n;
        m_left -= n;
        return true;
    }

    bool u32(quint32 &out)
    {
        if (m_left < 4)
            return false;
        // QDataStream writes big-endian by default, so the first byte is the highest.
        out = (quint32(m_data[0]) << 24) | (quint32(m_data[1]) << 16) | (quint32(m_data[2]) << 8)
            | quint32(m_data[3]);
        return skip(4);
    }

    bool string()
    {
        quint32 length = 0;
        if (!u32(length))
            return false;
        if (length == kNullLength)
            return true;
        // The length counts bytes, and a UTF-16 unit takes two, so an odd length cannot be right.
        return length % 2 == 0 && skip(length);
    }

    bool bytes(QByteArray *out)
    {
        quint32 length = 0;
        if (!u32(length))
            return false;
        if (length == kNullLength)
            return true;
        // Tested before the copy, so a length beyond the data neither reads past the end nor
        // causes a large allocation.
        if (length > m_left)
            return false;
        if (out)
            *out = QByteArray(reinterpret_cast<const char *>(m_data), int(length));
        return skip(length);
    }

    // A count and that many items, each at least minItemSize bytes long.
    template<typename Item> bool sequence(quint32 minItemSize, Item item)
    {
        quint32 count = 0;
        // Limits the count by the bytes that are left: with 10 bytes and items of at least 4, a
        // count above 2 is refused before any item is read.
        if (!u32(count) || count > m_left / minItemSize)
            return false;
        for (quint32 i = 0; i < count; ++i) {
            if (!item())
                return false;
        }
        return true;
    }

    // Date, 4 bytes of time, then one byte for the time spec. A UTC value in a Qt 5.6 stream takes
    // 8 + 4 + 1 = 13 bytes here, after the type and the is-null flag.
    bool dateTime()
    {
        if (!value(QMetaType::QDate, 0) || !skip(4))
            return false;
        if (m_left < 1)
            return false;
        const uchar spec = *m_data;
        skip(1);
        // Streams before Qt 5.2 hold nothing after the spec byte; later ones add an offset or a
        // zone id for two of the specs.
        if (m_version < QDataStream::Qt_5_2)
            return true;
        switch (spec) {
        case Qt::LocalTime:
        case Qt::UTC:
            return true;
        case Qt::OffsetFromUTC:
            return skip(4);
        case Qt::TimeZone:
            return timeZone();
        default:
            return false;
        }
    }

    // Only a zone of the system's database by its plain id: a loader handed any other name
    // would look for a zone file of that name.
    bool timeZone()
    {
        quint32 length = 0;
        if (!u32(length) || length == kNullLength || length % 2 != 0 || length > 256
            || length > m_left)
            return false;
        QByteArray id;
        for (quint32 i = 0; i < length; i += 2) {
            // The id is stored as a QString, so each character is a big-endian pair of bytes.
            const ushort c = ushort((m_data[i] << 8) | m_data[i + 1]);
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                || (c >= '0' && c <= '9') || c == '/' || c == '_' || c == '-' || c == '+';
            if (!plain)
                return false;
            id += char(c);
        }
        skip(length);
        return !id.contains("..") && QTimeZone::isTimeZoneIdAvailable(id);
    }

    // The record's name comes first, then its fields one after another without type numbers, so
    // the registered field list is the only guide to their sizes.
    bool record()
    {
        QByteArray name;
        if (!bytes(&name) || name.isEmpty())
            return false;
        // The stream holds the name with its terminating zero.
        if (name.endsWith('\0'))
            name.chop(1);
        QVector<int> fields;
        {
            Registry &r = registry();
            QReadLocker locker(&r.lock);
            const auto it = r.records.constFind(name);
            if (it == r.records.constEnd()) {
                // The length of an unknown record cannot be told, so the walk stops here, and the
                // flag lets check() report this apart from broken data.
                m_unknownRecord = true;
                return false;
            }
            // Copied so that the lock is released before the fields are walked: a field can hold a
            // list with another record in it, which takes the lock again.
            fields = it.value();
        }
        for (const int field : qAsConst(fields)) {
            if (!value(field, 0))
                return false;
        }
        return true;
    }

    const uchar *m_data;
    quint32 m_left;
    QDataStream::Version m_version;
    bool m_unknownRecord = false;
};
} // namespace

// Valid requires that the walk succeeds and uses up every byte, so trailing data counts as
// malformed.
KSettingsVariantCheck::Result KSettingsVariantCheck::check(const QByteArray &stream,
                                                           QDataStream::Version version)
{
    Walker walker(stream, version);
    if (walker.variant(0) && walker.atEnd())
        return Valid;
    return walker.unknownRecord() ? UnknownRecord : Malformed;
}

// fieldTypes are QMetaType ids in the order in which the record's stream operator writes them, and
// only types handled by Walker::value() can pass. typeName is given without a terminating zero.
// Registering a name again replaces its fields.
void KSettingsVariantCheck::registerRecord(const QByteArray &typeName,
                                           const QVector<int> &fieldTypes)
{
    Registry &r = registry();
    QWriteLocker locker(&r.lock);
    r.records.insert(typeName, fieldTypes);
}

bool KSettingsVariantCheck::isRegisteredRecord(const QByteArray &typeName)
{
    Registry &r = registry();
    QReadLocker locker(&r.lock);
    return r.records.contains(typeName);
}
