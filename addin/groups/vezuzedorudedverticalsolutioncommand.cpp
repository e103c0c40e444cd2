/*
 * Supplies a scenario solution group with its own widget and repeats that widget's page changes as
 * a signal of the command, so a listener can connect to the command alone.
 */
#include "groups/vezuzedorudedverticalsolutioncommand.h"

#include "groups/vezuzedorudedverticalsolutionwidget.h"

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
    // The cast in copyProperties() accepts this copy because it is created as this very class.
    auto *copy = new VEzuZedorudedVerticalSolutionCommand(host, parent);
    copyProperties(copy);
    return copy;
}

void VEzuZedorudedVerticalSolutionCommand::copyProperties(KCommand *destination) const
{
    // Only a command of this class receives the list's state.
    KListCommand::copyProperties(qobject_cast<VEzuZedorudedVerticalSolutionCommand *>(destination));
}

// Every call makes a new widget, and all of them report through the one pageShowChange signal of
// this command.
QWidget *VEzuZedorudedVerticalSolutionCommand::createPocketWidget(QWidget *parent)
{
    auto *widget = new VEzuZedorudedVerticalSolutionWidget(this, parent);
    connect(widget, &VEzuZedorudedVerticalSolutionWidget::pageShowChange, this,
            &VEzuZedorudedVerticalSolutionCommand::pageShowChange);
    return widget;
}
