#pragma once

#include <corvalite/kxcommonjsapi.h>
#include <corvalite/kxwebviewjscontext.h>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

// What the pages of the web view tests call, and a page that calls it.

namespace webtest {

// Waits longer than any load of a page on 127.0.0.1 takes, also with other engines loading at
// the same time; a wait ends on its signal.
constexpr int kPageWait = 60000;

// What the page sends back: the reply it got, as a string the test compares.
class PageApi : public KxCommonJsApi
{
    Q_OBJECT
public:
    using KxCommonJsApi::KxCommonJsApi;

    QStringList calls;
    QList<QJsonObject> reports;

protected slots:
    void greet(KxWebViewJSContext &context)
    {
        calls << QStringLiteral("greet");
        const QVariantMap args = parseContextArgs(context);
        const QString greeting
            = QStringLiteral("hello ") + args.value(QStringLiteral("name")).toString();
        context.result()["greeting"] = greeting.toStdString();
        context.result()["list"] = Json::Value(Json::arrayValue);
        context.result()["list"].append(1);
        context.result()["list"].append(true);
        context.result()["nested"]["deep"] = "yes";
    }
    void measure(KxWebViewJSContext &context)
    {
        calls << QStringLiteral("measure");
        context.result()["length"]
            = int(context.args().value(QStringLiteral("name")).toString().size());
    }
    void report(KxWebViewJSContext &context) { reports << context.args(); }
};

// Calls `method` with `args` (both JavaScript expressions) once the channel stands, and reports the
// reply (or that none came) through "report".
inline QByteArray callingPage(const QByteArray &method, const QByteArray &args)
{
    return "<!doctype html><html><head><title>probe</title></head><body><script>\n"
           "new QWebChannel(qt.webChannelTransport, function (channel) {\n"
           "  var host = channel.objects.corvaHost;\n"
           "  host.call("
        + method + ", " + args
        + ", function (reply) {\n"
          "    host.call('report', {reply: reply}, function () {});\n"
          "  });\n"
          "});\n"
          "</script></body></html>";
}

} // namespace webtest
