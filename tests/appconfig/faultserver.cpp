/*
 * Accepts loopback connections on one thread and answers each on a thread of its own, where the
 * request path picks the fault to play. start() must succeed before url() gives a usable address.
 * Waiting connection threads look at a shared stopping flag, and stop() sets it, shuts the sockets
 * down to wake blocked calls, and joins the threads. One mutex guards the picture and the lists of
 * connections, while the counters are atomics that a test can read at any time.
 */
#include "faultserver.h"

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Longest single wait in the polling loops that use it, and so about how long they take to notice
// stopping.
constexpr int PollMs = 50;

// send() may take only part of the data, so it is repeated from where it stopped. MSG_NOSIGNAL
// turns a vanished client into a false result instead of a SIGPIPE that would end the test
// process.
bool sendAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

bool sendText(int fd, const std::string &text)
{
    return sendAll(fd, text.data(), text.size());
}

std::string reply(const char *status, const char *type, const std::string &body)
{
    return std::string("HTTP/1.1 ") + status + "\r\nContent-Type: " + type + "\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

struct FaultServer::Private
{
    int listener = -1;
    int port = 0;
    std::thread acceptThread;
    std::atomic<bool> stopping { false };

    std::mutex mutex;
    // Finished threads stay here, still joinable, until stop() joins them.
    std::vector<std::thread> connections;
    // Open client sockets, for stop() to shut down. serve() sets its slot to -1 before closing, so
    // stop() cannot hit a descriptor number that has since been reused.
    std::vector<int> clients;
    std::string picture;

    std::atomic<int> opened { 0 };
    std::atomic<int> ended { 0 };
    std::atomic<qint64> streamed { 0 };

    // Waits up to ms for the client to send more or go away; false once it has gone (or the
    // server stops).
    bool clientStillThere(int fd, int ms)
    {
        pollfd entry { fd, POLLIN, 0 };
        const int ready = ::poll(&entry, 1, ms);
        if (stopping)
            return false;
        // A timeout means the client is silent but still connected.
        if (ready <= 0)
            return true;
        char buffer[512];
        // recv() gives 0 once the client has closed. Bytes that do arrive are thrown away and only
        // prove it is there.
        return ::recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT) > 0;
    }

    void holdUntilClientGoes(int fd)
    {
        while (clientStillThere(fd, PollMs)) { }
    }

    std::string readRequestPath(int fd)
    {
        std::string request;
        char buffer[1024];
        // Reads up to the blank line that ends the headers; the size limit stops a request that
        // never ends.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd entry { fd, POLLIN, 0 };
            if (::poll(&entry, 1, PollMs) == 0) {
                if (stopping)
                    return {};
                continue;
            }
            const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return {};
            request.append(buffer, size_t(got));
        }
        // For "GET /drip HTTP/1.1" the spaces are at 3 and 9, so substr(4, 5) gives "/drip".
        const size_t start = request.find(' ');
        const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        return end == std::string::npos ? std::string()
                                        : request.substr(start + 1, end - start - 1);
    }

    void serve(int fd)
    {
        const std::string path = readRequestPath(fd);
        if (path == "/silent") {
            holdUntilClientGoes(fd);
        } else if (path == "/drip") {
            if (sendText(fd,
                         "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: "
                         "4096\r\nConnection: close\r\n\r\n")) {
                // The wait for the client doubles as the pause between bytes. All 4096 would take
                // over 13 minutes, far beyond a client's timeout of some seconds.
                for (int i = 0; i < 4096 && sendText(fd, "x") && clientStillThere(fd, 200); ++i) { }
            }
        } else if (path == "/reset") {
            // Lingering switched on with a time of zero makes close() send a reset instead of an
            // orderly end.
            linger hard { 1, 0 };
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
        } else if (path == "/hugelength") {
            // 5368709120 is 5 * 2^30, more than 32 bits can hold.
            if (sendText(fd,
                         "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: "
                         "5368709120\r\nConnection: close\r\n\r\n0123456789abcdef"))
                holdUntilClientGoes(fd);
        } else if (path == "/hugebody") {
            if (sendText(fd,
                         "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: "
                         "close\r\n\r\n")) {
                const std::string chunk(64 * 1024, 'z');
                // A chunk counts once the kernel has taken all of it, so the total is a multiple
                // of 65536 and can include bytes still in socket buffers.
                while (!stopping && sendAll(fd, chunk.data(), chunk.size()))
                    streamed += qint64(chunk.size());
            }
        } else if (path == "/redirect") {
            sendText(fd,
                     "HTTP/1.1 302 Found\r\nLocation: /redirect\r\nContent-Length: "
                     "0\r\nConnection: close\r\n\r\n");
        } else if (path == "/moved") {
            sendText(fd,
                     "HTTP/1.1 302 Found\r\nLocation: /picture.png\r\nContent-Length: "
                     "0\r\nConnection: close\r\n\r\n");
        } else if (path == "/notfound") {
            sendText(fd, reply("404 Not Found", "text/plain", "no such picture here"));
        } else if (path == "/empty") {
            sendText(fd, reply("200 OK", "image/png", std::string()));
        } else if (path == "/page.png") {
            sendText(fd, reply("200 OK", "image/png", pageBody().toStdString()));
        } else if (path == "/picture.png") {
            std::string body;
            {
                // Copied under the mutex and sent without it, so a slow client cannot block
                // setPicture() or other connections.
                std::lock_guard<std::mutex> lock(mutex);
                body = picture;
            }
            sendText(fd, reply("200 OK", "image/png", body));
        } else {
            // An empty path, from a client that left before finishing its request, ends here too;
            // the result of the send is ignored.
            sendText(fd, reply("404 Not Found", "text/plain", "unknown"));
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (int &client : clients) {
                if (client == fd)
                    client = -1;
            }
        }
        ::close(fd);
        // Counted after close(), so a test that sees the number rise knows the socket is closed.
        ++ended;
    }

    void acceptLoop()
    {
        for (;;) {
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0)
                return;
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) {
                ::close(fd);
                return;
            }
            ++opened;
            // Listed before its thread starts, so serve() is sure to find the slot it has to
            // clear.
            clients.push_back(fd);
            connections.emplace_back([this, fd] { serve(fd); });
        }
    }
};

FaultServer::FaultServer()
    : d(new Private)
{ }

FaultServer::~FaultServer()
{
    stop();
}

bool FaultServer::start()
{
    d->listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (d->listener < 0)
        return false;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    // The port stays 0, which lets the system pick a free one; getsockname() below reads back
    // which.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(d->listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || ::listen(d->listener, 16) != 0)
        return false;
    socklen_t length = sizeof(address);
    ::getsockname(d->listener, reinterpret_cast<sockaddr *>(&address), &length);
    d->port = ntohs(address.sin_port);
    d->acceptThread = std::thread([this] { d->acceptLoop(); });
    return true;
}

void FaultServer::stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit stop().
    if (d->listener < 0)
        return;
    // Set before the shutdown, so that threads woken by it already see the flag.
    d->stopping = true;
    ::shutdown(d->listener, SHUT_RDWR);
    if (d->acceptThread.joinable())
        d->acceptThread.join();
    ::close(d->listener);
    d->listener = -1;
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        for (int client : d->clients) {
            if (client >= 0)
                ::shutdown(client, SHUT_RDWR);
        }
        // Taken out under the mutex but joined without it: serve() needs the mutex to clear its
        // slot, and joining while holding it would deadlock.
        connections.swap(d->connections);
    }
    for (std::thread &connection : connections)
        connection.join();
}

QString FaultServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(d->port).arg(path);
}

void FaultServer::setPicture(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->picture = bytes.toStdString();
}

int FaultServer::connectionsOpened() const
{
    return d->opened;
}

int FaultServer::connectionsEnded() const
{
    return d->ended;
}

qint64 FaultServer::bytesStreamed() const
{
    return d->streamed;
}

QByteArray FaultServer::pageBody()
{
    return QByteArrayLiteral("<!DOCTYPE html><html><head><title>Sign in</title></head>"
                             "<body><p>Please sign in to continue.</p></body></html>");
}
