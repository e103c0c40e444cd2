#pragma once

#include <corva/corva_global.h>

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// Theme lookups of the current skin by widget class name and key, from the skin packages'
// theme data. widget may be null; it is the widget asking (for the diagnostics).
class CORVA_EXPORT KDrawHelpFunc
{
public:
    // A number from the "hints" section; 0 when missing (logged once per class and key).
    static qreal getHintFromTheme(const QWidget *widget, const QString &className,
                                  const QString &key);
    // A colour from the "colors" section; defaultColor when missing (logged once).
    static QColor getColorFromTheme(const QWidget *widget, const QString &className,
                                    const QString &key, const QColor &defaultColor = QColor());
    // A font from the "fonts" section (point size unscaled); defaultFont when missing.
    static QFont getFontFromTheme(const QWidget *widget, const QString &className,
                                  const QString &key, const QFont &defaultFont);
    // The common text colour of the skin (class "Common", key "text"), else the widget's
    // palette text colour.
    static QColor getCommonTextColor(const QWidget *widget);
};
