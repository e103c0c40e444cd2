#include "kxwebheaderinterceptor.h"

#include <QCoreApplication>

KxWebHeaderInterceptor::KxWebHeaderInterceptor(QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , m_application(QCoreApplication::applicationName().toUtf8())
{ }

void KxWebHeaderInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // Runs on the engine's IO thread: only the copy made at construction is read here.
    info.setHttpHeader("X-Corva-App", m_application);
}
