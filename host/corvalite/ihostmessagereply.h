#pragma once

// The contract between a host program and an add-in module: the one function an add-in
// exports and the reply object the host hands it.

// What the host gets back from a message. The add-in calls at most these two operations, with
// no arguments, and never keeps the pointer. They must stay the first two entries of the
// virtual table: nothing may be declared before them, since add-ins built separately call them
// by position.
class IHostMessageReply
{
public:
    // Answered to "VexaHost:QueryStateTransfer", and to a state transfer or process exit when
    // the add-in could not obtain its manager.
    virtual void firstReply() = 0;
    // Answered to "VexaHost:QueryUpgrade" and "VexaHost:DoUpgrade".
    virtual void secondReply() = 0;

protected:
    // Not deleted through this interface: the host owns the object.
    ~IHostMessageReply() = default;
};

#if defined(_WIN32)
#define HOST_MESSAGE_CALL __stdcall
#else
#define HOST_MESSAGE_CALL
#endif

// Result codes of AcceptHostMessage.
enum HostMessageResult : int {
    HostMessageLifecycle = 99, // one of the five lifecycle messages
    HostMessageOther = 100, // any other message, the load message included
};

// The exported entry point, looked up by the name "AcceptHostMessage". The 32-bit arguments
// are not read; the message name is a zero-terminated UTF-16 string; reply may be null.
// On 64-bit builds name and reply are pointer-sized.
using AcceptHostMessageFunc
    = int(HOST_MESSAGE_CALL *)(int, int, const char16_t *name, int, IHostMessageReply *reply);
