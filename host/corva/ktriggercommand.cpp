/*
 * Builds a command on the KCommand base and clones it by running copyProperties() on a new
 * instance.
 */
#include <corva/ktriggercommand.h>

KTriggerCommand::KTriggerCommand(QObject *host, QObject *parent)
    : KCommand(host, parent)
{ }

KCommand *KTriggerCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KTriggerCommand(host, parent);
    copyProperties(copy);
    return copy;
}
