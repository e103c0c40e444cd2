#pragma once

#include <corva/kappcommand.h>

// The big app button of the recommendation tab: launches its app like any host app command and
// announces what happened to it, so the tab proxy can report it.
class KAppPanelCommand : public KAppCommand
{
    Q_OBJECT
public:
    KAppPanelCommand(QObject *host, QObject *parent);

    KCommand *clone(QObject *host, QObject *parent) const override;
    QWidget *createPocketWidget(QWidget *parent) override;

Q_SIGNALS:
    // Emitted by the rich tooltip on the command's behalf.
    void postToolTipShowInfo(KCommand *cmd);
    // srcType: "btn" (the tooltip's "Use Now" button) or "pic" (the tip picture).
    void postUseNowBtnClickedInfo(KCommand *cmd, QString srcType);
    void postLearningTipClickedInfo(KCommand *cmd);
    void appTriggered(QString appId);

protected:
    void onTriggered() override;
};
