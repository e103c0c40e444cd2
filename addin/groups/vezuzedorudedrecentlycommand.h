#pragma once

#include <corva/klistcommand.h>

// The list command of the recently-used group: its sub-commands are the buttons of the apps
// the user ran last, newest first, shown by VEzuZedorudedRecentlyWidget.
class VEzuZedorudedRecentlyCommand : public KListCommand
{
    Q_OBJECT
public:
    VEzuZedorudedRecentlyCommand(QObject *host, QObject *parent);

    bool isCustomWidget() const override;
    KCommand *clone(QObject *host, QObject *parent) const override;
    void copyProperties(KCommand *destination) const override;
    QWidget *createPocketWidget(QWidget *parent) override;

Q_SIGNALS:
    // The user asks for the whole list of recommended apps.
    void moreBtnClicked();
};
