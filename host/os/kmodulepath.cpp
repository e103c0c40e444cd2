/*
 * Asks the platform's loader which module holds an address and returns that module's path, or an
 * empty string when a step fails.
 */
#include <os/kmodulepath.h>

#include <QDir>

#ifdef _WIN32
#include <vector>
#include <windows.h>
#else
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#endif

QString KModulePath::ofAddress(const void *address)
{
    if (!address)
        return {};
#ifdef _WIN32
    HMODULE module = nullptr;
    // The reference count stays unchanged, so there is no handle to free.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
                                | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
        return {};
    // Paths may exceed MAX_PATH; grow until the name fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return {};
        // A cut-off name returns the full buffer size, so only a smaller length is complete. Sizes
        // run 260, 520, 1040 and so on up to 33280, the last one tried.
        if (length < buffer.size())
            return QDir::cleanPath(QString::fromWCharArray(buffer.data(), int(length)));
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
#else
    Dl_info info {};
    if (!dladdr(address, &info) || !info.dli_fname || !*info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    // Resolves symbolic links and relative parts; fails when the file no longer exists.
    if (!realpath(info.dli_fname, resolved))
        return {};
    return QString::fromLocal8Bit(resolved);
#endif
}
