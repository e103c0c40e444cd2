/*
 * Draws the button that stands for recent use: an icon over a caption, plus an arrow while no apps
 * are shown. geometry() computes the whole layout from the caption, the theme and m_appsShown;
 * applyGeometry turns it into the fixed size and paintEvent into the picture, so both agree. The
 * group's appWidgetShowChange signal sets m_appsShown, and the focus handlers keep
 * m_keyboardFocus, which helps decide whether the focus frame is painted.
 */
#include "groups/krecentlymorewidget.h"

#include "commands/kapppanelcommandwidget.h"
#include "groups/ksolutionappwrapperwidget.h"
#include "groups/vezuzedorudedrecentlywidget.h"
#include "look/kaddinlook.h"

#include <corva/kstyleoptiontoolbutton.h>
#include <corva/kvexastyle.h>
#include <corvalite/kdrawhelper.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

const QString kClassName = QStringLiteral("KRecentlyMoreWidget");

// Asked again at each paint, so the icons follow a skin change at the next repaint.
QString skinPrefix()
{
    return KAddinLook::isDarkSkin() ? QStringLiteral("dark_") : QString();
}

} // namespace

KRecentlyMoreWidget::KRecentlyMoreWidget(QWidget *parent)
    : KToolButton(parent)
{
    setAccessibleName(caption());
    setAccessibleDescription(tr("Open the recommendation center"));
    applyGeometry();
    // The group is expected two levels up, as the parent's parent. Under any other class the cast
    // gives null, nothing is connected, and no signal tells the button about the apps.
    QObject *group = parent ? parent->parent() : nullptr;
    if (auto *recently = qobject_cast<VEzuZedorudedRecentlyWidget *>(group))
        connect(recently, &VEzuZedorudedRecentlyWidget::appWidgetShowChange, this,
                &KRecentlyMoreWidget::onAppWidgetShowChange);
}

QString KRecentlyMoreWidget::caption()
{
    return QCoreApplication::translate("KRecentlyMoreWidget", "Recent Use");
}

QFont KRecentlyMoreWidget::captionFont()
{
    QFont fallback(QStringLiteral("Microsoft YaHei"));
    fallback.setPointSize(12);
    return KDrawHelper::getFontFromThemeWithDpi(kClassName, QStringLiteral("text"), fallback);
}

bool KRecentlyMoreWidget::hasKeyboardFocus() const
{
    return m_keyboardFocus;
}

bool KRecentlyMoreWidget::appsShown() const
{
    return m_appsShown;
}

// Hides QWidget::geometry(): this one returns the layout inside the button, in its own
// coordinates.
KRecentlyMoreWidget::Geometry KRecentlyMoreWidget::geometry() const
{
    Geometry g;
    const QFont font = captionFont();
    const int captionWidth = KAddinLook::textWidth(font, KAddinLook::singleLine(caption()));
    const int iconWidth = KAddinLook::themeMetric(this, kClassName, "iconWidth");
    int content = std::max(captionWidth, iconWidth);
    int width = KAddinLook::themeMetric(this, kClassName, "width");
    // The extra 11 makes room for the arrow. At scale 1 with a theme width of 64, a 60 pixel
    // caption and a narrower icon, content is 71 and width 75; without the arrow they are 60 and
    // 64.
    const int growth = m_appsShown ? 0 : int(KVEXAStyle::dpiScaled(11));
    width += growth;
    content += growth;
    // A caption longer than the theme's width had in mind (another language, a larger font)
    // widens the button rather than running under its edges.
    width = std::max(width, content);
    g.fixedSize = QSize(width, KAddinLook::themeMetric(this, kClassName, "height"));

    const int iconMarginTop = KAddinLook::themeMetric(this, kClassName, "iconMarginTop");
    const int iconTextMargin = KAddinLook::themeMetric(this, kClassName, "iconTextMargin");
    const int iconHeight = KAddinLook::themeMetric(this, kClassName, "iconHeight");
    // Continuing those numbers, the inset is 2 and captionRect is 71 wide; textRect gives up 11 at
    // the right and keeps the 60 the caption needs.
    const int inset = (width - content) / 2;
    g.captionRect = QRect(QPoint(0, 0), g.fixedSize)
                        .adjusted(inset, iconMarginTop + iconTextMargin + iconHeight, -inset, 0);
    g.iconRect = QRect((width - iconWidth) / 2, iconMarginTop, iconWidth, iconHeight);
    g.textRect = g.captionRect.adjusted(0, 0, -growth, 0);
    if (!m_appsShown) {
        const int s = int(KVEXAStyle::dpiScaled(10));
        // Right-aligned in captionRect: x is 2 + 71 - 10 = 63, which leaves pixel 62 free after
        // the text covering 2 to 61.
        g.arrowRect = QRect(g.captionRect.left() + g.captionRect.width() - s,
                            g.captionRect.top() + int(KVEXAStyle::dpiScaled(4)), s, s);
    }
    const QRect whole(QPoint(0, 0), g.fixedSize);
    g.textFits = whole.contains(g.textRect)
        && KAddinLook::textFits(font, KAddinLook::singleLine(caption()), g.textRect);
    return g;
}

void KRecentlyMoreWidget::applyGeometry()
{
    const QSize size = geometry().fixedSize;
    // A fixed size is an equal minimum and maximum, so both are compared, and the layout isn't
    // disturbed when neither changes.
    if (size != minimumSize() || size != maximumSize())
        setFixedSize(size);
}

bool KRecentlyMoreWidget::textFits() const
{
    return geometry().textFits;
}

QRect KRecentlyMoreWidget::iconRect() const
{
    return geometry().iconRect;
}

bool KRecentlyMoreWidget::event(QEvent *e)
{
    if (!e)
        return false;
    if (e->type() == QEvent::Paint) {
        paintEvent(static_cast<QPaintEvent *>(e));
        return true;
    }
    // The mouse still reaches the button through its handlers; the button's own event
    // handling would show a tooltip and repaint it the plain way.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    return QWidget::event(e);
}

void KRecentlyMoreWidget::leaveEvent(QEvent *e)
{
    KToolButton::leaveEvent(e);
}

void KRecentlyMoreWidget::paintEvent(QPaintEvent *)
{
    const Geometry g = geometry();

    const KStyleOptionToolButton option(this);
    QStyle::State state = KAppPanelCommandWidget::panelState(
        option.state, isEnabled(), isForceEnableStyle(), isDown(), isPressed(), isChecked());

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    KStyleOptionToolButton background(this);
    background.rect = rect();
    background.state = state;
    background.styleObject = this;
    // The background goes first because the text, the icons and the focus frame are painted over
    // it.
    KDrawHelper::drawBackGround(&painter, rect(), kClassName, &background);

    const QFont font = captionFont();
    QStyleOption textOption;
    textOption.rect = g.textRect;
    textOption.direction = Qt::LeftToRight;
    textOption.state = state;
    textOption.fontMetrics = QFontMetrics(font);
    textOption.palette = palette();
    KDrawHelper::drawText(&painter, g.textRect, KAddinLook::singleLine(caption()), 0, font,
                          QString::fromLatin1(metaObject()->className()), &textOption,
                          Qt::ElideRight, QStringLiteral("text"), KDrawTextColorArgs(), QColor());

    QStyleOption iconOption;
    iconOption.state = state;
    const QString prefix = skinPrefix();
    KDrawHelper::drawIcon(&painter, g.iconRect,
                          KAddinLook::loadIcon(prefix + QStringLiteral("apprecommendrecently")),
                          &iconOption);
    // The rectangle stays empty while apps are shown.
    if (!g.arrowRect.isEmpty())
        KDrawHelper::drawIcon(
            &painter, g.arrowRect,
            KAddinLook::loadIcon(prefix + QStringLiteral("recently_morewidget_more")), &iconOption);
    if (m_keyboardFocus && hasFocus())
        KSolutionAppWrapperWidget::drawFocusFrame(&painter, this);
}

void KRecentlyMoreWidget::keyPressEvent(QKeyEvent *e)
{
    // Only keys that clickOnReturn leaves unhandled reach the base class, so one press isn't acted
    // on twice.
    if (!KSolutionAppWrapperWidget::clickOnReturn(this, e))
        KToolButton::keyPressEvent(e);
}

void KRecentlyMoreWidget::focusInEvent(QFocusEvent *e)
{
    KToolButton::focusInEvent(e);
    // Remembers how the focus came, since hasFocus() alone can't tell a tab key from a click.
    m_keyboardFocus = KSolutionAppWrapperWidget::isKeyboardFocusReason(e->reason());
    update();
}

void KRecentlyMoreWidget::focusOutEvent(QFocusEvent *e)
{
    KToolButton::focusOutEvent(e);
    m_keyboardFocus = false;
    update();
}

void KRecentlyMoreWidget::onAppWidgetShowChange(bool show)
{
    // Set before applyGeometry, which reads it through geometry(): with the numbers there, the
    // width drops from 75 to 64 when apps appear.
    m_appsShown = show;
    applyGeometry();
    update();
}
