#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <memory>

// A real HTTP server on 127.0.0.1 for the tests, on a port of the system's choosing, with:
// - GET of any path registered with setContent (200 and the bytes),
// - "/notfound": 404 with a body, "/empty": 200 with no body,
// - "/slow": answers only after releaseSlow() (or after 20 s), for timeouts,
// - POST of any path: 200 "posted", keeping the body,
// and a second port whose connections are closed without any reply (closedUrl()).
// Every request is counted by path on the server side.
class HttpTestServer
{
public:
    HttpTestServer();
    ~HttpTestServer();

    bool start();
    void stop();

    QString url(const QString &path) const;
    QString closedUrl() const;

    void setContent(const QString &path, const QByteArray &bytes,
                    const QByteArray &contentType = "application/octet-stream");
    // The status a path registered with setContent answers with instead of 200.
    void setStatus(const QString &path, int status);

    // Served with 200 for any GET path that has no content of its own (else 404).
    void setFallbackContent(const QByteArray &bytes);

    int requestCount(const QString &path) const;
    int totalRequests() const;
    QByteArray lastHeader(const QString &path, const QByteArray &name) const;
    QByteArray lastBody(const QString &path) const;

    void releaseSlow();
    // True once the slow handler has written its late answer.
    bool slowAnswered() const;

    static QByteArray slowBody();
    static QByteArray notFoundBody();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
