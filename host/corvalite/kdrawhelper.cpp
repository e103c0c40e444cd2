/*
 * Draws text, icons and backgrounds from theme values, with the widget's style option supplying
 * state and palette. The drawing methods first reject input that would paint nothing, then resolve
 * colours through KThemeStore and the decision helpers textColor(), iconMode() and elidedText(). A
 * null option counts as an enabled widget. Where painter settings are changed, save() and
 * restore() bracket them so the caller's painter comes back as it was.
 */
#include "corvalite/kdrawhelper.h"

#include <corvalite/kdpi.h>
#include <corvalite/kthemestore.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

QFont KDrawHelper::getFontFromThemeWithDpi(const QString &className, const QString &key,
                                           const QFont &defaultFont, bool *ok)
{
    QFont font = KThemeStore::instance()->font(className, key, defaultFont, ok);
    // A QFont reports -1 for the unit it was not set in, so one branch applies. Pixel sizes are
    // whole numbers and the fraction is cut: 13 px at a factor of 1.25 gives 16.25, hence 16. The
    // lower bound of 1 keeps a small factor from producing an invalid size of 0.
    if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, int(dpi::scaled(font.pixelSize()))));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(dpi::scaled(font.pointSizeF()));
    return font;
}

// The first match wins: an explicit valid colour, the theme's state variant of the key, the plain
// key, and last the palette's button text. An empty key skips the theme altogether.
QColor KDrawHelper::textColor(const QString &className, const QString &key, QStyle::State state,
                              const KDrawTextColorArgs &colorArgs, const QColor &color,
                              const QPalette &palette)
{
    if (color.isValid())
        return color;
    const QColor paletteColor
        = palette.color((state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled,
                        QPalette::ButtonText);
    if (key.isEmpty())
        return paletteColor;
    KThemeStore *store = KThemeStore::instance();
    if (colorArgs.followState) {
        // Indexed by the role value, so the order here must match the KThemeBackground roles. For
        // the key "title", a hovered widget looks up "title_hover". The normal role is not looked
        // up, as the plain key serves it.
        static const char *const suffixes[]
            = { "_normal", "_hover", "_pressed", "_checked", "_disabled" };
        const auto role = KThemeBackground::roleForState(state);
        if (role != KThemeBackground::Normal) {
            const QString stateKey = key + QLatin1String(suffixes[role]);
            // Asking contains() first keeps a missing optional variant from being reported as a
            // theme gap; the lookup then falls through to the plain key.
            if (store->contains(QStringLiteral("colors"), className, stateKey)) {
                const QColor stateColor = store->color(className, stateKey);
                if (stateColor.isValid())
                    return stateColor;
            }
        }
    }
    return store->color(className, key, paletteColor);
}

QIcon::Mode KDrawHelper::iconMode(QStyle::State state)
{
    // Disabled is tested before hover, so a disabled widget under the mouse does not show its
    // active icon.
    if (!(state & QStyle::State_Enabled))
        return QIcon::Disabled;
    if (state & QStyle::State_MouseOver)
        return QIcon::Active;
    return QIcon::Normal;
}

QString KDrawHelper::elidedText(const QString &text, const QFont &font, int width,
                                Qt::TextElideMode elideMode)
{
    if (elideMode == Qt::ElideNone)
        return text;
    return QFontMetrics(font).elidedText(text, elideMode, qMax(0, width));
}

void KDrawHelper::drawText(QPainter *painter, const QRect &rect, const QString &text, int flags,
                           const QFont &font, const QString &className, const QStyleOption *option,
                           Qt::TextElideMode elideMode, const QString &key,
                           const KDrawTextColorArgs &colorArgs, const QColor &color)
{
    if (!painter || text.isEmpty() || rect.isEmpty())
        return;
    const QStyle::State state = option ? option->state : QStyle::State(QStyle::State_Enabled);
    const QPalette palette = option ? option->palette : QPalette();
    painter->save();
    painter->setFont(font);
    painter->setPen(textColor(className, key, state, colorArgs, color, palette));
    // Eliding measures with the same font that was set on the painter; a different one would cut
    // the text at the wrong width.
    painter->drawText(rect, flags, elidedText(text, font, rect.width(), elideMode));
    painter->restore();
}

void KDrawHelper::drawIcon(QPainter *painter, const QRect &rect, const QIcon &icon,
                           const QStyleOption *option)
{
    if (!painter || icon.isNull() || rect.isEmpty())
        return;
    const QStyle::State state = option ? option->state : QStyle::State(QStyle::State_Enabled);
    const bool on = state & (QStyle::State_On | QStyle::State_Selected);
    icon.paint(painter, rect, Qt::AlignCenter, iconMode(state), on ? QIcon::On : QIcon::Off);
}

void KDrawHelper::drawBackGround(QPainter *painter, const QRect &rect, const QString &className,
                                 const QStyleOption *option, const KDrawBackGroundExArgs &args)
{
    if (!painter || rect.isEmpty())
        return;
    const KThemeBackground background = KThemeStore::instance()->background(className, args.name);
    if (!background.isValid())
        return;
    const QStyle::State state = option ? option->state : QStyle::State(QStyle::State_Enabled);
    const QColor fill = background.colorForState(state);
    const QColor border = args.drawBorder ? background.border() : QColor();
    if (!fill.isValid() && !border.isValid())
        return;
    // Only a negative radius falls back to the theme's; an explicit 0 is kept and gives square
    // corners through drawRect().
    const qreal radius = dpi::scaled(args.radius >= 0 ? args.radius : background.radius());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    QRectF area(rect);
    if (border.isValid()) {
        painter->setPen(QPen(border, 1));
        // A 1-wide pen is centred on the outline, so half of it would fall outside rect. Moving
        // each side in by 0.5 turns a 100 by 30 area into 99 by 29, and the stroke then covers
        // exactly the outermost pixels.
        area.adjust(0.5, 0.5, -0.5, -0.5);
    } else {
        painter->setPen(Qt::NoPen);
    }
    if (radius > 0)
        painter->drawRoundedRect(area, radius, radius);
    else
        painter->drawRect(area);
    painter->restore();
}
