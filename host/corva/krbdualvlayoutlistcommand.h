#pragma once

#include <corva/corva_global.h>
#include <corva/klistcommand.h>

// Small buttons stacked in two rows (the first sub-command on top, the second below, then
// further columns).
class CORVA_EXPORT KRbDualVLayoutListCommand : public KListCommand
{
    Q_OBJECT
public:
    KRbDualVLayoutListCommand(QObject *host, QObject *parent);

    bool isCustomWidget() const override;
    QWidget *createPocketWidget(QWidget *parent) override;
    KCommand *clone(QObject *host, QObject *parent) const override;
};
