/*
 * Sizes a button to its one-line caption and paints the icon centred above that caption.
 * paintPlan() works out size, rectangles, state and focus frame afresh on each call, and
 * applyPlanSize(), paintEvent(), textFits() and iconRect() all read its result, so what is
 * measured agrees with what is drawn. bindCommand() ties the accessible texts and the size to the
 * command's changed signal, so a new caption resizes the button before it is painted. The focus
 * handlers keep m_keyboardFocus, from which the focus frame is decided, and call for a repaint.
 */
#include "groups/ksolutionappwrapperwidget.h"

#include "commands/kappbuttontexts.h"
#include "commands/kapppanelcommandtooltip.h"
#include "commands/kapppanelcommandwidget.h"
#include "commands/kapptooltiprequest.h"
#include "look/kaddinlook.h"

#include <corva/kcommand.h>
#include <corva/kstyleoptiontoolbutton.h>
#include <corva/kvexastyle.h>
#include <corvalite/kdrawhelper.h>

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace {

const QString kClassName = QStringLiteral("KSolutionAppWrapperWidget");

int contentWidth(int iconWidth, const QString &caption)
{
    // Rounded up: the whole-pixel advance can fall short of the text's real width, and the
    // caption would then be elided in a button sized for it.
    const int captionWidth = KAddinLook::textWidth(
        KSolutionAppWrapperWidget::captionFont(), KSolutionAppWrapperWidget::drawnCaption(caption));
    // With a 32-pixel icon, a 20-pixel caption gives 32 and a 50-pixel caption gives 50.
    return std::max(captionWidth, iconWidth);
}

} // namespace

KSolutionAppWrapperWidget::SolutionButtonMetrics
KSolutionAppWrapperWidget::SolutionButtonMetrics::fromTheme(const QWidget *widget)
{
    // Nothing is cached: each plan asks the theme again, so changed hints take effect with the
    // next plan.
    SolutionButtonMetrics m;
    m.textBorder = KAddinLook::themeMetric(widget, kClassName, "textBorder");
    m.iconWidth = KAddinLook::themeMetric(widget, kClassName, "iconWidth");
    m.height = KAddinLook::themeMetric(widget, kClassName, "height");
    m.iconMarginTop = KAddinLook::themeMetric(widget, kClassName, "iconMarginTop");
    m.iconTextMargin = KAddinLook::themeMetric(widget, kClassName, "iconTextMargin");
    m.iconHeight = KAddinLook::themeMetric(widget, kClassName, "iconHeight");
    return m;
}

KSolutionAppWrapperWidget::KSolutionAppWrapperWidget(QWidget *parent)
    : KToolButton(parent)
{ }

void KSolutionAppWrapperWidget::bindCommand(KCommand *cmd)
{
    // Must come before setDefaultCommand(), while command() still gives the old one. Otherwise the
    // old command's changes would go on refreshing this button.
    if (KCommand *old = command())
        disconnect(old, &KCommand::changed, this,
                   &KSolutionAppWrapperWidget::updateAccessibleTexts);
    setDefaultCommand(cmd);
    if (cmd)
        connect(cmd, &KCommand::changed, this, &KSolutionAppWrapperWidget::updateAccessibleTexts,
                Qt::UniqueConnection);
    // Binding does not wait for the command's next change: texts and size are set at once. A null
    // command comes through here too.
    updateAccessibleTexts();
}

bool KSolutionAppWrapperWidget::hasKeyboardFocus() const
{
    return m_keyboardFocus;
}

bool KSolutionAppWrapperWidget::isKeyboardFocusReason(Qt::FocusReason reason)
{
    // Focus from a mouse click, a closing popup or window activation does not count, so switching
    // away from the window and back drops the frame.
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
}

void KSolutionAppWrapperWidget::drawFocusFrame(QPainter *painter, QWidget *widget)
{
    QStyleOptionFocusRect frame;
    frame.initFrom(widget);
    // One pixel in on every side: a 60 by 70 button gets a 58 by 68 frame.
    frame.rect = widget->rect().adjusted(1, 1, -1, -1);
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, widget);
}

void KSolutionAppWrapperWidget::updateAccessibleTexts()
{
    KCommand *cmd = command();
    setAccessibleName(KAppButtonTexts::accessibleName(cmd));
    setAccessibleDescription(KAppButtonTexts::accessibleDescription(cmd));
    // The change may be a new caption, and the width depends on it.
    applyPlanSize();
}

void KSolutionAppWrapperWidget::applyPlanSize()
{
    // Sized as soon as the caption is known, so that layouts and readers of the geometry see
    // the size the button draws in before its first paint.
    const PaintPlan plan = paintPlan();
    // A plain plan carries no size, and its default QSize is invalid, so it must not be applied.
    if (!plan.plain && plan.fixedSize != size())
        setFixedSize(plan.fixedSize);
}

QFont KSolutionAppWrapperWidget::captionFont()
{
    QFont fallback(QStringLiteral("Microsoft YaHei"));
    fallback.setPointSize(12);
    return KDrawHelper::getFontFromThemeWithDpi(kClassName, QStringLiteral("text"), fallback);
}

int KSolutionAppWrapperWidget::maxCaptionWidth()
{
    return int(KVEXAStyle::dpiScaled(200));
}

QString KSolutionAppWrapperWidget::drawnCaption(const QString &caption)
{
    // Joined to one line before eliding, so that the width is measured on the text that is really
    // drawn.
    return KAddinLook::elided(captionFont(), KAddinLook::singleLine(caption), maxCaptionWidth());
}

int KSolutionAppWrapperWidget::buttonWidth(const QWidget *themeWidget, const QString &caption)
{
    // The border is scaled when read and again when doubled, as the host's buttons do.
    const int border = KAddinLook::themeMetric(themeWidget, kClassName, "textBorder");
    const int iconWidth = KAddinLook::themeMetric(themeWidget, kClassName, "iconWidth");
    // With an unscaled border of 4 at a scale of 1.5, the theme gives 6, doubled 12 and scaled
    // again 18. A 50-pixel content then makes a button 68 wide.
    return int(KVEXAStyle::dpiScaled(2 * border)) + contentWidth(iconWidth, caption);
}

KSolutionAppWrapperWidget::PaintPlan KSolutionAppWrapperWidget::paintPlan() const
{
    PaintPlan plan;
    // The other fields keep their defaults here, so textFits() answers true and iconRect() a null
    // rectangle. The focus frame is not planned either; paintEvent() decides it for this case.
    if (isEmbededWhitebar()) {
        plan.plain = true;
        return plan;
    }
    KCommand *cmd = command();
    const SolutionButtonMetrics m = SolutionButtonMetrics::fromTheme(this);
    plan.caption = drawnCaption(cmd ? cmd->text() : QString());
    const int content = contentWidth(m.iconWidth, plan.caption);
    plan.fixedSize = QSize(buttonWidth(this, plan.caption), m.height);

    const KStyleOptionToolButton option(this);
    plan.state = KAppPanelCommandWidget::panelState(option.state, isEnabled(), isForceEnableStyle(),
                                                    isDown(), isPressed(), isChecked());
    // The flag only tells how focus came; hasFocus() makes sure that it is still here.
    plan.focusFrame = m_keyboardFocus && hasFocus();
    if (!cmd)
        return plan;
    plan.draw = true;
    placeIconOverCaption(&plan, content, m.iconWidth, m.iconHeight, m.iconMarginTop,
                         m.iconTextMargin);
    // The rectangle must lie inside the button and the caption inside the rectangle. The first
    // test catches theme margins and an icon that together are taller than the button.
    plan.textFits = QRect(QPoint(0, 0), plan.fixedSize).contains(plan.captionRect)
        && KAddinLook::textFits(captionFont(), plan.caption, plan.captionRect);
    return plan;
}

bool KSolutionAppWrapperWidget::textFits() const
{
    return paintPlan().textFits;
}

QRect KSolutionAppWrapperWidget::iconRect() const
{
    const PaintPlan plan = paintPlan();
    // A null rectangle means that the plan places no icon: there is no command, or the host's tool
    // button does the painting.
    return plan.draw ? plan.iconRect : QRect();
}

void KSolutionAppWrapperWidget::placeIconOverCaption(PaintPlan *plan, int contentWidth,
                                                     int iconWidth, int iconHeight,
                                                     int iconMarginTop, int iconTextMargin)
{
    // The fixed size applies before drawing, so the geometry follows it.
    const int w = plan->fixedSize.width();
    // A width of 68 and a content of 50 give an inset of 9. An odd remainder goes to the caption:
    // at a width of 69 the inset is still 9 and the rectangle 51 wide.
    const int inset = (w - contentWidth) / 2;
    plan->captionRect
        = QRect(QPoint(0, 0), plan->fixedSize)
              .adjusted(inset, iconMarginTop + iconTextMargin + iconHeight, -inset, 0);
    // Centred on the button, not on the caption: a 32-pixel icon in a width of 68 starts at 18.
    // With a top margin of 4, an icon height of 32 and a gap of 4, the caption starts at 40.
    plan->iconRect = QRect((w - iconWidth) / 2, iconMarginTop, iconWidth, iconHeight);
}

bool KSolutionAppWrapperWidget::event(QEvent *e)
{
    if (!e)
        return false;
    switch (e->type()) {
    case QEvent::Paint:
        paintEvent(static_cast<QPaintEvent *>(e));
        return true;
    case QEvent::Polish:
        // Polishing comes before the first show, so a button that was never bound to a command has
        // its size by then too.
        applyPlanSize();
        return KToolButton::event(e);
    case QEvent::ToolTip:
        // Consumed in every case: a solution button shows the rich tooltip or none at all.
        showRichToolTip();
        return true;
    default:
        return KToolButton::event(e);
    }
}

void KSolutionAppWrapperWidget::leaveEvent(QEvent *e)
{
    KToolButton::leaveEvent(e);
    KAppPanelCommandToolTip::hideToolTipLater();
}

bool KSolutionAppWrapperWidget::clickOnReturn(KToolButton *button, QKeyEvent *e)
{
    // Space is the button base's; Return presses the button the same way.
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        || e->modifiers() != Qt::NoModifier || e->isAutoRepeat())
        return false;
    // Keys with modifiers and auto-repeats have been turned away above, so holding Return down
    // clicks only once here. Accepting the event keeps it from going on to the parent widget.
    e->accept();
    button->click();
    return true;
}

void KSolutionAppWrapperWidget::keyPressEvent(QKeyEvent *e)
{
    // The base sees only the keys not handled here, so one Return cannot press the button twice.
    if (!clickOnReturn(this, e))
        KToolButton::keyPressEvent(e);
}

void KSolutionAppWrapperWidget::focusInEvent(QFocusEvent *e)
{
    KToolButton::focusInEvent(e);
    // The reason comes with this event only, so it is kept for the later paints.
    m_keyboardFocus = isKeyboardFocusReason(e->reason());
    update();
}

void KSolutionAppWrapperWidget::focusOutEvent(QFocusEvent *e)
{
    KToolButton::focusOutEvent(e);
    m_keyboardFocus = false;
    update();
}

void KSolutionAppWrapperWidget::showRichToolTip()
{
    KAppToolTipRequest request;
    if (!KAppToolTipRequest::forButton(this, &request))
        return;
    KAppPanelCommandToolTip::showToolTip(request.title, request.picName, request.hoverTipLink,
                                         request.duration, request.picWidth, request.picHeight,
                                         request.anchor, request.delay, request.command, this);
}

void KSolutionAppWrapperWidget::paintEvent(QPaintEvent *e)
{
    const PaintPlan plan = paintPlan();
    if (plan.plain) {
        KToolButton::paintEvent(e);
        // The plain plan returns before its focusFrame is set, so the same condition is tested
        // here. The painter is opened only after the base has painted, since a widget takes one
        // active painter at a time.
        if (m_keyboardFocus && hasFocus()) {
            QPainter painter(this);
            drawFocusFrame(&painter, this);
        }
        return;
    }
    // Must come before drawPlan(), which fills rect() with the background while the caption and
    // icon rectangles were laid out for the plan's size. An unchanged size costs nothing.
    setFixedSize(plan.fixedSize);
    if (plan.draw)
        drawPlan(plan, kClassName, captionFont());
}

void KSolutionAppWrapperWidget::drawPlan(const PaintPlan &plan, const QString &className,
                                         const QFont &font)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    KStyleOptionToolButton background(this);
    background.rect = rect();
    background.state = plan.state;
    background.styleObject = this;
    KDrawHelper::drawBackGround(&painter, rect(), className, &background);

    QStyleOption textOption;
    textOption.rect = plan.captionRect;
    textOption.direction = Qt::LeftToRight;
    textOption.state = plan.state;
    textOption.fontMetrics = QFontMetrics(font);
    textOption.palette = palette();
    // The text is drawn under the runtime class name, while the background uses className. A
    // subclass with its own meta-object therefore has its caption looked up under its own name,
    // whatever className it passes.
    KDrawHelper::drawText(&painter, plan.captionRect, plan.caption, 0, font,
                          QString::fromLatin1(metaObject()->className()), &textOption,
                          Qt::ElideRight, QStringLiteral("text"), KDrawTextColorArgs(), QColor());

    QStyleOption iconOption;
    iconOption.state = plan.state;
    KDrawHelper::drawIcon(&painter, plan.iconRect, icon(), &iconOption);
    // Drawn last, so that neither background nor icon covers it.
    if (plan.focusFrame)
        drawFocusFrame(&painter, this);
}
