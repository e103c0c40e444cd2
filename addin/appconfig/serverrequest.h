#pragma once

#include "appconfig/cacherecord.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// What a configuration model asks of its server.
struct ServerRequest
{
    // Configuration documents are kilobytes; a reply larger than what a cache file may hold
    // could never be read back from the cache, so nothing larger is worth the memory.
    static constexpr qint64 DefaultMaxReplyBytes = CacheRecord::MaxPayloadBytes;

    QString url;
    int timeout = 0; // seconds; 0 or less: no timeout
    QMap<QString, QString> headers; // sent in key order, values as Latin-1
    QByteArray body; // POST only
    // A reply announcing or delivering more than this is refused as if there were none.
    qint64 maxReplyBytes = DefaultMaxReplyBytes;
};
