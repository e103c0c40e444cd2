#include "tabproxy/krbapprecommendcommandwiring.h"

#include "commands/kapppanelcommand.h"
#include "commands/kapppaneltipcommand.h"
#include "groups/ksolutionappwrappercommand.h"
#include "groups/vezuzedorudedrecentlycommand.h"
#include "groups/vezuzedorudedverticalsolutioncommand.h"
#include "tabproxy/krbapprecommendtabproxy.h"

#include <corva/klistcommand.h>

namespace rbtab {

namespace {

using Proxy = KRbAppRecommendTabProxy;

// Steps that any class declaring the signals can take; a class entry below lists its steps.

template<typename T> void wireTooltipSignals(T *command, Proxy *proxy, bool)
{
    QObject::connect(command, &T::postToolTipShowInfo, proxy, &Proxy::onPostToolTipShowInfo);
    QObject::connect(command, &T::postUseNowBtnClickedInfo, proxy,
                     &Proxy::onPostUseNowBtnClickedInfo);
    QObject::connect(command, &T::postLearningTipClickedInfo, proxy,
                     &Proxy::onPostLearningTipClickedInfo);
}

template<typename T> void wireAppLaunch(T *command, Proxy *proxy, bool recentlyEnabled)
{
    if (recentlyEnabled)
        QObject::connect(command, &T::appTriggered, proxy, &Proxy::onAppTriggered);
}

template<typename T> void wireSolutionPages(T *command, Proxy *proxy, bool)
{
    QObject::connect(command, &T::pageShowChange, proxy, &Proxy::onSolutionShowPageChange,
                     Qt::UniqueConnection);
}

template<typename T> void wireMoreButton(T *command, Proxy *proxy, bool recentlyEnabled)
{
    if (recentlyEnabled)
        QObject::connect(command, &T::moreBtnClicked, proxy, &Proxy::onRecentlyMoreBtnClicked);
}

using ClassWiring = void (*)(KCommand *, Proxy *, bool);

// Runs the steps when the command is a T (or derives from one).
template<typename T, void (*...Steps)(T *, Proxy *, bool)>
void wireAs(KCommand *command, Proxy *proxy, bool recentlyEnabled)
{
    if (auto *typed = qobject_cast<T *>(command))
        (Steps(typed, proxy, recentlyEnabled), ...);
}

// One entry per command class of the add-in whose signals the proxy receives. Every entry that
// matches applies, so a class deriving from a listed one gets its steps too.
const ClassWiring kClassWiring[] = {
    &wireAs<KAppPanelCommand, wireTooltipSignals<KAppPanelCommand>,
            wireAppLaunch<KAppPanelCommand>>,
    &wireAs<KAppPanelTipCommand, wireTooltipSignals<KAppPanelTipCommand>>,
    &wireAs<KSolutionAppWrapperCommand, wireTooltipSignals<KSolutionAppWrapperCommand>,
            wireAppLaunch<KSolutionAppWrapperCommand>>,
    &wireAs<VEzuZedorudedVerticalSolutionCommand,
            wireSolutionPages<VEzuZedorudedVerticalSolutionCommand>>,
    &wireAs<VEzuZedorudedRecentlyCommand, wireMoreButton<VEzuZedorudedRecentlyCommand>>,
};

} // namespace

void wireCreatedCommand(KCommand *command, KRbAppRecommendTabProxy *proxy, bool recentlyEnabled)
{
    if (!command || !proxy)
        return;
    if (auto *listCommand = qobject_cast<KListCommand *>(command)) {
        QObject::connect(listCommand, &KListCommand::sigSubCommandBeforePopup, proxy,
                         &Proxy::onSubCommandBeforePopup, Qt::UniqueConnection);
    } else {
        QObject::connect(command, &KCommand::triggered, proxy, &Proxy::onCommandTriggered,
                         Qt::UniqueConnection);
    }
    for (ClassWiring wire : kClassWiring)
        wire(command, proxy, recentlyEnabled);
}

} // namespace rbtab
