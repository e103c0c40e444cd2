#pragma once

#include <corva/corva_global.h>
#include <corva/klistcommand.h>

// A tab of the ribbon header bar; its sub-commands are the groups of the tab.
class CORVA_EXPORT KRbTabCommand : public KListCommand
{
    Q_OBJECT
public:
    KRbTabCommand(QObject *host, QObject *parent);

    bool isTriggerable() const override;
    KCommand *clone(QObject *host, QObject *parent) const override;
};
