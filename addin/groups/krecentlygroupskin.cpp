/*
 * Builds the style sheets and colours of the recently-used group for the current skin. No colour
 * is cached here: each call asks for the dark state or the theme colour anew, so a caller that has
 * applied a result must fetch it again after a skin change. Only the corner radius is fixed, in
 * the metrics copied at construction.
 */
#include "groups/krecentlygroupskin.h"

#include "look/kaddinlook.h"

#include <corva/kdrawhelpfunc.h>

// The widget is borrowed, not owned, and must outlive this object, since themeColor passes it on
// with each lookup.
KRecentlyGroupSkin::KRecentlyGroupSkin(const QWidget *themeWidget,
                                       const KRecentlyGroupMetrics &metrics)
    : m_themeWidget(themeWidget)
    , m_metrics(metrics)
{ }

QString KRecentlyGroupSkin::separatorStyleSheet() const
{
    return KAddinLook::isDarkSkin() ? QStringLiteral("background-color:rgb(100, 100, 100);")
                                    : QStringLiteral("background-color:rgb(228, 230, 235);");
}

QString KRecentlyGroupSkin::appsFrameStyleSheet() const
{
    return QStringLiteral("background-color:%1; border:none; border-radius:%2px;")
        .arg(KAddinLook::styleSheetColor(themeColor(QStringLiteral("appBtnWidgetBack"))),
             QString::number(m_metrics.borderRadius));
}

QString KRecentlyGroupSkin::moreStripStyleSheet() const
{
    // One arg() call fills every %1: on a dark skin the normal image is
    // dark_recently_more_btn_normal.svg.
    const QString prefix = KAddinLook::isDarkSkin() ? QStringLiteral("dark_") : QString();
    return QStringLiteral(
               "QPushButton{border-image:url(:/icons_svg/16x16/%1recently_more_btn_normal.svg);}"
               "QPushButton:hover{border-image:url(:icons_svg/16x16/"
               "%1recently_more_btn_hover.svg);}"
               "QPushButton:pressed{border-image:url(:icons_svg/16x16/"
               "%1recently_more_btn_click.svg);}"
               "QPushButton{background-color:transparent; border:none;}")
        .arg(prefix);
}

QColor KRecentlyGroupSkin::background() const
{
    return themeColor(QStringLiteral("background"));
}

QColor KRecentlyGroupSkin::border() const
{
    return KAddinLook::isDarkSkin() ? QColor(66, 67, 69) : QColor(232, 232, 232);
}

QColor KRecentlyGroupSkin::themeColor(const QString &key) const
{
    return KDrawHelpFunc::getColorFromTheme(m_themeWidget, KRecentlyGroupMetrics::themeClass(),
                                            key);
}
