#pragma once

#include <QString>

class KListCommand;
class KRbAppRecommendTabCommand;
class KxMainWindow;

// What every built tab gets besides its groups: the auxiliary group of actions at its end, and
// its title, taken from the scene of its first group that names one.
namespace rbtab {

// The auxiliary group: the more-apps command and a two-row list of the close and feedback
// commands; null without a window.
KListCommand *createAuxGroup(KxMainWindow *mainWindow);
// Gives the auxiliary group's feedback command the page the configuration of this build names;
// the group outlives the builds, so every build sets it again.
void setFeedbackUrl(KListCommand *auxGroup, const QString &feedbackUrl);
void updateTabTitle(KxMainWindow *mainWindow, KRbAppRecommendTabCommand *tabCmd);
// The "scene" of the first placed command, which names the tab; empty for the default title.
QString titleScene(const KRbAppRecommendTabCommand *tabCmd);

} // namespace rbtab
