/*
 * Measures a button caption and keeps the result until the caption or the font changes. Plain text
 * is shaped once for both advance and box; other text gets an advance only.
 */
#include "corva/kbuttoncaption.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

const KButtonCaption::Extent &KButtonCaption::extent(const QString &caption, const QFont &font)
{
    // The flag keeps an empty caption in a default font from matching a cache never filled. The
    // returned reference is to the member, so a later call can overwrite it.
    if (m_measured && caption == m_caption && font == m_font)
        return m_extent;
    m_caption = caption;
    m_font = font;
    m_measured = true;
    m_extent = Extent();
    if (!isPlain(caption)) {
        m_extent.advance = QFontMetrics(font).horizontalAdvance(caption);
        return m_extent;
    }
    // Laid out as QFontMetrics::size lays out one line, the advance read from the same shaping.
    QTextLayout layout(caption, font);
    QTextOption option = layout.textOption();
    option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The large width keeps the text from wrapping; a second line would leave the box invalid.
    line.setLineWidth(0x01000000);
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    // The advance is rounded but the box rounded up: 40.3 gives 40 and 41.
    m_extent.advance = qRound(line.horizontalAdvance());
    if (oneLine)
        m_extent.box = QSize(qCeil(line.naturalTextWidth()), qCeil(line.height()));
    return m_extent;
}

bool KButtonCaption::isPlain(const QString &caption)
{
    return !caption.isEmpty() && std::none_of(caption.cbegin(), caption.cend(), [](QChar c) {
        return c == QLatin1Char('&') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
            || c == QLatin1Char('\r') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c.unicode() == 0x9c;
    });
}
