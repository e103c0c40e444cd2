#pragma once

#include <corvalite/corvalite_global.h>

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QVariantMap>

#include <json/value.h>

class KxWebViewContainer;
class KxWebViewJSContext;

// The JavaScript API a page reaches through the web bridge. A subclass offers its methods as
// slots taking (KxWebViewJSContext&); dispatch() finds them by name through the meta-object.
// Built in: "pageReady", "windowSizeChange" {"width", "height"} and "close".
// Only pages of a trusted origin may call; without any trusted address nothing is trusted.
class CORVALITE_EXPORT KxCommonJsApi : public QObject
{
    Q_OBJECT
public:
    explicit KxCommonJsApi(KxWebViewContainer *runner, QObject *parent = nullptr);
    ~KxCommonJsApi() override;

    KxWebViewContainer *runner() const;

    Json::Value dispatch(const QString &method, const QJsonObject &args, const QUrl &callerUrl);

    // http(s): the same scheme, host and port; file: the same local file.
    void addTrustedOrigin(const QUrl &address);
    QList<QUrl> trustedOrigins() const;
    bool isTrustedCaller(const QUrl &callerUrl) const;

    QVariantMap parseContextArgs(KxWebViewJSContext &context) const;

    // The object the bridge registers beside the API, or null (see extraBridgeObject()).
    QObject *bridgeExtraObject();

signals:
    void windowSizeChange(const QSize &size);
    void pageReady();
    void closeRequested();

protected:
    // A call no slot answers: a subclass may handle it and answer true. Default: false.
    virtual bool handleUnknownCall(KxWebViewJSContext &context);
    // A further object to register on the page's web channel under its objectName().
    // Default: null.
    virtual QObject *extraBridgeObject();

private:
    bool handleBuiltIn(KxWebViewJSContext &context);
    bool invokeSlot(KxWebViewJSContext &context);

    QPointer<KxWebViewContainer> m_runner;
    QList<QUrl> m_trustedOrigins;
};
