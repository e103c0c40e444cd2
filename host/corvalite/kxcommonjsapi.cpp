/*
 * Answers calls that a web page makes by name and gives each a JSON reply. dispatch() checks the
 * caller's address against the trusted list, then offers the call to the built-in names, to the
 * slots of the concrete class and last to handleUnknownCall(); the first that answers true ends
 * the search. All of them work on one context object, whose result goes back to the page. Trusted
 * addresses have to be added before a page calls, since an empty list refuses every caller.
 */
#include <corvalite/kxcommonjsapi.h>
#include <corvalite/kxwebviewcontainer.h>
#include <corvalite/kxwebviewjscontext.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonValue>
#include <QMetaMethod>

namespace {
// Longer names are no slot of ours; the bound also keeps a hostile page from making us build
// huge signatures.
const int kMaxMethodNameLength = 128;

// ASCII letters, digits and underscores, with no leading digit: "open_2" passes, "2open" and an
// empty name do not. invokeSlot() pastes the name into a signature, so a bracket or a comma must
// not get through.
bool isIdentifier(const QString &name)
{
    if (name.isEmpty() || name.size() > kMaxMethodNameLength)
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

// Replaces the whole reply, so nothing a handler wrote before the failure reaches the page.
void setError(Json::Value &result, const char *message)
{
    result = Json::Value(Json::objectValue);
    result["result"] = "error";
    result["error_msg"] = message;
}

// Makes an implied port comparable with a written one: an https address without a port and one
// ending in ":443" both give 443. Other schemes give -1 when no port is written.
int defaultPort(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http"))
        return url.port(80);
    if (scheme == QLatin1String("https"))
        return url.port(443);
    return url.port();
}

QString localFileKey(const QUrl &url)
{
    const QString path = url.toLocalFile();
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    // The canonical path resolves symbolic links but is empty for a file that does not exist. The
    // cleaned absolute path then takes its place, so "a/../b.html" and "b.html" still give one
    // key.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Schemes other than http, https and file never match, so adding such an address trusts no page.
// An address without a host or a local path matches nothing either, not even itself.
bool sameOrigin(const QUrl &trusted, const QUrl &caller)
{
    const QString scheme = trusted.scheme().toLower();
    if (scheme != caller.scheme().toLower())
        return false;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return !trusted.host().isEmpty()
            && trusted.host().compare(caller.host(), Qt::CaseInsensitive) == 0
            && defaultPort(trusted) == defaultPort(caller);
    }
    if (scheme == QLatin1String("file")) {
        const QString key = localFileKey(trusted);
        return !key.isEmpty() && key == localFileKey(caller);
    }
    return false;
}
} // namespace

KxCommonJsApi::KxCommonJsApi(KxWebViewContainer *runner, QObject *parent)
    : QObject(parent)
    , m_runner(runner)
{ }

KxCommonJsApi::~KxCommonJsApi() = default;

KxWebViewContainer *KxCommonJsApi::runner() const
{
    // Null once the container has been destroyed, because m_runner is a guarded pointer.
    return m_runner.data();
}

Json::Value KxCommonJsApi::dispatch(const QString &method, const QJsonObject &args,
                                    const QUrl &callerUrl)
{
    KxWebViewJSContext context(method, args, callerUrl);
    if (!isTrustedCaller(callerUrl)) {
        setError(context.result(), "origin not allowed");
        return context.result();
    }
    // The order is the precedence: a subclass slot named "close" is never reached from a page,
    // because handleBuiltIn() answers that name first.
    if (handleBuiltIn(context) || invokeSlot(context) || handleUnknownCall(context))
        return context.result();
    setError(context.result(), "unknown method");
    return context.result();
}

void KxCommonJsApi::addTrustedOrigin(const QUrl &address)
{
    if (!address.isValid() || address.isEmpty())
        return;
    for (const QUrl &known : qAsConst(m_trustedOrigins)) {
        if (sameOrigin(known, address) && sameOrigin(address, known))
            return;
    }
    m_trustedOrigins.append(address);
}

QList<QUrl> KxCommonJsApi::trustedOrigins() const
{
    return m_trustedOrigins;
}

bool KxCommonJsApi::isTrustedCaller(const QUrl &callerUrl) const
{
    if (!callerUrl.isValid())
        return false;
    for (const QUrl &trusted : m_trustedOrigins) {
        if (sameOrigin(trusted, callerUrl))
            return true;
    }
    return false;
}

QVariantMap KxCommonJsApi::parseContextArgs(KxWebViewJSContext &context) const
{
    return context.args().toVariantMap();
}

QObject *KxCommonJsApi::bridgeExtraObject()
{
    return extraBridgeObject();
}

bool KxCommonJsApi::handleUnknownCall(KxWebViewJSContext &context)
{
    Q_UNUSED(context)
    return false;
}

QObject *KxCommonJsApi::extraBridgeObject()
{
    return nullptr;
}

bool KxCommonJsApi::handleBuiltIn(KxWebViewJSContext &context)
{
    const QString method = context.method();
    if (method == QLatin1String("pageReady")) {
        emit pageReady();
        return true;
    }
    if (method == QLatin1String("close")) {
        emit closeRequested();
        return true;
    }
    if (method == QLatin1String("windowSizeChange")) {
        const QJsonValue width = context.args().value(QLatin1String("width"));
        const QJsonValue height = context.args().value(QLatin1String("height"));
        // Sizes beyond any screen are a page's mistake, not a request to honour.
        const double limit = 100000;
        // A missing value or a string such as "800" is refused, since only JSON numbers pass
        // isDouble(). The bounds also keep the int conversion below in range; it cuts fractions,
        // so 800.9 becomes 800.
        const auto valid = [limit](const QJsonValue &v) {
            return v.isDouble() && v.toDouble() >= 0 && v.toDouble() <= limit;
        };
        if (!valid(width) || !valid(height)) {
            setError(context.result(), "invalid size");
            // True although the size is bad: the name was recognised, and false would pass the
            // call on and lose this error message.
            return true;
        }
        emit windowSizeChange(QSize(int(width.toDouble()), int(height.toDouble())));
        return true;
    }
    return false;
}

bool KxCommonJsApi::invokeSlot(KxWebViewJSContext &context)
{
    if (!isIdentifier(context.method()))
        return false;
    const QByteArray signature = context.method().toLatin1() + "(KxWebViewJSContext&)";
    // metaObject() is virtual, so the lookup covers the slots of the most derived class as well as
    // inherited ones.
    const QMetaObject *meta = metaObject();
    const int index = meta->indexOfMethod(signature.constData());
    if (index < 0)
        return false;
    const QMetaMethod method = meta->method(index);
    // The meta-object lists signals and private slots too. Without this test a page could emit a
    // signal or run a slot the class keeps to itself; protected slots stay callable.
    if (method.access() == QMetaMethod::Private || method.methodType() == QMetaMethod::Signal
        || method.methodType() == QMetaMethod::Constructor)
        return false;
    // A direct call ends before invoke() returns, so the pointer to the caller's context stays
    // valid throughout and the reply is complete afterwards.
    return method.invoke(this, Qt::DirectConnection,
                         QGenericArgument("KxWebViewJSContext&", &context));
}
