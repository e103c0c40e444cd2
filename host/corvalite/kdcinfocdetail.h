#pragma once

#include <corvalite/corvalite_global.h>

#include <QString>

// Installation facts that telemetry and feedback pages carry.
class CORVALITE_EXPORT KDcInfoCDetail
{
public:
    // The host version: info::version().
    static QString getVersion();
    // The distribution channel code; "00000" until the host program sets it.
    static QString getMC();
    static void setMC(const QString &mc);
};
