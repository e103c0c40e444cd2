#include "groups/ksolutiongroupname.h"

#include "look/kaddinlook.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>

#include <algorithm>

QString KSolutionGroupName::fitted(const QFont &font, const QString &name, int width)
{
    const QString line = KAddinLook::singleLine(name);
    if (width <= 0)
        return line;
    const QFontMetrics metrics(font);
    const int twoLines = metrics.lineSpacing() + metrics.height();
    const auto fits = [&](const QString &text) {
        const QRect box = metrics.boundingRect(QRect(0, 0, width, 4 * twoLines),
                                               int(Qt::TextWordWrap) | int(Qt::AlignCenter), text);
        return box.width() <= width && box.height() <= twoLines;
    };
    if (fits(line))
        return line;
    // Two wrapped lines hold about twice the width; less when the words break unevenly, or a
    // word longer than the line runs past it.
    for (int budget = 2 * width; budget > 0; budget -= std::max(1, width / 8)) {
        const QString elided = KAddinLook::elided(font, line, budget);
        if (fits(elided))
            return elided;
    }
    return KAddinLook::elided(font, line, width);
}
