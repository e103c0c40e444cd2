#pragma once

#include <QString>
#include <QStringList>

// What the page-browser launcher is asked to do, read from its arguments:
//   [/<app>] /pyrander plugin://pageBrowser?<Base64 of the UTF-8 address> [/:showtofront]
// The optional first argument names the host application of an independent product.
class KDemoLaunchRequest
{
public:
    // False with a reason in error for anything else: a missing or repeated part, an unknown
    // argument, an address that is not Base64 or not UTF-8, an empty address.
    bool parse(const QStringList &arguments, QString *error);

    QString appName() const { return m_appName; }
    QString address() const { return m_address; }
    bool toFront() const { return m_toFront; }

    static QString pageBrowserPrefix();

private:
    QString m_appName;
    QString m_address;
    bool m_toFront = false;
};
