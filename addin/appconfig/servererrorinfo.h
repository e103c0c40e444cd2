#pragma once

#include <QMetaType>
#include <QString>

// Outcome of a server request, handed back with its data.
struct ServerErrorInfo
{
    int code = 0; // HTTP status; 0 on timeout or when no reply exists
    QString message;
};

Q_DECLARE_METATYPE(ServerErrorInfo)
