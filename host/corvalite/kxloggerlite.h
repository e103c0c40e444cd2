#pragma once

#include <corvalite/corvalite_global.h>

#include <QString>

#include <string>

// The host log: one line per call, "yyyy-MM-dd HH:mm:ss.zzz [module] text" with the local time,
// appended to the log file. Line breaks in the text are written as "\n" so one call stays one
// line. Safe from any thread and process.
class CORVALITE_EXPORT KxLoggerLite
{
public:
    static void writeInfo(const std::wstring &module, const std::wstring &text);
    static void writeInfo(const QString &module, const QString &text);

    // Default: <officeHome>/logs/host.log. An empty path restores the default.
    static QString logFilePath();
    static void setLogFilePath(const QString &path);

    // Also echo every line to standard error (off by default).
    static void setEchoToStderr(bool echo);
};
