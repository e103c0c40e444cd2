#pragma once

#include <corva/klistcommand.h>

// The list command of a scenario solution group: its sub-commands are the scenario's app
// buttons, shown a page at a time by VEzuZedorudedVerticalSolutionWidget.
class VEzuZedorudedVerticalSolutionCommand : public KListCommand
{
    Q_OBJECT
public:
    VEzuZedorudedVerticalSolutionCommand(QObject *host, QObject *parent);

    bool isCustomWidget() const override;
    KCommand *clone(QObject *host, QObject *parent) const override;
    void copyProperties(KCommand *destination) const override;
    QWidget *createPocketWidget(QWidget *parent) override;

Q_SIGNALS:
    // idx: the index of the first sub-command of the page now shown.
    void pageShowChange(int idx);
};
