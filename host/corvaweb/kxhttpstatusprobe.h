#pragma once

#include <QObject>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

// The HTTP status of an address, asked with a HEAD request after the view loaded it: the view
// itself does not tell. Redirects are followed; no answer within the timeout gives 0.
class KxHttpStatusProbe : public QObject
{
    Q_OBJECT
public:
    explicit KxHttpStatusProbe(QObject *parent = nullptr);

    static constexpr int kTimeoutMs = 5000;

    // done runs on this thread, unless receiver is destroyed first.
    void probe(const QUrl &url, QObject *receiver, std::function<void(int)> done);

private:
    QNetworkAccessManager *m_network;
};
