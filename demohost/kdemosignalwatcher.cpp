/*
 * Carries a POSIX signal into the event loop through a socket pair: the handler writes the number
 * as one byte, and a notifier on the other end reads it and emits quitRequested().
 */
#include "kdemosignalwatcher.h"

#include <QSocketNotifier>

#if !defined(_WIN32)
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The handler writes to the first and the notifier reads from the second; -1 means not created
// yet. They are global because a signal handler gets no object.
int g_signalSockets[2] = { -1, -1 };

extern "C" void onPosixSignal(int signalNumber)
{
    // Only async-signal-safe work here: hand the number to the event loop.
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_signalSockets[0], &byte, 1);
}
} // namespace
#endif

KDemoSignalWatcher::KDemoSignalWatcher(QObject *parent)
    : QObject(parent)
{
#if !defined(_WIN32)
    // A later watcher reuses the pair. If it cannot be created, the signals keep their present
    // handling.
    if (g_signalSockets[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalSockets) != 0)
        return;
    m_notifier = new QSocketNotifier(g_signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        if (::read(g_signalSockets[1], &byte, 1) == 1)
            emit quitRequested(byte);
    });
    struct sigaction action = {};
    action.sa_handler = onPosixSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
#endif
}

KDemoSignalWatcher::~KDemoSignalWatcher()
{
#if !defined(_WIN32)
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
#endif
}
