#pragma once

#include "appconfig/servererrorinfo.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QNetworkReply;

// One pending server request. It finishes exactly once: with the network reply's outcome, or,
// when its timeout fires first, with empty data and code 0; whatever comes later is dropped.
class KServerReply : public QObject
{
    Q_OBJECT
public:
    KServerReply(QNetworkReply *reply, int timeoutSeconds, QObject *parent = nullptr);
    ~KServerReply() override;

    bool isFinished() const;
    int timeout() const;

Q_SIGNALS:
    void requestFinished(const QByteArray &data, const ServerErrorInfo &info);

private Q_SLOTS:
    void onFinished();
    void onTimeOut();

private:
    QPointer<QNetworkReply> m_reply;
    bool m_finished = false;
    int m_timeout = 0;
};
