#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// A button's caption measured once for the font it is shown in: a layout asks for the size hint
// and the minimum size hint in turn, and shaping the text was most of either.
class KButtonCaption
{
public:
    struct Extent
    {
        // The caption's advance, as QFontMetrics::horizontalAdvance gives it.
        int advance = 0;
        // Where the caption is plain text, the box QFontMetrics::size gives it with the
        // mnemonic shown, from the same shaping; invalid otherwise.
        QSize box;
    };

    // Measured again only when the caption or the font changed since the last call.
    const Extent &extent(const QString &caption, const QFont &font);

    // Without a mnemonic, a tab, a line break or length variants, whose box is not the plain
    // text's; and not empty.
    static bool isPlain(const QString &caption);

private:
    QString m_caption;
    QFont m_font;
    Extent m_extent;
    bool m_measured = false;
};
