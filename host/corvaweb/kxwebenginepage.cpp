/*
 * Hooks into the engine's page to note where the main frame is heading, route new-window requests
 * and log console messages. The view reads navigationUrl() after a failed load to name the address
 * that failed.
 */
#include "kxwebenginepage.h"

#include <corvalite/kxloggerlite.h>

KxWebEnginePage::KxWebEnginePage(QWebEngineProfile *profile, int linkClickPolicy, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_linkClickPolicy(linkClickPolicy)
{ }

QUrl KxWebEnginePage::navigationUrl() const
{
    return m_navigationUrl;
}

bool KxWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type,
                                              bool isMainFrame)
{
    // Frames inside the page also come through here and must not overwrite the main frame's
    // address.
    if (isMainFrame)
        m_navigationUrl = url;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage *KxWebEnginePage::createWindow(WebWindowType type)
{
    // Returning this page makes the target replace the current document; null drops the request.
    Q_UNUSED(type)
    return m_linkClickPolicy == 1 ? this : nullptr;
}

void KxWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                               const QString &message, int lineNumber,
                                               const QString &sourceID)
{
    if (level == InfoMessageLevel)
        return;
    KxLoggerLite::writeInfo(
        QStringLiteral("corvaweb"),
        QStringLiteral("page %1:%2: %3").arg(sourceID).arg(lineNumber).arg(message.left(2000)));
}
