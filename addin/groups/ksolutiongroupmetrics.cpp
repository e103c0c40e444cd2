#include "groups/ksolutiongroupmetrics.h"

#include <corva/kdrawhelpfunc.h>
#include <corva/kvexastyle.h>

namespace {

int themeMetric(const QWidget *widget, const char *key)
{
    return int(KVEXAStyle::dpiScaled(KDrawHelpFunc::getHintFromTheme(
        widget, KSolutionGroupMetrics::themeClass(), QLatin1String(key))));
}

} // namespace

KSolutionGroupMetrics KSolutionGroupMetrics::fromTheme(const QWidget *widget)
{
    KSolutionGroupMetrics m;
    m.borderRadius = themeMetric(widget, "borderRadius");
    m.tipWidth = themeMetric(widget, "solutionTipWidgetWidth");
    m.tipHeight = themeMetric(widget, "solutionTipWidgetHeight");
    m.textWidth = themeMetric(widget, "solutionTipWidgetTextWidth");
    m.appSpacing = themeMetric(widget, "solutionAppSpacing");
    m.appBtnHeight = themeMetric(widget, "solutionAppBtnHeight");
    m.pageBtnSize = themeMetric(widget, "solutionTurnPageBtnWidth");
    m.pageBtnIconSize = themeMetric(widget, "solutionTurnPageBtnIconWidth");
    return m;
}

QString KSolutionGroupMetrics::themeClass()
{
    return QStringLiteral("VEzuZedorudedVerticalSolutionWidget");
}
