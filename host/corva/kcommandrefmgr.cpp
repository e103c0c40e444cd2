#include "corva/kcommandrefmgr.h"

#include <corva/kcommand.h>

bool KCommandRefMgr::isBuildIn(const KCommand *command)
{
    return command && command->m_buildIn;
}

void KCommandRefMgr::setBuildIn(KCommand *command, bool buildIn)
{
    if (command)
        command->m_buildIn = buildIn;
}
