/*
 * Turns a ServerRequest into a Qt network request, sends it through one shared manager and wraps
 * the running reply in a KServerReply with the request's timeout and size limit.
 */
#include "appconfig/kqtservermodel.h"

#include "appconfig/kquitscopedinstance.h"
#include "appconfig/kserverreply.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {
KQuitScopedInstance<KQtServerModel> s_model;
}

KQtServerModel *KQtServerModel::instance()
{
    return s_model.get([] { return new KQtServerModel(); });
}

// The manager is a child of the model, so term() ends it too.
KQtServerModel::KQtServerModel()
    : m_manager(new QNetworkAccessManager(this))
{ }

KQtServerModel::~KQtServerModel() = default;

void KQtServerModel::term()
{
    // forget() must come before the delete, which ends this object.
    s_model.forget(this);
    delete this;
}

QNetworkRequest KQtServerModel::buildRequest(const ServerRequest &request) const
{
    QNetworkRequest networkRequest { QUrl(request.url) };
    // Names and values go out as Latin-1; other characters are lost.
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it)
        networkRequest.setRawHeader(it.key().toLatin1(), it.value().toLatin1());
    return networkRequest;
}

KServerReply *KQtServerModel::get(const ServerRequest &request)
{
    QNetworkReply *reply = m_manager->get(buildRequest(request));
    return new KServerReply(reply, request.timeout, request.maxReplyBytes, this);
}

KServerReply *KQtServerModel::post(const ServerRequest &request)
{
    QNetworkReply *reply = m_manager->post(buildRequest(request), request.body);
    return new KServerReply(reply, request.timeout, request.maxReplyBytes, this);
}
