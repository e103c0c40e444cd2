#pragma once

#include <corvalite/corvalite_global.h>
#include <corvalite/kdrawbackgroundexargs.h>
#include <corvalite/kdrawtextcolorargs.h>

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QRect>
#include <QStyle>
#include <QStyleOption>

class QPainter;

// Theme-driven drawing used by custom-painted widgets. Lookups go through KThemeStore with the
// current skin; sizes and radii are scaled by dpi::scaleFactor().
class CORVALITE_EXPORT KDrawHelper
{
public:
    // The theme font (else defaultFont) with its point or pixel size multiplied by the DPI
    // factor. ok tells whether the theme had it.
    static QFont getFontFromThemeWithDpi(const QString &className, const QString &key,
                                         const QFont &defaultFont, bool *ok = nullptr);

    // Draws text into rect (flags as QPainter::drawText; 0 is top-left), elided to the rect
    // width with elideMode. The colour is color when valid, else the theme colour of className
    // and key for the option's state, else the option palette's text colour.
    static void drawText(QPainter *painter, const QRect &rect, const QString &text, int flags,
                         const QFont &font, const QString &className, const QStyleOption *option,
                         Qt::TextElideMode elideMode, const QString &key,
                         const KDrawTextColorArgs &colorArgs = KDrawTextColorArgs(),
                         const QColor &color = QColor());
    static void drawText(QPainter *painter, const QRect &rect, const QString &text, int flags,
                         const QFont &font, const QString &className, const QStyleOption &option,
                         Qt::TextElideMode elideMode, const QString &key,
                         const KDrawTextColorArgs &colorArgs = KDrawTextColorArgs(),
                         const QColor &color = QColor())
    {
        drawText(painter, rect, text, flags, font, className, &option, elideMode, key, colorArgs,
                 color);
    }

    // Paints the icon centred in rect in the mode of the option's state (disabled, active on
    // hover, normal) and On when checked.
    static void drawIcon(QPainter *painter, const QRect &rect, const QIcon &icon,
                         const QStyleOption *option);
    static void drawIcon(QPainter *painter, const QRect &rect, const QIcon &icon,
                         const QStyleOption &option)
    {
        drawIcon(painter, rect, icon, &option);
    }

    // Fills rect with the theme background of className (args.name, default "background")
    // for the option's state, with its radius and border.
    static void drawBackGround(QPainter *painter, const QRect &rect, const QString &className,
                               const QStyleOption *option,
                               const KDrawBackGroundExArgs &args = KDrawBackGroundExArgs());
    static void drawBackGround(QPainter *painter, const QRect &rect, const QString &className,
                               const QStyleOption &option,
                               const KDrawBackGroundExArgs &args = KDrawBackGroundExArgs())
    {
        drawBackGround(painter, rect, className, &option, args);
    }

    // The decisions behind the drawing, for tests and callers that lay out text themselves.
    static QColor textColor(const QString &className, const QString &key, QStyle::State state,
                            const KDrawTextColorArgs &colorArgs, const QColor &color,
                            const QPalette &palette);
    static QIcon::Mode iconMode(QStyle::State state);
    static QString elidedText(const QString &text, const QFont &font, int width,
                              Qt::TextElideMode elideMode);
};
