/*
 * Provides a list child that cannot be triggered, shows itself as a line widget and is recognised
 * by its class.
 */
#include <corva/kseparatorcommand.h>
#include <corva/kseparatorwidget.h>

KSeparatorCommand::KSeparatorCommand(QObject *host, QObject *parent)
    : KCommand(host, parent)
{ }

bool KSeparatorCommand::isSeparator(const KCommand *command)
{
    // The cast gives null for a null command, which therefore does not count as a separator.
    return qobject_cast<const KSeparatorCommand *>(command) != nullptr;
}

bool KSeparatorCommand::isTriggerable() const
{
    return false;
}

QWidget *KSeparatorCommand::createPocketWidget(QWidget *parent)
{
    return new KSeparatorWidget(parent);
}

KCommand *KSeparatorCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KSeparatorCommand(host, parent);
    copyProperties(copy);
    return copy;
}
