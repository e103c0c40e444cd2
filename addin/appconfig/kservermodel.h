#pragma once

#include "appconfig/serverrequest.h"

#include <QByteArray>
#include <QObject>

class KServerReply;

// Sends a configuration model's requests. Each call answers a new reply object that the caller
// owns through deleteLater, or null when nothing could be sent.
class KServerModel : public QObject
{
    Q_OBJECT
public:
    explicit KServerModel(QObject *parent = nullptr);
    ~KServerModel() override;

    virtual KServerReply *get(const ServerRequest &request) = 0;
    virtual KServerReply *post(const ServerRequest &request) = 0;

Q_SIGNALS:
    // For subclasses that report outside a reply object.
    void requestFinished(const QByteArray &data, int statusCode);
};
