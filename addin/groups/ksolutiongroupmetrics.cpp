/*
 * Collects the sizes of a solution group from the theme into a plain value, looking each one up
 * under the class name given by themeClass(), so that users of the struct need no theme access for
 * them.
 */
#include "groups/ksolutiongroupmetrics.h"

#include "look/kaddinlook.h"

KSolutionGroupMetrics KSolutionGroupMetrics::fromTheme(const QWidget *widget)
{
    const QString className = themeClass();
    KSolutionGroupMetrics m;
    m.borderRadius = KAddinLook::themeMetric(widget, className, "borderRadius");
    m.tipWidth = KAddinLook::themeMetric(widget, className, "solutionTipWidgetWidth");
    m.tipHeight = KAddinLook::themeMetric(widget, className, "solutionTipWidgetHeight");
    m.textWidth = KAddinLook::themeMetric(widget, className, "solutionTipWidgetTextWidth");
    m.appSpacing = KAddinLook::themeMetric(widget, className, "solutionAppSpacing");
    m.appBtnHeight = KAddinLook::themeMetric(widget, className, "solutionAppBtnHeight");
    m.pageBtnSize = KAddinLook::themeMetric(widget, className, "solutionTurnPageBtnWidth");
    // The icon is square: KSolutionGroupSkin uses this width for its height as well.
    m.pageBtnIconSize = KAddinLook::themeMetric(widget, className, "solutionTurnPageBtnIconWidth");
    return m;
}

QString KSolutionGroupMetrics::themeClass()
{
    return QStringLiteral("VEzuZedorudedVerticalSolutionWidget");
}
