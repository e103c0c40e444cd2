#include "commands/kapppanelcommandwidget.h"

#include "commands/kapppanelcommand.h"
#include "commands/kapppanelcommandtooltip.h"

#include <corva/kcommand.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/kstyleoptiontoolbutton.h>
#include <corva/kvexastyle.h>
#include <corvalite/kdrawhelper.h>

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

const QString kClassName = QStringLiteral("KAppPanelCommandWidget");

int themeMetric(const QWidget *widget, const char *key)
{
    return int(KVEXAStyle::dpiScaled(
        KDrawHelpFunc::getHintFromTheme(widget, kClassName, QLatin1String(key))));
}

// A picture side from the command, bounded before scaling: an absurd value must not overflow.
int scaledPictureSide(const KCommand *cmd, const char *name)
{
    const qreal side = KAppPanelCommandToolTip::boundedPictureSide(cmd->property(name).toDouble());
    return KAppPanelCommandToolTip::boundedPictureSide(KVEXAStyle::dpiScaled(side));
}

QFont defaultFont(int pointSize)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(pointSize);
    return font;
}

} // namespace

KAppPanelCommandWidget::PanelButtonMetrics
KAppPanelCommandWidget::PanelButtonMetrics::fromTheme(const QWidget *widget)
{
    PanelButtonMetrics m;
    m.topBottomMargin = themeMetric(widget, "topBottomMargin");
    m.leftRightMargin = themeMetric(widget, "leftRightMargin");
    m.textIconMargin = themeMetric(widget, "textIconMargin");
    m.textVerticalMargin = themeMetric(widget, "textVerticalMargin");
    m.iconBorderTopMargin = themeMetric(widget, "iconBorderTopMargin");
    m.iconBorderLeftMargin = themeMetric(widget, "iconBorderLeftMargin");
    m.iconWidth = themeMetric(widget, "iconWidth");
    m.iconHeight = themeMetric(widget, "iconHeight");
    m.elidedTitleTextHeight = themeMetric(widget, "elidedTitleTextHeight");
    m.elidedTipTextHeight = themeMetric(widget, "elidedTipTextHeight");
    return m;
}

KAppPanelCommandWidget::KAppPanelCommandWidget(QWidget *parent)
    : KToolButton(parent)
{ }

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
    if (!enabled && forceEnableStyle) {
        state &= ~QStyle::State_MouseOver;
        state |= QStyle::State_Enabled;
    }
    if (down || pressed)
        state |= QStyle::State_Sunken;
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
    g.titleRect = r.adjusted(m.iconBorderLeftMargin + m.iconWidth + m.textIconMargin,
                             m.topBottomMargin, -m.leftRightMargin,
                             -(m.elidedTipTextHeight + m.textVerticalMargin + m.topBottomMargin));
    g.descriptionRect = g.titleRect;
    g.descriptionRect.setTop(g.titleRect.top() + m.elidedTitleTextHeight + m.textVerticalMargin);
    g.descriptionRect.setBottom(g.titleRect.bottom() + m.elidedTipTextHeight
                                + m.textVerticalMargin);
    g.iconRect = QRect(m.iconBorderLeftMargin, m.iconBorderTopMargin, m.iconWidth, m.iconHeight);
    return g;
}

KAppPanelCommandWidget::PaintPlan KAppPanelCommandWidget::paintPlan() const
{
    PaintPlan plan;
    if (isEmbededWhitebar() || m_plainPaint) {
        plan.plain = true;
        return plan;
    }
    plan.fixedSize = QSize(themeMetric(this, "width"), themeMetric(this, "height"));

    const KStyleOptionToolButton option(this);
    plan.state = panelState(option.state, isEnabled(), isForceEnableStyle(), isDown(), isPressed(),
                            isChecked());

    auto *panel = qobject_cast<KAppPanelCommand *>(command());
    if (!panel)
        return plan;
    plan.drawPanel = true;
    // The fixed size applies before drawing, so the geometry follows it.
    plan.geometry
        = panelGeometry(QRect(QPoint(0, 0), plan.fixedSize), PanelButtonMetrics::fromTheme(this));
    plan.title = panel->text();
    plan.description = panel->detail();
    return plan;
}

bool KAppPanelCommandWidget::toolTipRequest(ToolTipRequest *request) const
{
    return toolTipRequestFor(this, request);
}

bool KAppPanelCommandWidget::toolTipRequestFor(const KToolButton *button, ToolTipRequest *request)
{
    if (!button)
        return false;
    KCommand *cmd = button->command();
    ToolTipRequest r;
    if (cmd) {
        r.title = cmd->property("tipTitle").toString();
        if (r.title.isEmpty())
            r.title = cmd->property("text").toString();
    }
    QStyle *appStyle = qApp ? QApplication::style() : nullptr;
    if (!appStyle)
        return false;
    r.delay = appStyle->styleHint(static_cast<QStyle::StyleHint>(KVEXAStyle::SH_ToolTipDelay),
                                  nullptr, nullptr, nullptr);
    if (cmd) {
        r.picName = cmd->property("tipPicName").toString();
        r.hoverTipLink = cmd->property("hoverTipLink").toString();
        r.duration = cmd->property("hoverTipDuration").toInt();
        r.picWidth = scaledPictureSide(cmd, "tipPicWidth");
        r.picHeight = scaledPictureSide(cmd, "tipPicHeight");
    }
    r.anchor = button->mapToGlobal(button->rect().bottomLeft());
    r.command = cmd;
    if (request)
        *request = r;
    return true;
}

bool KAppPanelCommandWidget::event(QEvent *e)
{
    if (!e)
        return false;
    switch (e->type()) {
    case QEvent::ToolTip: {
        // Consumed, so that a panel button never shows the plain tooltip of a tool button.
        ToolTipRequest request;
        if (toolTipRequest(&request)) {
            KAppPanelCommandToolTip::showToolTip(request.title, request.picName,
                                                 request.hoverTipLink, request.duration,
                                                 request.picWidth, request.picHeight,
                                                 request.anchor, request.delay, request.command);
        }
        return true;
    }
    case QEvent::Paint:
        paintEvent(static_cast<QPaintEvent *>(e));
        return true;
    default:
        return KToolButton::event(e);
    }
}

void KAppPanelCommandWidget::leaveEvent(QEvent *e)
{
    KToolButton::leaveEvent(e);
    KAppPanelCommandToolTip::hideToolTipLater();
}

void KAppPanelCommandWidget::paintEvent(QPaintEvent *e)
{
    const PaintPlan plan = paintPlan();
    if (plan.plain) {
        KToolButton::paintEvent(e);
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
    auto drawLine = [&](const QRect &box, const QString &text, const char *key, int pointSize) {
        const QFont font = KDrawHelper::getFontFromThemeWithDpi(kClassName, QLatin1String(key),
                                                                defaultFont(pointSize));
        QStyleOption option;
        option.rect = box;
        option.direction = Qt::LeftToRight;
        option.state = plan.state;
        option.fontMetrics = QFontMetrics(font);
        option.palette = palette();
        KDrawHelper::drawText(&painter, box, text, 0, font, className, &option, Qt::ElideRight,
                              QLatin1String(key), KDrawTextColorArgs(), QColor());
    };
    drawLine(plan.geometry.titleRect, plan.title, "titleText", 14);
    drawLine(plan.geometry.descriptionRect, plan.description, "tipText", 12);

    QStyleOption iconOption;
    iconOption.state = plan.state;
    KDrawHelper::drawIcon(&painter, plan.geometry.iconRect, icon(), &iconOption);
}
