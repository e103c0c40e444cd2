/*
 * Serves the files of one folder over HTTP from a background thread. start() checks the folder,
 * installs the request handler, binds a port and only then launches the thread, so the port is
 * known when it returns. The handler works on its own copy of the folder path and shares the
 * request counter, and does not touch the object itself. stop() undoes this in a fixed order and
 * also runs at the start of start() and on destruction.
 */
#include "kdemopictureserver.h"

#include "kdemologging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <chrono>
#include <httplib.h>

namespace {
struct ContentType
{
    const char *suffix;
    const char *type;
};
// Suffixes are lower case and without a dot, as contentType() compares them.
const ContentType kContentTypes[] = {
    { "png", "image/png" },         { "gif", "image/gif" },
    { "jpg", "image/jpeg" },        { "jpeg", "image/jpeg" },
    { "svg", "image/svg+xml" },     { "html", "text/html; charset=utf-8" },
    { "json", "application/json" },
};
} // namespace

// Created once and not reset by start() or stop(), so the count runs on across restarts.
KDemoPictureServer::KDemoPictureServer()
    : m_requests(std::make_shared<std::atomic<int>>(0))
{ }

KDemoPictureServer::~KDemoPictureServer()
{
    // Destroying a std::thread that is still joinable would terminate the program.
    stop();
}

bool KDemoPictureServer::isServableName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    // The pattern allows dots after the first character, so "a..b" needs this separate test to be
    // refused.
    return name.size() <= 200 && pattern.match(name).hasMatch()
        && !name.contains(QLatin1String(".."));
}

const char *KDemoPictureServer::contentType(const QString &name)
{
    // Only the part after the last dot counts, in any case: "tip.small.PNG" is image/png.
    const QString suffix = QFileInfo(name).suffix().toLower();
    for (const ContentType &entry : kContentTypes) {
        if (suffix == QLatin1String(entry.suffix))
            return entry.type;
    }
    return "application/octet-stream";
}

bool KDemoPictureServer::start(const QString &folder, QString *error)
{
    // Runs before the folder is checked, so a failed start also ends the server that ran before.
    stop();
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable()) {
        if (error)
            *error = QStringLiteral("%1: picture folder not found or unreadable").arg(folder);
        return false;
    }
    m_folder = info.canonicalFilePath();
    m_server = std::make_unique<httplib::Server>();
    const QString root = m_folder;
    auto requests = m_requests;
    // The route matches a single path segment, and its capture is the file name.
    m_server->Get(R"(/([^/]+))",
                  [root, requests](const httplib::Request &req, httplib::Response &res) {
                      // Counted before the checks, so refused and missing names are included in
                      // requestCount().
                      ++*requests;
                      const QString name = QString::fromStdString(req.matches[1].str());
                      if (!isServableName(name)) {
                          qCDebug(lcDemoPictures) << "refused name" << name;
                          res.status = 404;
                          return;
                      }
                      QFile file(QDir(root).filePath(name));
                      if (!file.open(QIODevice::ReadOnly)) {
                          qCDebug(lcDemoPictures) << "not found" << name;
                          res.status = 404;
                          return;
                      }
                      // The whole file is held in memory for the reply.
                      const QByteArray data = file.readAll();
                      res.set_content(data.constData(), size_t(data.size()), contentType(name));
                  });
    const int port = m_server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        m_server.reset();
        if (error)
            *error = QStringLiteral("picture server could not bind a port on 127.0.0.1");
        return false;
    }
    m_port = port;
    // The raw pointer stays valid for the thread, because stop() joins it before the server is
    // destroyed.
    httplib::Server *server = m_server.get();
    m_thread = std::thread([server] { server->listen_after_bind(); });
    // stop() only reaches a server whose accept loop runs; one stopped before would keep the
    // thread waiting for ever. Connections made meanwhile wait in the bound socket's queue.
    for (int i = 0; i < 5000 && !server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void KDemoPictureServer::stop()
{
    // The order matters: stopping makes the accept loop return, the join waits for that, and only
    // then may the server go. On an idle object each step does nothing.
    if (m_server)
        m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    m_server.reset();
    m_port = 0;
}

bool KDemoPictureServer::isRunning() const
{
    return m_server != nullptr && m_port > 0;
}

int KDemoPictureServer::port() const
{
    return m_port;
}

QString KDemoPictureServer::baseUrl() const
{
    return isRunning() ? QStringLiteral("http://127.0.0.1:%1").arg(m_port) : QString();
}

int KDemoPictureServer::requestCount() const
{
    return m_requests->load();
}
