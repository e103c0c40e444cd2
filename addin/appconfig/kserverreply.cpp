#include "appconfig/kserverreply.h"

#include <QNetworkReply>
#include <QTimer>

KServerReply::KServerReply(QNetworkReply *reply, int timeoutSeconds, QObject *parent)
    : QObject(parent)
    , m_reply(reply)
    , m_timeout(timeoutSeconds)
{
    qRegisterMetaType<ServerErrorInfo>("ServerErrorInfo");
    if (m_reply)
        connect(m_reply.data(), &QNetworkReply::finished, this, &KServerReply::onFinished);
    if (m_timeout > 0) {
        // A timer of its own rather than a single-shot one: a pending single-shot outlives its
        // receiver, and one left at the module's unload is destroyed through code that is gone.
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &KServerReply::onTimeOut);
        timer->start(m_timeout * 1000);
    }
}

KServerReply::~KServerReply()
{
    if (m_reply)
        m_reply->deleteLater();
}

bool KServerReply::isFinished() const
{
    return m_finished;
}

int KServerReply::timeout() const
{
    return m_timeout;
}

void KServerReply::onFinished()
{
    if (m_finished || !m_reply)
        return;
    ServerErrorInfo info;
    info.code = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray data
        = m_reply->error() == QNetworkReply::NoError ? m_reply->readAll() : QByteArray();
    m_finished = true;
    QNetworkReply *reply = m_reply.data();
    m_reply = nullptr;
    reply->deleteLater();
    Q_EMIT requestFinished(data, info);
}

void KServerReply::onTimeOut()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_reply) {
        QNetworkReply *reply = m_reply.data();
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    Q_EMIT requestFinished(QByteArray(), ServerErrorInfo());
}
