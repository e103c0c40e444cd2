#include "corva/krbdualvlayoutwidget.h"

#include <corva/kdrawhelpfunc.h>
#include <corva/khostevent.h>
#include <corva/ktoolbutton.h>
#include <corva/kvexastyle.h>

#include <QCoreApplication>
#include <QGridLayout>

namespace {
int dualHint(const QWidget *widget, const char *key)
{
    return int(KVEXAStyle::dpiScaled(KDrawHelpFunc::getHintFromTheme(
        widget, QStringLiteral("KRbDualVLayoutWidget"), QString::fromLatin1(key))));
}
} // namespace

KRbDualVLayoutWidget::KRbDualVLayoutWidget(KListCommand *command, QWidget *parent)
    : KCommandWidgetBridge<QWidget>(command, parent)
    , m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setHorizontalSpacing(dualHint(this, "columnSpacing"));
    m_layout->setVerticalSpacing(dualHint(this, "rowSpacing"));
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (command) {
        connect(command, &KCommand::changed, this, &KRbDualVLayoutWidget::followCommandState);
        // The connection covers later changes only, so the present state is taken over here.
        followCommandState();
    }
}

// Index 5 gives column 5 / 2 = 2 and row 5 % 2 = 1.
QPoint KRbDualVLayoutWidget::cellOf(int index)
{
    // x = column, y = row
    return QPoint(index / 2, index % 2);
}

QWidget *KRbDualVLayoutWidget::itemWidget(int index) const
{
    return m_items.value(index);
}

int KRbDualVLayoutWidget::itemCount() const
{
    return m_items.size();
}

void KRbDualVLayoutWidget::onCommandInserted(int index, KCommand *command)
{
    QWidget *widget = command ? command->requestWidget(this, KCommand::PurposeButton) : nullptr;
    // A command without a widget still gets an empty one, so that positions in m_items stay equal
    // to the list's indices.
    if (!widget)
        widget = new QWidget(this);
    if (auto *button = qobject_cast<KToolButton *>(widget)) {
        const int edge = dualHint(this, "iconSize");
        if (edge > 0)
            button->setIconSize(QSize(edge, edge));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    m_items.insert(qBound(0, index, m_items.size()), widget);
    placeItems();
}

void KRbDualVLayoutWidget::onCommandRemoved(int index, bool destruct)
{
    Q_UNUSED(destruct)
    if (index < 0 || index >= m_items.size())
        return;
    QWidget *widget = m_items.takeAt(index);
    m_layout->removeWidget(widget);
    // Deleted later from the event loop, because the removal may have been started by the widget's
    // own event handler. The widget goes whatever destruct says, which concerns the command.
    widget->deleteLater();
    placeItems();
}

void KRbDualVLayoutWidget::placeItems()
{
    // All widgets leave the grid first, since one change shifts every later cell: when item 1
    // goes, item 2 moves from column 1, row 0 to column 0, row 1.
    for (QWidget *widget : qAsConst(m_items))
        m_layout->removeWidget(widget);
    for (int i = 0; i < m_items.size(); ++i) {
        const QPoint cell = cellOf(i);
        // The grid takes the row before the column, hence y before x.
        m_layout->addWidget(m_items.at(i), cell.y(), cell.x());
    }
}

bool KRbDualVLayoutWidget::event(QEvent *e)
{
    if (int(e->type()) == KHostEvent::UpdateCommand) {
        if (KListCommand *list = command())
            list->update();
        // The same event object can be passed on repeatedly because sendEvent delivers at once and
        // does not take ownership.
        for (QWidget *widget : qAsConst(m_items))
            QCoreApplication::sendEvent(widget, e);
        return true;
    }
    return QWidget::event(e);
}
