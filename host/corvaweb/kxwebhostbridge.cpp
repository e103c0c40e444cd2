/*
 * Checks a page's call, dispatches it to the API and converts the reply to JSON. Refusals are
 * ordinary replies too, with "result" set to "error" and the reason in "error_msg".
 */
#include "kxwebhostbridge.h"

#include "kxjsonreply.h"
#include "kxwebengineview.h"

#include <corvalite/kxcommonjsapi.h>

namespace {
QJsonObject errorReply(const QString &message)
{
    return QJsonObject { { QStringLiteral("result"), QStringLiteral("error") },
                         { QStringLiteral("error_msg"), message } };
}
} // namespace

KxWebHostBridge::KxWebHostBridge(KxWebEngineView *view)
    : QObject(view)
    , m_view(view)
{ }

void KxWebHostBridge::setJsApi(KxCommonJsApi *api)
{
    m_api = api;
}

QJsonObject KxWebHostBridge::call(const QJsonValue &method, const QJsonValue &args)
{
    // Also true once the API object has been destroyed, as the pointer is guarded.
    if (!m_api)
        return errorReply(QStringLiteral("no api"));
    if (!method.isString())
        return errorReply(QStringLiteral("method must be a string"));
    // Missing or null args pass and become an empty object; an array such as [1] is refused.
    if (!args.isObject() && !args.isUndefined() && !args.isNull())
        return errorReply(QStringLiteral("args must be an object"));
    return KxJsonReply::toObject(
        m_api->dispatch(method.toString(), args.toObject(), m_view->documentUrl()));
}
