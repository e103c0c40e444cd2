#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QVector>

// Writes animated GIF files. Qt reads GIF but cannot write it, and the demo's animated tip
// pictures are made by our own code, so this is a small encoder: a fixed 256-colour palette
// (a 6x6x6 colour cube plus greys) and the format's LZW compression.
class KGifWriter
{
public:
    KGifWriter(int width, int height);

    // delay in hundredths of a second, as the format counts it
    void addFrame(const QImage &frame, int delayCs);
    QByteArray encode() const;
    bool save(const QString &path) const;

    static QVector<QRgb> palette();
    static quint8 nearestIndex(QRgb color);

private:
    struct Frame
    {
        QByteArray indices;
        int delayCs = 0;
    };
    static QByteArray lzwEncode(const QByteArray &indices);

    int m_width;
    int m_height;
    QList<Frame> m_frames;
};
