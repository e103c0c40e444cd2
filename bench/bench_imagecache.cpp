// The picture cache read path: what a tip costs when its picture is already on disk, each
// against the floor of its job (the same bytes read and hashed; QImage reading the same file).
#include "appconfig/cacherecord.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimagegetcachetask.h"
#include "images/vezuzedorudedimageupdatecachetask.h"
#include "images/vezuzedorudedpicturedecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <random>

namespace {

const QString Url = QStringLiteral("http://127.0.0.1/tips/picture.png");

QByteArray payload(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 131 + 7);
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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

// The floor of the read: the same payload bytes read from their file and hashed.
void BM_ReadBytesAndHash(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/picture.png");
    if (!writeFile(path, payload(state.range(0)))) {
        state.SkipWithError("could not write the file");
        return;
    }
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("could not read the file");
            return;
        }
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(CacheRecord::hashOf(bytes));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadBytesAndHash)->Arg(16 << 10)->Arg(256 << 10)->Arg(2 << 20);

// A tip picture. 0: noise as PNG, as large a file as its pixels, the worst case for the hash
// check; 1: a smooth 800 x 600 gradient as PNG, a small file that takes long to decode; 2: an
// 800 x 600 photo-like JPEG, what tips mostly are.
QByteArray pictureBytes(int kind)
{
    const int width = kind == 0 ? 256 : 800;
    const int height = kind == 0 ? 256 : 600;
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 noise(7);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int(noise() % 24);
            line[x] = kind == 0 ? QRgb(noise() | 0xff000000u)
                : kind == 1     ? qRgb(x * 255 / width, y * 255 / height, 90)
                            : qRgb(x * 200 / width + grain, y * 200 / height + grain, 60 + grain);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, kind == 2 ? "JPEG" : "PNG", kind == 2 ? 85 : -1);
    return bytes;
}

// A cache hit as the engine takes it: the entry read under its lock and checked against its
// hash, then the picture decoded from those same bytes.
void BM_CachedPictureToImage(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/picture.png");
    VEzuZedorudedImageUpdateCacheTask writer(path, pictureBytes(int(state.range(0))), Url);
    writer.execute();
    if (!writer.result()) {
        state.SkipWithError("could not write the cache entry");
        return;
    }
    for (auto _ : state) {
        VEzuZedorudedImageGetCacheTask reader(path, 360, Url);
        reader.execute();
        const QImage image = vezuzedoruded::decodePicture(reader.data());
        if (image.isNull()) {
            state.SkipWithError("entry did not decode");
            return;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_CachedPictureToImage)->Arg(0)->Arg(1)->Arg(2);

// The floor: QImage reading the same picture file.
void BM_QImageFromFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/picture.png");
    if (!writeFile(path, pictureBytes(int(state.range(0))))) {
        state.SkipWithError("could not write the file");
        return;
    }
    for (auto _ : state) {
        const QImage image(path);
        if (image.isNull()) {
            state.SkipWithError("file did not decode");
            return;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QImageFromFile)->Arg(0)->Arg(1)->Arg(2);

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

int main(int argc, char **argv)
{
    // The image plugins are found through the application object.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
