#pragma once

#include <corva/corva_global.h>

class KCommand;

// Which commands are the host's built-in ones (placed by the host, not by configuration).
class CORVA_EXPORT KCommandRefMgr
{
public:
    static bool isBuildIn(const KCommand *command);
    static void setBuildIn(KCommand *command, bool buildIn);
};
