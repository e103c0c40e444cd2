/*
 * Makes a command that starts hidden, builds the painted panel button as its widget and, when
 * triggered, lets KAppCommand handle the trigger before announcing the app id through
 * appTriggered.
 */
#include "commands/kapppanelcommand.h"

#include "commands/kapppanelcommandwidget.h"

KAppPanelCommand::KAppPanelCommand(QObject *host, QObject *parent)
    : KAppCommand(host, parent)
{
    setVisible(false);
}

KCommand *KAppPanelCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KAppPanelCommand(host, parent);
    copyProperties(copy);
    return copy;
}

void KAppPanelCommand::onTriggered()
{
    KAppCommand::onTriggered();
    emit appTriggered(appId());
}

QWidget *KAppPanelCommand::createPocketWidget(QWidget *parent)
{
    auto *button = new KAppPanelCommandWidget(parent);
    button->setDefaultCommand(this);
    return button;
}
