#pragma once

#include <corvalite/kxcommonjsapi.h>

#include <QPointer>
#include <QString>

class KxWebViewContainer;
class KxWebViewJSContext;
class VEzuZedorudedCenterDlg;

// The JavaScript API of the recommendation center's page: the recent apps, closing the dialog,
// running an app and the skin. Each method answers through the call's result object.
class VEzuZedorudedCenterApi : public KxCommonJsApi
{
    Q_OBJECT
public:
    VEzuZedorudedCenterApi(KxWebViewContainer *runner, VEzuZedorudedCenterDlg *dialog,
                           QObject *parent = nullptr);
    ~VEzuZedorudedCenterApi() override;

    VEzuZedorudedCenterDlg *dialog() const;

    // The source a launch reports when the page names none.
    static QString defaultSource();

Q_SIGNALS:
    void appTriggered(QString appId);

protected Q_SLOTS:
    void getRecentAppList(KxWebViewJSContext &context);
    void closeDlg(KxWebViewJSContext &context);
    void runApp(KxWebViewJSContext &context);
    void getThemeInfo(KxWebViewJSContext &context);

protected:
    bool handleUnknownCall(KxWebViewJSContext &context) override;
    QObject *extraBridgeObject() override;

private:
    QPointer<VEzuZedorudedCenterDlg> m_dialog;
};
