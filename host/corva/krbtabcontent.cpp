#include "corva/krbtabcontent.h"

#include <corva/kcommand.h>
#include <corva/klistcommand.h>
#include <corva/krbrowgeometry.h>
#include <corva/kseparatorcommand.h>
#include <corva/kseparatorwidget.h>
#include <corva/kvexastyle.h>

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QSet>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace {
constexpr qreal kRowMargin = 4.0;
constexpr qreal kRowSpacing = 2.0;
constexpr qreal kScrollButtonWidth = 16.0;
// How far one notch of a mouse wheel moves the row.
constexpr qreal kWheelStep = 48.0;

int rowMargin()
{
    return int(KVEXAStyle::dpiScaled(kRowMargin));
}

int scrollButtonWidth()
{
    return int(KVEXAStyle::dpiScaled(kScrollButtonWidth));
}

// The size a widget of the row gets: its size hint, never below what its own layout needs (a
// group's hint may lag behind the buttons it made since), within its explicit bounds.
QSize hintOf(const QWidget *widget)
{
    const QSize hint = widget->sizeHint().expandedTo(widget->minimumSizeHint());
    return hint.expandedTo(widget->minimumSize())
        .expandedTo(QSize(0, 0))
        .boundedTo(widget->maximumSize());
}

QToolButton *makeScrollButton(Qt::ArrowType arrow, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setAutoRepeat(true);
    // Tab reaches it as every button of the ribbon, a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(name);
    button->hide();
    return button;
}
} // namespace

KRbTabContent::KRbTabContent(KListCommand *tabCommand, QWidget *parent)
    : QWidget(parent)
    , m_tabCommand(tabCommand)
    , m_viewport(new QWidget(this))
{
    m_back = makeScrollButton(Qt::LeftArrow, tr("Scroll Left"), this);
    m_forward = makeScrollButton(Qt::RightArrow, tr("Scroll Right"), this);
    m_viewport->installEventFilter(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(m_back, &QToolButton::clicked, this,
            [this]() { setScrollOffset(rowGeometry().previousOffset(m_offset)); });
    connect(m_forward, &QToolButton::clicked, this,
            [this]() { setScrollOffset(rowGeometry().nextOffset(m_offset)); });
    connect(qApp, &QApplication::focusChanged, this, &KRbTabContent::onFocusChanged);
    if (!tabCommand)
        return;
    connect(tabCommand, &KListCommand::subCommandInsert, this, &KRbTabContent::scheduleLayout);
    connect(tabCommand, &KListCommand::subCommandRemove, this, &KRbTabContent::scheduleLayout);
    connect(tabCommand, &QObject::destroyed, this, &KRbTabContent::scheduleLayout);
    scheduleLayout();
}

KRbTabContent::~KRbTabContent()
{
    // QWidget's destructor deletes the children after this one has run, and a focused child
    // going makes the application announce a focus change: this object must no longer take it.
    disconnect(qApp, &QApplication::focusChanged, this, &KRbTabContent::onFocusChanged);
    m_viewport->removeEventFilter(this);
}

KListCommand *KRbTabContent::tabCommand() const
{
    return m_tabCommand.data();
}

QWidget *KRbTabContent::widgetOf(const KCommand *child) const
{
    const Entry entry = m_widgets.value(child);
    // The address alone is not enough: the guarded pointer is null once the command is destroyed,
    // so a newcomer at that address gets null here.
    return entry.command == child ? entry.widget.data() : nullptr;
}

QList<QWidget *> KRbTabContent::rowWidgets() const
{
    QList<QWidget *> widgets;
    for (const QPointer<QWidget> &widget : m_rowWidgets) {
        if (widget)
            widgets.append(widget.data());
    }
    return widgets;
}

bool KRbTabContent::isLayoutPending() const
{
    return m_pending;
}

QRect KRbTabContent::visibleRect() const
{
    return m_viewport->geometry();
}

bool KRbTabContent::isInView(const QWidget *widget) const
{
    if (!widget || !widget->isVisible() || !m_viewport->isAncestorOf(widget))
        return false;
    const QRect rect(widget->mapTo(m_viewport, QPoint(0, 0)), widget->size());
    return m_viewport->rect().contains(rect);
}

bool KRbTabContent::isScrollable() const
{
    return rowGeometry().overflows();
}

int KRbTabContent::scrollOffset() const
{
    return m_offset;
}

int KRbTabContent::maximumScrollOffset() const
{
    return rowGeometry().maximumOffset();
}

void KRbTabContent::setScrollOffset(int offset)
{
    const int clamped = rowGeometry().clampedOffset(offset);
    if (clamped == m_offset)
        return;
    m_offset = clamped;
    arrange();
    emit scrolled(m_offset);
}

void KRbTabContent::ensureWidgetVisible(const QWidget *widget)
{
    if (!widget || !m_viewport->isAncestorOf(widget))
        return;
    const QRect rowRect
        = QRect(widget->mapTo(m_viewport, QPoint(0, 0)), widget->size()).translated(m_offset, 0);
    setScrollOffset(rowGeometry().offsetShowing(rowRect, m_offset));
}

QToolButton *KRbTabContent::backButton() const
{
    return m_back;
}

QToolButton *KRbTabContent::forwardButton() const
{
    return m_forward;
}

QSize KRbTabContent::sizeHint() const
{
    const int margin = rowMargin();
    int height = 0;
    for (const QPointer<QWidget> &widget : m_rowWidgets) {
        if (widget && !widget->isHidden())
            height = qMax(height, hintOf(widget).height());
    }
    QVector<int> widths;
    for (const QPointer<QWidget> &widget : m_rowWidgets) {
        if (widget && !widget->isHidden())
            widths.append(hintOf(widget).width());
    }
    int width = KRbRowGeometry::compute(widths, QSize(), margin,
                                        int(KVEXAStyle::dpiScaled(kRowSpacing)), 0)
                    .contentWidth();
    // The whole row is wanted, but never more than the screen can show: a window that takes
    // the hint (or a layout that sums it) would otherwise leave the screen.
    if (const QScreen *screen = this->screen())
        width = qMin(width, screen->availableGeometry().width());
    return QSize(width, height + 2 * margin);
}

QSize KRbTabContent::minimumSizeHint() const
{
    // Scroll buttons reach whatever does not fit, so the width may shrink to theirs. The height
    // may shrink too, the row cut at the bottom: a window too low for a row of large buttons at a
    // large scale keeps its size rather than growing to the row's height.
    return QSize(2 * scrollButtonWidth() + 2 * rowMargin(), 2 * rowMargin());
}

bool KRbTabContent::eventFilter(QObject *watched, QEvent *event)
{
    // A widget of the row changed its size hint or showed or hid itself.
    if (watched == m_viewport && event->type() == QEvent::LayoutRequest) {
        arrange();
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

void KRbTabContent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void KRbTabContent::wheelEvent(QWheelEvent *event)
{
    if (!isScrollable()) {
        event->ignore();
        return;
    }
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    int move = 0;
    if (!pixels.isNull())
        move = qAbs(pixels.x()) > qAbs(pixels.y()) ? pixels.x() : pixels.y();
    else
        move = int((qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y())
                   * KVEXAStyle::dpiScaled(kWheelStep) / 120);
    setScrollOffset(m_offset - move);
    event->accept();
}

void KRbTabContent::onFocusChanged(QWidget *, QWidget *now)
{
    if (now && m_viewport->isAncestorOf(now))
        ensureWidgetVisible(now);
}

KRbRowGeometry KRbTabContent::rowGeometry() const
{
    QVector<int> widths;
    for (const QPointer<QWidget> &widget : m_rowWidgets) {
        if (widget && !widget->isHidden())
            widths.append(hintOf(widget).width());
    }
    return KRbRowGeometry::compute(widths, size(), rowMargin(),
                                   int(KVEXAStyle::dpiScaled(kRowSpacing)), scrollButtonWidth());
}

void KRbTabContent::arrange()
{
    if (m_arranging)
        return;
    m_arranging = true;
    const KRbRowGeometry geometry = rowGeometry();
    m_offset = geometry.clampedOffset(m_offset);
    m_viewport->setGeometry(geometry.viewport());
    m_back->setVisible(geometry.overflows());
    m_forward->setVisible(geometry.overflows());
    if (geometry.overflows()) {
        m_back->setGeometry(geometry.backButton());
        m_forward->setGeometry(geometry.forwardButton());
        m_back->setEnabled(m_offset > 0);
        m_forward->setEnabled(m_offset < geometry.maximumOffset());
    }
    const QVector<QRect> items = geometry.items();
    int index = 0;
    for (const QPointer<QWidget> &widget : qAsConst(m_rowWidgets)) {
        if (!widget || widget->isHidden())
            continue;
        QRect rect = items.at(index++).translated(-m_offset, 0);
        // Never lower than the widget asks for: a row lower than that cuts it instead.
        rect.setHeight(qMin(qMax(rect.height(), hintOf(widget).height()), widget->maximumHeight()));
        widget->setGeometry(rect);
    }
    m_arranging = false;
}

void KRbTabContent::scheduleLayout()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this]() {
        // The flag may already be cleared by a direct layoutNow(). While hidden it stays set, so
        // showEvent() does the work later.
        if (m_pending && isVisible())
            layoutNow();
    });
}

void KRbTabContent::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_pending)
        layoutNow();
}

void KRbTabContent::watchChild(KCommand *child)
{
    // Each pass watches all children again; the unique connection keeps one change from arriving
    // several times.
    connect(child, &KCommand::changed, this, &KRbTabContent::scheduleLayout, Qt::UniqueConnection);
}

QWidget *KRbTabContent::makeWidget(KCommand *child)
{
    if (KSeparatorCommand::isSeparator(child)) {
        auto *line = new KSeparatorWidget(m_viewport);
        line->setLocationType(0);
        return line;
    }
    return child->requestWidget(m_viewport, KCommand::PurposeRibbonGroup);
}

void KRbTabContent::layoutNow()
{
    m_pending = false;
    const QList<KCommand *> children
        = m_tabCommand ? m_tabCommand->children() : QList<KCommand *>();
    QSet<const KCommand *> current;
    m_rowWidgets.clear();
    for (KCommand *child : children) {
        if (!child)
            continue;
        current.insert(child);
        watchChild(child);
        auto known = m_widgets.find(child);
        if (known != m_widgets.end() && known->command != child) {
            if (QWidget *stale = known->widget.data()) {
                stale->hide();
                stale->deleteLater();
            }
            m_widgets.erase(known);
            known = m_widgets.end();
        }
        QPointer<QWidget> widget = known != m_widgets.end() ? known->widget : nullptr;
        if (!child->isVisible()) {
            if (widget)
                widget->hide();
            continue;
        }
        if (!widget) {
            widget = makeWidget(child);
            if (!widget)
                continue;
            // The widget may have been made for another parent; the row holds it here.
            if (widget->parentWidget() != m_viewport)
                widget->setParent(m_viewport);
            m_widgets.insert(child, Entry { child, widget });
        }
        widget->show();
        m_rowWidgets.append(widget);
    }

    // Widgets of commands that left the tab go with them; a command that left stops driving
    // the layout.
    for (auto it = m_widgets.begin(); it != m_widgets.end();) {
        if (current.contains(it.key())) {
            ++it;
            continue;
        }
        if (QWidget *stale = it.value().widget.data()) {
            stale->hide();
            stale->deleteLater();
        }
        it = m_widgets.erase(it);
    }
    for (KCommand *child : m_watched) {
        if (child && !current.contains(child))
            disconnect(child, &KCommand::changed, this, &KRbTabContent::scheduleLayout);
    }
    m_watched.clear();
    for (KCommand *child : children) {
        if (child)
            m_watched.append(child);
    }
    arrange();
    updateGeometry();
    emit laidOut();
}
