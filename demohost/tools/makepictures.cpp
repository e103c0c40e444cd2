// Draws the demo's tip pictures: still PNG pictures and animated GIF pictures of the example
// apps. The outputs are committed under examples/pictures; run this again only to change them:
//     demohost-pictures <output folder>
#include "kgifwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>

namespace {
const int kWidth = 360;
const int kHeight = 200;

// The file extension has to agree with frames, since main chooses the PNG or the GIF writer by
// frames alone.
struct Picture
{
    const char *file;
    const char *caption;
    QRgb accent;
    int glyph; // 0 document, 1 table, 2 slide, 3 picture
    int frames; // 0 for a still picture
};

// Captions are UTF-8 bytes, read with fromUtf8 when drawn; file names are read as Latin-1. The
// accents carry a full alpha byte, which keeps the background opaque.
const Picture kPictures[] = {
    { "tip_pdf2word.png", "PDF  \xe2\x86\x92  Word", 0xff417ff9, 0, 0 },
    { "tip_translate.gif", "Translate", 0xff27a17a, 0, 8 },
    { "tip_resume.png", "Resume Master", 0xffe5704b, 0, 0 },
    { "tip_mailmerge_video.png", "Mail Merge", 0xff7a5af5, 0, 0 },
    { "tip_ocr.gif", "Picture to Text", 0xff1d9bd1, 3, 10 },
    { "tip_chart.png", "Chart Wizard", 0xff2e9d57, 1, 0 },
    { "tip_datacleaner.gif", "Data Cleaner", 0xff159a8c, 1, 8 },
    { "tip_slidebeautify.png", "Slide Beautify", 0xffd9542c, 2, 0 },
    { "tip_speech_video.png", "Speech Coach", 0xffb3478f, 2, 0 },
    { "tip_papercheck.png", "Paper Check", 0xff3a62c9, 0, 0 },
};

// Draws a white card filling r and one of four motifs inside it. phase is the position in the
// animation, from 0 up to but not including 1. The pen is left switched off, so the caller must
// set one before drawing text.
void drawGlyph(QPainter &p, const QRectF &r, int glyph, const QColor &accent, double phase)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(r, 8, 8);
    // The 170 by 130 card used by drawPicture leaves an inner area of 142 by 102.
    const QRectF inner = r.adjusted(14, 14, -14, -14);
    switch (glyph) {
    case 1: { // table with a growing column chart
        p.setBrush(QColor(230, 236, 245));
        for (int row = 0; row < 4; ++row)
            p.drawRect(QRectF(inner.left(), inner.top() + row * 16, inner.width() * 0.45, 10));
        for (int i = 0; i < 4; ++i) {
            // 6.283 is about two pi, so the motion over one loop ends where it began, and adding i
            // puts the columns out of step. The tallest column reaches at most 0.3 + 0.51 + 0.15 =
            // 0.96 of the height and stays inside.
            const double h = (0.3 + 0.17 * i + 0.15 * std::sin(phase * 6.283 + i)) * inner.height();
            p.setBrush(i % 2 ? accent.lighter(130) : accent);
            p.drawRect(
                QRectF(inner.left() + inner.width() * 0.55 + i * 18, inner.bottom() - h, 12, h));
        }
        break;
    }
    // This motif ignores phase, so an animated entry using it would repeat one identical frame.
    case 2: { // slide with a title bar and a picture block
        p.setBrush(accent);
        p.drawRect(QRectF(inner.left(), inner.top(), inner.width(), 14));
        p.setBrush(QColor(230, 236, 245));
        p.drawRect(QRectF(inner.left(), inner.top() + 24, inner.width() * 0.5, 8));
        p.drawRect(QRectF(inner.left(), inner.top() + 40, inner.width() * 0.4, 8));
        p.setBrush(accent.lighter(150));
        p.drawEllipse(QRectF(inner.left() + inner.width() * 0.6, inner.top() + 24, 40, 40));
        break;
    }
    case 3: { // photo being scanned line by line
        p.setBrush(accent.lighter(160));
        p.drawRect(inner);
        p.setBrush(accent.darker(120));
        QPainterPath hill;
        hill.moveTo(inner.bottomLeft());
        hill.lineTo(inner.left() + inner.width() * 0.35, inner.top() + inner.height() * 0.4);
        hill.lineTo(inner.left() + inner.width() * 0.6, inner.bottom() - inner.height() * 0.3);
        hill.lineTo(inner.left() + inner.width() * 0.8, inner.top() + inner.height() * 0.55);
        hill.lineTo(inner.bottomRight());
        p.drawPath(hill);
        p.setBrush(QColor(255, 210, 60));
        // The bar moves down with phase: with ten frames the last one has phase 0.9 and sits about
        // 92 of the 102 pixels down.
        const double y = inner.top() + inner.height() * phase;
        p.drawRect(QRectF(inner.left() - 4, y, inner.width() + 8, 3));
        break;
    }
    default: { // document lines, the highlighted one moving with the phase
        const int lines = 6;
        for (int i = 0; i < lines; ++i) {
            const bool lit = int(phase * lines) == i;
            p.setBrush(lit ? accent : QColor(220, 226, 238));
            // The widths cycle through 0.95, 0.89 and 0.83, and the short last line looks like the
            // end of a paragraph.
            const double w = inner.width() * (i == lines - 1 ? 0.55 : 0.95 - 0.06 * (i % 3));
            p.drawRoundedRect(QRectF(inner.left(), inner.top() + i * 14, w, 7), 3, 3);
        }
        break;
    }
    }
}

QImage drawPicture(const Picture &pic, double phase)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const QColor accent = QColor::fromRgba(pic.accent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, kWidth, kHeight);
    back.setColorAt(0, accent.lighter(175));
    back.setColorAt(1, accent.lighter(125));
    // A new QImage has undefined pixels, so this fill must cover the whole picture before anything
    // is blended over it.
    p.fillRect(image.rect(), back);
    // soft circles behind the card
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    // The last two arguments are radii. Both circles run over the picture's edges and are clipped
    // there.
    p.drawEllipse(QPointF(kWidth * 0.85, kHeight * 0.15), 70, 70);
    p.drawEllipse(QPointF(kWidth * 0.1, kHeight * 0.95), 50, 50);
    // The card ends at x = 198, which leaves the text column starting at 205 free.
    drawGlyph(p, QRectF(28, 30, 170, 130), pic.glyph, accent, phase);
    p.setPen(QColor(255, 255, 255));
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(205, 40, 150, 90), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               QString::fromUtf8(pic.caption));
    font.setPixelSize(12);
    font.setBold(false);
    // The painter holds its own copy of the font, so the changed size and weight take effect only
    // when it is set again.
    p.setFont(font);
    p.drawText(QRectF(205, 130, 150, 30), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("demo tip picture"));
    return image;
}
} // namespace

int main(int argc, char **argv)
{
    // Drawing text with QPainter needs the GUI application object, although no window is opened.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    // The program name counts as the first argument, so exactly one folder must follow it.
    if (args.size() != 2) {
        err << "usage: demohost-pictures <output folder>\n";
        return 2;
    }
    QDir out(args.at(1));
    // Creates the folder itself with any missing parents, and also succeeds when it already
    // exists.
    if (!out.mkpath(QStringLiteral("."))) {
        err << "demohost-pictures: cannot create " << args.at(1) << "\n";
        return 1;
    }
    for (const Picture &pic : kPictures) {
        const QString path = out.filePath(QString::fromLatin1(pic.file));
        bool ok = false;
        if (pic.frames == 0) {
            // A still picture is one moment of the motion: at 0.35 the document motif lights its
            // third line, as 0.35 * 6 = 2.1.
            ok = drawPicture(pic, 0.35).save(path, "PNG");
        } else {
            KGifWriter gif(kWidth, kHeight);
            // Eight frames get the phases 0 to 0.875. Phase 1 is left out because the chart would
            // then show its first frame twice in a row. At 12 hundredths each, the eight last 0.96
            // seconds.
            for (int i = 0; i < pic.frames; ++i)
                gif.addFrame(drawPicture(pic, double(i) / pic.frames), 12);
            ok = gif.save(path);
        }
        // The first failure ends the run; pictures written before it stay in the folder.
        if (!ok) {
            err << "demohost-pictures: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
