#include "look/kaddinlook.h"

#include <corva/kapplication.h>
#include <corva/kappskin.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/kvexastyle.h>

#include <QColor>
#include <QIcon>
#include <QString>

int KAddinLook::themeMetric(const QWidget *widget, const QString &className, const char *key)
{
    return int(KVEXAStyle::dpiScaled(
        KDrawHelpFunc::getHintFromTheme(widget, className, QLatin1String(key))));
}

bool KAddinLook::isDarkSkin()
{
    KApplication *app = KApplication::instance();
    return app && app->skin() && app->skin()->isDarkSkin();
}

QIcon KAddinLook::loadIcon(const QString &name)
{
    KApplication *app = KApplication::instance();
    return app ? app->loadIcon(name) : QIcon();
}

QString KAddinLook::styleSheetColor(const QColor &color)
{
    // All eight digits: without the leading zeros of a low alpha the text would read as
    // another colour (a transparent white as opaque "#ffffff") or as none at all.
    return QStringLiteral("#%1").arg(color.rgba(), 8, 16, QLatin1Char('0'));
}
