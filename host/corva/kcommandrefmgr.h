#pragma once

class KCommand;

// Which commands are the host's built-in ones (placed by the host, not by configuration).
class KCommandRefMgr
{
public:
    static bool isBuildIn(const KCommand *command);
    static void setBuildIn(KCommand *command, bool buildIn);
};
