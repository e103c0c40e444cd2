#pragma once

#include "appconfig/servererrorinfo.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QNetworkReply;

// One pending server request. It finishes exactly once: with the network reply's outcome, or,
// when its timeout fires first or the reply grows past its size limit, with empty data and
// code 0; whatever comes later is dropped. The body is taken as it arrives, so a refused reply
// never holds more than the limit in memory.
class KServerReply : public QObject
{
    Q_OBJECT
public:
    KServerReply(QNetworkReply *reply, int timeoutSeconds, qint64 maxBytes,
                 QObject *parent = nullptr);
    ~KServerReply() override;

    bool isFinished() const;
    int timeout() const;
    qint64 maxBytes() const;

Q_SIGNALS:
    void requestFinished(const QByteArray &data, const ServerErrorInfo &info);

private Q_SLOTS:
    void onFinished();
    void onTimeOut();
    void onMetaDataChanged();
    void onReadyRead();

private:
    // Ends the request without data: aborts and forgets the network reply, then reports code 0.
    void finishWithoutReply();

    QPointer<QNetworkReply> m_reply;
    bool m_finished = false;
    int m_timeout = 0;
    qint64 m_maxBytes = 0;
    QByteArray m_body;
};
