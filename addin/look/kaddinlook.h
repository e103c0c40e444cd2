#pragma once

#include <QString>

class KCommand;
class QColor;
class QFont;
class QIcon;
class QRect;
class QWidget;

// The small questions of looks that the add-in's widgets ask the host: a theme size, whether
// the skin is dark, an icon, a colour written for a style sheet, and how a text sits in a box.
class KAddinLook
{
public:
    KAddinLook() = delete;

    // A hint of the theme class, scaled for the screen and cut to whole pixels.
    static int themeMetric(const QWidget *widget, const QString &className, const char *key);
    // False without an application or without a skin.
    static bool isDarkSkin();
    // An icon by base name through the host application; a null icon without one.
    static QIcon loadIcon(const QString &name);
    // The dark skin's "dark_" variant of an icon while the skin is dark and one exists, else
    // the icon itself; a null icon without an application or a skin.
    static QIcon loadSkinIcon(const QString &name);
    // Gives command the skin's variant of the icon now and again on every skin change.
    static void followSkinIcon(KCommand *command, const QString &name);
    enum ColorFormat {
        HexArgb, // "#" and the colour as eight hex digits, alpha first
        Rgba, // "rgba(r, g, b, a)" with the alpha from 0 to 255
    };
    static QString styleSheetColor(const QColor &color, ColorFormat format = HexArgb);

    // The text as one line: line and paragraph breaks, tabs and other control characters
    // become spaces, so that a drawn line never grows into a second one over its neighbours.
    static QString singleLine(const QString &text);
    // The whole pixels text takes in font, rounded up.
    static int textWidth(const QFont &font, const QString &text);
    // text elided at the right to width in font. Mixed right-to-left text can come back from
    // Qt's eliding wider than asked for; it is cut further until it fits.
    static QString elided(const QFont &font, const QString &text, int width);
    // Whether text drawn in font on one line fits box whole, in width and in height.
    static bool textFits(const QFont &font, const QString &text, const QRect &box);
};
