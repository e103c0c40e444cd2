#include "images/vezuzedorudedpicturedecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace vezuzedoruded {

namespace {
// A few megabytes of compressed data can announce gigabytes of pixels; tips are a few hundred
// pixels wide, and 8192 x 8192 leaves room for any screen.
constexpr qint64 MaxPicturePixels = qint64(8192) * 8192;
// Past about four million pixels a PNG's decode takes longer than a few frames here.
constexpr qint64 SlowPicturePixels = qint64(2048) * 2048;

QSize announcedSize(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QSize();
    return QImageReader(&buffer).size();
}
} // namespace

bool decodesSlowly(const QByteArray &bytes)
{
    const QSize size = announcedSize(bytes);
    if (!size.isValid())
        return false;
    const qint64 pixels = qint64(size.width()) * size.height();
    return pixels > SlowPicturePixels && pixels <= MaxPicturePixels;
}

QSize decodedSize(const QSize &source, const QSize &shown)
{
    if (!source.isValid() || !shown.isValid() || shown.isEmpty() || source.width() <= shown.width()
        || source.height() <= shown.height())
        return source;
    return source.scaled(shown, Qt::KeepAspectRatioByExpanding);
}

QImage decodePicture(const QByteArray &bytes, const QSize &shown)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPicturePixels)
        return QImage();
    const QSize target = decodedSize(size, shown);
    if (target != size)
        reader.setScaledSize(target);
    return reader.read();
}

} // namespace vezuzedoruded
