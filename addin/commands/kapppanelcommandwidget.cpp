#include "commands/kapppanelcommandwidget.h"

#include "commands/kappbuttonaccessible.h"
#include "commands/kapppanelcommand.h"
#include "commands/kapppanelcommandtooltip.h"
#include "look/kaddinlook.h"

#include <corva/kcommand.h>
#include <corva/kstyleoptiontoolbutton.h>
#include <corva/kvexastyle.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kappobj.h>
#include <corvalite/kdrawhelper.h>

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace {

const QString kClassName = QStringLiteral("KAppPanelCommandWidget");

QFont defaultFont(int pointSize)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(pointSize);
    return font;
}

} // namespace

// Read anew for each paint plan, so changed theme values take effect at the next paint.
KAppPanelCommandWidget::PanelButtonMetrics
KAppPanelCommandWidget::PanelButtonMetrics::fromTheme(const QWidget *widget)
{
    PanelButtonMetrics m;
    m.topBottomMargin = KAddinLook::themeMetric(widget, kClassName, "topBottomMargin");
    m.leftRightMargin = KAddinLook::themeMetric(widget, kClassName, "leftRightMargin");
    m.textIconMargin = KAddinLook::themeMetric(widget, kClassName, "textIconMargin");
    m.textVerticalMargin = KAddinLook::themeMetric(widget, kClassName, "textVerticalMargin");
    m.iconBorderTopMargin = KAddinLook::themeMetric(widget, kClassName, "iconBorderTopMargin");
    m.iconBorderLeftMargin = KAddinLook::themeMetric(widget, kClassName, "iconBorderLeftMargin");
    m.iconWidth = KAddinLook::themeMetric(widget, kClassName, "iconWidth");
    m.iconHeight = KAddinLook::themeMetric(widget, kClassName, "iconHeight");
    m.elidedTitleTextHeight = KAddinLook::themeMetric(widget, kClassName, "elidedTitleTextHeight");
    m.elidedTipTextHeight = KAddinLook::themeMetric(widget, kClassName, "elidedTipTextHeight");
    return m;
}

KAppPanelCommandWidget::KAppPanelCommandWidget(QWidget *parent)
    : KToolButton(parent)
{
    KAppButtonAccessible::ensureFactoryInstalled();
    // Accepts focus by Tab as well as by click; the keyboard tooltip and the key handling depend
    // on it.
    setFocusPolicy(Qt::StrongFocus);
}

bool KAppPanelCommandWidget::hasKeyboardFocus() const
{
    // The flag tells how the focus arrived and hasFocus() that it is still here; focus gained by a
    // click gives false.
    return m_keyboardFocus && hasFocus();
}

bool KAppPanelCommandWidget::isPlainPaint() const
{
    return m_plainPaint;
}

void KAppPanelCommandWidget::setPlainPaint(bool plain)
{
    m_plainPaint = plain;
}

QStyle::State KAppPanelCommandWidget::panelState(QStyle::State state, bool enabled,
                                                 bool forceEnableStyle, bool down, bool pressed,
                                                 bool checked)
{
    // A disabled button with the forced style is drawn as enabled, but without the hover look.
    if (!enabled && forceEnableStyle) {
        state &= ~QStyle::State_MouseOver;
        state |= QStyle::State_Enabled;
    }
    if (down || pressed)
        state |= QStyle::State_Sunken;
    // Raised needs all three to be false. A checked button at rest is Selected but neither Raised
    // nor Sunken; held down, it is Selected and Sunken.
    if (!checked && !down && !pressed)
        state |= QStyle::State_Raised;
    if (checked)
        state |= QStyle::State_Selected;
    state |= QStyle::State_AutoRaise;
    return state;
}

KAppPanelCommandWidget::PanelGeometry
KAppPanelCommandWidget::panelGeometry(const QRect &r, const PanelButtonMetrics &m)
{
    PanelGeometry g;
    // Example: in a 200 x 60 button with icon left 10, icon width 40, gap 8, top and bottom margin
    // 10, tip height 16 and vertical margin 4, the title starts at x = 58 and spans y = 10 to 29.
    g.titleRect = r.adjusted(m.iconBorderLeftMargin + m.iconWidth + m.textIconMargin,
                             m.topBottomMargin, -m.leftRightMargin,
                             -(m.elidedTipTextHeight + m.textVerticalMargin + m.topBottomMargin));
    g.descriptionRect = g.titleRect;
    // Continuing with a title height of 20, the description runs from 10 + 20 + 4 = 34 to 29 + 16
    // + 4 = 49, which is 16 rows and leaves the bottom margin of 10.
    g.descriptionRect.setTop(g.titleRect.top() + m.elidedTitleTextHeight + m.textVerticalMargin);
    g.descriptionRect.setBottom(g.titleRect.bottom() + m.elidedTipTextHeight
                                + m.textVerticalMargin);
    // Placed from the widget's origin rather than from r, which agrees only while r starts at (0,
    // 0), as it does in paintPlan().
    g.iconRect = QRect(m.iconBorderLeftMargin, m.iconBorderTopMargin, m.iconWidth, m.iconHeight);
    return g;
}

KAppPanelCommandWidget::PaintPlan KAppPanelCommandWidget::paintPlan() const
{
    PaintPlan plan;
    plan.focusFrame = hasKeyboardFocus();
    if (isEmbededWhitebar() || m_plainPaint) {
        plan.plain = true;
        return plan;
    }
    plan.fixedSize = panelFixedSize();

    const KStyleOptionToolButton option(this);
    plan.state = panelState(option.state, isEnabled(), isForceEnableStyle(), isDown(), isPressed(),
                            isChecked());

    auto *panel = qobject_cast<KAppPanelCommand *>(command());
    if (!panel)
        return plan;
    plan.drawPanel = true;
    // The fixed size applies before drawing, so the geometry follows it.
    const PanelButtonMetrics metrics = PanelButtonMetrics::fromTheme(this);
    plan.geometry = panelGeometry(QRect(QPoint(0, 0), plan.fixedSize), metrics);
    fitLinesToFonts(&plan.geometry, plan.fixedSize.height(), metrics.textVerticalMargin);
    // Elided on the exact advances: rounded ones let a line run a pixel past its box.
    const auto fitLine = [&plan](const QString &line, const QFont &font, const QRect &box) {
        const QString drawn = KAddinLook::elided(font, line, box.width());
        plan.textFits = plan.textFits && KAddinLook::textFits(font, drawn, box)
            && QRect(QPoint(0, 0), plan.fixedSize).contains(box);
        return drawn;
    };
    plan.title = KAddinLook::singleLine(panel->text());
    plan.description = KAddinLook::singleLine(panel->detail());
    plan.drawnTitle = fitLine(plan.title, titleFont(), plan.geometry.titleRect);
    plan.drawnDescription
        = fitLine(plan.description, descriptionFont(), plan.geometry.descriptionRect);
    return plan;
}

QSize KAppPanelCommandWidget::panelFixedSize() const
{
    if (isEmbededWhitebar() || m_plainPaint)
        return QSize();
    return QSize(KAddinLook::themeMetric(this, kClassName, "width"),
                 KAddinLook::themeMetric(this, kClassName, "height"));
}

void KAppPanelCommandWidget::fitLinesToFonts(PanelGeometry *g, int height, int lineSpacing)
{
    // The theme's line heights were made for one font; another one (a fallback for a missing
    // family, a larger scale) must not lose its descenders to them.
    const int titleHeight = int(std::ceil(QFontMetricsF(titleFont()).height()));
    const int descriptionHeight = int(std::ceil(QFontMetricsF(descriptionFont()).height()));
    QRect &title = g->titleRect;
    QRect &description = g->descriptionRect;
    if (title.height() < titleHeight)
        title.setHeight(titleHeight);
    description.moveTop(std::max(description.top(), title.bottom() + 1 + lineSpacing));
    if (description.height() < descriptionHeight)
        description.setHeight(descriptionHeight);
    const int overflow = description.bottom() - (height - 1);
    if (overflow > 0) {
        const int shift = std::min(overflow, title.top());
        title.translate(0, -shift);
        description.translate(0, -shift);
    }
}

bool KAppPanelCommandWidget::textFits() const
{
    return paintPlan().textFits;
}

QRect KAppPanelCommandWidget::iconRect() const
{
    const PaintPlan plan = paintPlan();
    return plan.drawPanel ? plan.geometry.iconRect : QRect();
}

QFont KAppPanelCommandWidget::titleFont()
{
    return KDrawHelper::getFontFromThemeWithDpi(kClassName, QStringLiteral("titleText"),
                                                defaultFont(14));
}

QFont KAppPanelCommandWidget::descriptionFont()
{
    return KDrawHelper::getFontFromThemeWithDpi(kClassName, QStringLiteral("tipText"),
                                                defaultFont(12));
}

bool KAppPanelCommandWidget::toolTipRequest(ToolTipRequest *request) const
{
    return KAppToolTipRequest::forButton(this, request);
}

bool KAppPanelCommandWidget::event(QEvent *e)
{
    if (!e)
        return false;
    switch (e->type()) {
    case QEvent::ToolTip:
        // Consumed, so that a panel button never shows the plain tooltip of a tool button.
        requestToolTip();
        return true;
    case QEvent::Paint:
        paintEvent(static_cast<QPaintEvent *>(e));
        return true;
    case QEvent::Polish: {
        // Sized before the first paint, so that layouts and readers of the geometry see the
        // size the panel draws in; the text is laid out when it is drawn or asked about.
        const QSize fixedSize = panelFixedSize();
        if (fixedSize.isValid() && fixedSize != size())
            setFixedSize(fixedSize);
        return KToolButton::event(e);
    }
    default:
        return KToolButton::event(e);
    }
}

void KAppPanelCommandWidget::requestToolTip()
{
    ToolTipRequest request;
    if (toolTipRequest(&request)) {
        KAppPanelCommandToolTip::showToolTip(request.title, request.picName, request.hoverTipLink,
                                             request.duration, request.picWidth, request.picHeight,
                                             request.anchor, request.delay, request.command, this);
    }
}

void KAppPanelCommandWidget::leaveEvent(QEvent *e)
{
    KToolButton::leaveEvent(e);
    // The tooltip of a button focused from the keyboard stays until the focus leaves.
    if (!hasKeyboardFocus())
        KAppPanelCommandToolTip::hideToolTipLater();
}

void KAppPanelCommandWidget::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        // Escape is used up only if the tooltip serves this command; otherwise the base class gets
        // the key.
        if (KAppPanelCommandToolTip::hideToolTipFor(command())) {
            e->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter on the number pad carries the keypad modifier; masking it makes both Enter keys
        // act alike.
        const Qt::KeyboardModifiers modifiers = e->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::ControlModifier) {
            // Never clicks the button itself. If no tooltip is visible for this command, the event
            // is ignored so that a parent can handle it.
            if (KAppPanelCommandToolTip::useNowFor(command()))
                e->accept();
            else
                e->ignore();
            return;
        }
        if (modifiers != Qt::NoModifier)
            break;
        // The mouse's path: clicked() triggers the command.
        if (!e->isAutoRepeat())
            click();
        e->accept();
        return;
    }
    default:
        break;
    }
    KToolButton::keyPressEvent(e);
}

void KAppPanelCommandWidget::focusInEvent(QFocusEvent *e)
{
    KToolButton::focusInEvent(e);
    // Focus for other reasons, such as a mouse click or the window becoming active again, clears
    // the flag and opens no tooltip.
    m_keyboardFocus = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason
        || e->reason() == Qt::ShortcutFocusReason;
    if (m_keyboardFocus)
        requestToolTip();
    update();
}

void KAppPanelCommandWidget::focusOutEvent(QFocusEvent *e)
{
    KToolButton::focusOutEvent(e);
    // Saved before the flag is cleared, as the test below needs the old value. If the pointer is
    // still over the button the tooltip stays, and leaveEvent() closes it later.
    const bool hadKeyboardFocus = m_keyboardFocus;
    m_keyboardFocus = false;
    if (hadKeyboardFocus && !underMouse())
        KAppPanelCommandToolTip::hideToolTipFor(command());
    update();
}

void KAppPanelCommandWidget::paintEvent(QPaintEvent *e)
{
    const PaintPlan plan = paintPlan();
    auto drawFocusFrame = [this](QPainter *painter) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
        frame.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, this);
    };
    if (plan.plain) {
        KToolButton::paintEvent(e);
        if (plan.focusFrame) {
            QPainter painter(this);
            drawFocusFrame(&painter);
        }
        return;
    }
    setFixedSize(plan.fixedSize);
    if (!plan.drawPanel)
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    KStyleOptionToolButton background(this);
    background.rect = rect();
    background.state = plan.state;
    background.styleObject = this;
    KDrawHelper::drawBackGround(&painter, rect(), kClassName, &background);

    const QString className = QString::fromLatin1(metaObject()->className());
    auto drawLine = [&](const QRect &box, const QString &text, const char *key, const QFont &font) {
        QStyleOption option;
        option.rect = box;
        option.direction = Qt::LeftToRight;
        option.state = plan.state;
        option.fontMetrics = QFontMetrics(font);
        option.palette = palette();
        KDrawHelper::drawText(&painter, box, text, 0, font, className, &option, Qt::ElideNone,
                              QLatin1String(key), KDrawTextColorArgs(), QColor());
    };
    drawLine(plan.geometry.titleRect, plan.drawnTitle, "titleText", titleFont());
    drawLine(plan.geometry.descriptionRect, plan.drawnDescription, "tipText", descriptionFont());

    QStyleOption iconOption;
    iconOption.state = plan.state;
    KDrawHelper::drawIcon(&painter, plan.geometry.iconRect, icon(), &iconOption);
    if (plan.focusFrame)
        drawFocusFrame(&painter);
}
