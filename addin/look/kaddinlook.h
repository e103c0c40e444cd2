#pragma once

#include <QString>

class QColor;
class QIcon;
class QWidget;

// The small questions of looks that the add-in's widgets ask the host: a theme size, whether
// the skin is dark, an icon, a colour written for a style sheet.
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
    // "#" and the colour as eight hex digits, alpha first.
    static QString styleSheetColor(const QColor &color);
};
