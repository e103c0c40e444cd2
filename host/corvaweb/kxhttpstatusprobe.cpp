/*
 * Asks for an address's status with a HEAD request and reports it through a callback, sharing one
 * network manager between probes.
 */
#include "kxhttpstatusprobe.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

KxHttpStatusProbe::KxHttpStatusProbe(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{ }

void KxHttpStatusProbe::probe(const QUrl &url, QObject *receiver, std::function<void(int)> done)
{
    QNetworkRequest request(url);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply *reply = m_network->head(request);
    QPointer<QObject> guard(receiver);
    // finished also fires after an error or a timeout, so the reply is freed on every outcome.
    connect(reply, &QNetworkReply::finished, this, [reply, guard, done = std::move(done)] {
        reply->deleteLater();
        if (!guard)
            return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Without any HTTP answer the attribute is invalid, which gives 0.
        done(status.isValid() ? status.toInt() : 0);
    });
}
