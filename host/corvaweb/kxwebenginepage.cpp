/*
 * Answers two callbacks of the engine: new-window requests, decided by the link click policy, and
 * console messages, filtered by level.
 */
#include "kxwebenginepage.h"

#include <corvalite/kxloggerlite.h>

KxWebEnginePage::KxWebEnginePage(QWebEngineProfile *profile, int linkClickPolicy, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_linkClickPolicy(linkClickPolicy)
{ }

QWebEnginePage *KxWebEnginePage::createWindow(WebWindowType type)
{
    // Returning the page itself opens the link in place of the current document; nullptr drops the
    // request.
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
