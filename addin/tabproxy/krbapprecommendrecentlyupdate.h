#pragma once

#include <QString>

class KRbAppRecommendTabBuilder;
struct KRbAppRecommendTabConfig;

// Keeps the recently-used group of the current window's tab in step with the apps launched
// from it: the launched app's button goes to the front, and a window whose tab was built
// without the group gets it first. Budget, counts and reports stay as the last build left them.
class KRbAppRecommendRecentlyUpdate
{
public:
    KRbAppRecommendRecentlyUpdate(const KRbAppRecommendTabConfig &config,
                                  KRbAppRecommendTabBuilder &builder);

    void appTriggered(const QString &appId);

private:
    const KRbAppRecommendTabConfig &m_config;
    KRbAppRecommendTabBuilder &m_builder;
};
