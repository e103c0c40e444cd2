#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// An image's file bytes in a format Qt writes ("PNG", "JPEG", ...).
inline QByteArray encodedPicture(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A PNG of one colour, as the tests' picture servers send it.
inline QByteArray pngBytes(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return encodedPicture(image, "PNG");
}

inline QByteArray pngBytes(int width, int height, QRgb colour = qRgb(40, 80, 120))
{
    return pngBytes(QSize(width, height), QColor::fromRgb(colour));
}
