#include "entry/vezuzedorudedmodulepin.h"

#include <atomic>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace vezuzedoruded {

namespace {

// Any object of this module will do: the system maps its address to the module.
const char moduleAnchor = 0;

bool pinModuleOf(const void *address)
{
#ifdef _WIN32
    HMODULE module = nullptr;
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
                                  | GET_MODULE_HANDLE_EX_FLAG_PIN,
                              static_cast<LPCWSTR>(address), &module)
        != 0;
#else
    Dl_info info {};
    if (!dladdr(address, &info) || !info.dli_fname || !*info.dli_fname)
        return false;
    // Opening the loaded module again with RTLD_NODELETE marks it for good; the extra
    // reference is given back at once, the mark stays. The main program (the add-in's objects
    // linked into a test) is not found this way and needs no pin.
    void *handle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
#endif
}

} // namespace

bool pinModule()
{
    static std::once_flag once;
    static std::atomic<bool> pinned { false };
    std::call_once(once, [] { pinned = pinModuleOf(&moduleAnchor); });
    return pinned;
}

} // namespace vezuzedoruded
