#include "commands/krbappitemwidget.h"

#include "commands/kappbuttontexts.h"

#include <corva/kcommand.h>
#include <corva/kcommandrefmgr.h>
#include <corva/kseparatorcommand.h>
#include <corva/kseparatorwidget.h>
#include <corva/ktoolbutton.h>
#include <corva/kvexastyle.h>

#include <QChildEvent>
#include <QEvent>
#include <QLayoutItem>
#include <QStyle>
#include <QVariant>

namespace {

// Slot buttons show their icon with the text beside it, large and auto-raised, in the host's
// way of spelling that as style bits.
int slotButtonStyle(int style)
{
    // Applying this to its own result changes nothing, so a command whose stored style was already
    // converted can pass through again.
    return (style & ~KToolButton::StyleTextBesideIcon) | 0xD3;
}

const int kDefaultIconSize = 24;

// A widget shown inside a window already on screen asks for its first paint with an
// update-later event. Queued, the repaint manager walks every sibling of the widget for it, which
// is quadratic in a group of thousands of slots; for a widget out of the ribbon's view the paint
// would be clipped away anyway, and scrolling it into view moves its group, which repaints it.
bool isUnneededFirstPaint(const QWidget *widget, const QEvent *event)
{
    return event->type() == QEvent::UpdateLater && KRbAppItemWidget::isClippedOut(widget);
}

} // namespace

KRbAppItemWidget::KRbAppItemWidget(KCommand *command, QWidget *parent)
    : QWidget(parent)
    , m_command(command)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

KRbAppItemWidget::~KRbAppItemWidget() = default;

KCommand *KRbAppItemWidget::command() const
{
    return m_command.data();
}

QWidget *KRbAppItemWidget::itemWidget() const
{
    return m_item ? m_item->widget() : nullptr;
}

int KRbAppItemWidget::leadingSpacing() const
{
    return m_leadingSpacing;
}

int KRbAppItemWidget::trailingSpacing() const
{
    return m_trailingSpacing;
}

bool KRbAppItemWidget::isClippedOut(const QWidget *widget)
{
    QRect clip = widget->rect();
    for (const QWidget *w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        clip.translate(w->pos());
        clip &= w->parentWidget()->rect();
        if (clip.isEmpty())
            return true;
    }
    return clip.isEmpty();
}

QSize KRbAppItemWidget::extent(const QSize &itemSize) const
{
    return QSize(m_leadingSpacing + itemSize.width() + m_trailingSpacing, itemSize.height());
}

QSize KRbAppItemWidget::sizeHint() const
{
    m_reportedHint = extent(m_item ? m_item->sizeHint() : QSize(0, 0));
    return m_reportedHint;
}

QSize KRbAppItemWidget::minimumSizeHint() const
{
    return extent(m_item ? m_item->minimumSize() : QSize(0, 0));
}

QRect KRbAppItemWidget::itemGeometry(const QSize &slotSize) const
{
    const int room = qMax(0, slotSize.width() - m_leadingSpacing - m_trailingSpacing);
    const int maximum = m_item ? m_item->maximumSize().width() : room;
    return QRect(m_leadingSpacing, 0, qMin(room, maximum), slotSize.height());
}

void KRbAppItemWidget::placeItem()
{
    if (!m_item)
        return;
    m_item->setGeometry(itemGeometry(size()));
    m_placed = true;
}

void KRbAppItemWidget::resizeEvent(QResizeEvent *event)
{
    placeItem();
    QWidget::resizeEvent(event);
}

void KRbAppItemWidget::showEvent(QShowEvent *event)
{
    // A widget whose size changed while an ancestor was hidden tells no one: its group learns
    // it here, when the slot becomes visible again.
    const QSize reported = m_reportedHint;
    if (reported.isValid() && sizeHint() != reported)
        updateGeometry();
    // Placed on the first resize, which a slot given the size it was made with never gets.
    if (!m_placed)
        placeItem();
    QWidget::showEvent(event);
}

bool KRbAppItemWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        // The widget's size changed (or it was shown or hidden) while the slot was visible.
        updateGeometry();
        placeItem();
        return true;
    case QEvent::ChildRemoved:
        if (m_item && static_cast<QChildEvent *>(event)->child() == m_item->widget()) {
            m_item.reset();
            updateGeometry();
        }
        break;
    default:
        break;
    }
    return isUnneededFirstPaint(this, event) || QWidget::event(event);
}

bool KRbAppItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == itemWidget() && isUnneededFirstPaint(itemWidget(), event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void KRbAppItemWidget::onCommandDestroyed(QObject *)
{
    m_command.clear();
}

void KRbAppItemWidget::buildItem(int spacing)
{
    KCommand *cmd = m_command.data();
    if (!cmd)
        return;

    QWidget *widget = cmd->requestWidget(this, KCommand::PurposeButton);
    if (KSeparatorCommand::isSeparator(cmd)) {
        if (auto *separator = qobject_cast<KSeparatorWidget *>(widget)) {
            separator->setLocationType(2);
            separator->setMargins(KVEXAStyle::marginsMetric(style(), KVEXAStyle::MM_GroupSeparator,
                                                            nullptr, separator));
        }
    } else if (auto *button = qobject_cast<KToolButton *>(widget)) {
        int iconSize = style()->styleHint(
            static_cast<QStyle::StyleHint>(KVEXAStyle::SH_RibbonIconSize), nullptr, this, nullptr);
        if (iconSize <= 0)
            iconSize = kDefaultIconSize;
        button->setIconSize(QSize(iconSize, iconSize));
        if (!KCommandRefMgr::isBuildIn(cmd) && cmd->buttonStyle() != 0)
            cmd->setButtonStyle(slotButtonStyle(cmd->buttonStyle()));
        else
            button->setButtonStyle(slotButtonStyle(button->buttonStyle()));
        button->setScaleType(KToolButton::ScaleDpi);
    }

    int leading = 0;
    int trailing = 0;
    if (cmd->property("type").toString() == QLatin1String("VEzuZedorudedRecentlyCommand")) {
        leading = cmd->property("leftSpacing").toInt();
        trailing = cmd->property("rightSpacing").toInt();
    }
    // The slot is named as what it holds, so that no placed widget is nameless to a reader.
    setAccessibleName(KSeparatorCommand::isSeparator(cmd) ? tr("Separator")
                                                          : KAppButtonTexts::accessibleName(cmd));
    m_leadingSpacing = spacing + leading;
    m_trailingSpacing = trailing;

    // The slot places its one widget itself: a layout of its own per slot was most of the cost
    // of showing a group of a thousand buttons.
    m_item.reset(widget ? new QWidgetItemV2(widget) : nullptr);
    m_placed = false;
    if (widget)
        widget->installEventFilter(this);
    updateGeometry();
}
