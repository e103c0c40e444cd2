/*
 * Turns each message into one time-stamped UTF-8 line and appends it to the log, opening the file
 * anew for every call. One mutex guards the path and the echo flag and is held through the write,
 * so threads take turns. If the file cannot be opened, the caller is not told, and the line goes
 * only to standard error when echo is on.
 */
#include "corvalite/kxloggerlite.h"

#include <corvalite/kdirs.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

namespace {
QMutex s_logMutex;
QString s_logFilePath;
bool s_echo = false;
} // namespace

void KxLoggerLite::writeInfo(const std::wstring &module, const std::wstring &text)
{
    writeInfo(QString::fromStdWString(module), QString::fromStdWString(text));
}

void KxLoggerLite::writeInfo(const QString &module, const QString &text)
{
    QString body = text;
    // Backslashes are doubled first; done last, this would also double those added for line
    // breaks. A real line break ends up as \n and a typed backslash followed by n as \\n, so the
    // two stay distinct.
    body.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    body.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    body.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    // Fetched before locking: logFilePath() takes the same non-recursive mutex and would deadlock
    // below.
    const QString path = logFilePath();
    QMutexLocker lock(&s_logMutex);
    // Stamped under the lock, so that the lines of one process stay in the order of their
    // times.
    const QString time
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const QByteArray line
        = (time + QLatin1String(" [") + module + QLatin1String("] ") + body).toUtf8() + '\n';
    // Repeated for each line, so a log folder removed meanwhile is made again.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Append mode: each line is one write, so lines of several processes do not interleave.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line);
    if (s_echo) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
    }
}

QString KxLoggerLite::logFilePath()
{
    {
        QMutexLocker lock(&s_logMutex);
        if (!s_logFilePath.isEmpty())
            return s_logFilePath;
    }
    return dirs::officeHome() + QStringLiteral("/logs/host.log");
}

void KxLoggerLite::setLogFilePath(const QString &path)
{
    QMutexLocker lock(&s_logMutex);
    s_logFilePath = path;
}

void KxLoggerLite::setEchoToStderr(bool echo)
{
    QMutexLocker lock(&s_logMutex);
    s_echo = echo;
}
