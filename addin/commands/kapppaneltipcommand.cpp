/*
 * Builds an app command that starts hidden and whose pocket button is a KAppPanelCommandWidget,
 * switched to plain painting before the command is attached to it.
 */
#include "commands/kapppaneltipcommand.h"

#include "commands/kapppanelcommandwidget.h"

KAppPanelTipCommand::KAppPanelTipCommand(QObject *host, QObject *parent)
    : KAppCommand(host, parent)
{
    setVisible(false);
}

KCommand *KAppPanelTipCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KAppPanelTipCommand(host, parent);
    copyProperties(copy);
    return copy;
}

QWidget *KAppPanelTipCommand::createPocketWidget(QWidget *parent)
{
    auto *button = new KAppPanelCommandWidget(parent);
    button->setPlainPaint(true);
    button->setDefaultCommand(this);
    return button;
}
