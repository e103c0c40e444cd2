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
    // A redirect is an answer of its own, as Qt 5 gives it by default. Qt 6 would follow up to
    // fifty, and a loop of them can leave a connection it opened ahead idle in the manager's
    // pool; both majors are told the same.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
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
