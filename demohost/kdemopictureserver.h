#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

// The demo's picture server: plain HTTP on 127.0.0.1 with a port the system picks, serving the
// files of one folder (tip pictures and their pages) by name, so the picture URLs of the example
// records really download and cache. Only file names of the folder itself are served; anything
// with a path separator or a leading dot is refused.
class KDemoPictureServer
{
public:
    KDemoPictureServer();
    ~KDemoPictureServer();
    KDemoPictureServer(const KDemoPictureServer &) = delete;
    KDemoPictureServer &operator=(const KDemoPictureServer &) = delete;

    // Starts serving folder; false with error set when the folder is missing or no port binds.
    bool start(const QString &folder, QString *error);
    void stop();

    bool isRunning() const;
    int port() const;
    // "http://127.0.0.1:<port>", the text that "${pictureServer}" in record files stands for.
    QString baseUrl() const;
    int requestCount() const;

    // Whether name may be served: a plain file name of letters, digits, '-', '_' and '.', not
    // starting with a dot.
    static bool isServableName(const QString &name);
    static const char *contentType(const QString &name);

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    QString m_folder;
    int m_port = 0;
    std::shared_ptr<std::atomic<int>> m_requests;
};
