#pragma once

#include <corva/corva_global.h>
#include <corva/kcommand.h>

// A command whose action is its onTriggered(); triggerable while enabled and visible.
class CORVA_EXPORT KTriggerCommand : public KCommand
{
    Q_OBJECT
public:
    KTriggerCommand(QObject *host, QObject *parent);

    KCommand *clone(QObject *host, QObject *parent) const override;
};
