/*
 * Reduces images to indices into one fixed palette and writes them as a looping GIF. addFrame
 * scales and maps a picture at once, so only one byte per pixel is kept until encode compresses
 * the frames in the order they were added. nearestIndex and encode both take their colours from
 * palette, whose order therefore gives each stored index its meaning.
 */
#include "kgifwriter.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

namespace {
// Low byte first, as GIF stores its numbers: 360 (0x168) becomes 68 01. Bits above the sixteenth
// are dropped.
void putWord(QByteArray &out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

const int kCubeLevels[6] = { 0, 51, 102, 153, 204, 255 };
// The cube takes 6 * 6 * 6 = 216 entries, and 40 greys bring the table to the 256 that the header
// written by encode declares.
const int kGreyCount = 40;
} // namespace

KGifWriter::KGifWriter(int width, int height)
    : m_width(width)
    , m_height(height)
{ }

QVector<QRgb> KGifWriter::palette()
{
    QVector<QRgb> colors;
    colors.reserve(256);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colors.append(qRgb(kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]));
    for (int i = 0; i < kGreyCount; ++i) {
        // Runs from 6 to 248, leaving out black and white because the cube has them.
        const int v = (i + 1) * 255 / (kGreyCount + 1);
        colors.append(qRgb(v, v, v));
    }
    return colors;
}

quint8 KGifWriter::nearestIndex(QRgb color)
{
    static const QVector<QRgb> colors = palette();
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < colors.size(); ++i) {
        const int dr = qRed(color) - qRed(colors[i]);
        const int dg = qGreen(color) - qGreen(colors[i]);
        const int db = qBlue(color) - qBlue(colors[i]);
        const int distance = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        // The strict comparison gives a tie to the lower index. Grey 10 is 900 from black, 144
        // from grey 6 and 36 from grey 12, so it becomes index 217.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return quint8(best);
}

void KGifWriter::addFrame(const QImage &frame, int delayCs)
{
    // RGB32 makes each scan line an array of QRgb, which the cast below relies on.
    const QImage image = frame.convertToFormat(QImage::Format_RGB32)
                             .scaled(m_width, m_height, Qt::IgnoreAspectRatio);
    Frame f;
    f.delayCs = delayCs;
    f.indices.resize(m_width * m_height);
    for (int y = 0; y < m_height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < m_width; ++x)
            f.indices[y * m_width + x] = char(nearestIndex(line[x]));
    }
    m_frames.append(f);
}

QByteArray KGifWriter::lzwEncode(const QByteArray &indices)
{
    // Minimum code size 8: clear = 256, end = 257. The code width grows with the table as the
    // decoder expects it and the table restarts with a clear code when it is full.
    const int clearCode = 256;
    const int endCode = 257;
    QByteArray bytes;
    quint32 bitBuffer = 0;
    int bitCount = 0;
    auto emitCode = [&](int code, int width) {
        // Codes are packed from the lowest bit up. At most 7 bits wait here when a code of up to
        // 12 arrives, so 32 bits are enough.
        bitBuffer |= quint32(code) << bitCount;
        bitCount += width;
        while (bitCount >= 8) {
            bytes.append(char(bitBuffer & 0xff));
            bitBuffer >>= 8;
            bitCount -= 8;
        }
    };
    QHash<quint32, int> table;
    int codeSize = 9;
    int maxCode = endCode;
    int current = -1;
    emitCode(clearCode, codeSize);
    for (char c : indices) {
        const int pixel = quint8(c);
        if (current < 0) {
            current = pixel;
            continue;
        }
        // A known run's code plus the next pixel identifies the longer run. Pixels 5, 5, 5 give
        // the codes 256, 5, 258, 256, 257: the first pair is stored as 258 and then matched.
        const quint32 key = (quint32(current) << 8) | quint32(pixel);
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            current = found.value();
            continue;
        }
        emitCode(current, codeSize);
        table.insert(key, ++maxCode);
        // Assigning 512 moves the following codes from 9 to 10 bits.
        if (maxCode >= (1 << codeSize))
            ++codeSize;
        // 4095 is the highest 12-bit code. The clear code must go out at the old width before
        // codeSize is reset.
        if (maxCode == 4095) {
            emitCode(clearCode, codeSize);
            table.clear();
            codeSize = 9;
            maxCode = endCode;
        }
        current = pixel;
    }
    if (current >= 0)
        emitCode(current, codeSize);
    emitCode(clearCode, codeSize);
    // The clear code just written puts the width back to 9 bits.
    emitCode(endCode, 9);
    if (bitCount > 0)
        bytes.append(char(bitBuffer & 0xff));

    QByteArray blocks;
    blocks.append(char(8));
    // A block's length is a single byte, hence pieces of at most 255; a zero length ends the list.
    for (int pos = 0; pos < bytes.size(); pos += 255) {
        const QByteArray chunk = bytes.mid(pos, 255);
        blocks.append(char(chunk.size()));
        blocks.append(chunk);
    }
    blocks.append(char(0));
    return blocks;
}

QByteArray KGifWriter::encode() const
{
    QByteArray out("GIF89a");
    putWord(out, m_width);
    putWord(out, m_height);
    out.append(char(0xF7)); // global colour table of 256 entries
    out.append(char(0));
    out.append(char(0));
    for (QRgb c : palette()) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // loop forever
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    putWord(out, 0);
    out.append(char(0));
    for (const Frame &f : m_frames) {
        out.append("\x21\xF9\x04", 3);
        out.append(char(0x04)); // keep the frame, no transparency
        putWord(out, f.delayCs);
        out.append(char(0));
        out.append(char(0));
        out.append(char(0x2C));
        putWord(out, 0);
        putWord(out, 0);
        putWord(out, m_width);
        putWord(out, m_height);
        out.append(char(0));
        out.append(lzwEncode(f.indices));
    }
    out.append(char(0x3B));
    return out;
}

bool KGifWriter::save(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(encode());
    // A failed write makes commit return false and leaves an existing file at path as it was.
    return file.commit();
}
