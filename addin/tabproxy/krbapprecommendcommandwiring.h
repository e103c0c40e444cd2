#pragma once

class KCommand;
class KRbAppRecommendTabProxy;

// Connects a command that the tab building created to the proxy: its click or drop-down, and
// the signals of the add-in's own command classes, typed so that a renamed signal or slot
// stops the build instead of leaving a connection out.
namespace rbtab {

// appTriggered and the recently-used more button are wired only with the recently-used group
// enabled, since their slots move apps within that group.
void wireCreatedCommand(KCommand *command, KRbAppRecommendTabProxy *proxy, bool recentlyEnabled);

} // namespace rbtab
