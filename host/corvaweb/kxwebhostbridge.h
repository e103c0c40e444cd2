#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>

class KxCommonJsApi;
class KxWebBackendView;

// The object a page finds as channel.objects.corvaHost: call(method, args) hands the call to
// the view's JavaScript API with the page's current address and answers the reply object.
class KxWebHostBridge : public QObject
{
    Q_OBJECT
public:
    explicit KxWebHostBridge(KxWebBackendView *view);

    void setJsApi(KxCommonJsApi *api);

    Q_INVOKABLE QJsonObject call(const QJsonValue &method, const QJsonValue &args);

private:
    KxWebBackendView *m_view;
    QPointer<KxCommonJsApi> m_api;
};
