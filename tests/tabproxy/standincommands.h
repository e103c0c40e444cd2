#pragma once

// The classes that records name for the recently-used group, registered with the host's command
// factory as plain host commands and lists while the object lives, so that builds of such records
// place real commands of the names the tab building looks for.

#include <corva/kcommand.h>
#include <corva/kcommandfactory.h>
#include <corva/kcommandfactoryitembase.h>
#include <corva/klistcommand.h>

namespace tabtest {

class StandInCommands
{
public:
    StandInCommands()
    {
        KCommandFactory::registerCommand(&m_recently);
        KCommandFactory::registerCommand(&m_recentApp);
    }
    ~StandInCommands()
    {
        KCommandFactory::unregisterCommand(&m_recentApp);
        KCommandFactory::unregisterCommand(&m_recently);
    }
    StandInCommands(const StandInCommands &) = delete;
    StandInCommands &operator=(const StandInCommands &) = delete;

private:
    KCommandFactoryItem<KListCommand> m_recently { QStringLiteral("VEzuZedorudedRecentlyCommand") };
    KCommandFactoryItem<KCommand> m_recentApp { QStringLiteral("KRecentlyAppWrapperCommand") };
};

} // namespace tabtest
