// An add-in module that does nothing: the same entry point as the real one, answering the
// lifecycle messages as a module without a manager does. The host's own start and quit cost is
// measured against it.
#include <corvalite/ihostmessagereply.h>

#include <cstddef>

namespace {

bool isMessage(const char16_t *name, const char *expected)
{
    std::size_t i = 0;
    for (; expected[i] != '\0'; ++i) {
        if (!name || name[i] != char16_t(static_cast<unsigned char>(expected[i])))
            return false;
    }
    return name[i] == u'\0';
}

} // namespace

extern "C" __attribute__((visibility("default"))) int HOST_MESSAGE_CALL
AcceptHostMessage(int, int, const char16_t *name, int, IHostMessageReply *reply)
{
    if (isMessage(name, "VexaHost:QueryStateTransfer")
        || isMessage(name, "VexaHost:DoStateTransfer")
        || isMessage(name, "VexaHost:QueryProcessExit")) {
        if (reply)
            reply->firstReply();
        return HostMessageLifecycle;
    }
    if (isMessage(name, "VexaHost:QueryUpgrade") || isMessage(name, "VexaHost:DoUpgrade")) {
        if (reply)
            reply->secondReply();
        return HostMessageLifecycle;
    }
    return HostMessageOther;
}
