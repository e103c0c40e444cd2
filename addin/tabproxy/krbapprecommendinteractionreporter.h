#pragma once

#include "engagement/krbapprecommendusage.h"

#include <QString>

class KCommand;
class KListCommand;
class KRbAppRecommendEventFields;
struct KRbAppRecommendBuildResult;

// What the user did with the recommendation tab: command clicks (of a command inside a group
// too), drop-down lists opened, and the tooltip, use-now and learning-tip actions of the app
// panel buttons.
class KRbAppRecommendInteractionReporter
{
public:
    KRbAppRecommendInteractionReporter(const KRbAppRecommendEventFields &fields,
                                       const KRbAppRecommendBuildResult &result);

    // A command inside a group is reported as a sub-command click.
    void reportCommandClick(KCommand *command);
    void reportSubCommandClick(KCommand *command);
    // One "show" event per item, then the list's own "click" event.
    void reportMenuPopup(KListCommand *list);
    void reportToolTipShow(KCommand *command);
    void reportUseNowClick(KCommand *command, const QString &srcType);
    void reportLearningTipClick(KCommand *command);

private:
    // The panel button reports: the command's fields with those of its group.
    void reportPanelAction(KCommand *command, KRbAppRecommendEvent event);

    const KRbAppRecommendEventFields &m_fields;
    const KRbAppRecommendBuildResult &m_result;
};
