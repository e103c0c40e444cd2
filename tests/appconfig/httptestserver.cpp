/*
 * Answers test requests through an httplib server on one port and hangs up on clients at a second,
 * raw socket port. Each request is recorded by path before it is answered, and the getters read
 * those records from the test's thread. One mutex guards the records, the registered contents and
 * the release flag of the slow path, since handlers run on the library's threads. start() must
 * succeed before the URLs are of use, and stop() frees a waiting slow handler before it joins
 * anything.
 */
#include "httptestserver.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

struct HttpTestServer::Private
{
    httplib::Server server;
    std::thread serverThread;
    int port = 0;

    int closerSocket = -1;
    int closerPort = 0;
    std::thread closerThread;

    mutable std::mutex mutex;
    // The bytes first, then their content type.
    std::map<std::string, std::pair<std::string, std::string>> contents;
    std::map<std::string, int> statuses;
    std::string fallback;
    bool hasFallback = false;
    std::map<std::string, int> counts;
    std::map<std::string, std::multimap<std::string, std::string>> headers;
    std::map<std::string, std::string> bodies;
    int total = 0;

    std::condition_variable slowCondition;
    bool slowReleased = false;
    std::atomic<bool> slowDone { false };

    // Locks only for its own duration, because the GET handler afterwards locks the same mutex,
    // which is not recursive. Counts add up, while headers and body are replaced, so the getters
    // report the latest request to a path.
    void record(const httplib::Request &request)
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++counts[request.path];
        ++total;
        auto &stored = headers[request.path];
        stored.clear();
        for (const auto &header : request.headers)
            stored.emplace(header.first, header.second);
        bodies[request.path] = request.body;
    }

    bool startCloser()
    {
        closerSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (closerSocket < 0)
            return false;
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(closerSocket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
            || ::listen(closerSocket, 8) != 0)
            return false;
        socklen_t length = sizeof(address);
        ::getsockname(closerSocket, reinterpret_cast<sockaddr *>(&address), &length);
        closerPort = ntohs(address.sin_port);
        // The thread keeps its own copy of the descriptor, because stop() sets closerSocket to -1
        // while the thread may still be running.
        const int listening = closerSocket;
        closerThread = std::thread([listening] {
            for (;;) {
                const int client = ::accept(listening, nullptr, nullptr);
                // accept() fails once stop() has shut the listening socket down, and that ends the
                // thread.
                if (client < 0)
                    return;
                char buffer[1024];
                (void)::recv(client, buffer, sizeof(buffer), 0);
                ::close(client);
            }
        });
        return true;
    }
};

HttpTestServer::HttpTestServer()
    : d(new Private)
{
    d->server.Get(".*", [this](const httplib::Request &request, httplib::Response &response) {
        d->record(request);
        // The fixed paths are tested first, so content registered under one of their names is not
        // served.
        if (request.path == "/notfound") {
            response.status = 404;
            response.set_content(notFoundBody().toStdString(), "text/plain");
            return;
        }
        if (request.path == "/empty") {
            response.status = 200;
            return;
        }
        if (request.path == "/slow") {
            std::unique_lock<std::mutex> lock(d->mutex);
            // Waiting gives the mutex up, so other requests and the getters can go on meanwhile.
            // The release is never taken back: after it, later requests to this path are answered
            // at once.
            d->slowCondition.wait_for(lock, std::chrono::seconds(20),
                                      [this] { return d->slowReleased; });
            lock.unlock();
            response.status = 200;
            response.set_content(slowBody().toStdString(), "text/plain");
            d->slowDone = true;
            return;
        }
        std::lock_guard<std::mutex> lock(d->mutex);
        const auto it = d->contents.find(request.path);
        // A status set for a path without content is not looked at: such a path gets the fallback
        // with 200, or a bare 404.
        if (it == d->contents.end()) {
            response.status = d->hasFallback ? 200 : 404;
            if (d->hasFallback)
                response.set_content(d->fallback, "application/octet-stream");
            return;
        }
        const auto status = d->statuses.find(request.path);
        response.status = status == d->statuses.end() ? 200 : status->second;
        response.set_content(it->second.first, it->second.second.c_str());
    });
    d->server.Post(".*", [this](const httplib::Request &request, httplib::Response &response) {
        d->record(request);
        response.status = 200;
        response.set_content("posted", "text/plain");
    });
}

HttpTestServer::~HttpTestServer()
{
    stop();
}

bool HttpTestServer::start()
{
    // One request per connection: an idle kept-alive connection would hold stop() for the
    // server's keep-alive timeout.
    d->server.set_keep_alive_max_count(1);
    // Binding here, before the thread starts, makes the port known to url(); the thread then only
    // runs the blocking accept loop.
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        return false;
    d->serverThread = std::thread([this] { d->server.listen_after_bind(); });
    // stop() only reaches a server that has entered its accept loop.
    for (int i = 0; i < 5000 && !d->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!d->server.is_running())
        return false;
    return d->startCloser();
}

void HttpTestServer::stop()
{
    // This comes first because joining the server thread would otherwise wait for a handler held
    // in "/slow", for up to 20 seconds. The checks below let stop() run again, as it does when the
    // destructor follows an explicit call.
    releaseSlow();
    if (d->serverThread.joinable()) {
        d->server.stop();
        d->serverThread.join();
    }
    if (d->closerSocket >= 0) {
        ::shutdown(d->closerSocket, SHUT_RDWR);
        ::close(d->closerSocket);
        d->closerSocket = -1;
    }
    if (d->closerThread.joinable())
        d->closerThread.join();
}

QString HttpTestServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(d->port).arg(path);
}

QString HttpTestServer::closedUrl() const
{
    // The path plays no part, since the closing thread never looks at what it receives.
    return QStringLiteral("http://127.0.0.1:%1/closed").arg(d->closerPort);
}

void HttpTestServer::setContent(const QString &path, const QByteArray &bytes,
                                const QByteArray &contentType)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->contents[path.toStdString()] = { bytes.toStdString(), contentType.toStdString() };
}

void HttpTestServer::setStatus(const QString &path, int status)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->statuses[path.toStdString()] = status;
}

void HttpTestServer::setFallbackContent(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->fallback = bytes.toStdString();
    d->hasFallback = true;
}

int HttpTestServer::requestCount(const QString &path) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const auto it = d->counts.find(path.toStdString());
    return it == d->counts.end() ? 0 : it->second;
}

int HttpTestServer::totalRequests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->total;
}

QByteArray HttpTestServer::lastHeader(const QString &path, const QByteArray &name) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const auto it = d->headers.find(path.toStdString());
    if (it == d->headers.end())
        return QByteArray();
    // The stored map compares names byte by byte, so the name must be spelled as the client sent
    // it, including upper and lower case. Of several headers with one name, a single value is
    // returned.
    const auto header = it->second.find(name.toStdString());
    return header == it->second.end() ? QByteArray() : QByteArray::fromStdString(header->second);
}

QByteArray HttpTestServer::lastBody(const QString &path) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const auto it = d->bodies.find(path.toStdString());
    return it == d->bodies.end() ? QByteArray() : QByteArray::fromStdString(it->second);
}

void HttpTestServer::releaseSlow()
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // Set under the mutex, so the slow handler cannot miss the change between testing the flag
        // and going to sleep.
        d->slowReleased = true;
    }
    d->slowCondition.notify_all();
}

bool HttpTestServer::slowAnswered() const
{
    return d->slowDone;
}

QByteArray HttpTestServer::slowBody()
{
    return QByteArrayLiteral("late answer");
}

QByteArray HttpTestServer::notFoundBody()
{
    return QByteArrayLiteral("no such picture here");
}
