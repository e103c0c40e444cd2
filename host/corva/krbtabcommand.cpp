#include <corva/krbtabcommand.h>

KRbTabCommand::KRbTabCommand(QObject *host, QObject *parent)
    : KListCommand(host, parent)
{ }

bool KRbTabCommand::isTriggerable() const
{
    // Activating a tab header selects the tab; that is always possible.
    return true;
}

KCommand *KRbTabCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KRbTabCommand(host, parent);
    copyProperties(copy);
    return copy;
}
