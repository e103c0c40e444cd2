#pragma once

#include <corva/ktriggercommand.h>

#include <QPointer>
#include <QString>

class KAppObj;
class KxMainWindow;

// "More App" of the recommendation tab: runs the app market app. It stays hidden until the
// host's app manager has loaded its catalog.
class KRbAppRecommendMoreAppCommand : public KTriggerCommand
{
    Q_OBJECT
public:
    KRbAppRecommendMoreAppCommand(QObject *host, QObject *parent);

    bool isTriggerable() const override;
    KAppObj *app() const;
    QString appId() const;

    void runMoreApps(KxMainWindow *mainWindow);

public Q_SLOTS:
    void onAppMgrLoadFinished();

protected:
    // The host's button, with what the action does for screen readers.
    QWidget *createPocketWidget(QWidget *parent) override;
    void onTriggered() override;

private:
    QPointer<KAppObj> m_app;
    QString m_appId = QStringLiteral("kservicecounter");
};
