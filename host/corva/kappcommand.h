#pragma once

#include <corva/corva_global.h>
#include <corva/ktriggercommand.h>

// A command that runs an app of the host's app manager, named by its "appId" property.
// update() shows it while the app manager knows the app and enables it while the app is
// available; a command without an app id keeps its state. With "enableAppIcon" true and no
// icon of its own it shows the app's icon. Its text is what its configuration gives it.
class CORVA_EXPORT KAppCommand : public KTriggerCommand
{
    Q_OBJECT
public:
    KAppCommand(QObject *host, QObject *parent);

    QString appId() const;
    void setAppId(const QString &appId);

    QIcon icon() const override;
    void update() override;
    KCommand *clone(QObject *host, QObject *parent) const override;

protected:
    // Runs the app through the app manager's runner (nothing when it is unknown).
    void onTriggered() override;
};
