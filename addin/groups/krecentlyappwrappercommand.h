#pragma once

#include "groups/ksolutionappwrappercommand.h"

// One button of the recently-used group: a solution app button with its own widget.
class KRecentlyAppWrapperCommand : public KSolutionAppWrapperCommand
{
    Q_OBJECT
public:
    KRecentlyAppWrapperCommand(QObject *host, QObject *parent);
    ~KRecentlyAppWrapperCommand() override;

    QWidget *createPocketWidget(QWidget *parent) override;
};
