#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// A loopback HTTP server that misbehaves on purpose, one way per path, each on a connection
// of its own that it closes after answering:
// - "/silent": reads the request and never answers;
// - "/drip": a 200 promising 4096 bytes, then one byte every 200 ms;
// - "/reset": reads the request and resets the connection;
// - "/hugelength": a 200 announcing 5 GiB, sixteen bytes, then nothing more;
// - "/hugebody": a 200 without a length, streaming bytes until the client goes away;
// - "/redirect": 302 back to itself; "/moved": 302 to "/picture.png";
// - "/notfound": 404 with a body; "/empty": 200 with no body;
// - "/page.png": an HTML page served as image/png; "/picture.png": setPicture()'s bytes.
// It counts connections opened and ended and the bytes streamed on "/hugebody", so a test can
// wait until the client has let go and see how much a client took before it stopped reading.
class FaultServer
{
public:
    FaultServer();
    ~FaultServer();

    bool start();
    void stop();

    QString url(const QString &path) const;
    void setPicture(const QByteArray &bytes);

    int connectionsOpened() const;
    int connectionsEnded() const;
    qint64 bytesStreamed() const;

    static QByteArray pageBody();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
