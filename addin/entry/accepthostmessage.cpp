/*
 * Receives the host's messages by name and turns them into calls on the add-in's manager.
 * State-transfer, exit and upgrade messages are answered as lifecycle messages, and any other
 * message starts the manager.
 */
#include "entry/vezuzedorudedmgr.h"

#include <corvalite/ihostmessagereply.h>

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

namespace {

bool isMessage(const QString &message, const char *name)
{
    return message.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

void callFirstReply(IHostMessageReply *reply)
{
    if (reply)
        reply->firstReply();
}

void callSecondReply(IHostMessageReply *reply)
{
    if (reply)
        reply->secondReply();
}

} // namespace

#ifdef Q_OS_WIN
// vezuzedoruded.def exports it under its plain name; dllexport would add the stdcall name too.
#define ACCEPT_HOST_MESSAGE_EXPORT
#else
#define ACCEPT_HOST_MESSAGE_EXPORT Q_DECL_EXPORT
#endif

// The module's only exported symbol (see exports.map).
extern "C" ACCEPT_HOST_MESSAGE_EXPORT int HOST_MESSAGE_CALL
AcceptHostMessage(int, int, const char16_t *name, int, IHostMessageReply *reply)
{
    // A null name becomes an empty string, which matches no lifecycle message and so takes the
    // last path.
    const QString message = name ? QString::fromUtf16(name) : QString();

    if (isMessage(message, "VexaHost:QueryStateTransfer")) {
        callFirstReply(reply);
        return HostMessageLifecycle;
    }

    if (isMessage(message, "VexaHost:DoStateTransfer")
        || isMessage(message, "VexaHost:QueryProcessExit")) {
        // The reply is called here only when there is no manager to destroy.
        if (VEzuZedorudedMgr::obtain())
            VEzuZedorudedMgr::destroy();
        else
            callFirstReply(reply);
        return HostMessageLifecycle;
    }

    // Upgrade messages get the second reply and leave the manager alone.
    if (isMessage(message, "VexaHost:QueryUpgrade") || isMessage(message, "VexaHost:DoUpgrade")) {
        callSecondReply(reply);
        return HostMessageLifecycle;
    }

    // Runs for each ordinary message, not just the first one.
    if (VEzuZedorudedMgr *manager = VEzuZedorudedMgr::obtain())
        manager->start();
    return HostMessageOther;
}
