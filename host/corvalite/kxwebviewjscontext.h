#pragma once

#include <corvalite/corvalite_global.h>

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <json/value.h>

// One call of a page into its JavaScript API: the method, its arguments and the address of the
// page that made it. The called slot writes its reply into result(), an object from the start.
class CORVALITE_EXPORT KxWebViewJSContext
{
public:
    KxWebViewJSContext(const QString &method, const QJsonObject &args, const QUrl &callerUrl);

    QString method() const;
    QJsonObject args() const;
    QUrl callerUrl() const;

    Json::Value &result();
    const Json::Value &result() const;

private:
    QString m_method;
    QJsonObject m_args;
    QUrl m_callerUrl;
    Json::Value m_result;
};
