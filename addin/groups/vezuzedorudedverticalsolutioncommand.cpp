#include "groups/vezuzedorudedverticalsolutioncommand.h"

VEzuZedorudedVerticalSolutionCommand::VEzuZedorudedVerticalSolutionCommand(QObject *host,
                                                                           QObject *parent)
    : KListCommand(host, parent)
{ }

bool VEzuZedorudedVerticalSolutionCommand::isCustomWidget() const
{
    return true;
}

KCommand *VEzuZedorudedVerticalSolutionCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new VEzuZedorudedVerticalSolutionCommand(host, parent);
    copyProperties(copy);
    return copy;
}

void VEzuZedorudedVerticalSolutionCommand::copyProperties(KCommand *destination) const
{
    // Only a command of this class receives the list's state.
    KListCommand::copyProperties(qobject_cast<VEzuZedorudedVerticalSolutionCommand *>(destination));
}

QWidget *VEzuZedorudedVerticalSolutionCommand::createPocketWidget(QWidget *parent)
{
    return KListCommand::createPocketWidget(parent);
}
