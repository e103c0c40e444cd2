/*
 * Mirrors a KCommand in a tool button and paints it with the theme's drawing helpers. The
 * command's changed signal runs syncFromCommand, which copies text, icon, enabled state and
 * visibility and calls applyStyle to settle the text position, auto-raise and icon size. In the
 * other direction a click reaches the command's trigger through the clicked signal. sizeHint and
 * paintEvent read the same theme padding and spacing, so the room asked for follows the layout
 * that is drawn. Each paint also records the icon's place and whether the text fitted, for
 * iconRect and textFits.
 */
#include "corva/ktoolbutton.h"

#include <corva/kcommand.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/khostevent.h>
#include <corva/kstyleoptiontoolbutton.h>
#include <corva/kvexastyle.h>
#include <corvalite/kdrawhelper.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>

KToolButton::KToolButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    // Relays the base class's click as this class's own signal without an argument, which is the
    // one setDefaultCommand connects to the command's trigger.
    connect(this, &QAbstractButton::clicked, this, [this] { emit clicked(); });
}

KToolButton::~KToolButton() = default;

KCommand *KToolButton::command() const
{
    return m_command.data();
}

void KToolButton::setDefaultCommand(KCommand *command)
{
    if (m_command == command)
        return;
    if (m_command)
        disconnect(m_command.data(), nullptr, this, nullptr);
    m_command = command;
    if (command) {
        connect(command, &KCommand::changed, this, &KToolButton::syncFromCommand,
                Qt::UniqueConnection);
        connect(command, &QObject::destroyed, this, &KToolButton::onCommandDestroyed,
                Qt::UniqueConnection);
        connect(this, &KToolButton::clicked, command, &KCommand::trigger, Qt::UniqueConnection);
    }
    // Copies the command's state at once instead of waiting for its next change. With a null
    // command it returns early, so the button keeps the text, icon and enabled state it had.
    syncFromCommand();
}

QIcon KToolButton::icon() const
{
    return QToolButton::icon();
}

bool KToolButton::isPressed() const
{
    return m_pressed;
}

bool KToolButton::isDown() const
{
    return QToolButton::isDown();
}

bool KToolButton::isChecked() const
{
    // While a command is set, its hint is the answer and the base class's own checked state is
    // ignored.
    return m_command ? m_command->checkedHint() : QToolButton::isChecked();
}

bool KToolButton::isForceEnableStyle() const
{
    return m_forceEnableStyle;
}

void KToolButton::setForceEnableStyle(bool force)
{
    m_forceEnableStyle = force;
    QToolButton::update();
}

bool KToolButton::isEmbededWhitebar() const
{
    return m_embededWhitebar;
}

void KToolButton::setEmbededWhitebar(bool embedded)
{
    m_embededWhitebar = embedded;
    QToolButton::update();
}

void KToolButton::setIconSize(const QSize &size)
{
    // Keeps the size as requested, before any scaling. applyStyle starts from this value on every
    // run, so repeated runs do not scale an already scaled size again.
    m_requestedIconSize = size;
    applyStyle();
}

QSize KToolButton::requestedIconSize() const
{
    return m_requestedIconSize;
}

int KToolButton::scaleType() const
{
    return m_scaleType;
}

void KToolButton::setScaleType(int type)
{
    m_scaleType = type;
    applyStyle();
}

int KToolButton::buttonStyle() const
{
    return m_buttonStyle;
}

void KToolButton::setButtonStyle(int style)
{
    m_buttonStyle = style;
    applyStyle();
}

int KToolButton::effectiveButtonStyle() const
{
    // A style of 0 on the command means it has no preference, and the button's own style applies.
    if (m_command && m_command->buttonStyle() != 0)
        return m_command->buttonStyle();
    return m_buttonStyle;
}

// The larger, in each direction, of the style's hint and the room that paintLayout needs. With an
// icon of 16 by 16, spacing 4, a text 40 wide and 14 high beside it and padding 3, the content
// needs 60 by 16, and with padding on both sides 66 by 22.
QSize KToolButton::sizeHint() const
{
    ensurePolished();
    // The style's hint knows nothing of the theme's padding and spacing that paintEvent lays
    // the icon and text out with; without room for them the caption is elided.
    const QString cls = QStringLiteral("KToolButton");
    // The cast drops the fraction, so a scaled padding of 3.75 counts as 3. currentLayout rounds
    // the same way; the two must stay alike, or the hint and the painted layout drift apart.
    const int padding = int(KVEXAStyle::dpiScaled(
        KDrawHelpFunc::getHintFromTheme(this, cls, QStringLiteral("padding"))));
    const int spacing = int(KVEXAStyle::dpiScaled(
        KDrawHelpFunc::getHintFromTheme(this, cls, QStringLiteral("iconTextSpacing"))));
    const Qt::ToolButtonStyle style = toolButtonStyle();
    // These two conditions repeat those in paintLayout, so a part that is not drawn takes no room
    // here.
    const bool showIcon = !icon().isNull() && style != Qt::ToolButtonTextOnly;
    const bool showText = !text().isEmpty() && style != Qt::ToolButtonIconOnly;
    const QSize textSize = showText
        ? QSize(m_caption.extent(text(), font()).advance, fontMetrics().height())
        : QSize(0, 0);
    const QSize iconExtent = showIcon ? iconSize() : QSize(0, 0);
    QSize needed;
    // At most one part is shown, and the other counts as 0 by 0, so the larger of the two is
    // simply the visible one.
    if (!showIcon || !showText)
        needed = textSize.expandedTo(iconExtent);
    else if (style == Qt::ToolButtonTextUnderIcon)
        needed = QSize(qMax(iconExtent.width(), textSize.width()),
                       iconExtent.height() + spacing + textSize.height());
    else
        needed = QSize(iconExtent.width() + spacing + textSize.width(),
                       qMax(iconExtent.height(), textSize.height()));
    return styleSizeHint().expandedTo(needed + QSize(2 * padding, 2 * padding));
}

QSize KToolButton::styleSizeHint() const
{
    ensurePolished();
    QStyleOptionToolButton opt;
    QToolButton::initStyleOption(&opt);
    const bool withText = opt.toolButtonStyle != Qt::ToolButtonIconOnly;
    const QSize captionBox = withText ? m_caption.extent(text(), font()).box : QSize();
    // Without a valid box for the caption there is nothing to calculate with, so the base class
    // measures for itself.
    if (withText && !captionBox.isValid())
        return QToolButton::sizeHint();
    // QToolButton's own rule, with the caption's box from the measurement already made: the
    // caption used to be shaped once for it and once again for its advance.
    int w = 0;
    int h = 0;
    if (opt.toolButtonStyle != Qt::ToolButtonTextOnly) {
        w = opt.iconSize.width();
        h = opt.iconSize.height();
    }
    // The caption gets the width of one space on either side. A box 40 wide with spaces of 4
    // counts as 48; beside an icon 16 wide, with the fixed gap of 4, the content becomes 68 wide.
    if (withText) {
        const QSize textSize(captionBox.width()
                                 + fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 2,
                             captionBox.height());
        if (opt.toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
            h += 4 + textSize.height();
            w = qMax(w, textSize.width());
        } else if (opt.toolButtonStyle == Qt::ToolButtonTextBesideIcon) {
            w += 4 + textSize.width();
            h = qMax(h, textSize.height());
        } else {
            w = textSize.width();
            h = textSize.height();
        }
    }
    // The style may derive the menu indicator's width from the option's rectangle, so the size has
    // to be set before pixelMetric is asked.
    opt.rect.setSize(QSize(w, h));
    if (popupMode() == MenuButtonPopup)
        w += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, this);
    const QSize size = style()->sizeFromContents(QStyle::CT_ToolButton, &opt, QSize(w, h), this);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return size.expandedTo(QApplication::globalStrut());
#else
    return size;
#endif
}

bool KToolButton::event(QEvent *e)
{
    // The host's update request ends here even when no command is set; it is not passed on to the
    // base class.
    if (e && e->type() == KHostEvent::type(KHostEvent::UpdateCommand)) {
        if (m_command)
            m_command->update();
        return true;
    }
    return QToolButton::event(e);
}

// Works from its arguments alone. A part that is not shown keeps its null rectangle, which
// paintEvent takes as the sign to skip it.
KToolButton::PaintLayout KToolButton::paintLayout(const QRect &rect, Qt::ToolButtonStyle style,
                                                  const QSize &iconSize, bool hasIcon, bool hasText,
                                                  int textHeight, int padding, int spacing)
{
    PaintLayout layout;
    const QRect inner = rect.adjusted(padding, padding, -padding, -padding);
    const bool showIcon = hasIcon && style != Qt::ToolButtonTextOnly;
    const bool showText = hasText && style != Qt::ToolButtonIconOnly;
    if (showIcon && !showText) {
        layout.iconRect = QRect(QPoint(0, 0), iconSize);
        layout.iconRect.moveCenter(inner.center());
        return layout;
    }
    if (!showIcon) {
        if (showText) {
            layout.textRect = inner;
            layout.textFlags = Qt::AlignCenter;
        }
        return layout;
    }
    // Centres icon, spacing and text as one block. In a 60 by 60 button with padding 4, an icon of
    // 32, spacing 2 and text height 12, the block starts at y 4 + (52 - 46) / 2 = 7, the icon ends
    // at 38 and the text runs from 41 to 55. In a button too low for the block, the icon starts at
    // the inner top and the text keeps its full height, past the inner bottom if need be.
    if (style == Qt::ToolButtonTextUnderIcon) {
        const int top = inner.top()
            + qMax(0, (inner.height() - iconSize.height() - spacing - textHeight) / 2);
        layout.iconRect = QRect(inner.left() + (inner.width() - iconSize.width()) / 2, top,
                                iconSize.width(), iconSize.height());
        layout.textRect
            = QRect(inner.left(), layout.iconRect.bottom() + 1 + spacing, inner.width(),
                    qMax(textHeight, inner.bottom() - layout.iconRect.bottom() - spacing));
        layout.textFlags = Qt::AlignHCenter | Qt::AlignTop;
        return layout;
    }
    layout.iconRect = QRect(inner.left(), inner.top() + (inner.height() - iconSize.height()) / 2,
                            iconSize.width(), iconSize.height());
    // QRect's right edge is the last pixel inside, hence the + 1. In a button 80 wide with padding
    // 4, an icon of 16 and spacing 4, the icon covers 4 to 19 and the text 24 to 75, which is 52
    // wide. The width stops at 0 when the icon leaves no room.
    layout.textRect
        = QRect(layout.iconRect.right() + 1 + spacing, inner.top(),
                qMax(0, inner.right() - layout.iconRect.right() - spacing), inner.height());
    layout.textFlags = Qt::AlignLeft | Qt::AlignVCenter;
    return layout;
}

KToolButton::PaintLayout KToolButton::currentLayout() const
{
    const QString cls = QStringLiteral("KToolButton");
    const int padding = int(KVEXAStyle::dpiScaled(
        KDrawHelpFunc::getHintFromTheme(this, cls, QStringLiteral("padding"))));
    const int spacing = int(KVEXAStyle::dpiScaled(
        KDrawHelpFunc::getHintFromTheme(this, cls, QStringLiteral("iconTextSpacing"))));
    return paintLayout(rect(), toolButtonStyle(), iconSize(), !icon().isNull(), !text().isEmpty(),
                       fontMetrics().height(), padding, spacing);
}

QVariant KToolButton::textFits() const
{
    // The result of the last paint, so a new text or size shows up here only after the next
    // paintEvent.
    return m_paintedTextFits;
}

QVariant KToolButton::iconRect() const
{
    return m_paintedIconRect;
}

void KToolButton::paintEvent(QPaintEvent *e)
{
    Q_UNUSED(e)
    const KStyleOptionToolButton option(this);
    const QString cls = QStringLiteral("KToolButton");
    const PaintLayout layout = currentLayout();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    KDrawHelper::drawBackGround(&painter, rect(), cls, &option);
    if (!layout.iconRect.isEmpty())
        KDrawHelper::drawIcon(&painter, layout.iconRect, icon(), &option);
    const QFontMetrics metrics = fontMetrics();
    const bool showsText = !text().isEmpty() && toolButtonStyle() != Qt::ToolButtonIconOnly;
    // Compares the whole, unelided text with its rectangle. A button that shows no text counts as
    // fitting.
    m_paintedTextFits = !showsText
        || (metrics.horizontalAdvance(text()) <= layout.textRect.width()
            && metrics.height() <= layout.textRect.height());
    m_paintedIconRect = layout.iconRect;
    if (!layout.textRect.isEmpty())
        KDrawHelper::drawText(&painter, layout.textRect, text(), layout.textFlags, font(), cls,
                              &option, Qt::ElideRight, QStringLiteral("text"));
}

void KToolButton::leaveEvent(QEvent *e)
{
    m_pressed = false;
    QToolButton::leaveEvent(e);
}

void KToolButton::mousePressEvent(QMouseEvent *e)
{
    // m_pressed follows the left button only and is kept apart from the base class's isDown().
    if (e->button() == Qt::LeftButton)
        m_pressed = true;
    QToolButton::mousePressEvent(e);
}

void KToolButton::mouseReleaseEvent(QMouseEvent *e)
{
    // Cleared before the base class handles the release, because that is where a click is emitted:
    // a command triggered by it already finds isPressed() false.
    if (e->button() == Qt::LeftButton)
        m_pressed = false;
    QToolButton::mouseReleaseEvent(e);
}

void KToolButton::nextCheckState()
{
    // The checked look belongs to the command (its checked hint), never to clicks, even on a
    // button made checkable from outside.
}

void KToolButton::syncFromCommand()
{
    if (!m_command)
        return;
    setText(m_command->text());
    QToolButton::setIcon(m_command->icon());
    setEnabled(m_command->isEnabled());
    const QString detail = m_command->detail();
    if (!detail.isEmpty())
        setToolTip(detail);
    // The command's button style may be what changed, so the layout and icon size are worked out
    // again on every sync.
    applyStyle();
    // A button without a parent is a window: never show it from here. A fresh child of a hidden
    // parent shows with it; showing it here would size it to its hint before the parent places
    // it, and measure its caption once more when the parent does.
    if (!m_command->isVisible())
        hide();
    else if (parentWidget() && isHidden())
        show();
    // The checked hint is only drawn (isChecked() reads it); a checkable QToolButton would send
    // a state change to screen readers at every flip of a flash.
    update();
}

// Must run again after a change to anything it reads: the command's or button's style, the
// requested icon size or the scale type. Icon and text flags together, or neither of them, leave
// the text beside the icon; StyleTextUnderIcon wins over every other combination.
void KToolButton::applyStyle()
{
    const int style = effectiveButtonStyle();
    const bool hasIcon = style & StyleIcon;
    const bool hasText = style & StyleText;
    // A requested layout wins; otherwise an icon or a text alone is shown alone.
    Qt::ToolButtonStyle buttonStyle = Qt::ToolButtonTextBesideIcon;
    if (style & StyleTextUnderIcon)
        buttonStyle = Qt::ToolButtonTextUnderIcon;
    else if (!(style & StyleTextBesideIcon) && hasIcon != hasText)
        buttonStyle = hasIcon ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly;
    setToolButtonStyle(buttonStyle);
    // A style of 0 has no flags to read and counts as auto-raise; any other style needs the flag
    // itself.
    setAutoRaise(style == 0 || (style & StyleAutoRaise));

    QSize size = m_requestedIconSize;
    if (m_scaleType == ScaleSmall || m_scaleType == ScaleMedium) {
        const QString key = m_scaleType == ScaleSmall ? QStringLiteral("smallIconSize")
                                                      : QStringLiteral("mediumIconSize");
        const int edge
            = int(KDrawHelpFunc::getHintFromTheme(this, QStringLiteral("KToolButton"), key));
        // A positive theme edge replaces the requested size for the small and medium scales;
        // otherwise the request stands.
        if (edge > 0)
            size = QSize(edge, edge);
    }
    // Scaling comes after the theme's choice, so both sources are scaled alike. ScaleNone uses the
    // request as it is.
    if (m_scaleType != ScaleNone && size.isValid())
        size = KVEXAStyle::dpiScaledSize(size);
    // An invalid or empty size leaves the current icon size alone. The base class is named on
    // purpose: this class's setIconSize would store the scaled size as the request and call
    // applyStyle again without end.
    if (size.isValid() && !size.isEmpty())
        QToolButton::setIconSize(size);
}

void KToolButton::onCommandDestroyed()
{
    // Only the pointer is dropped. The button keeps its last look, while isChecked() and
    // effectiveButtonStyle() fall back to the button's own values.
    m_command.clear();
}
