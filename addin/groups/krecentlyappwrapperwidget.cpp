/*
 * Lays out and paints one app button with its icon over an elided caption. paintPlan works out
 * everything from the command, the theme and the button state without changing the widget, and
 * paintEvent applies the result: the size first, then the drawing through the inherited drawPlan.
 * The caption helpers share one font, so what is measured is what gets drawn.
 */
#include "groups/krecentlyappwrapperwidget.h"

#include "commands/kapppanelcommandwidget.h"
#include "look/kaddinlook.h"

#include <corva/kcommand.h>
#include <corva/kstyleoptiontoolbutton.h>
#include <corva/kvexastyle.h>
#include <corvalite/kdrawhelper.h>

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QString kClassName = QStringLiteral("KRecentlyAppWrapperWidget");

} // namespace

KRecentlyAppWrapperWidget::KRecentlyAppWrapperWidget(QWidget *parent)
    : KSolutionAppWrapperWidget(parent)
{ }

QFont KRecentlyAppWrapperWidget::captionFont()
{
    QFont fallback(QStringLiteral("Microsoft YaHei"));
    fallback.setPointSize(12);
    return KDrawHelper::getFontFromThemeWithDpi(kClassName, QStringLiteral("text"), fallback);
}

int KRecentlyAppWrapperWidget::maxCaptionWidth()
{
    // The cast drops the fraction, so the limit is never above the scaled 72.
    return int(KVEXAStyle::dpiScaled(72));
}

int KRecentlyAppWrapperWidget::captionWidth(const QString &caption)
{
    return KAddinLook::textWidth(captionFont(), KAddinLook::singleLine(caption));
}

QString KRecentlyAppWrapperWidget::elidedCaption(const QString &caption)
{
    return KAddinLook::elided(captionFont(), KAddinLook::singleLine(caption), maxCaptionWidth());
}

KSolutionAppWrapperWidget::PaintPlan KRecentlyAppWrapperWidget::paintPlan() const
{
    PaintPlan plan;
    // A plain plan stops here with its other fields at their defaults; paintEvent must test plain
    // before it uses them.
    if (isEmbededWhitebar()) {
        plan.plain = true;
        return plan;
    }
    KCommand *cmd = command();
    const int border = KAddinLook::themeMetric(this, kClassName, "textBorder");
    const int iconWidth = KAddinLook::themeMetric(this, kClassName, "iconWidth");
    const int height = KAddinLook::themeMetric(this, kClassName, "height");
    const int iconMarginTop = KAddinLook::themeMetric(this, kClassName, "iconMarginTop");
    const int iconTextMargin = KAddinLook::themeMetric(this, kClassName, "iconTextMargin");
    const int iconHeight = KAddinLook::themeMetric(this, kClassName, "iconHeight");

    plan.caption = elidedCaption(cmd ? cmd->text() : QString());
    // Measured after eliding, so a long name can't widen the button past the cut caption. A 50
    // pixel caption over a 32 pixel icon gives 50, a 20 pixel one gives 32.
    const int content = std::max(captionWidth(plan.caption), iconWidth);
    plan.fixedSize = QSize(int(KVEXAStyle::dpiScaled(2 * border)) + content, height);

    const KStyleOptionToolButton option(this);
    plan.state = KAppPanelCommandWidget::panelState(option.state, isEnabled(), isForceEnableStyle(),
                                                    isDown(), isPressed(), isChecked());
    plan.focusFrame = hasKeyboardFocus() && hasFocus();
    // Without a command the plan has a size and a state but draw isn't set, so the button keeps
    // its place and paints nothing.
    if (!cmd)
        return plan;
    plan.draw = true;
    placeIconOverCaption(&plan, content, iconWidth, iconHeight, iconMarginTop, iconTextMargin);
    plan.textFits = QRect(QPoint(0, 0), plan.fixedSize).contains(plan.captionRect)
        && KAddinLook::textFits(captionFont(), plan.caption, plan.captionRect);
    return plan;
}

void KRecentlyAppWrapperWidget::showRichToolTip()
{
    // A recent app button shows no tooltip at all.
}

void KRecentlyAppWrapperWidget::paintEvent(QPaintEvent *e)
{
    const PaintPlan plan = paintPlan();
    if (plan.plain) {
        // The plain variant paints as an ordinary host tool button.
        // NOLINTNEXTLINE(bugprone-parent-virtual-call)
        KToolButton::paintEvent(e);
        // Drawn after the base class has finished, so the frame lies on top and only one painter
        // is active on the widget.
        if (hasKeyboardFocus() && hasFocus()) {
            QPainter painter(this);
            drawFocusFrame(&painter, this);
        }
        return;
    }
    setFixedSize(plan.fixedSize);
    if (plan.draw)
        drawPlan(plan, kClassName, captionFont());
}
