#pragma once

#include "engagement/krbapprecommendusage.h"
#include "tabproxy/krbapprecommendeventfields.h"

#include <QString>

class KCommand;
class KListCommand;
class KRbAppRecommendLightUp;
class KRbAppRecommendTabCommand;
struct KRbAppRecommendBuildResult;
struct KRbAppRecommendTabConfig;

// What the recommendation tab showed: the entrance after every build, the tab with its items
// and solution groups when it comes to the front, and the items of a solution page turned to.
// It keeps the tab show pending flag, which lets one build's tab show be reported once.
class KRbAppRecommendReporter
{
public:
    KRbAppRecommendReporter(const KRbAppRecommendTabConfig &config,
                            const KRbAppRecommendBuildResult &result,
                            const KRbAppRecommendLightUp *lightUp);

    // Set when a build starts; cleared by the tab show report and by a build with nothing to show.
    bool isTabShowPending() const { return m_tabShowPending; }
    void setTabShowPending(bool pending) { m_tabShowPending = pending; }

    const KRbAppRecommendEventFields &fields() const { return m_fields; }

    void reportEntranceShow(KRbAppRecommendTabCommand *tabCmd);
    // autoSelected and shownByRebuild tell how the tab came to the front.
    void reportTabShow(bool autoSelected, bool shownByRebuild);
    void reportItemShow(KCommand *command);
    void reportSolutionShow(KCommand *group);
    // The items of the page of the solution group that starts at index.
    void reportSolutionPage(KListCommand *group, int index);

private:
    const KRbAppRecommendBuildResult &m_result;
    const KRbAppRecommendTabConfig &m_config;
    KRbAppRecommendEventFields m_fields;
    bool m_tabShowPending = false;
};
