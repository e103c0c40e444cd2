// The plain cache file as another host process or version may have left it: any bytes must
// read as Missing, ReadFailed, Corrupt, Timeout or Valid, and Valid or Timeout only when the
// bytes really hold this host version's record whose hash matches its data. Every input is
// also stored as the data of a fresh entry, which must read back whole.

#include "appconfig/cacherecord.h"
#include "appconfig/kgetcachetask.h"
#include "appconfig/kupdatecachetask.h"
#include "cachemodel.h"
#include "fuzzhome.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

namespace {
QString g_cachePath;
QString g_roundTripPath;
constexpr int ValidityMinutes = 360;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    const QString home = fuzzhome::setUp();
    g_cachePath = home + QStringLiteral("/configs/fuzz.cache");
    g_roundTripPath = home + QStringLiteral("/configs/roundtrip.cache");
    QDir().mkpath(home + QStringLiteral("/configs"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzhome::trimLog();
    const QByteArray bytes = fuzzhome::bytesOf(data, size);

    // The stream reader on its own: it never claims more than the bytes hold.
    {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        QDataStream stream(&buffer);
        CacheRecord record;
        if (record.readFrom(stream)) {
            FUZZ_CHECK(record.data.size() + record.hash.size() + record.version.size() * 2
                       <= bytes.size());
            const cachemodel::Plain expected = cachemodel::parsePlain(bytes);
            FUZZ_CHECK(expected.ok);
            FUZZ_CHECK(expected.version == record.version);
            FUZZ_CHECK(expected.hash == record.hash);
            FUZZ_CHECK(expected.data == record.data);
        }
    }

    // The whole read road through a file.
    {
        QFile file(g_cachePath);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
        file.close();
        KGetCacheTask task(g_cachePath, ValidityMinutes);
        task.execute();
        const CacheDataStatus status = task.status();
        const cachemodel::Plain expected = cachemodel::parsePlain(bytes);
        switch (status) {
        case CacheValid:
        case CacheTimeout:
            FUZZ_CHECK(expected.ok && expected.versionMatches() && expected.hashMatches());
            FUZZ_CHECK(task.data() == expected.data);
            break;
        case CacheCorrupt:
            FUZZ_CHECK(expected.ok && expected.versionMatches() && !expected.hashMatches());
            FUZZ_CHECK(task.data().isEmpty());
            break;
        case CacheMissing:
            FUZZ_CHECK(expected.ok && !expected.versionMatches());
            FUZZ_CHECK(task.data().isEmpty());
            break;
        case CacheReadFailed:
            FUZZ_CHECK(!expected.ok);
            FUZZ_CHECK(task.data().isEmpty());
            break;
        default:
            FUZZ_CHECK(!"a cache read without a verdict");
        }
    }

    // Whatever a server sends is stored and read back unchanged.
    {
        KUpdateCacheTask update(g_roundTripPath, bytes);
        update.execute();
        FUZZ_CHECK(update.result());
        KGetCacheTask read(g_roundTripPath, ValidityMinutes);
        read.execute();
        FUZZ_CHECK(read.status() == CacheValid);
        FUZZ_CHECK(read.data() == bytes);
    }
    return 0;
}
