#pragma once

#include <corva/corva_global.h>
#include <corva/klistcommand.h>

// A menu list: a drop-down button whose menu holds the sub-commands. It hides itself while
// no sub-command is visible (update()), so an empty group takes no room.
class CORVA_EXPORT KAutoHideListCommand : public KListCommand
{
    Q_OBJECT
public:
    KAutoHideListCommand(QObject *host, QObject *parent);

    void update() override;
    QWidget *createPocketWidget(QWidget *parent) override;
    KCommand *clone(QObject *host, QObject *parent) const override;
};
