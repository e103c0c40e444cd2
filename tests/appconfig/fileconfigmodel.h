#pragma once

#include "appconfig/kconfigmodel.h"

#include <QString>

// A configuration model over a test server address, a cache file and a local file of the test's
// choosing, kept valid for six hours.
class FileConfigModel : public KConfigModel
{
public:
    QString url;
    QString local;
    QString cache;
    int timeout = 10;

    QString typeName() const override { return QStringLiteral("test"); }
    QString localFilePath() const override { return local; }
    QString cacheFilePath() const override { return cache; }
    ServerRequest serverRequest() const override
    {
        ServerRequest request;
        request.url = url;
        request.timeout = timeout;
        return request;
    }
    int cacheValidityMinutes() const override { return 360; }
};
