/*
 * Shows the sub-commands of a list command as one row, with the layout index of a slot matching
 * the index its sub-command was inserted at. Insert and remove signals from the command drive the
 * row: an insert works out the gap from the new command and its left neighbour, builds the slot
 * and puts it into the layout. The gap belongs to the slot, not to the layout.
 */
#include "commands/krbapprecommendlayoutwidget.h"

#include "base/vezuzedorudedlayouts.h"
#include "commands/kappbuttonaccessible.h"
#include "commands/krbappitemwidget.h"
#include "look/kaddinlook.h"

#include <corva/kapplication.h>
#include <corva/klistcommand.h>
#include <corva/kvexastyle.h>

#include <QHBoxLayout>

namespace {

const QString kClassName = QStringLiteral("KRbAppRecommendLayoutWidget");

bool isPanelType(const QString &type)
{
    return type == QLatin1String("KAppPanelCommand")
        || type == QLatin1String("VEzuZedorudedVerticalSolutionCommand");
}

} // namespace

KRbAppRecommendLayoutWidget::KRbAppRecommendLayoutWidget(KListCommand *command, QWidget *parent)
    : KCommandWidgetBridge<QWidget>(command, parent)
{
    KAppButtonAccessible::ensureFactoryInstalled();
    updateAccessibleName();
    if (command) {
        connect(command, &KCommand::changed, this, &KRbAppRecommendLayoutWidget::syncCommand);
        connect(command, &QObject::destroyed, this,
                &KRbAppRecommendLayoutWidget::onCommandDestroyed);
    }
    // Fixed both ways, so a parent layout gives the row its size hint and does not stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (KApplication *app = KApplication::instance())
        app->addScreenModeChangeWidget(this);

    m_layout = new QHBoxLayout(this);
    m_layout->setAlignment(Qt::AlignLeft);
    m_layout->setContentsMargins(KVEXAStyle::dpiScaledMargins(0, 2, 2, 12));
    // The slots carry their own gaps through buildItem; spacing set here would be added on top of
    // them.
    m_layout->setSpacing(0);
}

QSize KRbAppRecommendLayoutWidget::sizeHint() const
{
    // The size depends on the slots, so they have to exist before the layout is asked, even though
    // this query is const.
    const_cast<KRbAppRecommendLayoutWidget *>(this)->ensureBuilt();
    return m_layout ? m_layout->sizeHint() : KCommandWidgetBridge<QWidget>::sizeHint();
}

// A panel button on either side of the gap is enough: tool after panel and panel after tool both
// get the panel spacing, and tool after tool gets the smaller kind's key.
bool KRbAppRecommendLayoutWidget::usesPanelSpacing(const QString &newType,
                                                   const KCommand *previousCommand)
{
    if (isPanelType(newType))
        return true;
    return previousCommand && isPanelType(previousCommand->property("type").toString());
}

int KRbAppRecommendLayoutWidget::spacingFor(int idx, const QString &newType,
                                            const KCommand *previousCommand) const
{
    if (idx == 0)
        return 0;
    const char *key
        = usesPanelSpacing(newType, previousCommand) ? "panelBtnSpacing" : "toolBtnSpacing";
    return KAddinLook::themeMetric(this, kClassName, key);
}

int KRbAppRecommendLayoutWidget::slotCount() const
{
    return m_layout ? m_layout->count() : 0;
}

// Null for an index outside the row, since itemAt returns null there, and for an item that holds
// no slot.
KRbAppItemWidget *KRbAppRecommendLayoutWidget::slotAt(int idx) const
{
    if (!m_layout)
        return nullptr;
    QLayoutItem *item = m_layout->itemAt(idx);
    return item ? qobject_cast<KRbAppItemWidget *>(item->widget()) : nullptr;
}

void KRbAppRecommendLayoutWidget::onCommandInserted(int idx, KCommand *cmd)
{
    if (!m_layout)
        return;
    // Looked up before the insertion, while idx - 1 is still the slot that will stand in front of
    // the new one.
    KRbAppItemWidget *previous = idx - 1 >= 0 ? slotAt(idx - 1) : nullptr;
    const QString type = cmd ? cmd->property("type").toString() : QString();
    const int spacing = spacingFor(idx, type, previous ? previous->command() : nullptr);

    auto *slot = new KRbAppItemWidget(cmd, this);
    // The slot outlives its command: this clears its pointer, and taking the slot out of the row
    // is left to onCommandRemoved.
    if (cmd)
        connect(cmd, &QObject::destroyed, slot, &KRbAppItemWidget::onCommandDestroyed);
    slot->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // Built before it joins the layout, so that the first size the layout reads already includes
    // the widget and its gap.
    slot->buildItem(spacing);
    m_layout->insertWidget(idx, slot, 0);
}

void KRbAppRecommendLayoutWidget::onCommandRemoved(int idx, bool)
{
    vezuzedoruded::removeLayoutItems(m_layout, idx, 1);
}

void KRbAppRecommendLayoutWidget::onCommandConnected()
{
    KListCommand *cmd = command();
    if (!cmd)
        return;
    connect(cmd, &KListCommand::subCommandInsert, this,
            &KRbAppRecommendLayoutWidget::onCommandInserted);
    connect(cmd, &KListCommand::subCommandRemove, this,
            &KRbAppRecommendLayoutWidget::onCommandRemoved);
}

void KRbAppRecommendLayoutWidget::syncCommand()
{
    KCommandWidgetBridge<QWidget>::syncCommand();
    updateAccessibleName();
}

// A title of blanks counts as none and gives the generic name, but a title with text is returned
// untrimmed.
QString KRbAppRecommendLayoutWidget::accessibleNameFor(const KCommand *command)
{
    if (command && !command->text().trimmed().isEmpty())
        return command->text();
    return tr("Recommended apps");
}

void KRbAppRecommendLayoutWidget::updateAccessibleName()
{
    const QString name = accessibleNameFor(command());
    // This runs on each change of the command, and setting an unchanged name would still notify
    // screen readers.
    if (accessibleName() != name)
        setAccessibleName(name);
}

void KRbAppRecommendLayoutWidget::onCommandDestroyed(QObject *obj)
{
    KCommandWidgetBridge<QWidget>::onCommandDestroyed(obj);
}

bool KRbAppRecommendLayoutWidget::event(QEvent *e)
{
    // An event the bridge reports as handled stops here and does not reach the base class.
    return handleHostEvent(e, m_layout, ItemUpdates::Kept)
        || KCommandWidgetBridge<QWidget>::event(e);
}
