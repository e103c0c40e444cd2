#include "appconfig/kqtservermodel.h"

#include "appconfig/kserverreply.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace {
QPointer<KQtServerModel> s_model;
}

KQtServerModel *KQtServerModel::instance()
{
    if (!s_model) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return nullptr;
        s_model = new KQtServerModel();
        connect(app, &QCoreApplication::aboutToQuit, s_model.data(), &KQtServerModel::term);
    }
    return s_model;
}

KQtServerModel::KQtServerModel()
    : m_manager(new QNetworkAccessManager(this))
{ }

KQtServerModel::~KQtServerModel() = default;

void KQtServerModel::term()
{
    if (s_model == this)
        s_model = nullptr;
    delete this;
}

QNetworkRequest KQtServerModel::buildRequest(const ServerRequest &request) const
{
    QNetworkRequest networkRequest { QUrl(request.url) };
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it)
        networkRequest.setRawHeader(it.key().toLatin1(), it.value().toLatin1());
    return networkRequest;
}

KServerReply *KQtServerModel::get(const ServerRequest &request)
{
    QNetworkReply *reply = m_manager->get(buildRequest(request));
    return new KServerReply(reply, request.timeout, this);
}

KServerReply *KQtServerModel::post(const ServerRequest &request)
{
    QNetworkReply *reply = m_manager->post(buildRequest(request), request.body);
    return new KServerReply(reply, request.timeout, this);
}
