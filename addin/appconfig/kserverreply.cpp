#include "appconfig/kserverreply.h"

#include <QNetworkReply>
#include <QTimer>

#include <limits>

namespace {
// What the network layer may buffer ahead of the GUI thread: a stalled event loop must not let
// a large reply pile up behind it.
constexpr qint64 ReadBufferBytes = 256 * 1024;
} // namespace

KServerReply::KServerReply(QNetworkReply *reply, int timeoutSeconds, qint64 maxBytes,
                           QObject *parent)
    : QObject(parent)
    , m_reply(reply)
    , m_timeout(timeoutSeconds)
    , m_maxBytes(maxBytes)
{
    qRegisterMetaType<ServerErrorInfo>("ServerErrorInfo");
    if (m_reply) {
        m_reply->setReadBufferSize(ReadBufferBytes);
        connect(m_reply.data(), &QNetworkReply::metaDataChanged, this,
                &KServerReply::onMetaDataChanged);
        connect(m_reply.data(), &QNetworkReply::readyRead, this, &KServerReply::onReadyRead);
        connect(m_reply.data(), &QNetworkReply::finished, this, &KServerReply::onFinished);
    }
    if (m_timeout > 0) {
        // A timer of its own rather than a single-shot one: a pending single-shot outlives its
        // receiver, and one left at the module's unload is destroyed through code that is gone.
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &KServerReply::onTimeOut);
        // Seconds past what a timer's int milliseconds hold wait as long as a timer can, instead
        // of overflowing into a negative or tiny interval.
        const qint64 milliseconds = qint64(m_timeout) * 1000;
        timer->start(int(qMin(milliseconds, qint64(std::numeric_limits<int>::max()))));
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

qint64 KServerReply::maxBytes() const
{
    return m_maxBytes;
}

void KServerReply::onMetaDataChanged()
{
    if (m_finished || !m_reply)
        return;
    bool known = false;
    const qlonglong announced
        = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && announced > m_maxBytes)
        finishWithoutReply();
}

void KServerReply::onReadyRead()
{
    if (m_finished || !m_reply)
        return;
    // One byte more than the limit is enough to know the body is too large.
    const qint64 room = m_maxBytes - m_body.size() + 1;
    m_body += m_reply->read(qMin(room, m_reply->bytesAvailable()));
    if (m_body.size() > m_maxBytes)
        finishWithoutReply();
}

void KServerReply::onFinished()
{
    if (m_finished || !m_reply)
        return;
    onReadyRead();
    if (m_finished)
        return;
    ServerErrorInfo info;
    info.code = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray data;
    if (m_reply->error() == QNetworkReply::NoError)
        data.swap(m_body);
    m_body.clear();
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
    finishWithoutReply();
}

void KServerReply::finishWithoutReply()
{
    m_finished = true;
    m_body.clear();
    m_body.squeeze();
    if (m_reply) {
        QNetworkReply *reply = m_reply.data();
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    Q_EMIT requestFinished(QByteArray(), ServerErrorInfo());
}
