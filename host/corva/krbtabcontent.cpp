/*
 * Keeps a row of widgets in step with the children of a tab command. Insertions, removals and
 * child changes only mark the layout as pending; one pass then rebuilds the row from the event
 * loop, or on the next show if the content is hidden. A pass reuses the widget already made for a
 * command, makes missing ones for visible children, and drops those whose command has left. All of
 * them are tracked in one table keyed by the command's address.
 */
#include <corva/kcommand.h>
#include <corva/klistcommand.h>
#include <corva/krbtabcontent.h>
#include <corva/kseparatorcommand.h>
#include <corva/kseparatorwidget.h>
#include <corva/kvexastyle.h>

#include <QHBoxLayout>
#include <QSet>
#include <QShowEvent>
#include <QTimer>

namespace {
constexpr qreal kRowMargin = 4.0;
constexpr qreal kRowSpacing = 2.0;
} // namespace

KRbTabContent::KRbTabContent(KListCommand *tabCommand, QWidget *parent)
    : QWidget(parent)
    , m_tabCommand(tabCommand)
    , m_row(new QHBoxLayout(this))
{
    const int margin = int(KVEXAStyle::dpiScaled(kRowMargin));
    m_row->setContentsMargins(margin, margin, margin, margin);
    m_row->setSpacing(int(KVEXAStyle::dpiScaled(kRowSpacing)));
    m_row->addStretch(1);
    if (!tabCommand)
        return;
    connect(tabCommand, &KListCommand::subCommandInsert, this, &KRbTabContent::scheduleLayout);
    connect(tabCommand, &KListCommand::subCommandRemove, this, &KRbTabContent::scheduleLayout);
    // When the tab command dies, the next pass finds no children and empties the row.
    connect(tabCommand, &QObject::destroyed, this, &KRbTabContent::scheduleLayout);
    scheduleLayout();
}

KRbTabContent::~KRbTabContent() = default;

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
        auto *line = new KSeparatorWidget(this);
        line->setLocationType(0);
        return line;
    }
    return child->requestWidget(this, KCommand::PurposeRibbonGroup);
}

void KRbTabContent::layoutNow()
{
    // Cleared first, so that a change signalled during this pass schedules another one instead of
    // being lost.
    m_pending = false;
    // This deletes the layout items only; the widgets stay alive as children and are added again
    // below.
    while (m_row->count() > 0)
        delete m_row->takeAt(0);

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
        // A new command has taken the address of a destroyed one, so the old widget must not be
        // shown for it.
        if (known != m_widgets.end() && known->command != child) {
            if (QWidget *stale = known->widget.data()) {
                stale->hide();
                stale->deleteLater();
            }
            m_widgets.erase(known);
            known = m_widgets.end();
        }
        QPointer<QWidget> widget = known != m_widgets.end() ? known->widget : nullptr;
        // A hidden child keeps its widget for when it is shown again, but gets none made while
        // hidden.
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
            if (widget->parentWidget() != this)
                widget->setParent(this);
            m_widgets.insert(child, Entry { child, widget });
        }
        m_row->addWidget(widget.data(), 0, Qt::AlignLeft);
        widget->show();
        m_rowWidgets.append(widget);
    }
    m_row->addStretch(1);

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
    // Destroyed commands read as null here and need no disconnecting.
    for (KCommand *child : m_watched) {
        if (child && !current.contains(child))
            disconnect(child, &KCommand::changed, this, &KRbTabContent::scheduleLayout);
    }
    m_watched.clear();
    for (KCommand *child : children) {
        if (child)
            m_watched.append(child);
    }
    emit laidOut();
}
