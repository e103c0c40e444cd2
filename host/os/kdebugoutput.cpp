/*
 * Writes a text and a newline to the platform's debug channel.
 */
#include <os/kdebugoutput.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#endif

void KDebugOutput::write(const QString &text)
{
#ifdef _WIN32
    const QString line = text + QLatin1Char('\n');
    OutputDebugStringW(reinterpret_cast<const wchar_t *>(line.utf16()));
#else
    const QByteArray line = text.toLocal8Bit() + '\n';
    // Text and newline go out in one call, then are flushed.
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
#endif
}
