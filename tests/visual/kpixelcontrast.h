#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QtMath>

// Contrast as the accessibility guidelines measure it, on rendered pixels: the relative
// luminance of sRGB colours and the ratio (L1 + 0.05) / (L2 + 0.05) of the lighter to the darker.
namespace pixelcontrast {

inline qreal channel(int value)
{
    const qreal c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
}

inline qreal luminance(QRgb rgb)
{
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb))
        + 0.0722 * channel(qBlue(rgb));
}

inline qreal ratio(QRgb a, QRgb b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The colour most pixels of the area have: what the widget's text and icon stand on.
inline QRgb background(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect rect = area.intersected(image.rect());
    QRgb best = 0;
    int bestCount = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb rgb = image.pixel(x, y) | 0xff000000u;
            const int count = ++counts[rgb];
            if (count > bestCount) {
                bestCount = count;
                best = rgb;
            }
        }
    }
    return best;
}

// The strongest contrast any pixel of the area has against the background, leaving out the
// pixels of exclude: the ink of a text or icon drawn there, at its fullest.
inline qreal strongest(const QImage &image, const QRect &area, QRgb back,
                       const QRect &exclude = QRect())
{
    const QRect rect = area.intersected(image.rect());
    qreal best = 1.0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (exclude.isValid() && exclude.contains(x, y))
                continue;
            best = qMax(best, ratio(image.pixel(x, y) | 0xff000000u, back));
        }
    }
    return best;
}

} // namespace pixelcontrast
