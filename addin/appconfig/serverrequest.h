#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// What a configuration model asks of its server.
struct ServerRequest
{
    QString url;
    int timeout = 0; // seconds; 0 or less: no timeout
    QMap<QString, QString> headers; // sent in key order, values as Latin-1
    QByteArray body; // POST only
};
