#pragma once

#include "commands/kwrappertarget.h"

#include <corva/kappcommand.h>

#include <QJsonObject>
#include <QPointer>

class KxMainWindow;

// One app button of a scenario solution group. With a usable "targetCmd" description it binds
// itself to that host command and forwards its triggers there; otherwise it runs its own app.
class KSolutionAppWrapperCommand : public KAppCommand
{
    Q_OBJECT
    // The tab building writes the entry's object as a variant map; code may write the JSON
    // object itself. Reading gives the JSON object.
    Q_PROPERTY(QVariant targetCmd READ targetCmdProperty WRITE setTargetCmdProperty)
public:
    KSolutionAppWrapperCommand(QObject *host, QObject *parent);
    ~KSolutionAppWrapperCommand() override;

    QJsonObject targetCmd() const;
    void setTargetCmd(const QJsonObject &description);
    QVariant targetCmdProperty() const;
    void setTargetCmdProperty(const QVariant &description);
    // The command the triggers go to, null while none is resolved.
    KCommand *target() const;

    bool isTriggerable() const override;
    void update() override;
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

private:
    void resolveTarget();
    bool leadsBackHere(const KCommand *candidate) const;

    KWrapperTarget m_target;
    QPointer<KxMainWindow> m_mainWindow;
    bool m_forwarding = false;
};
