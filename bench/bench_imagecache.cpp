// The picture cache read path: what a tip costs when its picture is already on disk.
#include "appconfig/cacherecord.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimagegetcachetask.h"
#include "images/vezuzedorudedimageupdatecachetask.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString Url = QStringLiteral("http://127.0.0.1/tips/picture.png");

QByteArray payload(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 131 + 7);
    return bytes;
}

// Reading one valid entry: the named mutex, both files, the metadata, the hash check.
void BM_ReadValidImageEntry(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/picture.png");
    VEzuZedorudedImageUpdateCacheTask writer(path, payload(state.range(0)), Url);
    writer.execute();
    if (!writer.result()) {
        state.SkipWithError("could not write the cache entry");
        return;
    }
    for (auto _ : state) {
        VEzuZedorudedImageGetCacheTask reader(path, 360, Url);
        reader.execute();
        if (reader.status() != CacheValid) {
            state.SkipWithError("entry did not read as valid");
            return;
        }
        benchmark::DoNotOptimize(reader.data().constData());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadValidImageEntry)->Arg(16 << 10)->Arg(256 << 10)->Arg(2 << 20);

// The digest alone, the part of the read that grows with the picture.
void BM_HashPayload(benchmark::State &state)
{
    const QByteArray data = payload(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CacheRecord::hashOf(data));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HashPayload)->Arg(16 << 10)->Arg(256 << 10)->Arg(2 << 20);

// Working out the cache file name of a URL, done once per engine.
void BM_CacheFileName(benchmark::State &state)
{
    const QString unsafe = QStringLiteral("http://127.0.0.1/tips/..%2F..%2Fpicture.png");
    for (auto _ : state) {
        benchmark::DoNotOptimize(VEzuZedorudedImageConfig::cacheFileName(Url));
        benchmark::DoNotOptimize(VEzuZedorudedImageConfig::cacheFileName(unsafe));
    }
}
BENCHMARK(BM_CacheFileName);

} // namespace

BENCHMARK_MAIN();
