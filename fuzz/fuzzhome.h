#pragma once

// What every fuzz target needs before its first input: an application object, a host home in
// a temporary folder (never the user's own), and quiet Qt messages, since the parsers log
// every rejection and the log would cost more than the parsing.

#include <corvalite/kdirs.h>
#include <corvalite/kxloggerlite.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzhome {

inline void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::abort();
    }
}

// Sets up the temporary host home; the folder lives as long as the process.
inline QString setUp()
{
    qInstallMessageHandler(quietMessages);
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/er-fuzz-home-XXXXXX"));
    if (!home.isValid()) {
        std::fprintf(stderr, "cannot create a temporary host home\n");
        std::abort();
    }
    // ER_FUZZ_KEEP_HOME keeps the folder, to look at what a replayed input left there.
    home.setAutoRemove(!qEnvironmentVariableIsSet("ER_FUZZ_KEEP_HOME"));
    dirs::setOfficeHome(home.path());
    KxLoggerLite::setLogFilePath(home.filePath(QStringLiteral("host.log")));
    return home.path();
}

// The host log gains a line per rejection; keep it from filling the disk over a long run.
inline void trimLog()
{
    static unsigned calls = 0;
    if (++calls % 4096 == 0)
        QFile::resize(KxLoggerLite::logFilePath(), 0);
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

// A broken property: report it the way a sanitizer would, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__,          \
                         __LINE__);                                                                \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

} // namespace fuzzhome
