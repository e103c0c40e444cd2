#pragma once

#include <corva/corva_global.h>
#include <corva/kcommand.h>

// A separator inside a list command: a distinguishable child that draws a thin line.
class CORVA_EXPORT KSeparatorCommand : public KCommand
{
    Q_OBJECT
public:
    KSeparatorCommand(QObject *host, QObject *parent);

    static bool isSeparator(const KCommand *command);

    bool isTriggerable() const override;
    QWidget *createPocketWidget(QWidget *parent) override;
    KCommand *clone(QObject *host, QObject *parent) const override;
};
