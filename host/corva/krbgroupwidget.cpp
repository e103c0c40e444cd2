/*
 * Builds one horizontal row of widgets for a list command's sub-commands and keeps it in step with
 * the list. Layout position i stands for sub-command i, and the layout is the sole record of that
 * pairing, so insertion, removal and lookup all go by its indices. Margin, spacing and icon size
 * come from theme hints scaled for DPI. Events go to the bridge's host handling first and reach
 * QWidget only when that returns false.
 */
#include "corva/krbgroupwidget.h"

#include <corva/kdrawhelpfunc.h>
#include <corva/kseparatorcommand.h>
#include <corva/kseparatorwidget.h>
#include <corva/ktoolbutton.h>
#include <corva/kvexastyle.h>

#include <QHBoxLayout>

namespace {
int groupHint(const QWidget *widget, const char *key)
{
    return int(KVEXAStyle::dpiScaled(KDrawHelpFunc::getHintFromTheme(
        widget, QStringLiteral("KRbGroupWidget"), QString::fromLatin1(key))));
}
} // namespace

KRbGroupWidget::KRbGroupWidget(KListCommand *command, QWidget *parent)
    : KCommandWidgetBridge<QWidget>(command, parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setAlignment(Qt::AlignLeft);
    const int margin = groupHint(this, "margin");
    m_layout->setContentsMargins(margin, margin, margin, margin);
    m_layout->setSpacing(groupHint(this, "spacing"));
    if (command) {
        connect(command, &KCommand::changed, this, &KRbGroupWidget::followCommandState);
        followCommandState();
    }
}

QWidget *KRbGroupWidget::itemWidget(int index) const
{
    QLayoutItem *item = index >= 0 && index < m_layout->count() ? m_layout->itemAt(index) : nullptr;
    return item ? item->widget() : nullptr;
}

int KRbGroupWidget::itemCount() const
{
    return m_layout->count();
}

void KRbGroupWidget::onCommandInserted(int index, KCommand *command)
{
    QWidget *widget = command ? command->requestWidget(this, KCommand::PurposeButton) : nullptr;
    // An empty placeholder keeps the row's positions equal to the list's indices.
    if (!widget)
        widget = new QWidget(this);
    if (auto *separator = qobject_cast<KSeparatorWidget *>(widget)) {
        separator->setLocationType(2);
        separator->setMargins(
            KVEXAStyle::marginsMetric(style(), KVEXAStyle::MM_GroupSeparator, nullptr, separator));
    }
    if (auto *button = qobject_cast<KToolButton *>(widget)) {
        const int edge = groupHint(this, "iconSize");
        // A button that already asks for a valid icon size keeps it, and a hint of zero or less
        // changes nothing.
        if (edge > 0 && !button->requestedIconSize().isValid())
            button->setIconSize(QSize(edge, edge));
    }
    // Clamped to the row, so an index past the end appends: with 3 items, index 7 inserts at 3.
    m_layout->insertWidget(qBound(0, index, m_layout->count()), widget);
    // A hidden widget still holds its layout position, so later indices stay right.
    if (command && !command->isVisible())
        widget->hide();
}

void KRbGroupWidget::onCommandRemoved(int index, bool destruct)
{
    Q_UNUSED(destruct)
    if (index < 0 || index >= m_layout->count())
        return;
    // takeAt hands over the layout item but not its widget, so each is disposed of separately.
    QLayoutItem *item = m_layout->takeAt(index);
    if (QWidget *widget = item->widget())
        widget->deleteLater();
    delete item;
}

bool KRbGroupWidget::event(QEvent *e)
{
    return handleHostEvent(e, m_layout, ItemUpdates::Forwarded) || QWidget::event(e);
}
