#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>

class KxCommonJsApi;
class KxWebEngineView;

// The object a page finds as channel.objects.corvaHost: call(method, args) hands the call to
// the view's JavaScript API with the address of the document shown and answers the reply object.
class KxWebHostBridge : public QObject
{
    Q_OBJECT
public:
    explicit KxWebHostBridge(KxWebEngineView *view);

    void setJsApi(KxCommonJsApi *api);

    Q_INVOKABLE QJsonObject call(const QJsonValue &method, const QJsonValue &args);

private:
    KxWebEngineView *m_view;
    QPointer<KxCommonJsApi> m_api;
};
