#include "images/vezuzedorudedpicturedecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace vezuzedoruded {

namespace {
// A few megabytes of compressed data can announce gigabytes of pixels; tips are a few hundred
// pixels wide, and 8192 x 8192 leaves room for any screen.
constexpr qint64 MaxPicturePixels = qint64(8192) * 8192;
} // namespace

QImage decodePicture(const QByteArray &bytes)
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
    return reader.read();
}

} // namespace vezuzedoruded
