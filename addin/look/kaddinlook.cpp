/*
 * Answers widgets' questions about looks from the host application, its skin and theme, and Qt's
 * font metrics. The host lookups ask KApplication::instance() on every call and keep nothing, so a
 * missing application or skin ends in false or a null icon. The text functions share textWidth as
 * their one measure, so a line that elided returns for a width also passes the width test of
 * textFits.
 */
#include "look/kaddinlook.h"

#include <corva/kapplication.h>
#include <corva/kappskin.h>
#include <corva/kcommand.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/kvexastyle.h>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QIcon>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>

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

QIcon KAddinLook::loadSkinIcon(const QString &name)
{
    KApplication *app = KApplication::instance();
    KAppSkin *skin = app ? app->skin() : nullptr;
    return skin ? skin->loadSkinIcon(name) : QIcon();
}

void KAddinLook::followSkinIcon(KCommand *command, const QString &name)
{
    if (!command)
        return;
    command->setIcon(loadSkinIcon(name));
    KApplication *app = KApplication::instance();
    // The command is the connection's context object, so Qt ends the connection when the command
    // is destroyed and the captured pointer is not used after that. Without a skin at this moment
    // the icon is set this once and nothing is followed.
    if (KAppSkin *skin = app ? app->skin() : nullptr) {
        QObject::connect(skin, &KAppSkin::skinChanged, command,
                         [command, name] { command->setIcon(loadSkinIcon(name)); });
    }
}

QString KAddinLook::styleSheetColor(const QColor &color, ColorFormat format)
{
    if (format == Rgba)
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(color.red())
            .arg(color.green())
            .arg(color.blue())
            .arg(color.alpha());
    // All eight digits: without the leading zeros of a low alpha the text would read as
    // another colour (a transparent white as opaque "#ffffff") or as none at all.
    return QStringLiteral("#%1").arg(color.rgba(), 8, 16, QLatin1Char('0'));
}

QString KAddinLook::singleLine(const QString &text)
{
    QString line = text;
    // Characters are replaced one for one, so the length and all positions stay as in text: a
    // carriage return and line feed pair becomes two spaces.
    for (QChar &c : line) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return line;
}

int KAddinLook::textWidth(const QFont &font, const QString &text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

QString KAddinLook::elided(const QFont &font, const QString &text, int width)
{
    const QFontMetricsF metrics(font);
    qreal room = width;
    QString line = metrics.elidedText(text, Qt::ElideRight, room);
    // Each round takes away at least the excess; a few rounds end any string.
    for (int round = 0; round < 8 && textWidth(font, line) > width && room > 0; ++round) {
        // At a width of 100, a line measuring 107 lowers room from 100 to 93. The full text is
        // then elided again, not the line already cut, which would collect a second ellipsis.
        room -= std::max<qreal>(1, textWidth(font, line) - width);
        line = metrics.elidedText(text, Qt::ElideRight, std::max<qreal>(0, room));
    }
    // When the rounds run out, or not even the ellipsis fits, an empty string is returned, so the
    // caller never draws past width.
    return textWidth(font, line) > width ? QString() : line;
}

bool KAddinLook::textFits(const QFont &font, const QString &text, const QRect &box)
{
    if (text.isEmpty())
        return true;
    const QFontMetricsF metrics(font);
    return textWidth(font, text) <= box.width() && std::ceil(metrics.height()) <= box.height();
}
