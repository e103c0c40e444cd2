/*
 * Reads the recently-used group's sizes from the theme in one pass and returns them by value, so a
 * holder keeps the old numbers until it calls fromTheme again.
 */
#include "groups/krecentlygroupmetrics.h"

#include "look/kaddinlook.h"

KRecentlyGroupMetrics KRecentlyGroupMetrics::fromTheme(const QWidget *widget)
{
    const QString className = themeClass();
    KRecentlyGroupMetrics m;
    m.borderRadius = KAddinLook::themeMetric(widget, className, "borderRadius");
    m.headWidth = KAddinLook::themeMetric(widget, className, "recentUseLeftWidgetWidth");
    m.headHeight = KAddinLook::themeMetric(widget, className, "recentUseLeftWidgetHeight");
    m.spacing = KAddinLook::themeMetric(widget, className, "recentUseSpacing");
    m.appBtnHeight = KAddinLook::themeMetric(widget, className, "recentUseAppBtnHeight");
    m.moreStripWidth = KAddinLook::themeMetric(widget, className, "recentUseMoreBtnWidth");
    return m;
}

QString KRecentlyGroupMetrics::themeClass()
{
    // KRecentlyGroupSkin looks its colours up under this name too, so both change together.
    return QStringLiteral("VEzuZedorudedRecentlyWidget");
}
