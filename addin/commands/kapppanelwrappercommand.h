#pragma once

#include "commands/kapppanelcommand.h"
#include "commands/kwrappertarget.h"

#include <QJsonObject>
#include <QPointer>
#include <QVariant>

class KxMainWindow;

// A panel button that stands in for another command of its main window, named by "targetCmd":
// the command of that "id" in the window's command table, else a new one of class
// "targetCmdType". The wrapper mirrors the target's state at each update() and forwards
// triggers to it; it is hidden while no target can be found.
class KAppPanelWrapperCommand : public KAppPanelCommand
{
    Q_OBJECT
    // The description as a JSON object; written as a JSON object or value or as a variant map
    // (what the property parser makes of a configuration object), anything else empties it.
    Q_PROPERTY(QVariant targetCmd READ targetCmdProperty WRITE setTargetCmdProperty)
public:
    KAppPanelWrapperCommand(QObject *host, QObject *parent);
    ~KAppPanelWrapperCommand() override;

    QJsonObject targetCmd() const;
    void setTargetCmd(const QJsonObject &targetCmd);
    QVariant targetCmdProperty() const;
    void setTargetCmdProperty(const QVariant &targetCmd);
    KCommand *target() const;

    bool isTriggerable() const override;
    void update() override;
    KCommand *clone(QObject *host, QObject *parent) const override;

    void resolveTarget();

protected:
    void onTriggered() override;

private:
    bool leadsBackHere(const KCommand *candidate) const;

    KWrapperTarget m_target;
    QPointer<KxMainWindow> m_mainWindow;
};
