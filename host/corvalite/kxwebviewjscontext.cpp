/*
 * Carries one page call from dispatch() to its handler and the reply back again.
 */
#include <corvalite/kxwebviewjscontext.h>

KxWebViewJSContext::KxWebViewJSContext(const QString &method, const QJsonObject &args,
                                       const QUrl &callerUrl)
    : m_method(method)
    , m_args(args)
    , m_callerUrl(callerUrl)
    , m_result(Json::objectValue)
{ }

QString KxWebViewJSContext::method() const
{
    return m_method;
}

QJsonObject KxWebViewJSContext::args() const
{
    return m_args;
}

QUrl KxWebViewJSContext::callerUrl() const
{
    return m_callerUrl;
}

// A reference, not a copy: what a handler writes here is what dispatch() returns. Left untouched,
// the reply is an empty object.
Json::Value &KxWebViewJSContext::result()
{
    return m_result;
}

const Json::Value &KxWebViewJSContext::result() const
{
    return m_result;
}
