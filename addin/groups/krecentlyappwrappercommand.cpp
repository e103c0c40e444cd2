/*
 * Gives a recently-used app command its button: a KRecentlyAppWrapperWidget created under the
 * given parent and bound to the command before it is returned.
 */
#include "groups/krecentlyappwrappercommand.h"

#include "groups/krecentlyappwrapperwidget.h"

KRecentlyAppWrapperCommand::KRecentlyAppWrapperCommand(QObject *host, QObject *parent)
    : KSolutionAppWrapperCommand(host, parent)
{ }

KRecentlyAppWrapperCommand::~KRecentlyAppWrapperCommand() = default;

QWidget *KRecentlyAppWrapperCommand::createPocketWidget(QWidget *parent)
{
    auto *button = new KRecentlyAppWrapperWidget(parent);
    button->bindCommand(this);
    return button;
}
