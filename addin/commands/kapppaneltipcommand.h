#pragma once

#include <corva/kappcommand.h>

// An app command whose button paints as a host tool button yet still opens the rich tooltip
// with the command's tip picture or video.
class KAppPanelTipCommand : public KAppCommand
{
    Q_OBJECT
public:
    KAppPanelTipCommand(QObject *host, QObject *parent);

    KCommand *clone(QObject *host, QObject *parent) const override;
    QWidget *createPocketWidget(QWidget *parent) override;

Q_SIGNALS:
    // Emitted by the rich tooltip on the command's behalf.
    void postToolTipShowInfo(KCommand *cmd);
    // srcType: "btn" (the tooltip's "Use Now" button) or "pic" (the tip picture).
    void postUseNowBtnClickedInfo(KCommand *cmd, QString srcType);
    void postLearningTipClickedInfo(KCommand *cmd);
};
