#pragma once

#include <corvalite/corvalite_global.h>

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class KxCommonJsApi;
class KxWebBackendView;

// The place of a web view in a widget. The view comes from the web-engine module, loaded when
// the first browser is created; without the module the container stays empty, isAvailable()
// answers false and every load ends in loadFinished(false).
class CORVALITE_EXPORT KxWebViewContainer : public QWidget
{
    Q_OBJECT
public:
    explicit KxWebViewContainer(QWidget *parent = nullptr);
    ~KxWebViewContainer() override;

    bool isAvailable() const;

    // Makes the view (once) and loads url unless it is empty. The policies and the flag are
    // those of KxWebBackend::createView().
    void createBrowser(const QUrl &url, int linkClickPolicy = 0, int customHeaderPolicy = 0,
                       bool flag = false);
    void loadURL(const QUrl &url);
    QUrl getMainFrameNavigateUrl() const;
    // A load is under way (false without a view).
    bool isLoading() const;

    void setJsApi(KxCommonJsApi *api);
    KxCommonJsApi *jsApi() const;
    // Registers object on the web channel of every later page under its objectName().
    void addBridgeObject(QObject *object);

    // The engine's view, null before createBrowser() or without the module.
    KxWebBackendView *view() const;

signals:
    // ok: the address answered with a page, whatever its HTTP status, which follows in
    // loadFinishedWithCode() for http(s) and file: addresses.
    void loadFinished(bool ok);
    void loadFinishedWithCode(const QUrl &url, int code);
    void closeRequested();

private:
    void failLoad();

    KxWebBackendView *m_view = nullptr;
    bool m_browserCreated = false;
    QPointer<KxCommonJsApi> m_jsApi;
    QList<QPointer<QObject>> m_bridgeObjects;
};
