#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Adds "X-Corva-App: <application name>" to every request of one page.
class KxWebHeaderInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    explicit KxWebHeaderInterceptor(QObject *parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    QByteArray m_application;
};
