/*
 * A list command that shows its sub-commands through KRbDualVLayoutWidget instead of the drop-down
 * button of its base class.
 */
#include <corva/krbdualvlayoutlistcommand.h>
#include <corva/krbdualvlayoutwidget.h>

KRbDualVLayoutListCommand::KRbDualVLayoutListCommand(QObject *host, QObject *parent)
    : KListCommand(host, parent)
{ }

bool KRbDualVLayoutListCommand::isCustomWidget() const
{
    return true;
}

QWidget *KRbDualVLayoutListCommand::createPocketWidget(QWidget *parent)
{
    return new KRbDualVLayoutWidget(this, parent);
}

KCommand *KRbDualVLayoutListCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KRbDualVLayoutListCommand(host, parent);
    // The copy has no sub-commands yet, so it also receives those of this list.
    copyProperties(copy);
    return copy;
}
