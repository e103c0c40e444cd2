/*
 * Loads the web-engine module on first use and remembers the outcome. backend() finds the file
 * through moduleFilePath(), resolves the entry point, calls it once and keeps either the backend
 * or an error text in a single static state. Later calls only read that state.
 */
#include "kxwebbackendloader.h"

#include <corvalite/kxloggerlite.h>
#include <corvalite/kxwebbackend.h>
#include <os/kmodulepath.h>

#include <QFileInfo>
#include <QLibrary>

namespace {
struct LoadState
{
    bool tried = false;
    QLibrary *library = nullptr; // never deleted, like the module it keeps loaded
    KxWebBackend *backend = nullptr;
    QString error;
};

LoadState &state()
{
    static LoadState s;
    return s;
}

QString moduleFileName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("corvaweb.dll");
#elif defined(Q_OS_DARWIN)
    return QStringLiteral("libcorvaweb.dylib");
#else
    return QStringLiteral("libcorvaweb.so");
#endif
}
} // namespace

QString KxWebBackendLoader::moduleFilePath()
{
    const QString configured = qEnvironmentVariable("CORVA_WEB_MODULE");
    if (!configured.isEmpty())
        return configured;
    // The address of a function compiled into this library leads to the library's own file, so the
    // module is looked for in the same folder, wherever the program was started from.
    const QString own = KModulePath::ofAddress(reinterpret_cast<const void *>(&moduleFileName));
    // Without a known folder the bare file name leaves the search to the system's library lookup.
    if (own.isEmpty())
        return moduleFileName();
    return QFileInfo(own).absolutePath() + QLatin1Char('/') + moduleFileName();
}

KxWebBackend *KxWebBackendLoader::backend(QString *error)
{
    LoadState &s = state();
    if (!s.tried) {
        // Set before the attempt, so a failure is final too: a module put in place later is not
        // noticed until the process restarts.
        s.tried = true;
        const QString path = moduleFilePath();
        auto *library = new QLibrary(path);
        s.library = library;
        if (!library->load()) {
            s.error = QStringLiteral("web module not loaded: ") + library->errorString();
        } else if (auto entry
                   = reinterpret_cast<KxWebBackendEntry>(library->resolve(KX_WEB_BACKEND_ENTRY))) {
            s.backend = entry();
            if (!s.backend)
                s.error = QStringLiteral("web engine did not start: ") + path;
        } else {
            s.error = QStringLiteral("web module without entry point: ") + path;
        }
        // Deliberately never unloaded or deleted (see the class comment).
        if (s.backend)
            KxLoggerLite::writeInfo(QStringLiteral("corvalite"),
                                    QStringLiteral("web module loaded: ") + path);
        else
            KxLoggerLite::writeInfo(QStringLiteral("corvalite"), s.error);
    }
    // Written on success as well, where it clears the caller's string to empty.
    if (error)
        *error = s.error;
    return s.backend;
}
