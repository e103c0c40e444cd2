#pragma once

#include <corva/ktriggercommand.h>

// "Close" of the recommendation tab: closes the tab of its own main window.
class KRbAppRecommendCloseCommand : public KTriggerCommand
{
    Q_OBJECT
public:
    KRbAppRecommendCloseCommand(QObject *host, QObject *parent);

protected:
    // The host's button, with what the action does for screen readers.
    QWidget *createPocketWidget(QWidget *parent) override;
    void onTriggered() override;
};
