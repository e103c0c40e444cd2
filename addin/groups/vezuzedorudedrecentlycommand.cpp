/*
 * Presents a list command through its own widget and passes that widget's request for more apps on
 * as a signal of the command. A clone is a fresh command on the given host, filled through
 * copyProperties().
 */
#include "groups/vezuzedorudedrecentlycommand.h"

#include "groups/vezuzedorudedrecentlywidget.h"

VEzuZedorudedRecentlyCommand::VEzuZedorudedRecentlyCommand(QObject *host, QObject *parent)
    : KListCommand(host, parent)
{ }

bool VEzuZedorudedRecentlyCommand::isCustomWidget() const
{
    return true;
}

KCommand *VEzuZedorudedRecentlyCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new VEzuZedorudedRecentlyCommand(host, parent);
    copyProperties(copy);
    return copy;
}

void VEzuZedorudedRecentlyCommand::copyProperties(KCommand *destination) const
{
    KListCommand::copyProperties(qobject_cast<VEzuZedorudedRecentlyCommand *>(destination));
}

QWidget *VEzuZedorudedRecentlyCommand::createPocketWidget(QWidget *parent)
{
    auto *widget = new VEzuZedorudedRecentlyWidget(this, parent);
    // Connected signal to signal, so listeners need only the command, however many widgets it has
    // created.
    connect(widget, &VEzuZedorudedRecentlyWidget::moreBtnClicked, this,
            &VEzuZedorudedRecentlyCommand::moreBtnClicked);
    return widget;
}
