#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <random>

// Pictures that prove themselves whole: the first pixel holds a number and every other pixel
// comes from a generator seeded with it, so bytes read back either rebuild exactly the picture
// of their number or were never written as one.
namespace stresspicture {

constexpr int Side = 96;

inline QImage imageOf(quint32 id)
{
    QImage image(Side, Side, QImage::Format_RGB32);
    std::mt19937 noise(id);
    for (int y = 0; y < Side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < Side; ++x)
            line[x] = qRgb(int(noise() & 0xff), int(noise() & 0xff), int(noise() & 0xff));
    }
    image.setPixel(0, 0, qRgb(int((id >> 16) & 0xff), int((id >> 8) & 0xff), int(id & 0xff)));
    return image;
}

inline QByteArray bytesOf(quint32 id)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imageOf(id).save(&buffer, "PNG");
    return bytes;
}

inline quint32 idOf(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    return (quint32(qRed(first)) << 16) | (quint32(qGreen(first)) << 8) | quint32(qBlue(first));
}

// The number of a whole picture, or -1 when the image is no picture this namespace made.
inline qint64 wholeId(const QImage &image)
{
    if (image.isNull() || image.size() != QSize(Side, Side))
        return -1;
    const quint32 id = idOf(image);
    return image.convertToFormat(QImage::Format_RGB32) == imageOf(id) ? qint64(id) : -1;
}

inline qint64 wholeId(const QByteArray &bytes)
{
    return wholeId(QImage::fromData(bytes));
}

} // namespace stresspicture
