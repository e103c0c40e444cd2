#include "corva/kdrawhelpfunc.h"

#include <corva/kappskin.h>
#include <corvalite/kthemestore.h>

#include <QPalette>
#include <QWidget>

qreal KDrawHelpFunc::getHintFromTheme(const QWidget *widget, const QString &className,
                                      const QString &key)
{
    Q_UNUSED(widget)
    KAppSkin::ensureHostPackage();
    return KThemeStore::instance()->hint(className, key);
}

QColor KDrawHelpFunc::getColorFromTheme(const QWidget *widget, const QString &className,
                                        const QString &key, const QColor &defaultColor)
{
    Q_UNUSED(widget)
    KAppSkin::ensureHostPackage();
    return KThemeStore::instance()->color(className, key, defaultColor);
}

QFont KDrawHelpFunc::getFontFromTheme(const QWidget *widget, const QString &className,
                                      const QString &key, const QFont &defaultFont)
{
    Q_UNUSED(widget)
    KAppSkin::ensureHostPackage();
    return KThemeStore::instance()->font(className, key, defaultFont);
}

QColor KDrawHelpFunc::getCommonTextColor(const QWidget *widget)
{
    KAppSkin::ensureHostPackage();
    bool ok = false;
    // The invalid default colour cannot be mistaken for a themed one, so the test below can
    // recognise a missing entry.
    const QColor color = KThemeStore::instance()->color(QStringLiteral("Common"),
                                                        QStringLiteral("text"), QColor(), &ok);
    if (ok && color.isValid())
        return color;
    // A default-constructed palette stands in when there is no widget to ask.
    return widget ? widget->palette().color(QPalette::WindowText)
                  : QPalette().color(QPalette::WindowText);
}
